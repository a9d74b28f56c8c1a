// The quest model: levels, the count and its bounds, binding a saved record, advancing after a
// claim, the receive limit; and the registry's kinds, saving rules, lookups and event sets.
#include <gtest/gtest.h>

#include "meta/quests/quest/QuestManager.h"
#include "meta/quests/quest/QuestScene.h"
#include "tests/meta/quests/quest/QuestTestKit.h"

using namespace questtest;
using Data::QuestItem;

namespace {

// Builds a quest of id 7 from a row made in code, with one target per level in counts. No saved
// record is attached: a test that needs one calls SetData afterwards, and a test that does not
// runs the quest unbound.
std::shared_ptr<PlainQuest> Made(std::vector<int> counts, bool loop = false, int limit = 0) {
    auto q = std::make_shared<PlainQuest>();
    auto row = Row(7, QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, std::move(counts), {}, loop, limit);
    q->SetLocalData(row.get());
    return q;
}

} // namespace

// Takes a quest with one level and no loop through its whole life: counting up, completion, the
// claim, and the change after the claim that closes it.
TEST(QuestModel, SingleLevelFinishesOnceClaimedAndKeepsItsRecord) {
    auto q = Made({10});
    QuestItem rec(7);
    q->SetData(&rec);
    int finishes = 0, increments = 0;
    q->OnFinish.Add([&](BaseQuest*) { ++finishes; });
    q->OnIncrement.Add([&](BaseQuest*) { ++increments; });
    // 9 is below the target, so it only counts as an increment. 10, 11 and 12 each reach it and
    // fire OnFinish again, which gives three finishes and four increments, while the stored count
    // stops at 10.
    for (int v : {9, 10, 11, 12}) q->currentCount(v);
    EXPECT_EQ(rec.Count, 10) << "the record never holds more than the target";
    EXPECT_EQ(q->currentCount(), 10);
    EXPECT_TRUE(rec.IsComplete());
    EXPECT_EQ(finishes, 3) << "once per change from the target upwards";
    EXPECT_EQ(increments, 4);
    EXPECT_TRUE(q->CanReceive());

    // The claim is simulated by writing to the record alone. The quest answers from the record it
    // was bound to, so CanReceive turns false without any call on the quest.
    rec.SetReceived(true);
    EXPECT_FALSE(q->CanReceive());
    EXPECT_TRUE(q->IsReceived());
    // Claiming does not advance the quest by itself; the next count change does. With no further
    // level and no loop the level stays 0, and the record keeps 10 instead of taking 13 or going
    // back to 0.
    q->currentCount(13);
    EXPECT_EQ(q->completedForGood, 1) << "the next change after the claim finishes it for good";
    EXPECT_EQ(rec.Level, 0);
    EXPECT_EQ(rec.Count, 10);
    EXPECT_TRUE(q->OnFinish.Empty()) << "a finished quest detaches its callbacks";
}

// Reaches the first target, claims it, then reports one more change, and checks which of the three
// ways on is taken.
TEST(QuestModel, AdvancingAfterAClaim) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        bool loop;
        int expectLevel;
        int expectForGood;
    };
    // With targets 5 and 10 the claim leads to level 1. A single looping target of 3 starts level
    // 0 again, and a single target of 5 without loop has nowhere to go and ends for good.
    const Case cases[] = {
        {"next level", {5, 10}, false, 1, 0},
        {"loop restarts the level", {3}, true, 0, 0},
        {"last level without loop", {5}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = Made(c.counts, c.loop);
        QuestItem rec(7);
        q->SetData(&rec);
        // Exactly the first target is reported, since the claim is open only once the quest is
        // complete.
        q->currentCount(c.counts[0]);
        ASSERT_TRUE(rec.CanReceive());
        rec.SetReceived(true);
        // 6 differs from the count reached in each case, so it is a real change. It only triggers
        // the advance: the new level starts from 0, not from 6.
        q->currentCount(6);
        EXPECT_EQ(q->level, c.expectLevel);
        EXPECT_EQ(rec.Level, c.expectLevel);
        EXPECT_EQ(q->completedForGood, c.expectForGood);
        // A quest that ended for good keeps its last count and its received mark, so the reset
        // values are checked only where a level follows.
        if (!c.expectForGood) {
            EXPECT_EQ(q->currentCount(), 0) << "the change that advances is not carried over";
            EXPECT_EQ(rec.Count, 0);
            EXPECT_EQ(rec.Receive, 0);
            EXPECT_EQ(rec.Complete(), 0);
            // Count() is the target of the current level: 10 after moving to level 1, and 3 again
            // after the loop.
            EXPECT_EQ(q->Count(), c.counts[size_t(c.expectLevel)]);
        }
    }
}

