// The end of a battle: stars by lives and difficulty, challenge stars, the heroes that reached
// the level cap, what is written into the player's records, and the end running once.
#include <gtest/gtest.h>

#include <memory>

#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/game/CheckConditionService.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "data/quests/ChallengeData.h"
#include "engine/core/Runtime.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "tests/battle/harness/BattleHarness.h"

using Data::DifficultyType;
using Data::GameMode;
using Data::HeroItem;
using Gameplay::GameData;
using Gameplay::StartGameData;

namespace {

// Fixture for the end of a battle. It holds plain pointers to components created after the scene
// loads and never deletes them itself, so a test must not use them once the runtime has been
// reset.
class EndOfBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        GameData::Reset();
        StartGameData::Reset();
        StateServices::Content().MaxNumberHero = 13;
        StateServices::Content().MaxNumberMap = 10;
        BaseUser::ResetInstance();
        // The fresh player must already hold hero 2 and entries for maps 1 and 2, because the
        // tests index those records directly.
        BaseUser::Instance().InitData();
        runtime = std::make_unique<engine::Runtime>();
        runtime->RegisterScene("end", [](engine::Scene&) {});
        runtime->LoadScene("end");
        // The level-cap test reads its cap from this component, so no cap number is repeated in
        // the tests.
        lock = engine::Object::Create("lock")->AddComponent<LockScene>();
        controller = engine::Object::Create("battle")->AddComponent<GameController>();
    }
    void TearDown() override {
        runtime.reset();
        GameData::Reset();
        StartGameData::Reset();
        // The provider is static and would outlive the test that set it, so the next test would
        // judge its challenge rules by old counters.
        CheckConditionService::provider = nullptr;
        // This flag is static too, and the test that ends a battle leaves it true.
        GameController::showRateGameScene = false;
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
    }
    // Sets the lives left out of 20, and the fewest lives that still earn three and two stars.
    void Lives(int lives, int rate3, int rate2) {
        GameData& d = GameData::Instance();
        d.TotalHealth = 20;
        d.rate3Star = rate3;
        d.rate2Star = rate2;
        d.CurrentHealth(lives);
    }

    std::unique_ptr<engine::Runtime> runtime;
    LockScene* lock = nullptr;
    GameController* controller = nullptr;
};

// Conditions of one challenge map, kept registered only for the test.
struct ChallengeRules {
    // Swaps the whole registered challenge list for a single record, so while this object lives no
    // other map has challenge rules. The old list is kept first for the destructor.
    explicit ChallengeRules(int mapId, std::vector<std::pair<ChallengeConditionType, int>> rules) {
        auto& data = BaseData::Instance();
        if (data.HasLocalData(LocalDataType::ChallengeMode))
            previous = data.GetAllLocalData<ChallengeData>(LocalDataType::ChallengeMode);
        auto record = std::make_shared<ChallengeData>();
        record->mapId = mapId;
        for (auto [type, value] : rules) {
            ChallengeCondition c;
            c.conditionType = int(type);
            c.ConditionValue = value;
            record->Conditions().push_back(c);
        }
        data.SetLocalData(std::vector<std::shared_ptr<ChallengeData>>{record}, LocalDataType::ChallengeMode);
    }
    ~ChallengeRules() {
        // Puts the earlier list back, or an empty one if none was registered. Running in a
        // destructor, it also happens when an assertion leaves the test early.
        BaseData::Instance().SetLocalData(previous.value_or(std::vector<std::shared_ptr<ChallengeData>>{}),
                                          LocalDataType::ChallengeMode);
    }
    std::optional<std::vector<std::shared_ptr<ChallengeData>>> previous;
};

} // namespace

