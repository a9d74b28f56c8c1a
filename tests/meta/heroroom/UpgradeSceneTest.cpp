// The star-upgrade screen as the player meets it from the world map: what each item cell shows
// (bought mark, next affordable item in colour, the rest grey, a locked kind all grey with its
// lock), the detail pane's upgrade and unlock modes, and an unlock paid through the reward road
// (the crystals saved, the screen refilled, no apply on leaving).
#include "tests/meta/MetaFixture.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/heroroom/upgrades/UpgradeScene.h"
#include "state/daily/Daily.h"
#include "state/user/TutorialData.h"

namespace metatest {
namespace {

class UpgradeSceneTest : public MetaTest {
public:
    void Arrive(int silverStars, int goldStars) {
        MainMenuScene::DataStep() = [silverStars, goldStars](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser& user = BaseUser::Instance();
            user.TutorialData().skipMap0 = 1;
            auto& maps = user.InfoData().Maps;
            // Normal stars on the first maps; nightmare stars (above the normal three) on the next.
            int silver = silverStars, gold = goldStars;
            for (auto& m : maps) {
                if (silver > 0) {
                    m.Star = std::min(silver, 3);
                    silver -= m.Star;
                } else if (gold > 0) {
                    m.Star = 3 + std::min(gold, 3);
                    gold -= m.Star - 3;
                }
            }
            user.MoneyData().RefreshData();
            // Nothing offered on arrival: today's gift taken, the story of the side maps told.
            user.Daily().Rollup().received = true;
            user.InfoData().SetHadShowAnimationSideMap(true);
            done();
        };
        Boot();
        ToWorldMap();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnUpgrade"));
        screen = Ctrl<UpgradeScene>("UpgradeScene");
        ASSERT_TRUE(screen && Top("UpgradeScene"));
    }
    UpgradeItemUI* Item(int tab, int c, int i) { return screen->Panel(tab)->Item(c, i); }
    UpgradeScene* screen = nullptr;
};

TEST_F(UpgradeSceneTest, ItemCellsShowBoughtNextAndGreyAndTheDetailPaneFollowsTheChoice) {
    Arrive(6, 0);
    ASSERT_EQ(screen->RemainingStars(), 6);
    const int cost0 = screen->CostOf(0, 0);
    ASSERT_GE(cost0, 1);
    ASSERT_LE(cost0, 6);
    // A fresh player: item 0 of each kind in colour when affordable, the rest grey; no reset.
    for (int c = 0; c < UpgradeScene::KINDS; ++c)
        for (int i = 0; i < UpgradeScene::ITEMS; ++i) {
            SCOPED_TRACE(std::to_string(c) + "_" + std::to_string(i));
            const bool affordable = i == 0 && screen->CostOf(c, 0) <= 6;
            EXPECT_EQ(Item(0, c, i)->IsGrey(), !affordable);
            EXPECT_FALSE(Item(0, c, i)->IsBought());
            EXPECT_EQ(Item(0, c, i)->lbStar->text(), std::to_string(screen->CostOf(c, i)));
        }
    EXPECT_FALSE(screen->btnReset->interactable());
    // Buying the archer's first item: its bought mark, and the next item's colour follows the
    // stars left.
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/TowerPanel/Item_0_0"));
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnUpgrade"));
    EXPECT_TRUE(Item(0, 0, 0)->IsBought());
    EXPECT_EQ(Item(0, 0, 1)->IsGrey(), screen->CostOf(0, 1) > screen->RemainingStars());
    EXPECT_TRUE(screen->btnReset->interactable());
    EXPECT_EQ(screen->totalStarLb->text(), std::to_string(6 - cost0) + " / 6");
    // The detail pane: a bought item can be read but not bought again.
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/TowerPanel/Item_0_0"));
    EXPECT_FALSE(screen->btnUpgrade->interactable());
    EXPECT_EQ(screen->upgradeStarLb->text(), std::to_string(cost0));
    EXPECT_FALSE(screen->upgradeNameLb->text().empty());
    EXPECT_EQ(screen->upgradeStarIcon->sprite(), screen->silverStar);
    // The gold tab shows the gold star beside its counts.
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/Tab1"));
    EXPECT_EQ(screen->totalStarIcon->sprite(), screen->goldenStar);
    EXPECT_TRUE(screen->upgradePowerUpPanel->gameObject()->activeSelf());
    EXPECT_FALSE(screen->upgradeTowerPanel->gameObject()->activeSelf());
}

// A locked kind: every item grey, its lock shown; choosing it shows the unlock price and the
// balance. Too few crystals ask whether to buy some and change nothing; enough crystals unlock it
// through the reward road: the balance drops by the price and is saved, the kind opens, and
// leaving the screen applies nothing (an unlock is not a purchase of stars).
TEST_F(UpgradeSceneTest, ALockedKindIsUnlockedForCrystalsThroughTheRewardRoad) {
    Arrive(3, 6);
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/Tab1"));
    Info& info = BaseUser::Instance().InfoData();
    Money& money = BaseUser::Instance().MoneyData();
    ASSERT_FALSE(info.unlockPowerUpUpgrade[2]);
    for (int i = 0; i < UpgradeScene::ITEMS; ++i) EXPECT_TRUE(Item(1, 2, i)->IsGrey()) << i;
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/PowerUpPanel/Item_2_0"));
    const int price = screen->UnlockPrice(2);
    ASSERT_GT(price, 0);
    EXPECT_TRUE(screen->btnUnlock->gameObject()->activeSelf());
    EXPECT_FALSE(screen->btnUpgrade->gameObject()->activeSelf());
    EXPECT_TRUE(screen->crystalPanel->gameObject()->activeSelf());
    EXPECT_FALSE(screen->starPanel->gameObject()->activeSelf());
    EXPECT_EQ(screen->unlockPriceLb->text(), std::to_string(price));
    money.SetCrystal(float(price - 1));
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnUnlock"));
    EXPECT_FALSE(info.unlockPowerUpUpgrade[2]);
    EXPECT_FLOAT_EQ(money.Crystal(), float(price - 1));
    mgr->Close(true);  // the question "buy crystals?"
    Settle();
    money.SetCrystal(float(price + 5));
    const int applies = UpgradeManager::Instance().applyCount;
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnUnlock"));
    EXPECT_TRUE(info.unlockPowerUpUpgrade[2]);
    EXPECT_FLOAT_EQ(money.Crystal(), 5);
    EXPECT_TRUE(screen->btnUpgrade->gameObject()->activeSelf()) << "the detail pane is back in upgrade mode";
    EXPECT_EQ(Item(1, 2, 0)->IsGrey(), screen->CostOf(2, 0) > screen->RemainingStars());
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnClose"));
    EXPECT_EQ(UpgradeManager::Instance().applyCount, applies);
    // The unlock and the spent crystals are in the saved records.
    AutoSaveData::CheckAndSaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), 5);
    EXPECT_TRUE(BaseUser::Instance().InfoData().unlockPowerUpUpgrade[2]);
}

} // namespace
} // namespace metatest
