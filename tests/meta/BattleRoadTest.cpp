// The road of a battle with the real battle screen: the world map starts a new player's first
// battle by itself, a returning player picks map 0 and plays it from the hero selection; the
// battle ends in the result popup, whose "continue" brings the result back to the world map.
#include "battle/game/GameController.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/Graphic.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/quests/features/RatingService.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

class BattleRoadTest : public MetaTest {
public:
    void UseRealBattle() { GamePlayScene::Register(); }
    // The title's tap: on to the world map, or on into the first battle.
    void Play() {
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return BattleRunning() || (mgr->IsSceneActive("WorldMap") && !mgr->IsBusy()); }));
    }
    bool BattleRunning() {
        return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone;
    }
    // The battle won, its result popup's "continue", back on the world map.
    void WinAndContinue() {
        GameController::Instance()->UpdateUI(true);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press("RewardPopupScene", "Canvas/Panel/BtnContinue"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        Settle();
    }
};

TEST_F(BattleRoadTest, FirstBattleIsPlayedAndItsStarsReachTheWorldMap) {
    Boot();
    UseRealBattle();
    Play();
    ASSERT_TRUE(RunUntil([&] { return BattleRunning(); })) << "the world map starts the first battle";
    EXPECT_EQ(GamePlayStandIn::opened, 0) << "the real battle screen, not a stand-in";
    WinAndContinue();
    EXPECT_GE(BaseUser::Instance().InfoData().Maps[0].Star, 1);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("GamePlay")) << "the battle screen is gone";
}

TEST_F(BattleRoadTest, ReturningPlayerPlaysMapZeroFromTheHeroSelection) {
    Boot();
    UseRealBattle();
    Play();
    if (RunUntil([&] { return BattleRunning(); }, 10)) WinAndContinue();
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(hub);
    const int starsBefore = BaseUser::Instance().InfoData().Maps[0].Star;
    hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return BattleRunning(); })) << "Play starts the battle";
    EXPECT_EQ(Gameplay::StartGameData::selectedMapId, 0);
    WinAndContinue();
    EXPECT_GE(BaseUser::Instance().InfoData().Maps[0].Star, starsBefore);
}