TEST_F(EndOfBattleTest, StarsByLivesAndDifficulty) {
    struct Case {
        int lives;
        DifficultyType difficulty;
        int stars;
    };
    // Lives give one to three stars, and the difficulty lifts the result by 0, 3 or 6. With limits
    // 18 and 10, 12 lives on NIGHTMARE earn 2 + 3 = 5, and 3 lives on HELL earn 1 + 6 = 7. Both
    // limits are inclusive, and a victory with 0 lives still gives one star.
    const Case cases[] = {{18, DifficultyType::NORMAL, 3},   {17, DifficultyType::NORMAL, 2},
                          {10, DifficultyType::NORMAL, 2},   {9, DifficultyType::NORMAL, 1},
                          {0, DifficultyType::NORMAL, 1},    {12, DifficultyType::NIGHTMARE, 5},
                          {20, DifficultyType::HELL, 9},     {3, DifficultyType::HELL, 7}};
    for (const Case& c : cases) {
        Lives(c.lives, 18, 10);
        StartGameData::selectedDifficulty = c.difficulty;
        EXPECT_EQ(controller->CalculateStar(true), c.stars) << c.lives << " lives";
    }
}

TEST_F(EndOfBattleTest, ChallengeStarsLoseOnePerFailedRuleDownToNone) {
    ChallengeRules rules(4, {{ChallengeConditionType::HEART, 10},
                             {ChallengeConditionType::MAGE, 2},
                             {ChallengeConditionType::ARCHER, 0}});
    // The id must match the one given to the rules above, or the controller would look for the
    // conditions of another map.
    StartGameData::ChooseMap(4);
    StartGameData::ChooseMode(GameMode::CHALLENGE);
    struct Case {
        DifficultyType difficulty;
        MapDataUse used;
        bool victory;
        int stars;
    };
    // A victory starts from 9, 6 or 3 stars for HELL, NIGHTMARE and NORMAL. HEART is a minimum,
    // met by 12 and failed by 2, while MAGE and ARCHER are maximums: 3 mages break the limit of 2
    // and 5 archers the limit of 0. The NIGHTMARE row fails only the archer rule, so 6 - 1 = 5. A
    // defeat gives 0 even with no rule failed.
    const Case cases[] = {
        {DifficultyType::HELL, MapDataUse(0, 0, 0, 3, 0, 0, 12), true, 8},   // one rule failed
        {DifficultyType::HELL, MapDataUse(0, 0, 0, 1, 0, 0, 12), true, 9},   // none failed
        {DifficultyType::HELL, MapDataUse(0, 5, 0, 3, 0, 0, 2), true, 6},    // 9 - 3, below the HELL band
        {DifficultyType::NORMAL, MapDataUse(0, 5, 0, 3, 0, 0, 2), true, 0},  // 3 - 3: none
        {DifficultyType::NIGHTMARE, MapDataUse(0, 5, 0, 0, 0, 0, 12), true, 5},
        {DifficultyType::HELL, MapDataUse(0, 0, 0, 0, 0, 0, 20), false, 0},
    };
    for (const Case& c : cases) {
        StartGameData::selectedDifficulty = c.difficulty;
        MapDataUse used = c.used;
        // Captured by value, so the provider stays valid after this pass of the loop ends.
        CheckConditionService::provider = [used]() -> std::optional<MapDataUse> { return used; };
        EXPECT_EQ(controller->GetChallengeStar(c.victory), c.stars);
        // In challenge mode the general count must agree with the challenge count, so lives and
        // their star limits play no part.
        EXPECT_EQ(controller->CalculateStar(c.victory), c.stars);
    }
    // Without the battle's counters the full count stands.
    CheckConditionService::provider = nullptr;
    StartGameData::selectedDifficulty = DifficultyType::HELL;
    EXPECT_EQ(controller->GetChallengeStar(true), 9);
}

TEST_F(EndOfBattleTest, HeroesThatReachedTheLevelCapInThisBattle) {
    int cap = lock->LimitMaxLevelHero;
    auto hero = [](int id, int level) {
        HeroItem h(id);
        h.Level = level;
        return h;
    };
    // Only hero 0 crosses the cap between the two lists. Hero 2 was there already, hero 3 rose but
    // stays two below, hero 4 is missing afterwards and hero 5 is missing before, so none of those
    // count.
    std::vector<HeroItem> before = {hero(0, cap - 1), hero(2, cap), hero(3, cap - 3), hero(4, cap - 1)};
    std::vector<HeroItem> after = {hero(0, cap), hero(2, cap), hero(3, cap - 2), hero(5, cap)};
    auto up = GameController::GetHeroMaxLevelUpInGame(&after, before);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].Id, 0);
    EXPECT_TRUE(GameController::GetHeroMaxLevelUpInGame(nullptr, before).empty());
}

