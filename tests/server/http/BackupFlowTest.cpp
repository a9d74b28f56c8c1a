// The backup screen's flows against the backup server: conditions, limits, failures, restore.
#include <gtest/gtest.h>

#include "server/http/endpoints/BackUpHttpClient.h"
#include "server/http/services/BackupController.h"
#include "server/http/services/BackupRestoreFlow.h"
#include "state/daily/Daily.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "tests/server/http/OnlineTestUtil.h"

using online_test::OnlineTest;

// Drives the backup and restore controllers as the screen would, with the BackupRestoreUi hooks
// replaced by recorders. A question is answered at once from answerYes_, so a request is already
// queued when Backup or Restore returns. A test then waits in Idle() and checks notices, counters
// and player state. Controllers and hooks are shared by the whole process, so SetUp resets them
// and TearDown puts the default hooks back.
class BackupScreenTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        BackupController::Reset();
        RestoreController::Reset();
        BackupRestoreUi& ui = BackupRestoreUi::Current();
        ui.notice = [this](const std::string& t) { notices_.push_back(t); };
        // answerYes_ is read when the question is asked, so a test can change its answer between
        // two calls.
        ui.question = [this](const std::string& q, std::function<void(bool)> answer) {
            questions_.push_back(q);
            answer(answerYes_);
        };
        // Show and hide are counted against each other: 0 at the end means that no loading screen
        // was left up.
        ui.showLoading = [this] { ++loading_; };
        ui.hideLoading = [this] { --loading_; };
        ui.backToTitle = [this] { ++backToTitle_; };
    }
    void TearDown() override {
        // The hooks hold this fixture's address and must be gone before it is destroyed.
        BackupRestoreUi::UseDefaults();
        OnlineTest::TearDown();
    }
    // Adds maps until index 3 exists, each with its position as id, and gives that one a star.
    // Maps already there are kept.
    void StarOnTheFourthMap() {
        auto& maps = BaseUser::Instance().InfoData().Maps;
        while (maps.size() < 4) maps.emplace_back(static_cast<int32_t>(maps.size()));
        maps[3].Star = 1;
    }
    // Requests finish while pumping; the result is false if some are still pending when Pump gives
    // up.
    bool Idle() { return Pump([] { return engine::net::HttpClient::Instance().Pending() == 0; }); }

    std::vector<std::string> notices_, questions_;
    bool answerYes_ = true;
    int loading_ = 0, backToTitle_ = 0;
};

TEST_F(BackupScreenTest, WithoutAStarOnTheFourthMapTheBackupExplainsAndAsksNothing) {
    SignInGuest();
    BackupController::Instance().Backup(nullptr);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(BackupRestoreCounters::Current().number_backup(), 0);
}

TEST_F(BackupScreenTest, ABackupCountsForTheDayAndAtTheLimitNoQuestionIsAsked) {
    SignInGuest();
    StarOnTheFourthMap();
    int finished = 0;
    BackupController::Instance().Backup([&] { ++finished; });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loading_, 0);
    EXPECT_EQ(BackupRestoreCounters::Current().number_backup(), 1);
    // Sets the count at the limit directly, sparing the remaining uploads.
    BackupRestoreCounters::Current().set_number_backup(3); // LimitBackUp
    questions_.clear();
    BackupController::Instance().Backup([&] { ++finished; });
    EXPECT_TRUE(questions_.empty());
    // Still 1 from the first backup: at the limit the finish callback is not run.
    EXPECT_EQ(finished, 1);
}

TEST_F(BackupScreenTest, AFailedUploadDoesNotUseUpABackupOfTheDay) {
    SignInGuest();
    StarOnTheFourthMap();
    // The test counts on nothing listening at this local port, so the upload fails without
    // reaching the backup server.
    client_->BackUpUrl = "http://127.0.0.1:1/";
    int finished = 0;
    BackupController::Instance().Backup([&] { ++finished; });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(BackupRestoreCounters::Current().number_backup(), 0);
    ASSERT_FALSE(notices_.empty());
    EXPECT_EQ(loading_, 0);
}