// Map 3 won for the first time on normal, with a hero reaching the highest level in the battle:
// the level-up popup shows that hero and leads on to the result, whose gem count opens the
// rating prompt; the prompt's "no" is saved for the next start.
TEST_F(BattleRoadTest, AHeroAtTheLevelCapLeadsToTheResultAndTheRatingPrompt) {
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        done();
    };
    Boot();
    UseRealBattle();
    FeaturesWiring::Install();
    ToWorldMap();
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    const int cap = StateServices::Limits().LimitMaxLevelHero;
    auto& info = BaseUser::Instance().InfoData();
    info.Maps[0].Star = 3;
    info.Maps[1].Star = 3;
    ASSERT_EQ(info.Maps[2].Star, 0) << "map 3 not played yet";
    // Hero 0, one level below the highest, in the campaign's first hero slot.
    Data::HeroItem* levelled = info.GetHeroItem(0);
    ASSERT_TRUE(levelled && levelled->IsUnlock());
    levelled->Level = cap - 1;
    BaseUser::Instance().SettingData().SetSlotHeroId(Data::GameMode::CAMPAIGN, static_cast<Data::SlotType>(0), 0);
    SeenTodaysCalendar();
    BaseUser::Instance().MoneyData().RefreshData();
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(hub);
    hub->SelectMap(2, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return BattleRunning(); })) << "Play starts the battle";
    GameController* battle = GameController::Instance();
    ASSERT_TRUE(battle->hud);
    BaseHero* fighter = nullptr;
    for (BaseHero* h : battle->hud->BoundHeroes())
        if (h && !fighter) fighter = h;
    ASSERT_TRUE(fighter) << "a hero fights";
    const Data::HeroItem* hero = info.GetHeroItem(fighter->id);
    ASSERT_TRUE(hero);
    ASSERT_EQ(fighter->level, cap - 1);
    // The kill that takes the hero over the last threshold.
    fighter->exp = fighter->exp_up_level + 1;
    fighter->SetExpEnemyKill(nullptr, false);
    ASSERT_EQ(fighter->level, cap);
    EXPECT_EQ(RatingService::Instance().levelHeroCount, cap) << "the battle's level-up is counted";

    const int wins = RatingService::Instance().victoryCount;
    battle->UpdateUI(true);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("HeroLevelUpScene") && !mgr->IsBusy(); }))
        << "the level-up popup opens at the end of the battle";
    EXPECT_FALSE(mgr->IsSceneActive("RewardPopupScene"));
    engine::Object* slot = Widget("HeroLevelUpScene", "Canvas/Panel/Heroes/Hero0");
    ASSERT_TRUE(slot && slot->activeInHierarchy()) << "the popup shows the hero";
    engine::Object* portrait = Widget("HeroLevelUpScene", "Canvas/Panel/Heroes/Hero0/Portrait");
    ASSERT_TRUE(portrait && portrait->GetComponent<engine::ui::Image>());
    EXPECT_EQ(portrait->GetComponent<engine::ui::Image>()->sprite(), PathUtils::HeroIcon(fighter->id, hero->GetSkinSelectedId()));
    EXPECT_FALSE(Widget("HeroLevelUpScene", "Canvas/Panel/Heroes/Hero1")->activeSelf());
    ASSERT_TRUE(Press("HeroLevelUpScene", "Canvas/Panel/BtnOk"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene"); })) << "OK leads on to the result";
    EXPECT_EQ(RatingService::Instance().victoryCount, wins + 1);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(RateGameScene::SCENE_NAME) && !mgr->IsBusy(); }, 10))
        << "the gem count opens the rating prompt";
    EXPECT_FALSE(GameController::showRateGameScene) << "once";
    ASSERT_TRUE(Press(RateGameScene::SCENE_NAME, "Canvas/Panel/BtnNo"));
    EXPECT_TRUE(mgr->IsSceneActive("RewardPopupScene")) << "the result stays, with its continue and replay";
    ASSERT_TRUE(Press("RewardPopupScene", "Canvas/Panel/BtnContinue"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
    EXPECT_EQ(BaseUser::Instance().InfoData().GetHeroItem(hero->Id)->Level, cap);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the map runs again";
    rt->RunFor(1);  // the save queue
    const auto saved = nlohmann::json::parse(engine::ProtectedPrefs::GetString("game_event_data"), nullptr, false);
    EXPECT_EQ(saved.value("132", 0), 1) << "the answer is saved for the next start: " << saved.dump();
    MainMenuScene::DataStep() = nullptr;
}

// Map 3 won for the first time on normal while the battle's gifts show over the result: the
// rating prompt waits for them to close and then asks over the result itself.
TEST_F(BattleRoadTest, TheRatingPromptWaitsForTheGiftsOverTheResult) {
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        done();
    };
    Boot();
    UseRealBattle();
    FeaturesWiring::Install();
    ToWorldMap();
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    auto& info = BaseUser::Instance().InfoData();
    info.Maps[0].Star = 3;
    info.Maps[1].Star = 3;
    BaseUser::Instance().SettingData().SetSlotHeroId(Data::GameMode::CAMPAIGN, static_cast<Data::SlotType>(0), 0);
    SeenTodaysCalendar();
    auto keep = RewardPopupScene::eventGifts;
    RewardPopupScene::eventGifts = [](bool, int) { return std::vector<Data::BaseItem>{Data::BaseItem(0, 5, 0)}; };
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(hub);
    hub->SelectMap(2, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return BattleRunning(); }));
    GameController::Instance()->UpdateUI(true);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }))
        << "the battle's gifts show over the result";
    rt->RunFrames(240);  // well past the gem count and its half second
    EXPECT_FALSE(mgr->IsSceneActive(RateGameScene::SCENE_NAME)) << "not over the gifts";
    ASSERT_TRUE(mgr->IsSceneActive("RewardGiftPopupScene"));
    mgr->Close();
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(RateGameScene::SCENE_NAME) && !mgr->IsBusy(); }, 5))
        << "the prompt follows once the result is on top";
    const std::vector<std::string>& stack = mgr->PopUpStack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], "RewardPopupScene") << "it asks over the result itself";
    ASSERT_TRUE(Press(RateGameScene::SCENE_NAME, "Canvas/Panel/BtnLater"));
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(RateGameScene::SCENE_NAME) && !mgr->IsBusy(); }, 5));
    rt->RunFrames(60);
    EXPECT_FALSE(mgr->IsSceneActive(RateGameScene::SCENE_NAME)) << "once";
    RewardPopupScene::eventGifts = keep;
    MainMenuScene::DataStep() = nullptr;
}

} // namespace
} // namespace metatest