// With a receive limit the count may pass the target, because each further multiple of it stands
// for another reward that can still be claimed.
TEST(QuestModel, ReceiveLimitBanksTheOpenRewards) {
    auto q = Made({5}, false, 3);
    QuestItem rec(7);
    rec.NumberReceive = 1;
    q->SetData(&rec);
    // One of three rewards is already received, so two are open and the bound is 5 x 2 = 10; 14 is
    // cut to that.
    q->currentCount(14);
    EXPECT_EQ(rec.Count, 10) << "5 x (3 - 1) rewards still open";
    // The count may also go down. 7 lies between the target 5 and the bound 10, so it is stored as
    // it is and the quest stays complete.
    q->currentCount(7);
    EXPECT_EQ(rec.Count, 7);
    EXPECT_TRUE(rec.IsComplete());

    // All rewards received: the binding shows the target.
    QuestItem full(7);
    // With three of three received the open rewards would give 5 x 0 = 0, yet the bound quest has
    // to show 5, not an empty bar.
    full.NumberReceive = 3;
    full.Receive = 0;
    auto q2 = Made({5}, false, 3);
    q2->SetData(&full);
    EXPECT_EQ(q2->currentCount(), 5);
}

// Saved records can disagree with the quest tables, so SetData has to bring them into line. Each
// case fills a record, binds it and checks both the quest and the record.
TEST(QuestModel, BindingARecord) {
    struct Case {
        const char* name;
        // These four are the saved state before the binding; the expected values below are the
        // state after it.
        int count, level, complete, receive;
        int expectCount, expectLevel;
        bool expectForGood;
    };
    // The targets are 5 and 10, so the valid levels are 0 and 1. A saved level of 9 becomes 1 and
    // its count of 4 is kept. In the last case 10 of 10 is received on level 1, and no level
    // follows.
    const Case cases[] = {
        {"complete but short of the target shows the target", 2, 0, 1, 0, 5, 0, false},
        {"plain progress", 3, 1, 0, 0, 3, 1, false},
        {"a level beyond the table keeps the last level", 4, 9, 0, 0, 4, 1, false},
        {"negative saved count reads as 0", -8, 0, 0, 0, 0, 0, false},
        {"last level received at the target finishes during the binding", 10, 1, 1, 1, 10, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = Made({5, 10});
        QuestItem rec(7);
        rec.Count = c.count;
        rec.Level = c.level;
        rec.SetComplete(c.complete);
        rec.Receive = c.receive;
        // The record must be filled before this call, because the corrections are made while
        // binding.
        q->SetData(&rec);
        EXPECT_EQ(q->currentCount(), c.expectCount);
        EXPECT_EQ(q->level, c.expectLevel);
        // The corrected level is written back to the record too, so a saved 9 reads 1 there as
        // well.
        EXPECT_EQ(rec.Level, c.expectLevel);
        EXPECT_EQ(q->completedForGood > 0, c.expectForGood);
    }
}

TEST(QuestModel, TargetZeroAndUnboundQuests) {
    auto zero = Made({0});
    QuestItem rec(7);
    zero->SetData(&rec);
    // A report of 0 is enough here, since 0 already reaches a target of 0.
    zero->currentCount(0);
    EXPECT_TRUE(rec.IsComplete());

    // This quest never gets a record, so the received state has nothing to read from and counts as
    // not received.
    auto loose = Made({4});
    EXPECT_FALSE(loose->IsReceived());
    EXPECT_FALSE(loose->CanReceive());
    loose->currentCount(4);
    EXPECT_TRUE(loose->CanReceive()) << "without a record the completion alone decides";
    loose->currentCount(-3);
    EXPECT_EQ(loose->currentCount(), 0) << "never negative";
}

// Row gives level 0 a reward of 10 and level 1 a reward of 20, so the quantity tells which level
// the rewards were taken from.
TEST(QuestModel, RewardsOfTheCurrentLevelAndRowsWithoutMatchingRewards) {
    auto q = Made({5, 10});
    QuestItem rec(7);
    q->SetData(&rec);
    ASSERT_EQ(q->RawGifts().size(), 1u);
    EXPECT_EQ(q->RawGifts()[0].Quantity, 10);
    // The level is changed directly on the record, so ReloadData is called to make the quest take
    // it over.
    rec.Level = 1;
    q->ReloadData();
    EXPECT_EQ(q->RawGifts()[0].Quantity, 20);

    auto row = Row(3, QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, {5, 10});
    // This leaves one reward list for two targets. The mismatch drops all rewards, including the
    // one that level 0 still has.
    row->listRewards.pop_back();
    PlainQuest broken;
    broken.SetLocalData(row.get());
    EXPECT_TRUE(broken.RawGifts().empty()) << "rewards that do not match the targets give none";

    // An event set's own rewards are kept over the row's.
    PlainQuest event;
    // The set's rewards are given before the row, so that SetLocalData finds them and leaves them
    // alone: 99 stays where the row would give 10.
    event.SetRewardData({{LocalData::GiftItem(1, 99, 0)}, {LocalData::GiftItem(1, 98, 0)}}, {});
    event.SetLocalData(Row(4, QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, {1, 2}).get());
    EXPECT_EQ(event.RawGifts()[0].Quantity, 99);
}

// Both conditions must hold: the kind is COMPLETE and the target is one of the three map targets.
// The last two cases each break one of them.
TEST(QuestModel, MapCampaignQuests) {
    struct Case {
        QUEST_TYPE type;
        TARGET_TYPE target;
        bool expect;
    };
    for (const Case& c : {Case{QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP, true},
                          Case{QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_NIGHTMARE, true},
                          Case{QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_CHALLENGE, true},
                          Case{QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP_CAMPAIGN_ANY, false},
                          Case{QUEST_TYPE::PLAY_VICTORY, TARGET_TYPE::MAP, false}}) {
        PlainQuest q;
        q.SetLocalData(Row(1, c.type, c.target, {1}).get());
        EXPECT_EQ(q.IsMapCampaignQuest(), c.expect) << QuestTypeName(c.type) << " " << TargetTypeName(c.target);
    }
}

// ---- the registry ----

TEST(QuestRegistry, KindsAndSavingRules) {
    // The capture has to exist before the lookups, as its sink receives only lines logged after it
    // was added.
    LogCapture log;
    EXPECT_EQ(QuestManager::CreateQuest(QUEST_TYPE::NONE), nullptr);
    // A value without a quest kind also gives null, and the log shows it as its number because
    // there is no name for it.
    EXPECT_EQ(QuestManager::CreateQuest(static_cast<QUEST_TYPE>(23)), nullptr);
    EXPECT_TRUE(log.Has("[QuestType] questtype not found: NONE"));
    EXPECT_TRUE(log.Has("[QuestType] questtype not found: 23"));
    struct Case {
        int type;
        bool increment, autoSave;
    };
    // Kinds are given by their numeric values, so renumbering the enum breaks these cases. Kind 18
    // has neither rule, and no case here has both.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, true}, Case{3, true, false},
                          Case{18, false, false}, Case{19, true, false}}) {
        EXPECT_EQ(QuestManager::CanSaveDataIncrement(QUEST_TYPE(c.type)), c.increment) << c.type;
        EXPECT_EQ(QuestManager::CanSetAutoSave(QUEST_TYPE(c.type)), c.autoSave) << c.type;
    }
}

