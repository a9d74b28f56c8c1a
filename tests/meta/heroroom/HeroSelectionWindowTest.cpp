// The hero room's buttons and popups drawn in a real X window under Xvfb (a child run of this
// program), walked to from the world map: the hero screen of a hero at the highest level with its
// max-level button; a map button's hero selection with its difficulty buttons, hero buttons and
// filled slots; a locked hero's way from there to the hero screen; the buy-hero popup and the
// summon screen, which the game opens by name; and the hero row scrolled to its end. No text is a
// raw text key, and the screenshots are kept (GW_KEEP_SHOTS).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "data/hub/BaseData.h"
#include "data/shop/ShopItemData.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "foundation/util/StatsUtils.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/SummonScene.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"
#include "meta/heroroom/selection/ButtonSelectModeUI.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaWindowFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

constexpr const char* kMap0 = "Canvas/Scroll/Content/Page0/Maps/Map0";
const std::vector<std::string> kShots = {"hero_max_level.png",   "select_hero.png",    "select_hero_nightmare.png",
                                         "select_hero_locked.png", "hero_from_select.png", "buy_hero_popup.png",
                                         "summon_scene.png"};

class HeroSelectionWindowTest : public WindowedMetaTest {
public:
    void Shot(engine::Display& d, const fs::path& out, const std::string& file, const std::string& scene) {
        rt->RunFrames(20);
        ASSERT_TRUE(d.SaveScreenshot((out / file).string())) << file;
        EXPECT_EQ(RawKeys(scene), std::vector<std::string>{}) << file;
    }
};

TEST_F(HeroSelectionWindowTest, HeroRoomButtonsAndPopupsUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = std::getenv("GW_SHOT_DIR");
        std::unique_ptr<engine::Display> d = StartWindowed();
        ASSERT_TRUE(d);
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        Info& info = BaseUser::Instance().InfoData();
        const int limit = StateServices::Limits().LimitMaxLevelHero;
        info.GetHeroItem(0)->Level = limit;
        info.GetHeroItem(0)->Exp = StatsUtils::GetExpHeroUpLevel(limit - 1);
        for (int id : {2, 3}) info.GetHeroItem(id)->SetUnlock(true);
        info.Maps[0].Star = 3;

        // The hero screen of a hero at the limit: the max-level button where the level-up was.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
        ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }));
        rt->RunFrames(5);
        auto* hero = Ctrl<HeroScene>("HeroScene");
        ASSERT_TRUE(hero && hero->maxLevelUp() && hero->maxLevelUp()->gameObject()->activeInHierarchy());
        EXPECT_FALSE(hero->levelUp().button->gameObject()->activeInHierarchy());
        Shot(*d, out, "hero_max_level.png", "HeroScene");
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));

        // The first map's button: the selection with two heroes in their slots.
        ASSERT_TRUE(Press("WorldMap", kMap0));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        auto* pick = Ctrl<SelectHeroScene>("SelectHeroScene");
        ASSERT_TRUE(pick);
        for (int s = 0; s < SelectHeroScene::SLOT_COUNT; ++s)
            if (pick->slotHero[s] >= 0) ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Slot" + std::to_string(s)));
        for (int id : {0, 2}) ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(id)));
        EXPECT_EQ(pick->slotHero[0], 0);
        EXPECT_EQ(pick->slotHero[1], 2);
        Shot(*d, out, "select_hero.png", "SelectHeroScene");
        // Nightmare, which three stars open; challenge stays locked.
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Mode1"));
        EXPECT_EQ(pick->difficultyType, Data::DifficultyType::NIGHTMARE);
        EXPECT_TRUE(pick->IsModeLocked(2));
        Shot(*d, out, "select_hero_nightmare.png", "SelectHeroScene");
        // A locked hero asks the way to the hero screen, and goes there.
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Heroes/Content/Hero_10"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); }));
        Shot(*d, out, "select_hero_locked.png", "RequirePopupScene");
        ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnYes"));
        ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }));
        EXPECT_EQ(Ctrl<HeroScene>("HeroScene")->heroId, 10);
        EXPECT_TRUE(Ctrl<HeroScene>("HeroScene")->unlock().Visible());
        Shot(*d, out, "hero_from_select.png", "HeroScene");
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));

        // The buy-hero popup of a locked hero with both prices, opened by name.
        auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 10);
        ASSERT_TRUE(row);
        BuyHeroPopupData buy;
        buy.unlockData = row;
        buy.message = LocalizeUtils::GetText("popup/require_unlock_hero");
        mgr->PopUp("BuyHeroPopupScene", buy);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("BuyHeroPopupScene") && !mgr->IsBusy(); }));
        Shot(*d, out, "buy_hero_popup.png", "BuyHeroPopupScene");
        mgr->CloseAllPopUp();
        Settle();

        // The summon screen, opened by name, and back.
        mgr->AddScreen(SummonScene::SCENE_NAME);
        ASSERT_TRUE(RunUntil([&] { return Top(SummonScene::SCENE_NAME); }));
        Shot(*d, out, "summon_scene.png", SummonScene::SCENE_NAME);
        ASSERT_TRUE(Press(SummonScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("HeroSelectionWindowTest.HeroRoomButtonsAndPopupsUnderXvfb", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const auto& shot : kShots) EXPECT_TRUE(fs::exists(shots / shot)) << shot;
    screentest::KeepShots(shots, kShots);
}

// The hero row before a battle, walked to from the world map's first map with every hero owned:
// the row at its start, then scrolled by its right arrow to its end, where the last hero goes
// into a slot.
const std::vector<std::string> kRowShots = {"select_hero_row.png", "select_hero_row_end.png"};

TEST_F(HeroSelectionWindowTest, TheHeroRowScrollsToItsEndUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = std::getenv("GW_SHOT_DIR");
        std::unique_ptr<engine::Display> d = StartWindowed();
        ASSERT_TRUE(d);
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        for (auto& h : BaseUser::Instance().InfoData().Heroes) h.SetUnlock(true);
        ASSERT_TRUE(Press("WorldMap", kMap0));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        auto* pick = Ctrl<SelectHeroScene>("SelectHeroScene");
        ASSERT_TRUE(pick && pick->baseScrollView.Get());
        for (int s = 0; s < SelectHeroScene::SLOT_COUNT; ++s)
            if (pick->slotHero[s] >= 0) ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Slot" + std::to_string(s)));
        Shot(*d, out, "select_hero_row.png", "SelectHeroScene");
        EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 0.0f, 0.01f);
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnScrollRight"));
        rt->RunFrames(30);
        EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 1.0f, 0.01f);
        const int last = pick->listHeroData.back();
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(last)));
        EXPECT_EQ(pick->slotHero[0], last);
        Shot(*d, out, "select_hero_row_end.png", "SelectHeroScene");
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "row_shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("HeroSelectionWindowTest.TheHeroRowScrollsToItsEndUnderXvfb", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const auto& shot : kRowShots) EXPECT_TRUE(fs::exists(shots / shot)) << shot;
    screentest::KeepShots(shots, kRowShots);
}

} // namespace
} // namespace metatest
