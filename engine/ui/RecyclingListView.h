#pragma once
// A list of many rows over a scroll view that only keeps the visible rows alive: it asks its
// data source for the number of cells, the size of each and the view of a cell; views that
// scroll out are deactivated and handed out again (GetCellView) for cells that scroll in.
// Vertical lists start at the top, horizontal ones at the left. The list's object carries the
// ScrollRect; the content rect is made below it when missing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RecyclingListView;

// Optional base of a cell view: its index and a refresh hook.
class ListCellView : public Component {
public:
    int dataIndex = -1;
    int cellIndex = -1;
    std::string cellIdentifier;
    virtual void RefreshCellView() {}
};

class IListDataSource {
public:
    virtual ~IListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    virtual Object* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

enum class ListOrientation { Vertical = 0, Horizontal = 1 };

class RecyclingListView : public Component {
public:
    ListOrientation orientation() const { return orientation_; }
    void SetOrientation(ListOrientation o);
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    void SetPadding(float start, float end) { padStart_ = start; padEnd_ = end; }

    IListDataSource* dataSource() const { return source_; }
    // Sets the source and loads the list from the start. Null empties the list.
    void SetDataSource(IListDataSource* source);
    // Asks the source again; keeps the scroll position (clamped) unless `resetPosition`.
    void ReloadData(bool resetPosition = false);
    // Scrolls at once so that the cell is at the start of the view (clamped to the ends).
    void JumpToDataIndex(int dataIndex);

    // A recycled view of that identifier, or a new one made by `make` (which should return an
    // object not yet in the list). Called by data sources from GetCellView.
    Object* GetCellView(const std::string& identifier, const std::function<Object*()>& make);
    // The same for a resource template path (made with Resources::Instantiate).
    Object* GetCellView(const std::string& templatePath);

    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    // Offset of a cell's start from the content's start, and the content's length.
    float CellOffset(int dataIndex) const;
    float contentSize() const { return total_; }
    // Scroll position in content units from the start, and its normalised form.
    float scrollPosition() const;
    void SetScrollPosition(float p);
    float viewSize() const;
    // The view of a visible cell, or null.
    Object* CellViewAt(int dataIndex) const;
    std::vector<int> VisibleIndices() const;
    // Calls RefreshCellView on every visible view.
    void RefreshActiveCellViews();
    // Called when a view becomes visible (true) or is recycled (false).
    UIEvent<Object*, int, bool>& onCellVisibilityChanged() { return onVisibility_; }

    ScrollRect* scrollRect();
    RectTransform* contentRect();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void LayoutContent();
    void UpdateVisible(bool force);
    void Recycle(int dataIndex);
    ListOrientation orientation_ = ListOrientation::Vertical;
    float spacing_ = 0, padStart_ = 0, padEnd_ = 0;
    IListDataSource* source_ = nullptr;
    std::vector<float> sizes_, offsets_;
    float total_ = 0;
    std::map<int, Ref<Object>> active_;
    std::map<std::string, std::vector<Ref<Object>>> pool_;
    std::map<const Object*, std::string> identifiers_;
    int first_ = -1, last_ = -2;
    float lastPos_ = -1e9f;
    int listener_ = 0;
    bool reloading_ = false;
    UIEvent<Object*, int, bool> onVisibility_;
};

// A ring of items (the active children of its content) that wraps around: items are placed one
// `cellSize` apart along the axis and the list turns by whole units (MoveUp, MoveDown) or by
// dragging, snapping to the nearest unit when the drag ends. The centre item is `currentIndex`.
class CircularList : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ListOrientation orientation() const { return orientation_; }
    void SetOrientation(ListOrientation o) { orientation_ = o; Arrange(); }
    float cellSize() const { return cellSize_; }
    void SetCellSize(float s) { cellSize_ = s > 1e-3f ? s : 1e-3f; Arrange(); }
    // Seconds of a one-unit move (0: at once); on unscaled time.
    float moveDuration() const { return moveDuration_; }
    void SetMoveDuration(float d) { moveDuration_ = d; }
    RectTransform* content();
    void SetContent(RectTransform* c) { content_ = c; Arrange(); }

    // Turns the ring by whole units: items move up (vertical) or left (horizontal) by `units`.
    void MoveBy(int units);
    void MoveUp() { MoveBy(1); }
    void MoveDown() { MoveBy(-1); }
    void JumpTo(int index);
    int currentIndex() const;
    float offset() const { return offset_; }
    int itemCount();
    std::vector<Object*> Items();
    // Re-places the items (after children were added or removed).
    void Arrange();
    UIEvent<int>& onCenterChanged() { return onCenter_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Awake() override;
    void Update() override;

private:
    void SetOffset(float o);
    ListOrientation orientation_ = ListOrientation::Vertical;
    float cellSize_ = 100;
    float moveDuration_ = 0.2f;
    float offset_ = 0, target_ = 0, from_ = 0, animTime_ = 0;
    bool animating_ = false, dragging_ = false;
    Vec2 dragStart_;
    float dragOffsetStart_ = 0;
    int lastCenter_ = 0;
    Ref<RectTransform> content_;
    UIEvent<int> onCenter_;
};

} // namespace engine::ui
