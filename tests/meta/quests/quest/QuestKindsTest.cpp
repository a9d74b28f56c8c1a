// The quest kinds that count outside battles (and the map-completion and count kinds): what each
// event adds, which filter leaves an event out, payloads of the wrong kind, and the state checks
// a binding runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/core/StartGameData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/quests/quest/QuestScene.h"
#include "data/hub/BaseData.h"
#include "data/hub/TablePaths.h"
#include "data/table/CSVReader.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "server/account/SocialManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/MineData.h"
#include "state/runes/RuneItem.h"
#include "tests/meta/quests/quest/QuestTestKit.h"
#include "tests/state/StateTestUtil.h"

using namespace questtest;
using Gameplay::StartGameData;

namespace {

// Each test makes quests of a given kind with Make, which binds them to a record as a container
// would, and then posts events or changes the player's state. What is checked is the count, the
// completion and, for platform achievements, the unlocks and steps reported. Counts come in two
// ways: from events heard while the quest is attached, and from the state check that runs when the
// record is bound. State needed by that check must thus be set before Make or before the registry
// reads its table.
class QuestKindsTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The runtime comes first because engine objects need it, and the dispatcher next because
        // Post and the quests go through its instance.
        rt = std::make_unique<engine::Runtime>();
        engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
        BaseUser::Instance().LoadData();
        // Mode and difficulty are global and decide whether a map win counts, so each test starts
        // from the same pair.
        StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
        StartGameData::ChooseDifficulty(Data::DifficultyType::NORMAL);
    }
    // Quests hold raw pointers to their records, so they are released first; both go before the
    // runtime, which holds the dispatcher they listen to.
    void TearDown() override {
        quests.clear();
        records.clear();
        rt.reset();
        StateTest::TearDown();
    }
    // Builds a quest in the order the game needs: row, Init, then record. The id is the number of
    // quests made so far, so it is unique within a test. The reference stays valid when more
    // quests are made, since the list holds shared pointers and only those move as it grows.
    BaseQuest& Make(QUEST_TYPE type, TARGET_TYPE target, std::vector<int> counts, std::vector<int> victims = {},
                    int order = 0) {
        auto q = QuestManager::CreateQuest(type);
        EXPECT_TRUE(q);
        auto row = Row(int(quests.size()), type, target, std::move(counts), std::move(victims), false, 0, order);
        q->SetLocalData(row.get());
        q->Init();
        records.push_back(std::make_unique<Data::QuestItem>(q->id));
        // Binding comes last and runs the state check, so the returned quest may already have a
        // count or be complete before any event.
        q->SetData(records.back().get());
        quests.push_back(q);
        return *q;
    }
    // Some events carry nothing, hence the empty default. The type put into the std::any matters:
    // a handler that expects a rune list cannot read an int.
    static void Post(EventID id, const std::any& p = {}) { EventDispatcher::Instance->PostEvent(EventDispatcher::Instance, id, p); }

    std::unique_ptr<engine::Runtime> rt;
    std::vector<std::shared_ptr<BaseQuest>> quests;
    // Held through unique_ptr so that a record keeps its address when the vector grows; the quests
    // point at it.
    std::vector<std::unique_ptr<Data::QuestItem>> records;
};

// The expected number is the count after act has run once. The loop runs act again on the cleaned
// quest, so act must be repeatable and must put back any global mode it changes.
struct KindCase {
    const char* name;
    QUEST_TYPE type;
    TARGET_TYPE target;
    std::vector<int> victims;
    std::function<void()> act;
    int expected;
};

Data::RuneItem Rune(int star, int level) {
    Data::RuneItem r;
    r.Star = star;
    r.Level = level;
    return r;
}

} // namespace

