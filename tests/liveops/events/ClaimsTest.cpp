// The quest-driven events count the player's play into their records and pay each reward once:
// a second claim grants nothing, and a claim survives a killed process together with its mark.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/events/EventManager.h"
#include "liveops/events/quest/EventClaims.h"
#include "state/framework/SaveAtOnce.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

// The set is looked up again on each call. The claims rely on this, since the kill test clears and
// rebuilds the sets between kinds and a pointer kept from before would be stale.
template <class T>
T* Set(EventType t) {
    return EventQuestSets::Get<T>(t);
}

// One report per battle, and a single report can advance quests of several events at once.
void Wins(int n) {
    for (int i = 0; i < n; ++i) EventManager::OnFinishGame(true);
}
void UseItems(int n) {
    for (int i = 0; i < n; ++i) EventManager::OnUseItem(0, 1);
}

// One claimable reward: prepare brings its quest to completion, claim tries to take it, and marked
// reads the received flag from the saved records rather than from the claim's answer.
struct Kind {
    const char* name;
    float gems; // what the claim pays in gems
    std::function<void(EventsTest&)> prepare;
    std::function<bool()> claim;
    std::function<bool()> marked;
};

// The list is built once and shared by the tests, so its lambdas capture nothing and find their
// quest when called. Find's result is dereferenced directly, so the event schedule must be applied
// before any claim runs.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"triple: map 5 won with three stars", 100,
         [](EventsTest&) { EventManager::OnCompleteMap(4, 3); }, [] { return EventClaims::ClaimTriple(0); },
         [] { return EventRecords::Triple().Quest().at(0).IsReceived(); }},
        // 20 gems raised by the row's 10 %.
        {"seven-day challenge: 100 gems spent", 22, [](EventsTest&) { EventManager::InvokeSpentGem(100); },
         [] { return EventClaims::ClaimChallengeSeven(*Set<ChallengeSevenDayEventQuest>(EventType::CHALLENGE_SEVEN_DAY)->Find(0)); },
         [] { return EventRecords::ChallengeSevenEvent().GetQuest(0)->IsReceived(); }},
        {"online time: 30 minutes played", 20,
         [](EventsTest& t) {
             // 30 minutes x 60 = 1800 posts, one for each online second, with no real waiting.
             for (int s = 0; s < 1800; ++s) t.Post(EventID::NEXT_ONLINE_SECOND);
         },
         [] { return EventClaims::ClaimOnline(*Set<UserOnlineEventQuest>(EventType::ONLINE)->Find(0)); },
         [] { return EventRecords::OnlineEvent().GetQuest(0)->IsReceived(); }},
        {"activity gifts: day 1's conditions met", 50,
         [](EventsTest&) {
             // One battle lost and two won: three played, two of them wins.
             EventManager::OnFinishGame(false);
             Wins(2);
         },
         [] { return EventClaims::ClaimActivityDay(0); },
         [] { return EventRecords::ActivityGiftsRecord().Quest().at(0).IsReceived(); }},
        {"limited time: three battles today", 10, [](EventsTest&) { Wins(3); },
         [] { return EventClaims::ClaimLimitedTime(0, *Set<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST)->Find(0)); },
         [] { return EventRecords::LimitedTimeQuest().GetQuest(0).Get(0)->IsReceived(); }},
        {"refund: five battles today", 100, [](EventsTest&) { Wins(5); },
         [] { return EventClaims::ClaimRefundDaily(0, *Set<RefundEventQuest>(EventType::REFUND_EVENT)->Find(0)); },
         [] { return EventRecords::RefundEventQuest().GetQuest(0).Get(0)->IsReceived(); }},
    };
    return kinds;
}

class ClaimsTest : public EventsTest {};

TEST_F(ClaimsTest, EachEventPaysItsRewardOnce) {
    StartOnWorldMap(AllQuestEvents(kT0));
    const float untouched = Gems();
    for (const Kind& k : Kinds()) EXPECT_FALSE(k.claim()) << k.name << ": nothing to claim before the quest is complete";
    // A refusal must leave the balance alone as well as return false.
    EXPECT_FLOAT_EQ(Gems(), untouched);
    // (The battles of one kind count into the others too; each is claimed once it is complete.)
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        k.prepare(*this);
        // Read after prepare, so that only what the claim pays enters the difference.
        const float before = Gems();
        ASSERT_TRUE(k.claim());
        EXPECT_FLOAT_EQ(Gems() - before, k.gems);
        EXPECT_TRUE(k.marked());
        EXPECT_FALSE(k.claim()) << "a second claim grants nothing";
        EXPECT_FLOAT_EQ(Gems() - before, k.gems);
    }
    // Offline, a claim does nothing.
    GlobalFunction::reachability = [] { return false; };
    EventManager::InvokeSpentGem(300);
    const float before = Gems();
    // The loop claimed only quest 0 of this set, so quest 1 is not refused as a second claim.
    EXPECT_FALSE(EventClaims::ClaimChallengeSeven(*Set<ChallengeSevenDayEventQuest>(EventType::CHALLENGE_SEVEN_DAY)->Find(1)));
    EXPECT_FLOAT_EQ(Gems(), before);
}

