// The schedule applied to the saved event records: open, close, reset and keep by run id and by
// the synced clock, the reply's odd forms, the fetch once per run and again after a restore, and
// the records' saved form.
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "foundation/events/EventManager.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/framework/IData.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

class EventScheduleTest : public EventsTest {};

TEST_F(EventScheduleTest, TheClockAcrossAnEndAndANewRunClosesResetsAndKeeps) {
    StartOnWorldMap(AllQuestEvents(kT0));
    ASSERT_EQ(fetches, 1) << "the world map's start fetches the schedule";
    LimitedTimeQuestData& limited = EventRecords::LimitedTimeQuest();
    ChallengeSevenDayData& challenge = EventRecords::ChallengeSevenEvent();
    ActivityGifts& activity = EventRecords::ActivityGiftsRecord();
    ASSERT_TRUE(limited.IsOpenEvent());
    ASSERT_TRUE(challenge.IsOpenEvent());
    // Progress of the first run: a battle won counts into today's limited-time set, gems spent
    // into the spending challenge.
    EventManager::OnFinishGame(true);
    EventManager::InvokeSpentGem(120);
    const int limitedWins = limited.GetQuest(0).Get(1)->Count;
    EXPECT_EQ(limitedWins, 1);
    EXPECT_EQ(challenge.GetQuest(0)->Count, 100) << "a milestone keeps no more than its target";
    EXPECT_EQ(challenge.GetQuest(1)->Count, 120);
    EXPECT_NEAR(double(activity.TimeCheckInEvent), double(kT0), 5) << "the player checks in as the running event is first applied";

    // Past the end: the records close by themselves and keep their progress.
    const int64_t end = kT0 + 7 * kDay;
    SetClock(end + 10);
    EXPECT_FALSE(limited.IsOpenEvent());
    EXPECT_LT(limited.TimeRemain(), 0);
    EXPECT_EQ(limited.GetQuest(0).Get(1)->Count, 1);
    EXPECT_TRUE(EventRecords::Triple().IsOpenEvent()) << "the triple event is endless while flagged open";
    // A new game day after the end: the challenge's fresh items are not reached by the spending
    // of the ended run's quests.
    StateServices::Hooks().eventsNewDay();
    EventManager::InvokeSpentGem(50);
    EXPECT_EQ(challenge.GetQuest(0)->Count, 0);

    // The server still lists the ended run: it is wiped, its id and times kept.
    ASSERT_TRUE(Apply(AllQuestEvents(kT0)));
    EXPECT_FALSE(limited.isOpenEvent);
    EXPECT_EQ(limited.Id.value_or(""), "r1-4");
    EXPECT_EQ(limited.TimeEnd, end);
    EXPECT_TRUE(limited._mapAllQuestPrevious.empty());
    EXPECT_EQ(challenge.GetQuest(1)->Count, 0);
    ASSERT_NE(challenge.GetQuest(0), nullptr) << "the wiped run keeps a slot for every quest";

    // A new run an hour ahead: applied before its start it is closed, fresh under its new id,
    // and the activity gifts wait to check in (no day opens before the check-in).
    SetClock(end + kDay);
    ASSERT_TRUE(Apply(AllQuestEvents(end + kDay + 7200, "r2")));
    EXPECT_FALSE(limited.IsOpenEvent()) << "not open before its start";
    EXPECT_EQ(limited.Id.value_or(""), "r2-4");
    EXPECT_EQ(activity.TimeCheckInEvent, 0);
    EXPECT_FALSE(activity.CheckTimeOpenDay(0));
    // Past its start the next schedule opens it, with slots for every claim, and checks in.
    SetClock(end + kDay + 3601);
    ASSERT_TRUE(Apply(AllQuestEvents(end + kDay + 7200, "r2")));
    EXPECT_TRUE(limited.IsOpenEvent());
    EXPECT_EQ(limited.DayIndex, 0);
    EXPECT_EQ(limited.GetQuest(0).Get(1)->Count, 0);
    EXPECT_EQ(int(EventRecords::Triple().Quest().size()), TripleEventData::QuestCount());
    EXPECT_NEAR(double(activity.TimeCheckInEvent), double(end + kDay + 3601), 2);
    EXPECT_TRUE(activity.CheckTimeOpenDay(0));
    EXPECT_FALSE(activity.CheckTimeOpenDay(1));

    // The same run applied again keeps the progress.
    EventManager::OnFinishGame(true);
    ASSERT_TRUE(Apply(AllQuestEvents(end + kDay + 7200, "r2")));
    EXPECT_EQ(limited.GetQuest(0).Get(1)->Count, 1);
}