TEST_F(BackupScreenTest, ARestoreReplacesTheStateRaisesTheDaysCountAndReturnsToTheTitle) {
    SignInGuest();
    BaseUser::Instance().MoneyData().gem = 555;
    ASSERT_EQ(Call([&](TextCallback cb) { client_->backUpClient().SaveToCloud(BackUpType::MANUAL, "x", cb, false); }).code, 200);
    // Changed after the save, so that 555 can only come back through the restore.
    BaseUser::Instance().MoneyData().gem = 1;
    int restored = 0;
    RestoreController::Instance().Restore([&] { ++restored; });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(backToTitle_, 1);
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem, 555);
    EXPECT_EQ(BackupRestoreCounters::Current().number_restore(), 1);
    // No save may be left waiting once the restored state has taken over.
    EXPECT_EQ(AutoSaveData::QueuedCount(), 0u);
}

TEST_F(BackupScreenTest, AnEmptyOrRefusedDownloadChangesNothing) {
    SignInGuest();
    BaseUser::Instance().MoneyData().gem = 42;
    int restored = 0;
    RestoreController::Instance().Restore([&] { ++restored; }); // nothing stored yet
    ASSERT_TRUE(Idle());
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem, 42);
    EXPECT_EQ(BackupRestoreCounters::Current().number_restore(), 0);

    // A stored body that does not expand (written behind the server's checks) is not used.
    auto me = server_->Storage().FindPlayer(0, ServerSession::CurrentUserId());
    ASSERT_TRUE(me);
    ASSERT_TRUE(server_->Storage().SaveBackup(me->id, "bm90IGd6aXA=", 1, "", "", "", 1));
    auto loaded = Call([&](TextCallback cb) { client_->backUpClient().LoadFromCloud(cb, false); });
    // The load reports the unusable body as a failure with empty text, not as an empty backup,
    // which would be code 200.
    EXPECT_EQ(loaded.code, 400);
    EXPECT_TRUE(loaded.text.empty());
    RestoreController::Instance().Restore([&] { ++restored; });
    ASSERT_TRUE(Idle());
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem, 42);

    answerYes_ = false; // declined: nothing is downloaded
    RestoreController::Instance().Restore([&] { ++restored; });
    // No pumping is needed first: the refusal was given inside Restore, so a request would already
    // be pending.
    EXPECT_EQ(engine::net::HttpClient::Instance().Pending(), 0u);
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(loading_, 0);
}

// The game counts the day's backups and restores in the player's daily record: a restore raises
// the restored record's count past the one before it, so an older backup never lowers it.
TEST_F(BackupScreenTest, TheDailyRecordCountsAndARestoreNeverLowersTheDaysRestores) {
    BackupRestoreCounters::UseDailyRecord();
    SignInGuest();
    StarOnTheFourthMap();
    ASSERT_EQ(BaseUser::Instance().Daily().BackupRestore().number_restore, 0);
    BackupController::Instance().Backup(nullptr); // the stored backup holds no restore of the day
    ASSERT_TRUE(Idle());
    EXPECT_EQ(BaseUser::Instance().Daily().BackupRestore().number_backup, 1);
    // The record now says 2 while the stored backup says 0. The restore must go on from the
    // larger: 2 + 1 = 3, not 0 + 1.
    BaseUser::Instance().Daily().BackupRestore().SetNumberRestore(2);
    RestoreController::Instance().Restore(nullptr);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(backToTitle_, 1);
    EXPECT_EQ(BaseUser::Instance().Daily().BackupRestore().number_restore, 3) << "the restored record counts this restore";
    EXPECT_EQ(BackupRestoreCounters::Current().number_restore(), 3);
    // The counter source is static, so the daily record is taken out again for later tests.
    BackupRestoreCounters::Use(nullptr);
}
