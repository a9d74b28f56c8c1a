// The hero selection's claim panel of a power item won by a video: made once per screen, showing
// the item's picture, going on once on claim and hiding.
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/rewards/ClaimPowerUpPopup.h"
#include "tests/meta/MetaFixture.h"

namespace {

class ClaimPowerUpTest : public metatest::MetaTest {};

TEST_F(ClaimPowerUpTest, ThePanelShowsTheItemAndGoesOnOnceOnClaim) {
    Boot();
    ShopWiring::Install();
    // The title screen ready: the static data (the pictures among them) is loaded.
    ASSERT_TRUE(RunUntil([&] {
        auto* title = Ctrl<MainMenuScene>("MainMenu");
        return title && title->readyGo.Get() && title->readyGo->activeSelf();
    }));
    engine::Object* screen = mgr->GetRoot("MainMenu");
    ASSERT_NE(screen, nullptr);
    ClaimPowerUpPopup* panel = ClaimPowerUpPopup::Of(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ClaimPowerUpPopup::Of(screen), panel) << "one panel per screen";
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    int claimed = 0;
    panel->ShowPopup(2, [&] { ++claimed; });
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    auto sprite = BaseData::Instance().GetImage(ImageType::PowerItem, 2);
    EXPECT_EQ(panel->iconItem->sprite(), sprite && !sprite->path.empty() ? sprite->path : "UI/PowerItems/power_item_2");
    auto* claim = panel->gameObject()->FindChild("Panel/BtnClaim")->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(claim->Press());
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->ClaimOnclick();
    EXPECT_EQ(claimed, 1) << "a second claim runs nothing";
}

} // namespace