TEST_F(EventScheduleTest, TheLimitedTimeDaysFollowTheEventStartAndKeepEarlierDays) {
    StartOnWorldMap(AllQuestEvents(kT0));
    LimitedTimeQuestData& limited = EventRecords::LimitedTimeQuest();
    EventManager::OnFinishGame(true);
    EventManager::OnFinishGame(true); // quest 1 (two wins) complete on day 0
    ASSERT_TRUE(limited.GetQuest(0).Get(1)->IsComplete());
    // 23 h after the start (an hour before the test's now) is still day 0; 24 h is day 1.
    SetClock(kT0 - 3600 + kDay - 1);
    EXPECT_EQ(limited.GetDayIndexCurrent(), 0);
    SetClock(kT0 - 3600 + kDay);
    EXPECT_EQ(limited.GetDayIndexCurrent(), 1);
    // The world map's day checks (run each time it is shown) move the set to day 1: its wins
    // count from 0 there.
    WorldMapEvents::updateEventData();
    EXPECT_EQ(limited.DayIndex, 1);
    EventManager::OnFinishGame(true);
    EXPECT_EQ(limited.GetQuest(1).Get(1)->Count, 1);
    EXPECT_EQ(limited.GetQuest(0).Get(1)->Count, 2) << "day 0 keeps its progress";
    EXPECT_EQ(limited.GetNumberCanReceive(), 1) << "day 0's unclaimed quest still counts on day 1";
}

