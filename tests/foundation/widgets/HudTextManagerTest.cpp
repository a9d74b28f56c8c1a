// Floating texts: a pool that grows only when every item is busy, rises that stack by place in
// a list, and items that return to the pool after their time on game time.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/HudTextManager.h"

namespace {
// Drives a HudTextManager inside a real runtime and reads two things back: how many items wait
// free in its list, and how far items have moved. RunFrames supplies the time at 60 frames a
// second, so 72 frames are 1.2 s. ItemCount covers busy and free items together, while list holds
// just the free ones; the tests compare the two to see where an item is.
class HudTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RegisterComponents();
        rt = std::make_unique<engine::Runtime>();
        engine::Object::Create("Invoke")->AddComponent<Invoke::InvokeCallbackUtils>();
        hud = engine::Object::Create("Hud")->AddComponent<HudTextManager>();
    }
    void TearDown() override {
        // One test sets the scale to 0. TearDown also runs after a failed assertion, so a later
        // test does not start paused.
        engine::Time::SetTimeScale(1);
        rt.reset();
    }
    static float Y(HudTextItemUI* item) { return engine::ui::RectTransform::Of(item->gameObject())->anchoredPosition().y; }
    std::unique_ptr<engine::Runtime> rt;
    HudTextManager* hud = nullptr;
};
} // namespace

TEST_F(HudTextTest, PoolGrowsOnlyWhenBusyAndItemsComeBack) {
    EXPECT_EQ(hud->ItemCount(), 1);
    hud->ShowGiftText(std::string(), {10, 10}, 150, 1);
    EXPECT_EQ(hud->list.size(), 1u) << "an empty text takes no item";
    hud->ShowGiftText(std::string("a"), {10, 10}, 150, 1);
    hud->ShowGiftText(std::string("b"), {10, 10}, 150, 1);
    EXPECT_EQ(hud->ItemCount(), 2);
    // Both items are showing, so none is free: "a" took the first one and "b" made the pool grow.
    EXPECT_TRUE(hud->list.empty());
    rt->RunFrames(72);  // 1.2 s
    EXPECT_EQ(hud->list.size(), 2u);
    EXPECT_EQ(hud->ItemCount(), 2);
}

TEST_F(HudTextTest, ListTextsRiseByPlaceAndStartOneAfterAnother) {
    hud->ShowGiftText(std::vector<std::string>{"a", "b", "c"}, {100, 100}, 150, 1);
    ASSERT_EQ(hud->ItemCount(), 3);
    std::vector<HudTextItemUI*> items;
    for (auto* t : hud->gameObject()->GetComponentsInChildren<HudTextItemUI>(true)) items.push_back(t);
    ASSERT_EQ(items.size(), 3u);
    // Read before a frame has run, so it is the common starting height for all three.
    const float start = Y(items[0]);
    rt->RunFrames(66);  // 1.1 s: the first two have risen fully, the third started 0.2 s late
    // Place i rises 180 - 10 * i: 180, 170, then 160 for the third.
    EXPECT_NEAR(Y(items[0]) - start, 180, 0.5f);
    EXPECT_NEAR(Y(items[1]) - start, 170, 0.5f);
    EXPECT_LT(Y(items[2]) - start, 160);
    rt->RunFrames(30);
    EXPECT_NEAR(Y(items[2]) - start, 160, 0.5f);
}

TEST_F(HudTextTest, PausedGameStillPlaysTheRiseButKeepsTheItem) {
    engine::Time::SetTimeScale(0);
    hud->ShowGiftText(std::string("a"), {50, 50}, 150, 1);
    rt->RunFrames(90);
    EXPECT_TRUE(hud->list.empty()) << "back to the pool only on game time";
    engine::Time::SetTimeScale(1);
    rt->RunFrames(70);
    EXPECT_EQ(hud->list.size(), 1u);
}
