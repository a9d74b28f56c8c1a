#include <map>

#include "UiFixture.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {
// A 300x200 viewport with a 300x1000 content anchored at its top.
ScrollRect* MakeScroll(Object* parent, RectTransform** contentOut) {
    auto* view = Object::Create("Scroll", parent);
    RectTransform::Of(view)->SetSizeDelta({300, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* sr = view->AddComponent<ScrollRect>();
    auto* content = Object::Create("Content", view);
    auto* cr = RectTransform::Of(content);
    cr->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    content->AddComponent<Image>();
    sr->SetContent(cr);
    sr->SetHorizontal(false);
    *contentOut = cr;
    return sr;
}
} // namespace

TEST_F(UiTest, ScrollNormalisedPositionBothWays) {
    RectTransform* content = nullptr;
    ScrollRect* sr = MakeScroll(root, &content);
    // At the top of the content the vertical position is 1.
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.0f, 1e-4f);
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 0.01f);
    sr->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // Horizontal scrolling is off: the content does not move sideways.
    sr->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);
    int changed = 0;
    sr->onValueChanged().AddListener([&](Vec2) { ++changed; });
    sr->SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(changed, 1);
}

TEST_F(UiTest, DragScrollsThenInertiaAndEdgesSettle) {
    RectTransform* content = nullptr;
    ScrollRect* sr = MakeScroll(root, &content);
    // Drag the pointer up by 150 pixels over a few frames; the content follows from where the
    // drag began (after the 10-pixel threshold, at the first move).
    events->PointerDown({640, 300});
    for (int i = 1; i <= 5; ++i) {
        events->PointerMove({640, 300.0f + 30.0f * i});
        sr->Step(1.0f / 60);
    }
    EXPECT_TRUE(sr->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 120, 0.5f);
    events->PointerUp({640, 450});
    EXPECT_FALSE(sr->dragging());
    EXPECT_GT(sr->velocity().y, 100.0f);
    // Inertia carries on and slows down to a stop.
    float before = content->anchoredPosition().y;
    for (int i = 0; i < 600; ++i) sr->Step(1.0f / 60);
    EXPECT_GT(content->anchoredPosition().y, before);
    EXPECT_EQ(sr->velocity().y, 0.0f);

    // Past the top edge, the elastic edge pulls the content back.
    sr->StopMovement();
    content->SetAnchoredPosition({0, -120});
    for (int i = 0; i < 120; ++i) sr->Step(1.0f / 60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // A clamped view never goes past its ends while dragging.
    sr->SetMovementType(MovementType::Clamped);
    events->Drag({640, 300}, {640, 100}, 4);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(UiTest, DragThatStartsOnAButtonScrollsAndCancelsTheClick) {
    RectTransform* content = nullptr;
    ScrollRect* sr = MakeScroll(root, &content);
    auto* item = Box("Item", content->gameObject(), {0, -50}, {300, 100});
    item->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    int clicks = 0;
    item->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Vec2 c = item->GetComponent<RectTransform>()->WorldCenter();
    events->Drag(c, c + Vec2{0, 60}, 6);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 30);
    // A still tap is a click.
    sr->StopMovement();
    content->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(events->ClickObject(item));
    EXPECT_EQ(clicks, 1);
}

namespace {
class Rows : public IListDataSource {
public:
    int count = 100;
    int made = 0;
    std::map<int, int> sizes; // index -> size, default 50
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int i) override {
        auto it = sizes.find(i);
        return it == sizes.end() ? 50.0f : static_cast<float>(it->second);
    }
    Object* GetCellView(RecyclingListView& list, int i, int) override {
        Object* v = list.GetCellView("row", [&] {
            ++made;
            auto* o = Object::Create("Row", list.contentRect()->gameObject());
            o->AddComponent<Image>();
            o->AddComponent<Text>();
            return o;
        });
        v->SetName("Row" + std::to_string(i));
        v->GetComponent<Text>()->SetText(std::to_string(i));
        return v;
    }
};
} // namespace

