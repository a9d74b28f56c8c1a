// The quest screen reached as a player reaches it: the title screen, the world map, its quest
// button; the daily tab with a quest finished by battles, its claim, the badge that goes, the
// achievements tab. Headless, and drawn in a real X window under Xvfb (a child run of this
// program) with its screenshots kept (copied to $GW_KEEP_SHOTS when it is set).
#include <unistd.h>

#include <cstdlib>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/quests/quest/QuestScene.h"
#include "meta/quests/quest/QuestWiring.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/store/ContentRune.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateServices.h"
#include "state/quests/Quest.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

// The order of the steps matters: UseGameDataStep replaces the data step before Boot runs,
// QuestWiring is installed after Boot, and only then does OpenQuests go through the scenes.
class QuestScreenTest : public MetaTest {
protected:
    // The data step and the quest manager are global and outlive the fixture, so they are cleared
    // here; otherwise the next test would start with this one's hook and quests.
    void TearDown() override {
        MainMenuScene::DataStep() = nullptr;
        QuestManager::Reset();
        MetaTest::TearDown();
    }
    // The data step as the game runs it: the tables and the saved state, then the quests.
    static void UseGameDataStep() {
        // The default step runs first because the lines after it change the player state that it
        // sets up.
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            // A player past the first battle: the world map does not start it by itself.
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            BaseUser::Instance().InfoData().Maps[0].Star = 1;
            SeenTodaysCalendar();
            QuestManager::Instance().Init();
            // Called last, so whatever waits for the data step goes on with the quests already
            // initialised.
            done();
        };
    }
    void OpenQuests() {
        // The clock is marked as synced before the world map opens, so the daily and weekly
        // records can get their reset times there.
        TimeManager::Instance().Setup(TimeManager::Instance().Now(), true);
        ToWorldMap();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        // Three battles finish the daily "play battles" quest.
        for (int i = 0; i < 3; ++i) EventManager::OnFinishGame(i != 1);
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnQuest"));
        // The press only starts the scene change. The wait ends once the quest scene is on top and
        // the manager has stopped working, so rows are not read halfway.
        ASSERT_TRUE(RunUntil([&] { return Top("QuestScene") && !mgr->IsBusy(); }));
        Settle();
    }
    QuestScene* Screen() { return Ctrl<QuestScene>("QuestScene"); }
    // The index is the place in the sorted list, not a quest id, so the same index can mean
    // another quest after a claim. The result is null when the screen, its scroller or the cell is
    // not there.
    QuestItemUI* Row(QuestType tab, int index) {
        QuestContentUI* c = Screen() ? Screen()->Content(tab) : nullptr;
        engine::Object* view = c && c->scroller ? c->scroller->CellViewAt(index) : nullptr;
        return view ? view->GetComponent<QuestItemUI>() : nullptr;
    }
    // Tabs are numbered 0 daily, 1 weekly, 2 achievements. The quest screen must be open, as the
    // pointer is used directly.
    bool Badge(int tab) {
        auto* t = Screen()->tabbarsUI[size_t(tab)].Get();
        return t->badgeGo->activeSelf();
    }
    // The claim of the first row of the daily tab, with its checks.
    void ClaimFirstDaily() {
        QuestItemUI* row = Row(QuestType::Daily, 0);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->canReceive) << "the claimable quest sorts first";
        ASSERT_TRUE(Badge(0));
        // Read before the press, so the check below measures only what the claim added.
        const int crystals = BaseUser::Instance().MoneyData().Crystal();
        ASSERT_TRUE(row->claimBtn->Press());
        Settle();
        // The 2000 crystals are the reward of the finished daily quest in the loaded tables; a
        // change of that reward has to be followed here.
        EXPECT_EQ(BaseUser::Instance().MoneyData().Crystal(), crystals + 2000);
        EXPECT_TRUE(mgr->IsSceneActive("RewardGiftPopupScene")) << "the gifts are shown";
        // The claim must reach the saved record as well as the screen. The finished quest has id
        // 0, and at() throws if the record is not there.
        EXPECT_TRUE(BaseUser::Instance().DailyQuestUserData().QuestMap().at(0).IsReceived());
        EXPECT_FALSE(Badge(0)) << "nothing else to claim today";
    }
};