TEST_F(QuestKindsTest, WhatEachEventAdds) {
    // Static so that lambdas without a capture can name them, and not const so that &lvl3 enters
    // the std::any as a plain RuneItem pointer, since std::any matches the exact type. An ANY_RUNE
    // enhancement quest without a victim takes both runes and one with victim 5 takes only lvl5,
    // whereas a FIVE_STAR_RUNE quest without a victim takes nothing.
    static Data::RuneItem lvl3 = Rune(1, 3), lvl5 = Rune(4, 5), star2 = Rune(2, 0), star1 = Rune(1, 0);
    // Difficulty is told by the stars handed over, as the chosen difficulty stays NORMAL in all
    // the cases. On map 0, wins with 3, 6 and 9 stars give the nightmare quest 2, and wins with 6
    // and 9 give the hell quest 1.
    auto mapWon = [](int map, int stars) { EventManager::OnCompleteMap(map, stars); };
    // What an event adds depends on its kind. Two purchases add 2 whatever numbers they carry, a
    // silver-star upgrade posted with 2 adds 1, but 150 gems spent add 150 and a list of ten runes
    // adds 10. A payload of the wrong type, such as the int 10 in place of a rune list, adds 0 and
    // must not throw.
    const KindCase cases[] = {
        {"power items bought", QUEST_TYPE::BUY, TARGET_TYPE::ITEM, {}, [] { EventManager::OnBuyItem(3, 5); EventManager::OnBuyItem(1, 1); }, 2},
        {"a hero is not an item", QUEST_TYPE::BUY, TARGET_TYPE::ITEM, {}, [] { EventManager::OnBuyHero(3, 1); }, 0},
        {"150 gems in one purchase", QUEST_TYPE::SPENT, TARGET_TYPE::GEM, {}, [] { EventManager::InvokeSpentGem(150); }, 150},
        {"crystals are not gems", QUEST_TYPE::SPENT, TARGET_TYPE::GEM, {}, [] { EventManager::InvokeSpentCrystal(50); }, 0},
        {"ten runes summoned", QUEST_TYPE::SUMMON, TARGET_TYPE::ANY_RUNE, {},
         [] { Post(EventID::SUMMON_RUNE, std::vector<Data::RuneItem>(10)); }, 10},
        {"a summon without a rune list", QUEST_TYPE::SUMMON, TARGET_TYPE::ANY_RUNE, {}, [] { Post(EventID::SUMMON_RUNE, 10); }, 0},
        {"a golden chest", QUEST_TYPE::SUMMON, TARGET_TYPE::GOLDEN_RUNE, {}, [] { Post(EventID::OPEN_GOLDEN_RUNE); }, 1},
        {"ten chests opened", QUEST_TYPE::SUMMON, TARGET_TYPE::OPEN_RUNE_CHEST, {}, [] { Post(EventID::OPEN_RUNE_CHEST, 10); }, 10},
        {"any enhancement attempt", QUEST_TYPE::ENHANCE, TARGET_TYPE::ANY_RUNE, {},
         [] { Post(EventID::RUNE_ENHANCE, &lvl3); Post(EventID::RUNE_ENHANCE, &lvl5); }, 2},
        {"attempts leaving level 5", QUEST_TYPE::ENHANCE, TARGET_TYPE::ANY_RUNE, {5},
         [] { Post(EventID::RUNE_ENHANCE, &lvl3); Post(EventID::RUNE_ENHANCE, &lvl5); }, 1},
        {"an enhancement without a rune", QUEST_TYPE::ENHANCE, TARGET_TYPE::ANY_RUNE, {}, [] { Post(EventID::RUNE_ENHANCE, 3); }, 0},
        {"five-star quest without a level", QUEST_TYPE::ENHANCE, TARGET_TYPE::FIVE_STAR_RUNE, {},
         [] { Post(EventID::FIVE_STAR_RUNE_ENHANCE, &lvl5); }, 0},
        {"five-star rune to level 5", QUEST_TYPE::ENHANCE, TARGET_TYPE::FIVE_STAR_RUNE, {5},
         [] { Post(EventID::FIVE_STAR_RUNE_ENHANCE, &lvl5); }, 1},
        {"failed enhancements", QUEST_TYPE::ENHANCE_FAIL, TARGET_TYPE::ANY_RUNE, {}, [] { Post(EventID::RUNE_ENHANCE_FAIL, &lvl3); }, 1},
        {"compositions of star 2", QUEST_TYPE::COMPOSE, TARGET_TYPE::ANY_RUNE, {2},
         [] { Post(EventID::COMPOSE_RUNE, &star2); Post(EventID::COMPOSE_RUNE, &star1); }, 1},
        {"crystals of rune sales", QUEST_TYPE::EARN, TARGET_TYPE::CRYSTAL_SELL_RUNE, {}, [] { Post(EventID::CRYSTAL_SELL_RUNE, 250); }, 250},
        {"silver-star upgrades", QUEST_TYPE::UPGRADE, TARGET_TYPE::STAR_SILVER, {},
         [] { Post(EventID::UPGRADE_STAR_SILVER, 2); Post(EventID::UPGRADE_STAR_GOLD, 2); }, 1},
        {"crystal mine level", QUEST_TYPE::UPGRADE, TARGET_TYPE::CRYSTAL_MINE, {}, [] { Post(EventID::UPGRADE_CRYSTAL_MINE, 4); }, 4},
        {"full stars on map 0", QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP, {0},
         [=] { mapWon(0, 2); mapWon(0, 3); mapWon(1, 3); mapWon(0, 6); }, 2},
        {"map 0 on nightmare", QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_NIGHTMARE, {0}, [=] { mapWon(0, 3); mapWon(0, 6); mapWon(0, 9); }, 2},
        {"map 0 on hell", QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_CHALLENGE, {0}, [=] { mapWon(0, 6); mapWon(0, 9); }, 1},
        {"a map without a victim never counts", QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP, {}, [=] { mapWon(0, 3); }, 0},
        {"any campaign map", QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_CAMPAIGN_ANY, {}, [=] { mapWon(0, 1); mapWon(4, 2); }, 2},
        {"no map quest in a hero trial", QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_CAMPAIGN_ANY, {},
         [=] {
             // The mode is switched only around the win and set back, because later cases in this
             // same loop need the campaign.
             StartGameData::ChooseMode(Data::GameMode::HERO_TRIAL);
             mapWon(0, 3);
             StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
         },
         0},
        {"daily quests claimed", QUEST_TYPE::COMPLETE, TARGET_TYPE::ALL_DAILY_QUEST, {},
         [] { Post(EventID::ON_RECEIVE_DAILY_QUEST); Post(EventID::ON_RECEIVE_WEEKLY_QUEST); }, 1},
        {"the star total", QUEST_TYPE::COUNT, TARGET_TYPE::STARS, {},
         [=] {
             // The count becomes the player's star total, 17, and not the 3 stars of the win that
             // triggers the check.
             BaseUser::Instance().MoneyData().star = 17;
             mapWon(3, 3);
         },
         17},
        {"one wave started by itself", QUEST_TYPE::COUNT, TARGET_TYPE::WAVE, {},
         [] {
             // The game counts only if no wave started by itself. Here the call with 0 follows one
             // with 5 and spoils the whole game, so finishing it adds nothing.
             EventManager::OnStartGame();
             EventManager::OnIsNextWaveCalledEarly(5);
             EventManager::OnIsNextWaveCalledEarly(0);
             EventManager::OnFinishGame(true);
         },
         0},
        {"every wave called early", QUEST_TYPE::COUNT, TARGET_TYPE::WAVE, {},
         [] {
             // With its only wave called early the game adds 1, even though OnFinishGame is given
             // false.
             EventManager::OnStartGame();
             EventManager::OnIsNextWaveCalledEarly(5);
             EventManager::OnFinishGame(false);
         },
         1},
        {"VIP 0 at the world map", QUEST_TYPE::COUNT, TARGET_TYPE::VIP, {}, [] { Post(EventID::ONWORLDMAP_ACTIVE); }, 0},
        {"tournament rank reached", QUEST_TYPE::COUNT, TARGET_TYPE::TOURNAMENT_RANK, {3},
         [] { Post(EventID::LOAD_COMPLETE_TOURNAMENT, 2); Post(EventID::LOAD_COMPLETE_TOURNAMENT, 4); }, 5},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is kept far above the expected count because a count stops at its target.
        // With a target equal to the expected number, an event that added too much would go
        // unnoticed.
        BaseQuest& q = Make(c.type, c.target, {5000 > c.expected ? 5000 : c.expected}, c.victims);
        // The rank case expects to end on 5, so the target of 5000 given by Make is replaced
        // before the event is posted.
        if (c.type == QUEST_TYPE::COUNT && c.target == TARGET_TYPE::TOURNAMENT_RANK) q.counts = {5};
        c.act();
        EXPECT_EQ(q.currentCount(), c.expected);
        // Made quests live until TearDown, so without this call those of earlier cases would keep
        // hearing the events of later ones.
        q.CleanEventQuest();
        c.act();
        EXPECT_EQ(q.currentCount(), c.expected) << "a cleaned quest hears nothing";
    }
}