TEST_F(UiTest, RecyclingListKeepsOnlyVisibleRows) {
    auto* obj = Object::Create("List", root);
    RectTransform::Of(obj)->SetSizeDelta({300, 200});
    auto* list = obj->AddComponent<RecyclingListView>();
    Rows rows;
    list->SetDataSource(&rows);
    // 200 / 50 = 4 rows visible.
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rows.made, 4);
    EXPECT_FLOAT_EQ(list->contentSize(), 5000);

    list->JumpToDataIndex(50);
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{50, 51, 52, 53}));
    EXPECT_EQ(rows.made, 4); // views were recycled, not made
    Object* row = list->CellViewAt(51);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<Text>()->text(), "51");
    // The row is where the list shows it: second from the top of the view.
    Vec2 top = obj->GetComponent<RectTransform>()->WorldCenter() + Vec2{0, 100};
    EXPECT_NEAR(row->GetComponent<RectTransform>()->WorldCenter().y, top.y - 75, 0.01f);
    EXPECT_EQ(EventSystem::TopmostAt({640, top.y - 75}), row);

    // A jump past the end shows the last rows.
    list->JumpToDataIndex(1000);
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{96, 97, 98, 99}));

    // Reload keeps the position; with fewer rows it clamps; with reset it goes back to the top.
    rows.count = 60;
    list->ReloadData();
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{56, 57, 58, 59}));
    list->JumpToDataIndex(10);
    list->ReloadData();
    EXPECT_EQ(list->VisibleIndices().front(), 10);
    list->ReloadData(true);
    EXPECT_EQ(list->VisibleIndices().front(), 0);

    // Rows of their own sizes.
    rows.sizes[0] = 150;
    list->ReloadData(true);
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(list->CellOffset(2), 200);

    // An empty source shows nothing.
    rows.count = 0;
    list->ReloadData();
    EXPECT_TRUE(list->VisibleIndices().empty());
}

TEST_F(UiTest, RecyclingListFollowsDragging) {
    auto* obj = Object::Create("List", root);
    RectTransform::Of(obj)->SetSizeDelta({300, 200});
    auto* list = obj->AddComponent<RecyclingListView>();
    list->scrollRect()->SetInertia(false);
    Rows rows;
    list->SetDataSource(&rows);
    Vec2 c = obj->GetComponent<RectTransform>()->WorldCenter();
    events->Drag(c, c + Vec2{0, 121}, 11); // the drag begins at the first 11-pixel move
    EXPECT_NEAR(list->scrollPosition(), 110, 0.5f);
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(UiTest, CircularListWrapsAround) {
    auto* obj = Object::Create("Chests", root);
    RectTransform::Of(obj)->SetSizeDelta({200, 300});
    obj->AddComponent<Image>();
    auto* ring = obj->AddComponent<CircularList>();
    ring->SetMoveDuration(0);
    ring->SetCellSize(100);
    std::vector<Object*> items;
    for (int i = 0; i < 4; ++i) items.push_back(Box("Chest" + std::to_string(i), obj, {0, 0}, {80, 80}));
    ring->Arrange();
    auto y = [&](int i) { return items[static_cast<size_t>(i)]->GetComponent<RectTransform>()->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(0), 0);
    EXPECT_FLOAT_EQ(y(1), -100);
    EXPECT_FLOAT_EQ(y(3), 100); // the last item wraps to above the first
    int centre = -1;
    ring->onCenterChanged().AddListener([&](int c) { centre = c; });
    ring->MoveUp();
    EXPECT_EQ(ring->currentIndex(), 1);
    EXPECT_EQ(centre, 1);
    EXPECT_FLOAT_EQ(y(1), 0);
    EXPECT_FLOAT_EQ(y(0), 100);
    ring->MoveDown();
    ring->MoveDown();
    EXPECT_EQ(ring->currentIndex(), 3);
    EXPECT_FLOAT_EQ(y(3), 0);
    // With a duration it arrives after the time has passed, on real time.
    ring->SetMoveDuration(0.2f);
    Time::SetTimeScale(0);
    ring->MoveUp();
    rt->RunFrames(20);
    EXPECT_EQ(ring->currentIndex(), 0);
    EXPECT_FLOAT_EQ(ring->offset(), 0.0f);
    Time::SetTimeScale(1);
    // Dragging snaps to the nearest item.
    ring->SetMoveDuration(0);
    Vec2 c = obj->GetComponent<RectTransform>()->WorldCenter();
    events->Drag(c, c + Vec2{0, 140}, 5);
    EXPECT_EQ(ring->currentIndex(), 1);
}
