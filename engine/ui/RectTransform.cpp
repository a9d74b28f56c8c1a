/*
 * Derives rects from anchors by reading up the chain of parents on demand, and writes the
 * resulting position into the object. Sizes are not stored, so a parent's new size shows in rect()
 * at once, while the position follows only at the next Apply. Apply also remembers what it wrote,
 * which lets a later direct move of the object be recognised and folded back into the anchored
 * position. LayoutTree runs this from the root down, with the layout groups in between.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {
// Leaves `out` untouched unless the key holds an array of exactly two numbers, so a missing or
// malformed field keeps the present value.
bool ReadVec2(const nlohmann::json& f, const char* k, Vec2& out) {
    if (!f.contains(k)) return false;
    auto& a = f[k];
    if (!a.is_array() || a.size() != 2 || !a[0].is_number() || !a[1].is_number()) return false;
    out = {a[0].get<float>(), a[1].get<float>()};
    return true;
}
} // namespace

RectTransform* RectTransform::Of(Object* o) {
    if (!o) return nullptr;
    if (auto* r = o->GetComponent<RectTransform>()) return r;
    return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    Object* p = gameObject()->parent();
    const uint64_t now = generation_.load(std::memory_order_relaxed);
    // A null result is kept too; the generation count is what reveals that the parent gained a
    // rect transform later. That count is compared before the kept pointer is dereferenced, since
    // a destroyed RectTransform also raises it.
    if (p == parentSeen_ && now == generationSeen_ && !(parentRt_ && parentRt_->destroyPending())) return parentRt_;
    parentRt_ = p ? p->GetComponent<RectTransform>() : nullptr;
    parentSeen_ = p;
    generationSeen_ = now;
    return parentRt_;
}

LocalRect RectTransform::ParentRect() const {
    auto* pr = ParentRectTransform();
    return pr ? pr->rect() : LocalRect{};
}

LocalRect RectTransform::rect() const {
    LocalRect pr = ParentRect();
    // With a parent 400 wide, anchors from 0 to 1 and a size delta of -20 the width is 380, and a
    // pivot of 0.5 puts the left edge at -190.
    float w = pr.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::anchoredPosition() const {
    // A direct move of the object since the last layout counts as a move of the anchored position.
    Vec2 local = gameObject()->localPosition().xy();
    if (placed_ && !(local == lastLocal_)) return local - lastRef_;
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    // With placed_ still set, Apply would let a direct move of the object since the last layout
    // override `p`.
    placed_ = false;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    LocalRect pr = ParentRect();
    if (axis == 0) Redraw::Set(sizeDelta_.x, size - pr.w * (anchorMax_.x - anchorMin_.x));
    else Redraw::Set(sizeDelta_.y, size - pr.h * (anchorMax_.y - anchorMin_.y));
    Apply();
}

void RectTransform::Stretch() {
    Redraw::Set(anchorMin_, Vec2{0, 0});
    Redraw::Set(anchorMax_, Vec2{1, 1});
    Redraw::Set(sizeDelta_, Vec2{0, 0});
    anchored_ = {0, 0};
    placed_ = false;
    Apply();
}

void RectTransform::Set(Vec2 amin, Vec2 amax, Vec2 pv, Vec2 pos, Vec2 sd) {
    Redraw::Set(anchorMin_, amin);
    Redraw::Set(anchorMax_, amax);
    Redraw::Set(pivot_, pv);
    anchored_ = pos;
    Redraw::Set(sizeDelta_, sd);
    placed_ = false;
    Apply();
}

void RectTransform::Apply() {
    Object* o = gameObject();
    if (!o) return;
    // Must come before lastRef_ is replaced: a direct move is measured against the reference point
    // of the previous layout.
    if (placed_) anchored_ = anchoredPosition();
    LocalRect pr = ParentRect();
    Vec2 amin{pr.x + pr.w * anchorMin_.x, pr.y + pr.h * anchorMin_.y};
    Vec2 amax{pr.x + pr.w * anchorMax_.x, pr.y + pr.h * anchorMax_.y};
    // The reference is the pivot's fraction of the span between the anchors. Anchors at -100 and
    // 100 with pivot 0.25 give -50.
    Vec2 ref{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
    Vec2 local = ref + anchored_;
    Vec3 lp = o->localPosition();
    if (!(lp.xy() == local)) o->SetLocalPosition({local.x, local.y, lp.z});
    lastRef_ = ref;
    lastLocal_ = local;
    placed_ = true;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    LocalRect r = rect();
    Vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (int i = 0; i < 4; ++i) out[i] = gameObject()->TransformPoint(c[i]);
}

LocalRect RectTransform::WorldBounds() const {
    Vec2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated rect can have its extremes at any corner, so all four are compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldCenter() const {
    LocalRect r = rect();
    return gameObject()->TransformPoint(r.center());
}

bool RectTransform::ContainsWorldPoint(Vec2 p) const {
    Vec2 l = gameObject()->InverseTransformPoint(p);
    return rect().Contains(l);
}

// Only stores the values; the object moves at the next Apply, from Awake or the layout pass.
void RectTransform::ReadFields(const nlohmann::json& f) {
    ReadVec2(f, "anchorMin", anchorMin_);
    ReadVec2(f, "anchorMax", anchorMax_);
    ReadVec2(f, "pivot", pivot_);
    if (ReadVec2(f, "anchoredPosition", anchored_)) placed_ = false;
    ReadVec2(f, "sizeDelta", sizeDelta_);
}

void LayoutTree(Object* root) {
    if (!root || !root->activeInHierarchy()) return;
    // The order matters: groups measure this object's rect and rewrite their children's anchors
    // and positions, and the recursion then applies those children and lays out what is below
    // them. An inactive object ends the descent, so its subtree keeps its old placement.
    if (auto* rt = root->GetComponent<RectTransform>()) rt->Apply();
    for (auto* g : root->GetComponents<LayoutGroup>())
        if (g->enabled()) g->Arrange();
    for (size_t i = 0; i < root->childCount(); ++i) LayoutTree(root->GetChild(i));
}

} // namespace engine::ui
