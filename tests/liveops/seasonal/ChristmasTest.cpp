// Christmas: snowflakes earned by won battles up to the daily cap and by quest claims, spent in
// the exchange within each row's limit; a claim raises the count quests.
#include "battle/core/StartGameData.h"
#include "data/gifts/GiftData.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/RootScene.h"
#include "meta/quests/quest/QuestWiring.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

class ChristmasTest : public SeasonalTest {};

// A battle's end as the running game reaches it: the finish events, then the reward popup's
// grant of the open events' gifts.
std::vector<Data::BaseItem> EndBattle(SeasonalTest& t, bool won) {
    EventManager::OnFinishGame(won);
    t.Post(EventID::COMPLETE_GAME_PLAY);
    return SeasonalWiring::BattleGifts(won, 1);
}
std::vector<Data::BaseItem> WinBattle(SeasonalTest& t) { return EndBattle(t, true); }
// The reward popup's watched video.
std::vector<Data::BaseItem> WatchVideo(SeasonalTest&) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::REWARD_VIDEO, std::any(0));
    return SeasonalWiring::VideoGifts(1);
}

std::shared_ptr<EventChristmasExchangeData> ExchangeRow(int position) {
    return Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, position);
}

TEST_F(ChristmasTest, WonBattlesPaySnowflakesUpToTheDailyCap) {
    StartSeasonal(Schedule(35, kT0));
    ChristmasEventData& r = Christmas::Record();
    ASSERT_TRUE(r.IsOpenEvent());
    ASSERT_EQ(ChristmasEventData::CampaignBonusCap(), 100);
    // The battle's end only counts: the reward popup pays the victory quest's first gift (10)
    // and shows it; the quest starts again.
    EventManager::OnFinishGame(true);
    Post(EventID::COMPLETE_GAME_PLAY);
    EXPECT_EQ(r.Snowflakes(), 0) << "nothing before the reward popup";
    std::vector<Data::BaseItem> shown = SeasonalWiring::BattleGifts(true, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Type, int(ItemType::SnowFlakes));
    EXPECT_EQ(shown[0].Quantity, 10);
    EXPECT_EQ(r.Snowflakes(), 10);
    // The popup's video pays it once more, and only once.
    shown = WatchVideo(*this);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Quantity, 10);
    EXPECT_TRUE(WatchVideo(*this).empty());
    EXPECT_EQ(r.Snowflakes(), 20);
    EXPECT_EQ(r.slowflakeCampaignBonusInDay, 20);
    r.snowflakes = 10;
    r.slowflakeCampaignBonusInDay = 10;
    EXPECT_TRUE(EndBattle(*this, false).empty()) << "a lost battle pays no bonus";
    EXPECT_TRUE(WatchVideo(*this).empty());
    EXPECT_EQ(r.Snowflakes(), 10);
    // 95 granted today: the next bonus is paid in full (105), then nothing until the roll-over.
    r.slowflakeCampaignBonusInDay = 95;
    WinBattle(*this);
    EXPECT_EQ(r.Snowflakes(), 20);
    EXPECT_EQ(r.slowflakeCampaignBonusInDay, 105);
    WinBattle(*this);
    EXPECT_EQ(r.Snowflakes(), 20);
    // Snowflakes granted by rewards add to the balance but not to the day's cap.
    Give(int(ItemType::SnowFlakes), 300);
    EXPECT_EQ(r.Snowflakes(), 320);
    EXPECT_EQ(r.slowflakeCampaignBonusInDay, 105);
    // The next Christmas day starts the cap again.
    SetClock(r.nextTimeResetSeconds + 10);
    r.CheckResetQuest();
    EXPECT_EQ(r.slowflakeCampaignBonusInDay, 0);
    WinBattle(*this);
    EXPECT_EQ(r.Snowflakes(), 330);
}

