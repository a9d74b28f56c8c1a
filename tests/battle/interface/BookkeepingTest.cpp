// The end of a real battle as the battle controller closes it: the player state is written once
// (gems, stars, hero experience) with the stage analytics, and a second end-of-battle call
// changes nothing; a won hero trial grants the day's gifts once, saves the day's record and
// hands the gifts to the gift popup; the first win of the side map leads through its cut scene
// once; replays tell the analytics.
#include "battle/game/GameController.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/TutorialData.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class BookkeepingTest : public InterfaceTest {
public:
    struct Calls {
        std::vector<int> passNormal, passHell;
        std::vector<std::vector<int>> unlock, stageEnd;
        int replays = 0;
    } calls;
    UIManager* Ui() { return UIManager::Instance(); }

    void SetUp() override {
        auto& a = GamePlayUtils::Analytics();
        a = {};
        a.LogPassMapNormal = [this](int n) { calls.passNormal.push_back(n); };
        a.LogPassMapHell = [this](int n) { calls.passHell.push_back(n); };
        a.CheckLogUnlockStage = [this](int map, int before, int after) { calls.unlock.push_back({map, before, after}); };
        a.LogStageEnd = [this](int map, Data::DifficultyType d, bool win, int star) {
            calls.stageEnd.push_back({map, int(d), win ? 1 : 0, star});
        };
        TrialHeroConditionService::Instance().giftsReceived.clear();
    }
    void TearDown() override {
        GamePlayUtils::Analytics() = {};
        InterfaceTest::TearDown();
    }
    // Ends the running battle and waits for the result record.
    std::shared_ptr<RewardGamePlayData> End(bool victory) {
        GameController* gc = GameController::Instance();
        EXPECT_TRUE(gc);
        if (!gc) return nullptr;
        gc->UpdateUI(victory);
        RunUntil([&] { return gc->resultData != nullptr; }, 2);
        rt->RunFrames(3);
        return gc->resultData;
    }
};

TEST_F(BookkeepingTest, TheEndOfABattleWritesThePlayerStateOnceAndASecondEndChangesNothing) {
    Open({.mapId = 2, .heroes = {0}, .ownHeroes = true});
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    const float gems0 = money.Gem();
    const int stars0 = money.Star();
    BaseHero* hero = Ui()->listBtnHero[0]->myHero();
    ASSERT_TRUE(hero);
    hero->exp += 40;
    const float exp = hero->exp;

    auto result = End(true);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->isVictory);
    const int star = result->numberStar;
    ASSERT_GE(star, 1);
    EXPECT_FLOAT_EQ(money.Gem() - gems0, float(result->gem));
    EXPECT_EQ(money.Star() - stars0, star);
    EXPECT_EQ(user.InfoData().Maps[2].Star, star);
    ASSERT_NE(user.InfoData().GetHeroItem(0), nullptr);
    EXPECT_FLOAT_EQ(user.InfoData().GetHeroItem(0)->Exp, exp) << "the hero's experience is kept";
    // Map number 3 is tracked on its first normal clear; the stage's end and its unlock are told.
    EXPECT_EQ(calls.passNormal, std::vector<int>{3});
    EXPECT_TRUE(calls.passHell.empty());
    EXPECT_EQ(calls.unlock, (std::vector<std::vector<int>>{{2, 0, star}}));
    EXPECT_EQ(calls.stageEnd, (std::vector<std::vector<int>>{{2, int(Data::DifficultyType::NORMAL), 1, star}}));
    EXPECT_TRUE(AutoSaveData::IsQueued(user.InfoData().key()));

    // A second end, won or lost, changes nothing.
    const float gems1 = money.Gem();
    hero->exp += 500;
    GameController::Instance()->UpdateUI(true);
    GameController::Instance()->UpdateUI(false);
    rt->RunFrames(180);
    EXPECT_FLOAT_EQ(money.Gem(), gems1);
    EXPECT_EQ(money.Star() - stars0, star);
    EXPECT_EQ(user.InfoData().Maps[2].Star, star);
    EXPECT_FLOAT_EQ(user.InfoData().GetHeroItem(0)->Exp, exp);
    EXPECT_EQ(calls.stageEnd.size(), 1u);
    EXPECT_EQ(calls.passNormal.size(), 1u);

    // Replaying with fewer stars: the gems again and the stage end, but no unlock and no star.
    RewardGamePlayData again;
    again.isVictory = true;
    again.numberStar = 1;
    again.gem = 5;
    again.mapId = 2;
    GamePlayUtils::SetData(&again);
    EXPECT_FLOAT_EQ(money.Gem(), gems1 + 5);
    EXPECT_EQ(user.InfoData().Maps[2].Star, star);
    EXPECT_EQ(calls.unlock.size(), 1u);
    EXPECT_EQ(calls.stageEnd.size(), 2u);
    EXPECT_EQ(calls.passNormal.size(), 1u) << "no longer a first clear";
}