TEST_F(EndOfBattleTest, HeroRecordsKeepTheHigherLevelAndExperience) {
    Info& info = BaseUser::Instance().InfoData();
    ASSERT_NE(info.GetHeroItem(2), nullptr);
    // The record leads in level (9 against 7) and the battle in experience (80 against 50), so the
    // saved hero must take each field from a different side.
    info.GetHeroItem(2)->Level = 9;
    info.GetHeroItem(2)->Exp = 50;
    RewardGamePlayData data;
    HeroItem played(2);
    played.Level = 7;
    played.Exp = 80;
    data.listHero.push_back(played);
    controller->SaveHeroData(data);
    EXPECT_EQ(info.GetHeroItem(2)->Level, 9);
    EXPECT_FLOAT_EQ(info.GetHeroItem(2)->Exp, 80);
}

TEST_F(EndOfBattleTest, AResultNeverLowersAMapsStars) {
    Info& info = BaseUser::Instance().InfoData();
    Money& money = BaseUser::Instance().MoneyData();
    ASSERT_GT(info.Maps.size(), 1u);
    info.Maps[1].Star = 3;
    StartGameData::ChooseMap(1);
    struct Case {
        GameMode mode;
        bool victory;
        int stars;
        int mapStars;
        int nightmareGain;
    };
    // The rows build on each other. The map starts at 3 stars, and only the fourth row raises it,
    // to 5, which pays 5 - 3 = 2 nightmare stars. The last row then brings 4 and must leave 5
    // standing. The defeat with 6 stars writes nothing.
    const Case cases[] = {{GameMode::CAMPAIGN, true, 2, 3, 0},
                          {GameMode::CHALLENGE, true, 0, 3, 0},
                          {GameMode::CAMPAIGN, false, 6, 3, 0},
                          {GameMode::CAMPAIGN, true, 5, 5, 2},
                          {GameMode::CHALLENGE, true, 4, 5, 0}};
    for (const Case& c : cases) {
        StartGameData::ChooseMode(c.mode);
        // Balances carry over from row to row, so the gain is measured against the values just
        // before the call.
        int nightmare = money.NightmareStar(), normal = money.Star();
        RewardGamePlayData data;
        data.isVictory = c.victory;
        data.numberStar = c.stars;
        data.mapId = 1;
        GamePlayUtils::SetData(&data);
        EXPECT_EQ(info.Maps[1].Star, c.mapStars) << c.stars;
        EXPECT_EQ(money.NightmareStar() - nightmare, c.nightmareGain);
        EXPECT_EQ(money.Star(), normal);
    }
}

TEST_F(EndOfBattleTest, TheBattleEndsOnceAndTheResultFollowsTwoFramesLater) {
    std::vector<bool> finished;
    gw::Callback<bool> onFinish([&](bool v) { finished.push_back(v); });
    EventManager::FinishGame.Add(onFinish);
    Lives(20, 18, 10);
    StartGameData::ChooseMap(2);
    controller->UpdateUI(true);
    // The second call has the opposite outcome on purpose: the single event and the stored result
    // must both keep the first one.
    controller->UpdateUI(false);
    EXPECT_TRUE(GameController::IsEndGame());
    // The first frame raises the finish event while the result is still unset; the second frame
    // builds the result.
    runtime->Step();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(controller->resultData, nullptr);
    runtime->Step();
    ASSERT_NE(controller->resultData, nullptr);
    EXPECT_TRUE(controller->resultData->isVictory);
    EXPECT_EQ(controller->resultData->numberStar, 3);
    EXPECT_EQ(controller->resultData->mapId, 2);
    // Map number 3 cleared for the first time on NORMAL: the rating prompt is due.
    EXPECT_TRUE(GameController::showRateGameScene);
    EXPECT_EQ(BaseUser::Instance().InfoData().Maps[2].Star, 3);
    // A late call, after the result exists, must also be ignored. Three frames are more than the
    // two a second ending would need to show itself.
    controller->UpdateUI(false);
    runtime->RunFrames(3);
    EXPECT_EQ(finished.size(), 1u);
    // The handler writes into a local vector, so it has to leave the static event before the test
    // returns.
    EventManager::FinishGame.Remove(onFinish);
}