TEST_F(ChristmasTest, TheExchangeSpendsTheBalanceWithinEachRowsLimit) {
    StartSeasonal(Schedule(35, kT0));
    ChristmasEventData& r = Christmas::Record();
    auto gems = ExchangeRow(0); // 100 gems for 100 snowflakes, 5 times
    auto big = ExchangeRow(3);  // 3 keys for 250, twice
    ASSERT_TRUE(gems && big);
    struct Step {
        const char* name;
        int give;
        std::shared_ptr<EventChristmasExchangeData> row;
        bool ok;
        int balance;
    };
    const Step steps[] = {
        {"without snowflakes", 0, gems, false, 0},
        {"99 of 100", 99, gems, false, 99},
        {"enough", 1, gems, true, 0},
        {"the bigger row", 500, big, true, 250},
        {"the bigger row again", 0, big, true, 0},
        {"the bigger row at its limit", 250, big, false, 250},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Give(int(ItemType::SnowFlakes), s.give);
        const float before = Gems();
        EXPECT_EQ(Christmas::Exchange(*s.row), s.ok);
        EXPECT_EQ(r.Snowflakes(), s.balance);
        if (s.ok && s.row == gems) {
            EXPECT_FLOAT_EQ(Gems() - before, 100);
        }
    }
    EXPECT_EQ(r.GetLimiteValueExchange(big->Id()), 2);
    // Four more gem exchanges reach that row's limit of five.
    Give(int(ItemType::SnowFlakes), 1000);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Christmas::Exchange(*gems));
    EXPECT_FALSE(Christmas::Exchange(*gems));
    EXPECT_EQ(r.Snowflakes(), 850);
    // Saved: a fresh load keeps the balance and the counts.
    Reload();
    EXPECT_EQ(Christmas::Record().Snowflakes(), 850);
    EXPECT_EQ(Christmas::Record().GetLimiteValueExchange(gems->Id()), 5);
}

TEST_F(ChristmasTest, ADailyClaimCountsTowardsTheMilestonesAndTheBadgeIgnoresTheVictoryQuest) {
    StartSeasonal(Schedule(35, kT0));
    ChristmasEventData& r = Christmas::Record();
    auto* set = EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(r.DailyQuest().GetCountQuest(), 6);
    EXPECT_EQ(r.GetNumberCanReceive(), 0);
    for (int i = 0; i < 5; ++i) EventManager::OnFinishGame(false); // the PLAY quest (5 battles)
    EXPECT_EQ(r.GetNumberCanReceive(), 1);
    BaseQuest* play = set->Find(1);
    ASSERT_TRUE(play && play->CanReceive());
    EXPECT_TRUE(Christmas::ClaimQuest(*play, false));
    EXPECT_EQ(r.Snowflakes(), 30);
    EXPECT_FALSE(Christmas::ClaimQuest(*play, false)) << "claimed once";
    EXPECT_EQ(r.CountQuest().Get(0)->Count, 1) << "the claim is one point of the count quests";
    EXPECT_EQ(r.GetNumberCanReceive(), 0);
}

TEST_F(ChristmasTest, OnTheLastDayNoDailyQuestsAndNoBonusButTheExchangeStaysOpen) {
    StartSeasonal(Schedule(35, kT0, 1));
    ChristmasEventData& r = Christmas::Record();
    ASSERT_TRUE(r.CheckLastDayEvent());
    auto* set = EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS);
    ASSERT_TRUE(set && set->GetQuests(-1));
    EXPECT_TRUE(set->GetQuests(-1)->empty());
    WinBattle(*this);
    EXPECT_EQ(r.Snowflakes(), 0);
    Give(int(ItemType::SnowFlakes), 100);
    EXPECT_TRUE(Christmas::Exchange(*ExchangeRow(0)));
}

