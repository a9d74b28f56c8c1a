// Tab bar selection and its "OnTabbarChanged" message, scrolling to an item by index, and the
// paging view's clamps and button states.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/widgets/ShopTabbarWidget.h"

namespace {
// Exercises the tab bar and the paging view without input events, by calling their handlers
// directly. The tab bar paints its tabs' images and sends the chosen index as a message to the
// objects in its listener list, where a small component records it. The paging view moves a
// content object by item index and sets the next and previous buttons to match. Both need their
// children in place before Init or ReloadContents collects them.
class TabbarScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RegisterComponents();
        rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override { rt.reset(); }
    std::unique_ptr<engine::Runtime> rt;
};

// Records the indices in order of arrival. The payload must be an int, since any_cast throws on
// any other type.
struct Listener : engine::Component {
    std::vector<int> got;
    void Awake() override {
        OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) { got.push_back(std::any_cast<int>(a)); });
    }
};
} // namespace

TEST_F(TabbarScrollTest, TabsSelectHideAndTellTheirListeners) {
    auto* barObj = engine::Object::Create("Bar");
    auto* bar = barObj->AddComponent<ShopTabbarWidget>();
    bar->colorActive = {1, 0, 0, 1};
    bar->colorInactive = {0, 0, 1, 1};
    // Names a tab by its index field; Init then deactivates that tab and leaves it out of tabs,
    // hence 2 of 3 below.
    bar->listIndexTabHide = {2};
    std::vector<engine::Object*> tabObjs;
    for (int i = 0; i < 3; ++i) {
        auto* t = engine::Object::Create("Tab" + std::to_string(i), barObj);
        t->AddComponent<engine::ui::Image>();
        t->AddComponent<ShopTabbarTabWidget>()->index = i;
        tabObjs.push_back(t);
    }
    auto* listener = engine::Object::Create("Listener")->AddComponent<Listener>();
    bar->OnTabClickedListeners.push_back(listener->gameObject());
    bar->Init();
    ASSERT_EQ(bar->tabs.size(), 2u);
    EXPECT_FALSE(tabObjs[2]->activeSelf());
    // Init selects the first tab by itself, without telling the listeners: got is still empty
    // after the next click.
    EXPECT_EQ(tabObjs[0]->GetComponent<engine::ui::Image>()->color(), bar->colorActive);
    bar->OnTabClicked(tabObjs[0]);  // already selected: repaint only
    EXPECT_TRUE(listener->got.empty());
    bar->OnTabClicked(tabObjs[1]);
    EXPECT_EQ(listener->got, std::vector<int>({1}));
    EXPECT_EQ(tabObjs[1]->GetComponent<engine::ui::Image>()->color(), bar->colorActive);
    // Differs from a click: OnTabClicked keeps quiet about a tab that is already selected, while
    // SetSelected sends the message each time.
    bar->SetSelected(1);  // the selected index again: told again
    EXPECT_EQ(listener->got, std::vector<int>({1, 1}));
    bar->SetSelected(2);  // hidden: nothing selected, nothing told
    EXPECT_EQ(listener->got.size(), 2u);
    // Asking for a hidden index also drops the old selection, so both visible tabs turn inactive.
    EXPECT_EQ(tabObjs[0]->GetComponent<engine::ui::Image>()->color(), bar->colorInactive);
    EXPECT_EQ(tabObjs[1]->GetComponent<engine::ui::Image>()->color(), bar->colorInactive);
}

TEST_F(TabbarScrollTest, ScrollToIndexAndSnapClamps) {
    auto* viewObj = engine::Object::Create("View");
    engine::ui::RectTransform::Of(viewObj)->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* scroll = viewObj->AddComponent<engine::ui::ScrollRect>();
    auto* contentObj = engine::Object::Create("Content", viewObj);
    engine::ui::RectTransform::Of(contentObj)->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 1000});
    scroll->SetContent(engine::ui::RectTransform::Of(contentObj));
    auto* snap = viewObj->AddComponent<SnapScrollView>();
    snap->scrollType = ScrollType::VERTICAL;
    // With no items yet, the current index must still not be negative.
    EXPECT_EQ(snap->GetIndexCurrent() >= 0, true);
    // Items lie at y = 0, -100 and -200, so bringing item i to the front means moving the content
    // to y = 100 * i.
    for (int i = 0; i < 3; ++i) engine::Object::Create("Item" + std::to_string(i), contentObj)->SetLocalPosition({0, -100.0f * i, 0});
    auto* next = engine::Object::Create("Next")->AddComponent<engine::ui::Button>();
    auto* prev = engine::Object::Create("Prev")->AddComponent<engine::ui::Button>();
    snap->_nextOffsetButton = next;
    snap->_preOffsetButton = prev;
    snap->ReloadContents();  // items added after the view was enabled
    snap->_index = 1;
    // The first argument is relative to _index: 1 + 3 = 4 is clamped to the last item, 2. With 0
    // as the second argument the content has arrived before any frame runs.
    snap->ShowItemOffset(3, 0);
    EXPECT_EQ(snap->_index, 2);
    EXPECT_FALSE(next->interactable());
    EXPECT_TRUE(prev->interactable());
    EXPECT_FLOAT_EQ(contentObj->localPosition().y, 200);
    // 2 - 5 = -3 is clamped to 0, and the previous button goes off at that end.
    snap->ShowItemOffset(-5, 0);
    EXPECT_EQ(snap->_index, 0);
    EXPECT_FALSE(prev->interactable());
    // A swipe without movement snaps back to the current item.
    snap->InitDragContents({10, 10, 0});
    snap->EndDragContent({10, 10, 0});
    EXPECT_EQ(snap->_index, 0);
}
