/*
 * Shows long lists with few live views, and turns a wrapping ring of items. In RecyclingListView,
 * ReloadData turns the source's sizes into offsets and a content length; UpdateVisible then
 * searches those offsets, recycles views that left the window and asks the source for the missing
 * ones, which can draw on the pool through GetCellView. Scroll events, LateUpdate and
 * SetScrollPosition all lead to UpdateVisible. CircularList has no pool: drags and moves change
 * one fractional offset, from which SetOffset places the items and reports a new centre.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ScrollRect* RecyclingListView::scrollRect() {
    auto* s = gameObject()->GetComponent<ScrollRect>();
    if (!s) s = gameObject()->AddComponent<ScrollRect>();
    return s;
}

RectTransform* RecyclingListView::contentRect() {
    ScrollRect* s = scrollRect();
    if (!s->content()) {
        Object* c = gameObject()->FindChild("Content");
        if (!c) c = Object::Create("Content", gameObject());
        // The content must be set before LayoutContent, which reads it back from the scroll rect
        // and does nothing when there is none.
        s->SetContent(RectTransform::Of(c));
        LayoutContent();
    }
    return s->content();
}

void RecyclingListView::Awake() {
    RectTransform::Of(gameObject());
    ScrollRect* s = scrollRect();
    s->SetHorizontal(orientation_ == ListOrientation::Horizontal);
    s->SetVertical(orientation_ == ListOrientation::Vertical);
    if (!gameObject()->GetComponent<RectMask2D>()) gameObject()->AddComponent<RectMask2D>();
    contentRect();
    // The listener holds a Ref and checks it on each call rather than capturing a plain `this`.
    Ref<RecyclingListView> self(this);
    listener_ = s->onValueChanged().AddListener([self](Vec2) {
        if (auto* l = self.Get()) l->UpdateVisible(false);
    });
}

void RecyclingListView::OnDestroy() {
    if (auto* s = gameObject()->GetComponent<ScrollRect>()) s->onValueChanged().RemoveListener(listener_);
}

void RecyclingListView::SetOrientation(ListOrientation o) {
    orientation_ = o;
    ScrollRect* s = scrollRect();
    s->SetHorizontal(o == ListOrientation::Horizontal);
    s->SetVertical(o == ListOrientation::Vertical);
    LayoutContent();
}

// Pins the content to the start edge, stretches it across the view and gives it the length total_
// along the axis. The offset along the axis is kept, and the one across it is reset to 0.
void RecyclingListView::LayoutContent() {
    RectTransform* c = scrollRect()->content();
    if (!c) return;
    if (orientation_ == ListOrientation::Vertical) {
        Vec2 pos{0, c->anchoredPosition().y};
        c->Set({0, 1}, {1, 1}, {0.5f, 1}, pos, {0, total_});
    } else {
        Vec2 pos{c->anchoredPosition().x, 0};
        c->Set({0, 0}, {0, 1}, {0, 0.5f}, pos, {total_, 0});
    }
}

float RecyclingListView::viewSize() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return 0;
    LocalRect r = rt->rect();
    return orientation_ == ListOrientation::Vertical ? r.h : r.w;
}

float RecyclingListView::scrollPosition() const {
    auto* s = gameObject()->GetComponent<ScrollRect>();
    RectTransform* c = s ? s->content() : nullptr;
    if (!c) return 0;
    // Scrolling forward moves vertical content up (y grows) but horizontal content left (x falls),
    // so a position of 250 is y 250 or x -250.
    return orientation_ == ListOrientation::Vertical ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingListView::SetScrollPosition(float p) {
    RectTransform* c = contentRect();
    // Content shorter than the view gives 0 here, which keeps the clamp range valid and the list
    // at its start.
    float maxPos = std::max(0.0f, total_ - viewSize());
    p = std::clamp(p, 0.0f, maxPos);
    Vec2 a = c->anchoredPosition();
    if (orientation_ == ListOrientation::Vertical) a.y = p;
    else a.x = -p;
    c->SetAnchoredPosition(a);
    UpdateVisible(true);
}

float RecyclingListView::CellOffset(int i) const {
    if (i < 0 || i >= static_cast<int>(offsets_.size())) return 0;
    return offsets_[static_cast<size_t>(i)];
}

void RecyclingListView::SetDataSource(IListDataSource* source) {
    source_ = source;
    ReloadData(true);
}

void RecyclingListView::ReloadData(bool resetPosition) {
    // The source and the visibility listeners are called during a reload and may ask for another
    // one, which would clear the arrays being filled.
    if (reloading_) {
        Console::Warning("[UI] List reload asked for while reloading; ignored");
        return;
    }
    reloading_ = true;
    float keep = scrollPosition();
    std::vector<int> indices;
    // The indices are copied first because Recycle erases from active_. Recycling everything here
    // is also what empties the list for a null source, as UpdateVisible returns early without one.
    for (auto& [i, v] : active_) indices.push_back(i);
    for (int i : indices) Recycle(i);
    sizes_.clear();
    offsets_.clear();
    int n = source_ ? source_->GetNumberOfCells(*this) : 0;
    if (n < 0) n = 0;
    float off = padStart_;
    for (int i = 0; i < n; ++i) {
        float s = source_->GetCellViewSize(*this, i);
        if (!(s >= 0)) s = 0; // also rejects NaN
        offsets_.push_back(off);
        sizes_.push_back(s);
        // Spacing goes between cells only. Start padding 5, spacing 10 and sizes 50 and 30 give
        // offsets 5 and 65, with the last cell ending at 95.
        off += s + (i + 1 < n ? spacing_ : 0);
    }
    total_ = off + padEnd_;
    LayoutContent();
    scrollRect()->StopMovement();
    // UpdateVisible cannot compute this range, so the next pass never takes the new data for
    // unchanged.
    first_ = -1;
    last_ = -2;
    // Cleared before the scroll position is set, because UpdateVisible does nothing while a reload
    // is running.
    reloading_ = false;
    SetScrollPosition(resetPosition ? 0 : keep);
}

void RecyclingListView::JumpToDataIndex(int dataIndex) {
    if (sizes_.empty()) return;
    dataIndex = std::clamp(dataIndex, 0, static_cast<int>(sizes_.size()) - 1);
    scrollRect()->StopMovement();
    SetScrollPosition(offsets_[static_cast<size_t>(dataIndex)]);
}

Object* RecyclingListView::GetCellView(const std::string& identifier, const std::function<Object*()>& make) {
    auto& pool = pool_[identifier];
    // Pooled views may have been destroyed in the meantime; such entries are dropped until a
    // usable one turns up. The view returned is still inactive, and UpdateVisible activates it
    // once it is placed.
    while (!pool.empty()) {
        Ref<Object> r = pool.back();
        pool.pop_back();
        if (Object* o = r.Get(); o && !o->destroyPending()) return o;
    }
    Object* o = make ? make() : nullptr;
    // Remembered so that Recycle can find the right pool. A view the source made without this
    // method has no entry and goes to the pool under the empty identifier.
    if (o) identifiers_[o] = identifier;
    return o;
}

Object* RecyclingListView::GetCellView(const std::string& templatePath) {
    return GetCellView(templatePath, [&] { return Resources::Instantiate(templatePath, contentRect()->gameObject()); });
}

void RecyclingListView::Recycle(int dataIndex) {
    auto it = active_.find(dataIndex);
    if (it == active_.end()) return;
    Object* v = it->second.Get();
    // Erased before the listeners run, so CellViewAt no longer returns the view when they hear of
    // it.
    active_.erase(it);
    if (!v) return;
    v->SetActive(false);
    auto id = identifiers_.find(v);
    pool_[id == identifiers_.end() ? std::string() : id->second].push_back(v);
    onVisibility_.Invoke(v, dataIndex, false);
}

void RecyclingListView::UpdateVisible(bool force) {
    if (reloading_ || !source_) return;
    int n = static_cast<int>(sizes_.size());
    float pos = scrollPosition(), view = viewSize();
    int first = 0, last = -1;
    if (n > 0 && view > 0) {
        // Finds the last cell starting at or before the position, then skips cells that end there
        // or earlier; the search needs offsets in ascending order. With offsets 0, 60, 120, sizes
        // 50, position 55 and view 100, it lands on cell 0, which ends at 50, so first is 1; cell
        // 2 starts before 155, so last is 2.
        auto it = std::upper_bound(offsets_.begin(), offsets_.end(), pos);
        first = std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
        while (first < n && offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= pos) ++first;
        last = first - 1;
        while (last + 1 < n && offsets_[static_cast<size_t>(last + 1)] < pos + view) ++last;
    }
    // `force` is for callers whose cells may have new sizes or offsets although the index range is
    // the same.
    if (!force && first == first_ && last == last_) return;
    first_ = first;
    last_ = last;
    std::vector<int> out;
    for (auto& [i, v] : active_)
        if (i < first || i > last || !v) out.push_back(i);
    // Recycling comes before the source is asked, so views that just scrolled out can serve the
    // cells scrolling in.
    for (int i : out) Recycle(i);
    RectTransform* content = contentRect();
    for (int i = first; i <= last; ++i) {
        Object* v = nullptr;
        bool fresh = false;
        if (auto it = active_.find(i); it != active_.end()) v = it->second.Get();
        if (!v) {
            v = source_->GetCellView(*this, i, i - first);
            fresh = true;
        }
        // A null view leaves the cell empty and unrecorded, so the source is asked again at the
        // next full pass.
        if (!v) continue;
        if (v->parent() != content->gameObject()) v->SetParent(content->gameObject(), false);
        // Views that stayed are placed again too, and their cellIndex is renewed, since it shifts
        // whenever `first` moves.
        auto* rt = RectTransform::Of(v);
        float off = offsets_[static_cast<size_t>(i)], size = sizes_[static_cast<size_t>(i)];
        if (orientation_ == ListOrientation::Vertical) rt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -off}, {0, size});
        else rt->Set({0, 0}, {0, 1}, {0, 0.5f}, {off, 0}, {size, 0});
        if (auto* cv = v->GetComponent<ListCellView>()) {
            cv->dataIndex = i;
            cv->cellIndex = i - first;
        }
        if (fresh) {
            // Recorded before the event, so a listener can already look the view up by its index.
            active_[i] = v;
            v->SetActive(true);
            onVisibility_.Invoke(v, i, true);
        }
    }
}

Object* RecyclingListView::CellViewAt(int dataIndex) const {
    auto it = active_.find(dataIndex);
    return it == active_.end() ? nullptr : it->second.Get();
}

std::vector<int> RecyclingListView::VisibleIndices() const {
    std::vector<int> out;
    for (auto& [i, v] : active_)
        if (v) out.push_back(i);
    return out;
}

void RecyclingListView::RefreshActiveCellViews() {
    for (auto& [i, v] : active_)
        if (Object* o = v.Get())
            if (auto* cv = o->GetComponent<ListCellView>()) cv->RefreshCellView();
}

// Catches range changes that come without a scroll event, such as a resized view; an unchanged
// range returns early.
void RecyclingListView::LateUpdate() { UpdateVisible(false); }

// ---- CircularList ----

RectTransform* CircularList::content() {
    if (RectTransform* c = content_.Get()) return c;
    return RectTransform::Of(gameObject());
}

void CircularList::Awake() { RectTransform::Of(gameObject()); }

std::vector<Object*> CircularList::Items() {
    std::vector<Object*> out;
    Object* c = content()->gameObject();
    for (size_t i = 0; i < c->childCount(); ++i)
        if (Object* o = c->GetChild(i); o->activeSelf()) out.push_back(o);
    return out;
}

int CircularList::itemCount() { return static_cast<int>(Items().size()); }

int CircularList::currentIndex() const {
    int n = const_cast<CircularList*>(this)->itemCount();
    if (n == 0) return 0;
    int r = static_cast<int>(std::lround(offset_));
    // The second modulo handles negative offsets: with 5 items, -1 gives (-1 + 5) % 5 = 4.
    return ((r % n) + n) % n;
}

void CircularList::Arrange() {
    if (!gameObject()) return;
    auto items = Items();
    float n = static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        float rel = static_cast<float>(i) - offset_;
        // Wraps the distance from the centre into -n/2 up to n/2, so each item takes the shorter
        // way round. With 5 items and offset 0, item 4 gives 6.5 mod 5 = 1.5, less 2.5 is -1: one
        // place before the centre.
        rel = std::fmod(rel + n / 2, n);
        if (rel < 0) rel += n;
        rel -= n / 2;
        auto* rt = RectTransform::Of(items[i]);
        if (orientation_ == ListOrientation::Vertical) rt->SetAnchoredPosition({0, -rel * cellSize_});
        else rt->SetAnchoredPosition({rel * cellSize_, 0});
    }
}

void CircularList::SetOffset(float o) {
    // The offset is not wrapped and may grow past the item count, so a move from the last item to
    // the first stays one unit long. Items are placed before the event, which fires only when the
    // centre index changes.
    offset_ = o;
    Arrange();
    int c = currentIndex();
    if (c != lastCenter_) {
        lastCenter_ = c;
        onCenter_.Invoke(c);
    }
}

void CircularList::MoveBy(int units) {
    // During a move the base is its target, not the offset reached so far, so two quick MoveUp
    // calls from 0 end at 2.
    float base = animating_ ? target_ : std::round(offset_);
    target_ = base + static_cast<float>(units);
    // Going there at once also keeps a zero duration from starting an animation, where Update
    // would divide by it.
    if (moveDuration_ <= 0) {
        animating_ = false;
        SetOffset(target_);
        return;
    }
    from_ = offset_;
    animTime_ = 0;
    animating_ = true;
}

void CircularList::JumpTo(int index) {
    animating_ = false;
    SetOffset(static_cast<float>(index));
}

void CircularList::Update() {
    if (!animating_) return;
    animTime_ += Time::unscaledDeltaTime();
    float t = std::min(1.0f, animTime_ / moveDuration_);
    // Eases out: half the time covers 0.75 of the way.
    float e = 1 - (1 - t) * (1 - t);
    SetOffset(from_ + (target_ - from_) * e);
    if (t >= 1) animating_ = false;
}

void CircularList::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    animating_ = false;
    dragStart_ = e.position;
    // Starts from the offset shown at this moment, so catching a ring in mid-move does not make it
    // jump.
    dragOffsetStart_ = offset_;
}

void CircularList::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    float s = c ? c->scaleFactor() : 1.0f;
    // Pointer pixels are divided by the canvas scale, then by the cell size: 200 pixels at scale 2
    // with cells of 100 turn the ring by one unit. Measuring from the start of the drag keeps
    // rounding errors from adding up.
    Vec2 d = (e.position - dragStart_) / (s > 0 ? s : 1);
    float units = orientation_ == ListOrientation::Vertical ? d.y / cellSize_ : -d.x / cellSize_;
    SetOffset(dragOffsetStart_ + units);
}

void CircularList::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // An offset of 2.4 goes back to 2 and 2.6 on to 3, with the same easing in Update as a move by
    // units.
    float snap = std::round(offset_);
    target_ = snap;
    if (moveDuration_ <= 0) {
        SetOffset(snap);
    } else {
        from_ = offset_;
        animTime_ = 0;
        animating_ = true;
    }
}

} // namespace engine::ui
