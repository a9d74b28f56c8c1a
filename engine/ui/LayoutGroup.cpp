/*
 * Measures the active children, turns the alignment into a share of the free space, and gives each
 * child a rect counted from the parent's top-left corner. Both Arrange overrides work with y
 * pointing down and leave the flip to the y-up layout to one helper, which rewrites the child's
 * anchors, pivot, position and size. Nothing is kept between calls, so every Arrange starts from
 * the current rect and child list.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Places a child's rect with its top-left corner at (x, y) from the parent's top-left corner.
void PlaceTopLeft(RectTransform* rt, float x, float y, Vec2 size) {
    Vec2 pv = rt->pivot();
    // Both anchors sit on the parent's top-left corner, so the position is the pivot's offset from
    // it, with y up. A 100x40 child with pivot (0.5, 0.5) at x 10, y 20 gets (60, -40).
    rt->Set({0, 1}, {0, 1}, pv, {x + pv.x * size.x, -(y + (1 - pv.y) * size.y)}, size);
}
} // namespace

std::vector<Object*> LayoutGroup::ActiveChildren() const {
    std::vector<Object*> out;
    Object* o = gameObject();
    for (size_t i = 0; i < o->childCount(); ++i)
        if (Object* c = o->GetChild(i); c->activeSelf()) out.push_back(c);
    return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    LocalRect r = self->rect();
    auto kids = ActiveChildren();
    float total = 0;
    std::vector<Vec2> sizes;
    for (Object* k : kids) {
        // A child stretched by its anchors is measured at its present size and then pinned to it,
        // because placing it sets both anchors to one point.
        Vec2 s = RectTransform::Of(k)->size();
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    if (!kids.empty()) total += spacing_ * static_cast<float>(kids.size() - 1);
    int a = static_cast<int>(alignment_);
    // The enum value is read as a row-major 3x3 grid: 5 gives colF 1 and rowF 0.5, the right edge
    // at middle height.
    float colF = (a % 3) / 2.0f, rowF = (a / 3) / 2.0f;
    float innerW = r.w - padding_.left - padding_.right, innerH = r.h - padding_.top - padding_.bottom;
    float along = vertical_ ? padding_.top + (innerH - total) * rowF : padding_.left + (innerW - total) * colF;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        float x, y;
        if (vertical_) {
            x = padding_.left + (innerW - s.x) * colF;
            y = along;
            along += s.y + spacing_;
        } else {
            x = along;
            y = padding_.top + (innerH - s.y) * rowF;
            along += s.x + spacing_;
        }
        PlaceTopLeft(RectTransform::Of(kids[i]), x, y, s);
    }
}

int GridLayoutGroup::Columns(int n) const {
    if (n <= 0) return 1;
    if (constraint_ == GridConstraint::FixedColumnCount) return count_;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    if (constraint_ == GridConstraint::FixedRowCount) return std::max(1, (n + count_ - 1) / count_);
    auto* self = gameObject()->GetComponent<RectTransform>();
    float w = self ? self->rect().w - padding_.left - padding_.right : 0;
    // One spacing is added to the width because the last column has no gap after it: width 320,
    // cell 100 and spacing 10 give 330 / 110 = 3. The small extra keeps an exact fit from being
    // floored to one column less.
    int cols = cellSize_.x + spacing_.x > 0 ? static_cast<int>(std::floor((w + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))) : 1;
    return std::clamp(cols, 1, n);
}

void GridLayoutGroup::Arrange() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    LocalRect r = self->rect();
    auto kids = ActiveChildren();
    int n = static_cast<int>(kids.size());
    int cols = Columns(n);
    int rows = n > 0 ? (n + cols - 1) / cols : 0;
    float blockW = cols * cellSize_.x + (cols - 1) * spacing_.x;
    float blockH = rows * cellSize_.y + std::max(0, rows - 1) * spacing_.y;
    int a = static_cast<int>(alignment_);
    float colF = (a % 3) / 2.0f, rowF = (a / 3) / 2.0f;
    float x0 = padding_.left + (r.w - padding_.left - padding_.right - blockW) * colF;
    float y0 = padding_.top + (r.h - padding_.top - padding_.bottom - blockH) * rowF;
    for (int i = 0; i < n; ++i) {
        int cx = i % cols, cy = i / cols;
        PlaceTopLeft(RectTransform::Of(kids[static_cast<size_t>(i)]), x0 + cx * (cellSize_.x + spacing_.x),
                     y0 + cy * (cellSize_.y + spacing_.y), cellSize_);
    }
}

} // namespace engine::ui