TEST_F(QuestKindsTest, EveryShippedQuestReadsInTheCurrentLanguage) {
    // The quests of every shipped quest table as their kinds name them, in Japanese: no row keeps
    // its table's English note, and no text is a key or an unfilled format.
    LocalizePackage::SetCurrentLanguageCode("ja");
    // Texts looked up in the previous language may be cached, so the cache is emptied after each
    // switch, here and when English is put back at the end.
    LocalizeUtils::ClearCachedLocalize();
    const char* const tables[] = {TablePaths::QUEST,           TablePaths::QUEST_DAILY,
                                  TablePaths::QUEST_WEEKLY,    "tables/achievement",
                                  "tables/events/christmas_quest", "tables/events/seven_day_quest",
                                  "tables/events/battle_order_daily_quest", "tables/events/limited_time_quest"};
    int checked = 0;
    for (const char* table : tables) {
        for (const auto& row : CSVReader::ReadItemLocalData<QuestItemData>(CSVReader::ReadAsset(table), "item_id", "item_type")) {
            // A row without a note has nothing to compare with, and a type without a quest kind
            // gives a null quest. Both are passed over and not counted in checked.
            if (!row || row->Description().empty()) continue;
            auto q = QuestManager::CreateQuest(row->QuestType());
            if (!q) continue;
            SCOPED_TRACE(std::string(table) + ": " + row->Description());
            q->SetLocalData(row.get());
            // No record is bound: the text is made from the row and the kind alone, once Init has
            // run.
            q->Init();
            q->RefreshLocalize();
            // Three ways for a text to fail: the note is left as it was, a brace remains from a
            // format that got no value, or the key itself is shown, recognised by its quest/
            // prefix.
            EXPECT_NE(q->description, row->Description()) << "the table's note shown as the quest's text";
            EXPECT_EQ(q->description.find('{'), std::string::npos) << q->description;
            EXPECT_EQ(q->description.find("quest/"), std::string::npos) << q->description;
            q->CleanEventQuest();
            ++checked;
        }
    }
    // Without this the test would also pass if the tables could not be read and the loop checked
    // nothing.
    EXPECT_GT(checked, 20);
    LocalizePackage::SetCurrentLanguageCode("en");
    LocalizeUtils::ClearCachedLocalize();
}