namespace {
// A live event's set that records what the registry asked of it.
class RecordingSet : public IEventQuest {
public:
    // Not owned. The vector belongs to the test and must outlive the set, which the registry may
    // hold until it is cleared.
    std::vector<std::string>* calls;
    explicit RecordingSet(std::vector<std::string>* c) : calls(c) {}
    void ReadQuests() override { calls->push_back("read"); }
    // The null check tells apart a set that was handed saved records from one that was given none.
    void UpdateDataQuests(QuestMapType* data) override { calls->push_back(data ? "bind records" : "bind own"); }
    // A fixed 2, so the total asked of the manager can be traced back to this set.
    int GetCountCanReceive() const override { return 2; }
    std::optional<QuestList> GetQuests(int) const override { return QuestList{}; }
    void RefreshLocalize() override { calls->push_back("texts"); }
};
} // namespace

TEST(QuestRegistry, EventSetsAreReachedThroughTheEntryPoints) {
    // Registrations are shared by the whole process, so the test starts from an empty registry and
    // empties it again at its end.
    QuestManager::Reset();
    QuestManager::ClearEventQuestSets();
    std::vector<std::string> triple, order;
    QuestMapType records;
    // Both isOpen callbacks capture this by reference, so one assignment closes both events.
    bool open = true;
    QuestManager::EventQuestSet set;
    set.create = [&] { return std::make_unique<RecordingSet>(&triple); };
    set.isOpen = [&] { return open; };
    // Only this set supplies records, hence its "bind records"; the battle order below leaves the
    // callback unset and is bound with null.
    set.records = [&] { return &records; };
    QuestManager::RegisterEventQuestSet(EventType::TRIPLE_EVENT, set);
    QuestManager::EventQuestSet battleOrder;
    battleOrder.create = [&] { return std::make_unique<RecordingSet>(&order); };
    battleOrder.isOpen = [&] { return open; };
    // With these flags one read does the reading, the text refresh and the binding, so the later
    // update call adds nothing to its list.
    battleOrder.readOnlyWhileOpen = battleOrder.readRefreshes = battleOrder.readBinds = true;
    QuestManager::RegisterEventQuestSet(EventType::BATTLE_ORDER_DAILY_QUEST, battleOrder);

    QuestManager& m = QuestManager::Instance();
    m.ReadQuestEventData();
    m.UpdateEventQuestData();
    EXPECT_EQ(triple, (std::vector<std::string>{"read", "bind records"}));
    EXPECT_EQ(order, (std::vector<std::string>{"read", "texts", "bind own"})) << "bound by its read only";
    EXPECT_EQ(m.GetCountTripleEventCanReceive(), 2);

    open = false;
    // The lists are emptied so that the second round shows only what closed events receive. The
    // triple set is still read, because it is not marked as read only while open.
    triple.clear();
    order.clear();
    m.ReadQuestEventData();
    m.UpdateEventQuestData();
    EXPECT_EQ(triple, (std::vector<std::string>{"read"})) << "a closed event binds nothing";
    EXPECT_TRUE(order.empty()) << "a closed battle order keeps the quests it had";

    LogCapture log;
    EXPECT_EQ(m.GetQuest(EventType::BLACK_MARKET), nullptr);
    EXPECT_TRUE(log.Has("[Event] event data null type: BLACK_MARKET"));
    EXPECT_TRUE(m.GetOnlineEventQuests().empty());
    EXPECT_EQ(m.GetCountOnlineEventCanReceive(), 0);
    EXPECT_FALSE(m.ActivityEventCheckComplete(0));
    // The daily quests are found without any registration; only event sets have to be registered.
    EXPECT_NE(m.GetQuest(QuestType::Daily), nullptr);
    // The registered callbacks refer to locals of this test, so they are dropped before those
    // locals go out of scope.
    QuestManager::Reset();
    QuestManager::ClearEventQuestSets();
}