TEST_F(QuestScreenTest, FromTheWorldMapToAClaim) {
    UseGameDataStep();
    Boot();
    QuestWiring::Install();
    OpenQuests();
    // A failed ASSERT inside OpenQuests leaves only that helper, so the test checks for the screen
    // itself before using it.
    ASSERT_TRUE(Screen());
    QuestContentUI* daily = Screen()->Content(QuestType::Daily);
    // Five quests mean rows 0 to 4, which is why the claimed quest is looked for in row 4 below.
    ASSERT_EQ(daily->listQuests.size(), 5u);
    EXPECT_FALSE(daily->requireInternetGo->activeSelf());
    ClaimFirstDaily();
    // The rows were sorted again by the claim, so row 0 now belongs to another quest and is
    // fetched afresh.
    ASSERT_TRUE(Row(QuestType::Daily, 0));
    EXPECT_FALSE(Row(QuestType::Daily, 0)->canReceive) << "the received quest sorts last";
    EXPECT_TRUE(Row(QuestType::Daily, 4)->receivedGo->activeSelf());

    ASSERT_TRUE(Press("QuestScene", "Canvas/Panel/Tabs/Tab2"));
    QuestContentUI* achievements = Screen()->Content(QuestType::Achievement);
    EXPECT_FALSE(achievements->listQuests.empty());
    // Quests bound to single campaign maps are left out of this tab.
    for (const auto& q : achievements->listQuests) EXPECT_FALSE(q->IsMapCampaignQuest());
    for (const auto& q : achievements->listQuests) {
        // A brace left in the text would be a placeholder that was not filled in, and "quest/"
        // would be a text key shown in place of its text.
        EXPECT_EQ(q->description.find('{'), std::string::npos) << q->description;
        EXPECT_EQ(q->description.find("quest/"), std::string::npos) << q->description;
    }
}

// The windowed game reaches the world map before the server's clock answers, so the daily and
// weekly records have no reset time yet when the clock syncs: the quest screen counts them again
// as it opens, and each tab shows the time left to its own reset, the weekly one past the daily.
TEST_F(QuestScreenTest, TheTabsShowTheTimeLeftToTheirResetWhenTheClockSyncedAfterTheWorldMap) {
    UseGameDataStep();
    Boot();
    QuestWiring::Install();
    // False marks the clock as not synced. This has to come before the world map so that the
    // records are first counted without a reset time.
    TimeManager::Instance().Setup(TimeManager::Instance().Now(), false);
    ToWorldMap();
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    auto& user = BaseUser::Instance();
    ASSERT_LE(user.DailyQuestUserData().GetTimeRemainReset(), 0) << "no reset before the clock is synced";
    // Only the clock changes here and the records are not touched, so the reset times checked
    // below must come from opening the screen.
    TimeManager::Instance().Setup(TimeManager::Instance().Now(), true);
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnQuest"));
    ASSERT_TRUE(RunUntil([&] { return Top("QuestScene") && !mgr->IsBusy(); }));
    Settle();
    ASSERT_TRUE(Screen());
    const int64_t day = StateServices::Limits().timeOfDaySeconds;
    struct Case {
        int tab;
        QuestUserData* record;
        int64_t resetAt;
        int64_t longest;
    };
    // The last value is the longest wait possible: one day for the daily tab, seven for the weekly
    // one.
    const Case cases[] = {{0, &user.DailyQuestUserData(), StateClock::GameDayEndSeconds(), day},
                          {1, &user.WeeklyQuestUserData(), StateClock::GameWeekEndSeconds(), 7 * day}};
    // Filled by the first case and compared in the second, so the daily case must stay first in
    // the table.
    int64_t daily = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        const int64_t left = c.record->GetTimeRemainReset();
        // Two seconds are allowed because the record and the expected value may be worked out at
        // different moments.
        EXPECT_NEAR(double(c.record->timeResetQuest), double(c.resetAt), 2) << "the reset the game defines";
        EXPECT_GT(left, 0);
        EXPECT_LE(left, c.longest);
        if (c.tab == 0) daily = left;
        else EXPECT_GE(left, daily) << "the week ends with a day";
        QuestTabbarButtonUI* tab = Screen()->tabbarsUI[size_t(c.tab)].Get();
        ASSERT_TRUE(tab && tab->timeRemainUI.Get() && tab->timeRemainUI->TimeLb.Get());
        const std::string shown = tab->timeRemainUI->TimeLb.Get()->text();
        // Formats seconds with the localized unit texts, so the comparison holds in whichever
        // language is loaded.
        auto format = [](int64_t s) {
            return TimeManager::Instance().FormatSecondsToDDHHMMSS(
                s, LocalizeUtils::GetText("default/format_day"), LocalizeUtils::GetText("default/format_hour"),
                LocalizeUtils::GetText("default/format_minutes"), LocalizeUtils::GetText("default/format_seconds"));
        };
        EXPECT_TRUE(tab->timeRemainUI->TimeLb.Get()->gameObject()->activeInHierarchy());
        // Rules out a label that is visible but shows no time left.
        EXPECT_NE(shown, format(0));
        // The label and this test read the running clock at slightly different times, so one
        // second either way is accepted.
        EXPECT_TRUE(shown == format(left) || shown == format(left + 1) || shown == format(left - 1))
            << "shown \"" << shown << "\", left " << format(left);
    }
    EXPECT_FALSE(Screen()->Content(QuestType::Daily)->listQuests.empty());
}