TEST_F(QuestKindsTest, OnlineTimeAndCheckIns) {
    BaseQuest& online = Make(QUEST_TYPE::ONLINE, TARGET_TYPE::TIME, {3});
    BaseQuest& checkIns = Make(QUEST_TYPE::ONLINE_VIP, TARGET_TYPE::DAY, {1});
    // Six seconds are posted against a target of 3, so the last three must add nothing.
    for (int s = 0; s < 6; ++s) Post(EventID::NEXT_ONLINE_SECOND);
    EXPECT_EQ(online.currentCount(), 3) << "it stops ticking at its goal";
    EXPECT_EQ(checkIns.currentCount(), 1) << "one check-in posted";
    // The count has met its target of 1, so completion here depends on more than the count.
    EXPECT_FALSE(checkIns.IsComplete()) << "check-ins count for VIP players only";
    BaseUser::Instance().MoneyData().SetVipPoint(100000);
    // No event is posted after the VIP points change, so IsComplete has to look at the VIP level
    // when asked. The expectation is tied to VipCurrent(), so it holds whatever level the table
    // gives for these points.
    EXPECT_EQ(checkIns.IsComplete(), BaseUser::Instance().MoneyData().VipCurrent() >= 1);
}

// No event is posted in this test; all progress comes from the state check inside Make. A
// nightmare win shows as at least 6 stars on the map, so 6 completes the quest while 5 and 3 do
// not.
TEST_F(QuestKindsTest, BindingChecksWhatThePlayerAlreadyHas) {
    Info& info = BaseUser::Instance().InfoData();
    struct Case {
        const char* name;
        int stars;
        bool complete;
    };
    for (const Case& c : {Case{"six stars on map 0", 6, true}, Case{"five stars", 5, false}, Case{"three stars", 3, false}}) {
        SCOPED_TRACE(c.name);
        // Set before Make, because the check runs once the record is bound. Each case gets a new
        // quest and record, so the complete one of the first case does not affect the next.
        info.GetMap(0)->Star = c.stars;
        BaseQuest& q = Make(QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_NIGHTMARE, {1}, {0});
        EXPECT_EQ(q.IsComplete(), c.complete);
        // records.back() is the record Make has just bound: completion must reach the saved side
        // and not only the quest.
        EXPECT_EQ(records.back()->IsComplete(), c.complete);
    }
    BaseUser::Instance().CrystalMine().level = 4;
    // The mine's level is taken over as the count, 4 of 10, without waiting for the next upgrade
    // event.
    EXPECT_EQ(Make(QUEST_TYPE::UPGRADE, TARGET_TYPE::CRYSTAL_MINE, {10}).currentCount(), 4);
}