TEST_F(BookkeepingTest, AWonHeroTrialGrantsTheDaysGiftsOnceAndSavesTheDay) {
    Open({.mapId = 2, .heroes = {2}, .ownHeroes = true});
    Gameplay::StartGameData::selectedMode = Data::GameMode::HERO_TRIAL;
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    DailyTrialHero& day = user.Daily().TrialHero();
    ASSERT_EQ(day.DayIndex(), 0);
    ASSERT_TRUE(day.CheckCanReceive());
    const float gems0 = money.Gem(), crystals0 = money.Crystal();
    const int stars0 = money.Star();

    auto result = End(true);
    ASSERT_TRUE(result);
    // Day 0 of the trial table: 50 gems and 2000 crystals, besides the battle's own gems.
    EXPECT_FLOAT_EQ(money.Gem() - gems0, float(result->gem + 50));
    EXPECT_FLOAT_EQ(money.Crystal() - crystals0, 2000);
    EXPECT_EQ(day.DayIndex(), 1) << "the trial moves on to the next day";
    EXPECT_FALSE(day.CheckCanReceive());
    EXPECT_TRUE(AutoSaveData::IsQueued(user.Daily().key())) << "the day's record is saved";
    EXPECT_TRUE(AutoSaveData::IsQueued(user.MoneyData().key()));
    auto& trial = TrialHeroConditionService::Instance();
    ASSERT_EQ(trial.GetGiftsReceived().size(), 2u);
    EXPECT_EQ(trial.GetGiftsReceived()[1].Type, 9);
    EXPECT_EQ(money.Star(), stars0) << "a trial gives no stars";
    EXPECT_TRUE(calls.stageEnd.empty()) << "nor stage analytics";

    // Another won trial the same day: only the battle's gems.
    RewardGamePlayData again;
    again.isVictory = true;
    again.gem = 7;
    const float gems1 = money.Gem(), crystals1 = money.Crystal();
    GamePlayUtils::SetData(&again);
    EXPECT_FLOAT_EQ(money.Gem(), gems1 + 7);
    EXPECT_FLOAT_EQ(money.Crystal(), crystals1);
    EXPECT_EQ(day.DayIndex(), 1);

    // The trial-reward choice shows the gifts; closing that popup clears them and goes home.
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::RewardTrialHero, result.get(), true);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneInAnyStack("RewardGiftPopupScene"); }, 5));
    EXPECT_EQ(trial.GetGiftsReceived().size(), 2u);
    mgr->Close(false, {});
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("RewardGiftPopupScene"); }, 5));
    rt->RunFrames(5);
    EXPECT_TRUE(trial.GetGiftsReceived().empty());
}

TEST_F(BookkeepingTest, ALostTrialGrantsOnlyTheGemsAndTheRewardChoiceGoesHome) {
    Open({.mapId = 2, .heroes = {2}, .ownHeroes = true});
    Gameplay::StartGameData::selectedMode = Data::GameMode::HERO_TRIAL;
    Money& money = BaseUser::Instance().MoneyData();
    const float crystals0 = money.Crystal();
    auto result = End(false);
    ASSERT_TRUE(result);
    EXPECT_FLOAT_EQ(money.Crystal(), crystals0);
    EXPECT_EQ(BaseUser::Instance().Daily().TrialHero().DayIndex(), 0);
    EXPECT_TRUE(TrialHeroConditionService::Instance().GetGiftsReceived().empty());
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::RewardTrialHero, result.get(), true);
    rt->RunFrames(30);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("RewardGiftPopupScene"));
}

TEST_F(BookkeepingTest, TheSideMapsFirstWinContinuesThroughItsCutSceneOnce) {
    Open();
    auto& user = BaseUser::Instance();
    ASSERT_GT(user.InfoData().Maps.size(), 39u);
    user.InfoData().Maps[39].Star = 3;
    Gameplay::StartGameData::selectedMapId = 39;
    RewardGamePlayData won;
    won.isVictory = true;
    won.numberStar = 3;
    won.mapId = 39;
    AutoSaveData::ClearStack();
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::Continue, &won, true);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneInAnyStack("DialogEndGamePopupScene"); }, 3));
    auto* scene = dynamic_cast<DialogEndGamePopupScene*>(mgr->GetController("DialogEndGamePopupScene"));
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->d.IsFromGamePlay);
    EXPECT_FALSE(user.TutorialData().HadShowDialogMap39());
    RunUntil([&] { return scene->Started(); }, 3);
    scene->OnSkip();
    RunUntil([&] { return scene->isAnimating; }, 3);
    scene->OnClickContinue();
    EXPECT_TRUE(user.TutorialData().HadShowDialogMap39()) << "shown once, and remembered";
    EXPECT_TRUE(AutoSaveData::IsQueued(user.TutorialData().key()));
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("DialogEndGamePopupScene"); }, 5))
        << "the world map replaces the battle and its popups";
    // The next win of the side map goes to the world map at once.
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::Continue, &won, true);
    rt->RunFrames(30);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("DialogEndGamePopupScene"));
}

TEST_F(BookkeepingTest, ReplaysTellTheAnalyticsTheirModeMapAndState) {
    Open({.mapId = 2});
    std::vector<std::vector<int>> replays, campaigns;
    auto& a = GamePlayUtils::Analytics();
    a.ReplayMap = [&](Data::GameMode m, Data::DifficultyType d, int map) { replays.push_back({int(m), int(d), map}); };
    a.ReplayCampaign = [&](Data::GameMode m, Data::DifficultyType, int map, int state) {
        campaigns.push_back({int(m), map, state});
    };
    // From the pause popup: no record, the battle not finished (state 2).
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::Replay, nullptr, false);
    EXPECT_EQ(replays, (std::vector<std::vector<int>>{{0, 0, 2}}));
    EXPECT_EQ(campaigns, (std::vector<std::vector<int>>{{0, 2, 2}}));
    RunUntil([] { return GameController::Instance() && GameController::Instance()->startUpDone; }, 20);
    // After a lost battle: state 1.
    RewardGamePlayData lost;
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::Replay, &lost, true);
    ASSERT_EQ(campaigns.size(), 2u);
    EXPECT_EQ(campaigns[1][2], 1);
}

} // namespace
} // namespace interfacetest