TEST_F(EventScheduleTest, OddRepliesAreAppliedByTheirRules) {
    StartOnWorldMap(AllQuestEvents(kT0));
    auto& service = EventService::Instance();
    auto openCount = [] { return EventRecords::GetNumberEventOpen(); };
    ASSERT_EQ(openCount(), 6);

    // Two entries of one type: the first in the list wins, the second is logged.
    {
        engine::ConsoleCapture cap;
        std::vector<Entry> two = AllQuestEvents(kT0);
        two.insert(two.begin() + 1, {"other", 0, kT0 - 10, kT0 + 10});
        ASSERT_TRUE(Apply(two));
        EXPECT_EQ(EventRecords::Triple().Id.value_or(""), "r1-0");
        EXPECT_TRUE(cap.Contains("[Event] Exists many event type: TRIPLE_EVENT"));
    }
    // Entries of unlisted types (a shared record's second type, the enhance-support quests) and
    // of type -1 change nothing; the six stay open.
    ASSERT_TRUE(Apply([] {
        auto v = AllQuestEvents(kT0);
        v.push_back({"x", 22, kT0, kT0 + 1});
        v.push_back({"y", 52, kT0, kT0 + 1});
        v.push_back({"z", -1, kT0, kT0 + 1});
        return v;
    }()));
    EXPECT_EQ(openCount(), 6);

    struct Case {
        const char* what;
        std::string text;
        bool applied;
        int open;
    };
    const Case cases[] = {
        {"an element that is not an entry is skipped", "[5, " + Reply(AllQuestEvents(kT0)).substr(1), true, 6},
        {"text that is no JSON is refused and changes nothing", "{not json", false, 6},
        {"an empty list closes every scheduled record", "[]", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(service.ApplyReply(c.text), c.applied);
        EXPECT_EQ(openCount(), c.open);
    }
    // The empty list still rebuilt the quest sets: none holds a quest now.
    EXPECT_TRUE(QuestManager::Instance().GetTripleEventQuests().empty());

    // A reply of nothing closes the records of the close-all list and leaves the sets alone.
    ASSERT_TRUE(Apply(AllQuestEvents(kT0)));
    ASSERT_FALSE(QuestManager::Instance().GetTripleEventQuests().empty());
    EXPECT_TRUE(service.ApplyReply("null"));
    EXPECT_EQ(openCount(), 0);
    EventRecords::Triple().SetIsOpen(true);
    EXPECT_FALSE(QuestManager::Instance().GetTripleEventQuests().empty());
}

TEST_F(EventScheduleTest, TheScheduleIsFetchedOncePerRunAndAgainAfterARestore) {
    StartOnWorldMap(AllQuestEvents(kT0));
    auto& service = EventService::Instance();
    ASSERT_EQ(fetches, 1);
    ASSERT_TRUE(service.IsUpdateEvent);
    ASSERT_TRUE(service.IsNotifyOpenEventScene);
    // Later asks answer at once, online or offline.
    bool answer = false;
    GlobalFunction::reachability = [] { return false; };
    service.GetAllEvent([&](bool ok) { answer = ok; }, false);
    EXPECT_TRUE(answer);
    EXPECT_EQ(fetches, 1);
    // After a restore the world map asks again; offline the answer is false.
    EventManager::RestoreData();
    EXPECT_FALSE(service.IsUpdateEvent);
    service.GetAllEvent([&](bool ok) { answer = ok; }, false);
    EXPECT_FALSE(answer);
    EXPECT_EQ(fetches, 1);
    GlobalFunction::reachability = [] { return true; };
    replyCode = 500;
    service.GetAllEvent([&](bool ok) { answer = ok; }, false);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(service.IsUpdateEvent) << "a failed fetch is tried again";
    replyCode = 200;
    service.GetAllEvent([&](bool ok) { answer = ok; }, false);
    EXPECT_TRUE(answer);
    EXPECT_EQ(fetches, 3);
}

TEST_F(EventScheduleTest, TheRecordsKeepTheirMembersAndWhatThisBuildDoesNotKnow) {
    // A stored root with a record of a later build, an unknown member inside a known record and
    // the rating members.
    nlohmann::json stored = {
        {"0", {{"0", kT0 - 10}, {"1", kT0 + 10}, {"2", true}, {"4", "t"}, {"5", 0}, {"9", "later"}}},
        {"127", {{"0", 5}, {"x", 1}}},
        {"2", 1},
        {"3", kT0 + 99},
        {"132", 1},
    };
    engine::ProtectedPrefs::SetString("game_event_data", stored.dump());
    StartOnWorldMap(AllQuestEvents(kT0, "t"));
    ::EventData& root = EventRecords::Root();
    EXPECT_EQ(root.ratingCount, 1);
    EXPECT_EQ(root.timeCanRating, kT0 + 99);
    EXPECT_TRUE(root.DisableShowRating());
    nlohmann::json saved = nlohmann::json::parse(root.ToJsonText());
    EXPECT_EQ(saved["127"], stored["127"]) << "a record without its class here is carried as it was";
    EXPECT_EQ(saved["0"]["9"], "later") << "a member the record does not know is kept";
    EXPECT_EQ(saved["132"], 1);
    EXPECT_FALSE(saved["0"].contains("FirstOpened"));
    // The restored run keeps its id: applying it again did not reset the triple record.
    EXPECT_EQ(EventRecords::Triple().Id.value_or(""), "t-0");
}

TEST_F(EventScheduleTest, SmallRecordsAnswerByTheirRules) {
    QuestsItemData set;
    for (int i = 0; i < 3; ++i) set.Add(i, Data::QuestItem(i));
    for (auto* q : set.GetQuests()) {
        q->SetComplete(1);
        q->SetReceived(true);
    }
    EXPECT_EQ(set.FindQuestCanReceive(), nullptr);
    ASSERT_NE(set.FindQuestOpen(), nullptr);
    EXPECT_EQ(set.FindQuestOpen()->Id, 2) << "all received: the last one";
    PurchaseEventData bought;
    EXPECT_TRUE(bought.IsPurchased(7, 0)) << "a limit of 0 is always reached";
    EXPECT_FALSE(bought.IsPurchased(7, 1));
    bought.AddPurchased(7);
    EXPECT_TRUE(bought.IsPurchased(7, 1));

    // A record whose end is now: flagged open, but no time remains.
    StateServices::Hooks().nowInSeconds = [] { return kT0; };
    BaseEventItemData r;
    r.SetEventType(4);
    r.TimeStart = kT0 - 10;
    r.TimeEnd = kT0;
    EXPECT_TRUE(r.CheckIsOpen());
    r.SetIsOpen(true);
    EXPECT_FALSE(r.IsOpenEvent());
    r.SetEventType(0);
    EXPECT_TRUE(r.IsOpenEvent()) << "the triple record is endless";
    // A never scheduled record is not wiped by an absent-but-synced schedule rule.
    BaseEventItemData never;
    EventDataParse e{"id", 4, "", "", 0, 0};
    never.Quest()[0] = Data::QuestItem(0);
    StateServices::Hooks().isSyncedTimeWithServer = [] { return true; };
    never.SetData(&e);
    EXPECT_EQ(never.Id.value_or(""), "id");
    StateServices::Reset();
}

} // namespace
} // namespace eventstest