// The share is added to each quantity and the sum is rounded, with halves going to the even
// number: 3 x 1.5 = 4.5 gives 4, where rounding halves up would give 5, and 5 x 1.5 = 7.5 gives 8,
// where cutting off would give 7.
TEST_F(QuestKindsTest, VipShareOfARowsGifts) {
    const LocalData::GiftList gifts = {LocalData::GiftItem(0, 3, 0), LocalData::GiftItem(0, 5, 9)};
    EXPECT_EQ(QuestItemUI::GetGiftsBonusFromVip(gifts, 0.5f), gifts) << "no share without VIP";
    BaseUser::Instance().MoneyData().vip = 2;
    const auto shared = QuestItemUI::GetGiftsBonusFromVip(gifts, 0.5f);
    EXPECT_EQ(shared[0].Quantity, 4) << "4.5 rounds to the even 4";
    EXPECT_EQ(shared[1].Quantity, 8) << "7.5 rounds to the even 8";
}

namespace {
// The platform's achievements as a test sees them: what was unlocked and the steps reported.
class RecordingAchievements : public ZQAchievementsPC {
public:
    std::vector<std::string> unlocked;
    // Reports are kept one by one and in order, so a test can check both how many there were and
    // what they add up to.
    std::vector<std::pair<std::string, int>> steps;
    // Neither override changes Achievements(), so the platform's own figures stay as the test set
    // them.
    void UnlockAchievement(const std::string& id) override { unlocked.push_back(id); }
    void IncrementAchievement(const std::string& id, int n) override { steps.emplace_back(id, n); }
};
} // namespace