// ---- the screen's sort ----

TEST(QuestScreenSort, ClaimableThenOpenThenReceived) {
    // Returns the quest together with the owner of its record. The quest is given only a raw
    // pointer, so the pair has to stay alive while the quest is sorted.
    auto make = [](int id, int order, int count, bool received) {
        auto q = std::make_shared<PlainQuest>();
        q->SetLocalData(Row(id, QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, {5}, {}, false, 0, order).get());
        auto* rec = new QuestItem(id);
        // Set before SetData, so the quest is bound to a record that is already received.
        rec->Receive = received ? 1 : 0;
        q->SetData(rec);
        q->currentCount(count);
        return std::pair<std::shared_ptr<PlainQuest>, std::unique_ptr<QuestItem>>(q, rec);
    };
    auto a = make(5, 1, 5, false);  // claimable
    auto b = make(1, 2, 0, false);  // open
    auto c = make(2, 3, 0, true);   // received
    auto d = make(0, 2, 0, false);  // open, same order as b, lower id
    // The input is not in the expected order. Quest 5 leads although it has the highest id,
    // because it is claimable; 0 comes before 1 because their order is equal and the lower id
    // wins.
    QuestList sorted = QuestScene::SortListQuest({c.first, b.first, d.first, a.first});
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0]->id, 5);
    EXPECT_EQ(sorted[1]->id, 0);
    EXPECT_EQ(sorted[2]->id, 1);
    EXPECT_EQ(sorted[3]->id, 2);
    EXPECT_TRUE(QuestScene::SortListQuest({}).empty());
}