TEST_F(ClaimsTest, AClaimAndWhatItPaysSurviveAKilledProcessTogether) {
    StartOnWorldMap(AllQuestEvents(kT0));
    const float start = Gems();
    for (size_t i = 0; i < Kinds().size(); ++i) {
        const Kind& k = Kinds()[i];
        SCOPED_TRACE(k.name);
        // Closed before the fork so that parent and child never share an open store: the child
        // opens its own, and the parent reopens only once the child is dead.
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            k.prepare(*this);
            const bool ok = k.claim();
            // No frame runs: only the claim's own commit can have written anything.
            if (ok) raise(SIGKILL);
            // Reached only when the claim failed. A normal exit is not a signal, so the parent's
            // check fails, and _exit keeps the child from running the rest of the test or any exit
            // handlers.
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the claim failed in the child: " << status;
        OpenStore();
        // The child's changes never reached the parent's memory. The old state is dropped and
        // loaded from the store, so the checks below see only what the claim committed.
        EventQuestSets::ClearAll();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        EXPECT_FLOAT_EQ(Gems(), start + k.gems);
        EXPECT_TRUE(k.marked()) << "the mark is saved with the grant";
        // The next kind starts from this saved state, with its quests bound again.
        QuestManager::Instance().ReadQuestEventData();
        QuestManager::Instance().UpdateEventQuestData();
        // Each round expects start plus its own reward, so the second kind ends at start + 22, not
        // start + 122. The balance is saved at once, so the store already holds it when the next
        // round closes it.
        BaseUser::Instance().MoneyData().SetGem(start);
        SaveRecordsAtOnce({&BaseUser::Instance().MoneyData()});
    }
}

TEST_F(ClaimsTest, RefundClaimsRaiseTheMilestonesAndTheBadgeCountsToday) {
    StartOnWorldMap(AllQuestEvents(kT0));
    RefundEventQuestData& refund = EventRecords::RefundEventQuest();
    auto* set = Set<RefundEventQuest>(EventType::REFUND_EVENT);
    Wins(5);
    UseItems(3);
    // The badge goes from 3 daily quests to 1 milestone once those are claimed, then to 0.
    EXPECT_EQ(refund.GetNumberCanReceive(), 3);
    for (int q = 0; q < 3; ++q) ASSERT_TRUE(EventClaims::ClaimRefundDaily(0, *set->Find(q)));
    // Three daily claims: three points, the first milestone (3) is claimable.
    EXPECT_EQ(refund.CountQuest().Get(0)->Count, 3);
    ASSERT_TRUE(refund.CountQuest().Get(0)->CanReceive());
    EXPECT_EQ(refund.GetNumberCanReceive(), 1);
    const float before = Gems();
    ASSERT_TRUE(EventClaims::ClaimRefundMilestone(0, *set->FindCount(0)));
    EXPECT_FLOAT_EQ(Gems() - before, 200);
    EXPECT_FALSE(EventClaims::ClaimRefundMilestone(0, *set->FindCount(0)));
    EXPECT_FALSE(refund.CountQuest().Get(1)->IsComplete());
    EXPECT_EQ(refund.GetNumberCanReceive(), 0);
}

// The result is q + q x p, rounded. 3 x 1.5 = 4.5 gives 4, where rounding halves up would give 5;
// 5 x 1.5 = 7.5 gives 8, where rounding down would give 7. The last two are no halves: 8.4 gives 8
// and 15.6 gives 16.
TEST_F(ClaimsTest, BonusesRoundHalvesToEven) {
    struct Case {
        int q;
        float p;
        int out;
    } cases[] = {{50, 0.1f, 55}, {3, 0.5f, 4}, {5, 0.5f, 8}, {7, 0.2f, 8}, {13, 0.2f, 16}};
    for (const Case& c : cases) EXPECT_EQ(EventClaims::BonusQuantity(c.q, c.p), c.out) << c.q << " x " << c.p;
}

} // namespace
} // namespace eventstest
