// Claiming quest rewards: what a claim pays and marks, that a quest is paid once, the advance of
// an achievement after its claim, and a claim in a process killed right after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/hub/BaseData.h"
#include "meta/quests/quest/QuestClaim.h"
#include "meta/quests/quest/QuestContainer.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/ShopWiring.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "tests/meta/quests/quest/QuestTestKit.h"
#include "tests/state/StateTestUtil.h"

using namespace questtest;

namespace {

// Each test runs as a freshly started game: SetUp installs the tables and limits, and Load then
// reads the saved user and binds the quests to its records. A test moves a quest's count by hand,
// claims it through QuestClaim::Claim, hears the answer in an Outcome, and checks the gems and the
// record. To see what was really written rather than what sits in memory, it reopens the store and
// calls Load again. The tables hold one daily quest, one achievement with two levels and no weekly
// quest.
class QuestClaimTest : public state_test::StateTest {
protected:
    // The limits and tables must be in place before Load, since the Init at its end builds the
    // quests from them.
    void SetUp() override {
        StateTest::SetUp();
        ShopWiring::InstallRewardRoad();
        auto& c = StateServices::Content();
        c.MaxNumberDailyQuest = 1;
        c.MaxNumberWeeklyQuest = 0;
        c.MaxNumberQuest = 1;
        auto& hub = BaseData::Instance();
        hub.SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{Row(0, QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, {1})},
                         LocalDataType::QUEST_DAILY);
        hub.SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{}, LocalDataType::QUEST_WEEKLY);
        // Two counts make two levels: the target is 2 at first and 4 once the first level is
        // claimed.
        hub.SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{Row(0, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {2, 4})},
                         LocalDataType::QuestNormal);
        Load();
    }
    // The registry goes first, while the records its quests are bound to still exist.
    void TearDown() override {
        QuestManager::Reset();
        StateTest::TearDown();
    }
    // A start of the game: the saved state, then the quests read and bound.
    void Load() {
        // The same order as in TearDown: the quests hold pointers into the user's records, so they
        // are dropped before the user is replaced.
        QuestManager::Reset();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        // Record 0 has to exist before Init, which binds the daily quest to it. Clearing the queue
        // afterwards drops the saves this set-up asked for, so a later QueuedCount tells of the
        // test's own changes.
        BaseUser::Instance().DailyQuestUserData().GetOrCreateQuest(0);
        AutoSaveData::ClearStack();
        QuestManager::Instance().Init();
    }
    // The index -1 asks for the whole list. front() needs at least one quest, so this must not be
    // called for Weekly, whose table is empty here.
    std::shared_ptr<BaseQuest> Quest(QuestType t) {
        return QuestManager::Instance().GetQuest(t)->GetQuests(-1)->front();
    }
    int Gems() { return BaseUser::Instance().MoneyData().Gem(); }
};

// The callback keeps a pointer to its Outcome, which must therefore outlive the claim and stay
// where it is. The called flag tells a refusal from a callback that never ran, as both leave ok
// false.
struct Outcome {
    bool called = false, ok = false;
    LocalData::GiftList gifts;
    QuestClaim::Done Hear() {
        return [this](bool o, const LocalData::GiftList& g) {
            called = true;
            ok = o;
            gifts = g;
        };
    }
};

} // namespace

TEST_F(QuestClaimTest, ADailyQuestIsPaidOnceAndTheMarkIsSaved) {
    auto q = Quest(QuestType::Daily);
    Outcome early;
    QuestClaim::Claim(QuestType::Daily, q, early.Hear());
    EXPECT_TRUE(early.called);
    EXPECT_FALSE(early.ok) << "nothing to claim before the target";

    const int before = Gems();
    // The count is set straight to 1, the row's target, so the same quest that was refused at 0
    // can now be claimed.
    q->currentCount(1);
    Outcome first, second;
    QuestClaim::Claim(QuestType::Daily, q, first.Hear());
    EXPECT_TRUE(first.ok);
    ASSERT_EQ(first.gifts.size(), 1u);
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_TRUE(q->GetData()->IsReceived());
    EXPECT_EQ(q->GetData()->NumberReceive, 1);
    QuestClaim::Claim(QuestType::Daily, q, second.Hear());
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(Gems(), before + 10) << "never paid twice";
    EXPECT_EQ(AutoSaveData::QueuedCount(), 0u) << "everything the claim touched is written";

    // From here the quest is fetched anew: q belongs to the registry and user that Load replaces,
    // so its record must not be read any more.
    ReopenStore();
    Load();
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_TRUE(Quest(QuestType::Daily)->IsReceived());
    EXPECT_FALSE(Quest(QuestType::Daily)->CanReceive());
}

// Traced: count 2 meets the first target, 2; the claim moves level 0 to 1, the target becomes 4
// and the count restarts at 0. The 2 already counted is not carried over, so the quest is neither
// complete nor claimable.
TEST_F(QuestClaimTest, AnAchievementMovesToItsNextLevelWhenClaimed) {
    auto q = Quest(QuestType::Achievement);
    q->currentCount(2);
    Outcome claim;
    QuestClaim::Claim(QuestType::Achievement, q, claim.Hear());
    ASSERT_TRUE(claim.ok);
    EXPECT_EQ(q->level, 1);
    EXPECT_EQ(q->Count(), 4);
    EXPECT_EQ(q->currentCount(), 0);
    EXPECT_FALSE(q->GetData()->IsComplete());
    EXPECT_FALSE(q->CanReceive());
    EXPECT_EQ(q->RawGifts()[0].Quantity, 20) << "the next level's reward";
}

// The child claims and is killed at once: the parent finds the quest received with its gems, or
// (when the child claimed nothing) claimable without them; never the gems with the quest still
// claimable, and never the mark without the gems.
TEST_F(QuestClaimTest, AClaimSurvivesAKilledProcess) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from an emptied store, so the gems and the mark of the round before
        // cannot decide this one.
        store_->DeleteAll();
        store_->Save();
        Load();
        Quest(QuestType::Daily)->currentCount(1);
        // The count must reach the store before the fork, because the child reads its quest from
        // there and could otherwise claim nothing.
        AutoSaveData::CheckAndSaveData();
        const int before = Gems();
        // The store is closed before the fork so that parent and child do not share one open
        // handle; each opens its own.
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            Load();
            // The child passes no callback: its answer could not reach the parent, which judges by
            // the store alone.
            if (round > 0) QuestClaim::Claim(QuestType::Daily, Quest(QuestType::Daily), {});
            // SIGKILL cannot be caught and runs no destructors or exit handlers, so only what
            // Claim has already written survives. Should raise ever return, _exit ends the child
            // with a plain status, which the parent's WIFSIGNALED check rejects.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        OpenStore();
        Load();
        auto q = Quest(QuestType::Daily);
        const bool received = q->IsReceived();
        EXPECT_EQ(received, round > 0);
        EXPECT_EQ(Gems(), received ? before + 10 : before);
        EXPECT_EQ(q->CanReceive(), !received);
        Outcome again;
        QuestClaim::Claim(QuestType::Daily, q, again.Hear());
        EXPECT_EQ(again.ok, !received) << "a received quest is never claimed again";
        // Both rounds end on the same sum: in round 0 this second claim pays the 10 gems, in round
        // 1 the child's claim did and this one is refused.
        EXPECT_EQ(Gems(), before + 10);
    }
}