// Four rows meet four situations: ach_items has 2 of 3 steps, ach_map0 is already won in the saved
// state, ach_done is unlocked on the platform, and ach_absent is unknown to it. Only the first two
// get a quest.
TEST_F(QuestKindsTest, PlatformAchievementsStartFromThePlatformsSteps) {
    auto items = Row(0, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {3});
    // For these rows the description is the platform's id of the achievement, the key it is looked
    // up by, and not a text to show.
    items->description = "ach_items";
    auto map0 = Row(1, QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP, {1}, {0});
    map0->description = "ach_map0";
    auto done = Row(2, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {3});
    done->description = "ach_done";
    auto absent = Row(3, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {3});
    absent->description = "ach_absent";
    BaseData::Instance().SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{items, map0, done, absent},
                                      LocalDataType::QuestAchievement);
    // Must precede ReadAchievementData: the check made while reading finds the win and finishes
    // the quest without any event.
    BaseUser::Instance().InfoData().GetMap(0)->Star = 2;
    SocialManager social;
    auto platform = std::make_unique<RecordingAchievements>();
    // Ownership moves to social below, but the object stays where it is, so this pointer is valid
    // for as long as social lives.
    RecordingAchievements* seen = platform.get();
    platform->Achievements()["ach_items"] = {"ach_items", false, 2};
    platform->Achievements()["ach_map0"] = {"ach_map0", false, 0};
    platform->Achievements()["ach_done"] = {"ach_done", true, 3};
    social.SetAchievements(std::move(platform));

    QuestManager& m = QuestManager::Instance();
    m.ReadAchievementData();
    EXPECT_EQ(m.AchievementQuests().size(), 2u) << "unlocked and unknown achievements get no quest";
    ASSERT_TRUE(m.AchievementQuests().count(1));
    // An empty OnFinish means the handler was removed after it fired, so the same achievement
    // cannot be unlocked a second time.
    EXPECT_TRUE(m.AchievementQuests().at(1)->OnFinish.Empty()) << "map 0's quest finished for good";
    EXPECT_EQ(seen->unlocked, std::vector<std::string>{"ach_map0"}) << "a map already won unlocks at once";
    ASSERT_TRUE(m.AchievementQuests().count(0));
    EXPECT_EQ(m.AchievementQuests().at(0)->currentCount(), 2) << "the platform's steps";
    // One use takes the count from the platform's 2 to the target, 3: one step is reported and the
    // achievement unlocks.
    EventManager::OnUseItem(1, 1);
    EXPECT_EQ(seen->unlocked.back(), "ach_items");
    EXPECT_EQ(seen->steps, (std::vector<std::pair<std::string, int>>{{"ach_map0", 1}, {"ach_items", 1}}))
        << "map 0's one step; one step gained from the platform's 2, and the unlock adds nothing more";
    EventManager::OnUseItem(1, 1);
    EXPECT_EQ(seen->steps.size(), 2u) << "a finished achievement stops counting";
    // The fixture's TearDown does not reset the registry, so it is done here, while social, which
    // owns the platform the quests report to, is still alive.
    QuestManager::Reset();
}

// The platform adds up what it is told, so the quest reports each gain once: the steps sent
// plus the platform's start make the quest's count, never a sum of running totals.
TEST_F(QuestKindsTest, PlatformAchievementsReportEachGainOnce) {
    // In each case the start plus the steps sent is the quest's count. From 2 with a target of 5,
    // three uses report 1 each and reach 5. From 0 with a target of 3, five uses report only three
    // times. A start of 4 against a target of 3 unlocks during reading and reports nothing.
    struct Case {
        const char* what;
        int start, target, uses;
        int sent;     // all the steps reported, added up
        int reports;  // how many reports
        bool unlocked;
    } cases[] = {
        {"from nothing, short of the target", 0, 5, 3, 3, 3, false},
        {"from the platform's steps to the target", 2, 5, 3, 3, 3, true},
        {"uses past the target count up to it only", 0, 3, 5, 3, 3, true},
        {"the platform's steps already reach the target", 4, 3, 2, 0, 0, true},
        {"no use, no report", 1, 5, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = Row(0, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {c.target});
        row->description = "ach_items";
        BaseData::Instance().SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{row},
                                          LocalDataType::QuestAchievement);
        SocialManager social;
        auto platform = std::make_unique<RecordingAchievements>();
        RecordingAchievements* seen = platform.get();
        platform->Achievements()["ach_items"] = {"ach_items", false, c.start};
        social.SetAchievements(std::move(platform));
        // The platform must be in place by now, because reading takes the starting steps and the
        // unlocked flags from it.
        QuestManager::Instance().ReadAchievementData();
        for (int i = 0; i < c.uses; ++i) EventManager::OnUseItem(1, 1);
        int sent = 0;
        for (const auto& [id, n] : seen->steps) {
            EXPECT_EQ(id, "ach_items");
            // A report of 0 would not show in the sum, so each one is checked by itself.
            EXPECT_GE(n, 1) << "no empty report";
            sent += n;
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(int(seen->steps.size()), c.reports);
        // The exact size also catches an achievement unlocked twice, for instance by uses that go
        // on after the target.
        EXPECT_EQ(seen->unlocked.size(), c.unlocked ? 1u : 0u);
        // Done in every round, before this round's social is destroyed; otherwise the old quest
        // would still hear the next case's uses and report to a platform that is gone.
        QuestManager::Reset();
    }
}