// A won battle pays one bonus on every difficulty, in the campaign and the challenge alike.
TEST_F(ChristmasTest, AWinOnEachDifficultyPaysOneBonus) {
    StartSeasonal(Schedule(35, kT0));
    ChristmasEventData& r = Christmas::Record();
    using Gameplay::StartGameData;
    struct Case {
        Data::GameMode mode;
        Data::DifficultyType difficulty;
    } cases[] = {{Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL},
                 {Data::GameMode::CAMPAIGN, Data::DifficultyType::NIGHTMARE},
                 {Data::GameMode::CAMPAIGN, Data::DifficultyType::HELL},
                 {Data::GameMode::CHALLENGE, Data::DifficultyType::HELL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.difficulty));
        StartGameData::ChooseMode(c.mode);
        StartGameData::ChooseMap(4);
        StartGameData::ChooseDifficulty(c.difficulty);
        const int before = r.Snowflakes();
        std::vector<Data::BaseItem> shown = WinBattle(*this);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Quantity, 10);
        EXPECT_EQ(r.Snowflakes(), before + 10);
    }
    StartGameData::Reset();
}

TEST_F(ChristmasTest, ANewRunWipesTheBalanceTheCountsAndTheQuests) {
    StartSeasonal(Schedule(35, kT0));
    Give(int(ItemType::SnowFlakes), 200);
    ASSERT_TRUE(Christmas::Exchange(*ExchangeRow(0)));
    ASSERT_TRUE(Apply(Schedule(35, now, 10, "s2")));
    ChristmasEventData& r = Christmas::Record();
    EXPECT_EQ(r.Snowflakes(), 0);
    EXPECT_EQ(r.GetLimiteValueExchange(ExchangeRow(0)->Id()), 0);
    EXPECT_EQ(r.DailyQuest().GetCountQuest(), 6) << "rebuilt by the day check after the schedule";
}

// A run's start as the title's data step ends it (the quests read), with no world map yet: a new
// player goes from there into the first battle.
class ChristmasStartUpTest : public SeasonalTest {
public:
    void StartRun() {
        SetClock(now);
        Boot();
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        })) << "the title screen never became ready";
        SetClock(now);
        ShopWiring::Install();
        QuestWiring::Install();
        EventsWiring::Install();
        SeasonalWiring::Install();
        QuestManager::Reset();
        DataStepEnds();
        ASSERT_FALSE(mgr->IsSceneActive("WorldMap"));
    }
    // What the game's data step runs last.
    static void DataStepEnds() {
        ASSERT_TRUE(RootScene::Services().questInit);
        RootScene::Services().questInit();
    }
    // The "Play battles" quests: the daily one (id 0) and the Christmas one (id 1); -1 when the
    // quest is not there.
    static int DailyPlays() {
        IEventQuest* daily = QuestManager::Instance().GetQuest(QuestType::Daily);
        if (!daily) return -1;
        for (const auto& q : daily->GetQuests(-1).value_or(QuestList{}))
            if (q && q->id == 0) return q->currentCount();
        return -1;
    }
    static int ChristmasPlays() {
        auto* set = EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS);
        BaseQuest* q = set ? set->Find(1) : nullptr;
        return q ? q->currentCount() : -1;
    }
};

TEST_F(ChristmasStartUpTest, BattlesBeforeTheFirstWorldMapCountForTheEventAsForTheDailyQuests) {
    reply = eventstest::Reply(Schedule(35, kT0));
    StartRun();
    ASSERT_TRUE(Christmas::Record().IsOpenEvent()) << "the schedule is asked for at the start of the run";
    EventManager::OnFinishGame(true);
    EventManager::OnFinishGame(false);
    EXPECT_EQ(DailyPlays(), 2);
    EXPECT_EQ(ChristmasPlays(), 2);
    EXPECT_EQ(Christmas::Record().DailyQuest().GetMapQuests().at(1).Count, 2) << "kept in the saved record";
    Seasonal::Commit();

    // The next run, offline: the saved schedule keeps the event open, and its quests count on
    // from their saved progress before any world map.
    Reload();
    QuestManager::Reset();
    EventService::Instance().IsUpdateEvent = false;
    replyCode = 500;
    DataStepEnds();
    ASSERT_TRUE(Christmas::Record().IsOpenEvent());
    EXPECT_EQ(ChristmasPlays(), 2);
    EventManager::OnFinishGame(true);
    EXPECT_EQ(ChristmasPlays(), 3);
    EXPECT_EQ(Christmas::Record().DailyQuest().GetMapQuests().at(1).Count, 3);
}

} // namespace
} // namespace seasonaltest