// Follows a summon from the shop's code to the quest count and on to the saved record.
TEST_F(QuestScreenTest, RuneSummonsCountForTheSummonQuests) {
    UseGameDataStep();
    Boot();
    ShopWiring::Install();
    QuestWiring::Install();
    TimeManager::Instance().Setup(TimeManager::Instance().Now(), true);
    ToWorldMap();
    auto achievements = QuestManager::Instance().GetQuest(QuestType::Achievement)->GetQuests(-1);
    ASSERT_TRUE(achievements);
    std::shared_ptr<BaseQuest> summon;
    // Matched by kind and target instead of by id, so the test does not depend on the quest's
    // place in the table.
    for (const auto& q : *achievements)
        if (q->questType == QUEST_TYPE::SUMMON && q->targetType == TARGET_TYPE::ANY_RUNE) summon = q;
    ASSERT_TRUE(summon) << "the achievements have \"Summon runes\"";
    // The check uses the difference, so it holds whatever count the achievement starts with.
    const int before = summon->currentCount();
    // One summon can give several runes, and the quest has to grow by their number, not by one for
    // the summon.
    const auto runes = ContentRune::SummonFree();
    ASSERT_FALSE(runes.empty()) << "a new player's free summon";
    EXPECT_EQ(summon->currentCount(), before + int(runes.size())) << "every summoned rune counts";
    // The quest could count without a record, so the record is checked before its count is read.
    ASSERT_TRUE(summon->GetData());
    EXPECT_EQ(summon->GetData()->Count, summon->currentCount()) << "and is kept in the saved record";
}

// The same test plays two parts. The normal run starts this program again under Xvfb and checks
// the result; the child run opens the window, repeats the claim and saves the pictures.
TEST_F(QuestScreenTest, DrawnUnderXvfb) {
    // Both variables are set by the command further down. They send the child into the drawing
    // part, where it does not start a child of its own.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .objects = [&] {
                // The windowed root scene is given an extra object carrying the AutoSaveData
                // component.
                RootSceneBuilder::ExtraObjects().push_back(
                    [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
            },
            .wiring = [&] {
                ShopWiring::Install();
                QuestWiring::Install();
            },
            .player = [&] {
                BaseUser::Instance().InfoData().Maps[0].Star = 1;
                SeenTodaysCalendar();
                QuestManager::Instance().Init();
            },
            .toWorldMap = false,
        });
        ASSERT_TRUE(d);
        // The window was opened with toWorldMap set to false because OpenQuests makes that trip
        // itself, after syncing the clock.
        OpenQuests();
        // Some frames are run before each picture so that the latest state of the screen has been
        // drawn.
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / "quest_daily.png").string()));
        ClaimFirstDaily();
        rt->RunFrames(30);
        ASSERT_TRUE(d->SaveScreenshot((out / "quest_claimed.png").string()));
        Press("RewardGiftPopupScene", "Canvas/Panel/BtnOk");  // the gift popup closed
        Settle();
        ASSERT_TRUE(Press("QuestScene", "Canvas/Panel/Tabs/Tab2"));
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / "quest_achievements.png").string()));
        // Ends the child here; going on would make it launch another run.
        return;
    }
    // A non-zero status means the tool was not found. The test is then skipped, since a machine
    // without Xvfb says nothing about the screen.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The path under /proc names this process by its id because the command runs in a shell, where
    // /proc/self would mean another program. The filter limits the child to this one test, and all
    // its output goes to child.log.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=QuestScreenTest.DrawnUnderXvfb > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    // The log is read whether or not the child passed; if it cannot be opened the text stays empty
    // and the status still decides.
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Only the last 6000 characters are shown: a log of 7000 is printed from position 1000, and a
    // shorter one in full.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    const char* const files[] = {"quest_daily.png", "quest_claimed.png", "quest_achievements.png"};
    // The files are checked apart from the status, so a child that exits with 0 without drawing
    // still fails.
    for (const char* f : files) EXPECT_TRUE(fs::exists(shots / f)) << f;
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        // Creating the folder and copying report into ec, which is not looked at, so a failed copy
        // does not change the test's result.
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const char* f : files)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace metatest
