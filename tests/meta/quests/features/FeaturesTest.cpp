// The small features around the world map, as the running game reaches them: the daily calendar
// (a claim written with its gift in one commit, the doubling video), the crystal mine (collect,
// upgrade, speed-up videos), gift codes (the local checks, the reply's items), the challenge
// rules popup (the speed it found comes back), the rating prompt's counters, the hero trial's
// days and its start, and the comments (limits, likes, plain text).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "battle/core/StartGameData.h"
#include "battle/game/GameController.h"
#include "engine/platform/SocialPlatform.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/title/WorldMapSettingScene.h"
#include "battle/game/RewardGamePlayData.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/worldmap/WorldMapController.h"
#include "state/user/UserInfo.h"
#include "data/hub/BaseData.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "meta/quests/features/ChallengeRuleScene.h"
#include "meta/quests/features/CommentLikeScene.h"
#include "meta/quests/features/CrystalMineScene.h"
#include "meta/quests/features/FacebookScene.h"
#include "server/account/SocialUtils.h"
#include "state/progress/Money.h"
#include "state/records/SocialData.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/quests/features/GiftCodeScene.h"
#include "meta/quests/features/RatingService.h"
#include "meta/quests/features/RollupScene.h"
#include "meta/quests/features/TrialHeroScene.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/ads/RewardVideoScene.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/daily/Daily.h"
#include "state/records/MineData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using engine::platform::VideoEvent;

// Stands in for the ad network, so a test decides by two flags what the ads code meets: available
// tells whether a video can be offered, watch whether a shown one ends in a reward or in a
// failure. shows counts each request, the failed ones too.
class WatchedNetwork : public engine::platform::IRewardedVideoNetwork {
public:
    bool watch = true;
    bool available = true;
    int shows = 0;
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return available; }
    // The outcome comes first and Closed second, and both arrive before ShowVideo returns. The
    // network itself therefore needs no frames; waits in the tests are for the scenes that react
    // to it.
    void ShowVideo(const std::string&, std::function<void(VideoEvent)> onEvent) override {
        ++shows;
        onEvent(watch ? VideoEvent::Rewarded : VideoEvent::ShowFailed);
        onEvent(VideoEvent::Closed);
    }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&, std::function<void(engine::platform::OfferwallEvent)>) override {}
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> r) override { r(nullptr); }
};

// The fixture behind the tests that walk the running game. The ad network, the reachability hook,
// the gift code sender and the rating and comment services are shared by the whole process, so
// SetUp and TearDown put them in place and clear them around each test. A test calls Start()
// first, then reads widgets by scene name and path.
class FeaturesTest : public MetaTest {
public:
    // The crystal mine and the hero trial sit in the map's fold-out group: open it when closed.
    void OpenExtraGroup() {
        // Presses only while the grid is folded, so a test can call this again without knowing how
        // the last visit left the group.
        engine::Object* grid = Widget("WorldMap", "Canvas/Menu/Extra/Grid");
        if (grid && !grid->activeSelf()) Press("WorldMap", "Canvas/Menu/Extra/BtnExtra");
    }
    void SetUp() override {
        MetaTest::SetUp();
        network = std::make_shared<WatchedNetwork>();
        engine::platform::RewardedVideo::SetNetwork(network);
        // Code that asks through this hook always finds a connection. The calendar's connection
        // test switches engine::net::Reachability instead, which is a separate setting.
        GlobalFunction::reachability = [] { return true; };
    }
    // Undoes this fixture's own hooks and services first and ends with the base class, the reverse
    // of SetUp.
    void TearDown() override {
        engine::platform::RewardedVideo::SetNetwork(nullptr);
        GlobalFunction::reachability = nullptr;
        GiftCodeScene::Sender() = nullptr;
        RatingService::Reset();
        CommentLikeService::Instance().Reset();
        MetaTest::TearDown();
    }
    // Brings the game to a world map at rest. The shop and feature wirings go in after the boot
    // and before the map is entered, and the first tutorial is finished so that the map's buttons
    // can be pressed.
    void Start() {
        Boot();
        ShopWiring::Install();
        FeaturesWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        // Created only when no instance exists, so there is never a second manager beside a live
        // one. The two frames after it let the new component start.
        if (!AdsManager::Instance) engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        rt->RunFrames(2);
        // The second argument marks the clock as synced. Without it the calendar would refuse to
        // open, as its own connection test shows.
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
    }
    std::string Text(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Asks for the state in the hierarchy, so a widget under a hidden parent counts as hidden. A
    // path that does not exist also gives false.
    bool Active(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        return o && o->activeInHierarchy();
    }
    // Gives the notice's text only while its popup is open, since the controller may still be
    // found after the popup has closed. An empty string therefore means that no notice is on
    // screen.
    std::string Notice() {
        auto* n = Ctrl<NotifyPopupScene>("NotifyPopupScene");
        return n && mgr->IsSceneActive("NotifyPopupScene") && n->lbText.Get() ? n->lbText->text() : "";
    }
    // Closes popups from the top until keep is the topmost one. With no name given, or with one
    // that is not in the stack, it goes on until the stack is empty.
    void ClosePopups(const std::string& keep = "") {
        // A claim asks for a cloud backup; with no game server here its request keeps the
        // loading overlay up until its time-out.
        mgr->HideLoading(true);
        // The bound keeps a popup that refuses to close, or one that opens another each time, from
        // hanging the test.
        for (int i = 0; i < 10; ++i) {
            auto stack = mgr->PopUpStack();
            if (stack.empty() || stack.back() == keep) return;
            mgr->Close(true);
            Settle();
        }
    }
    // Lets the manager's counter grow past the pause required between two videos. Tests call it
    // before they ask for another video, so that the pause cannot be what holds the video back.
    void AfterInterval() {
        RunUntil([] { return AdsManager::Instance->GetRemainingTimeToViewAds() > AdsManager::VIEW_ADS_INTERVAL; }, 5);
    }
    std::shared_ptr<WatchedNetwork> network;
};

// ---- daily calendar ----

TEST_F(FeaturesTest, TheCalendarTakesTodaysDayOnceAndDoublesItForAVideo) {
    Start();
    RollupData& r = BaseUser::Instance().Daily().Rollup();
    // day_rollup counts the days already taken, so it is also the zero-based index of the next
    // one. received tells whether today's claim has been made. With 0 and false, cell Day0 is the
    // one to take.
    r.day_rollup = 0;
    r.received = false;
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnDailyGift"));
    ASSERT_TRUE(mgr->IsSceneActive(RollupScene::SCENE_NAME));
    const std::string day = "Canvas/Panel/Content/Day";
    EXPECT_TRUE(Active(RollupScene::SCENE_NAME, day + "0/BadgeImg"));
    EXPECT_FALSE(Active(RollupScene::SCENE_NAME, day + "1/BadgeImg"));
    EXPECT_TRUE(Active(RollupScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab0/NotifyGo"));
    // Day 1 of the shipped table: 20 gems.
    const float gems0 = BaseUser::Instance().MoneyData().Gem();
    ASSERT_TRUE(Press(RollupScene::SCENE_NAME, day + "0"));
    EXPECT_EQ(r.day_rollup, 1);
    EXPECT_TRUE(r.received);
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem() - gems0, 20);
    EXPECT_TRUE(Active(RollupScene::SCENE_NAME, day + "0/Check"));
    EXPECT_FALSE(Active(RollupScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab0/NotifyGo"));
    auto* gift = Ctrl<RewardGiftPopupScene>("RewardGiftPopupScene");
    ASSERT_TRUE(gift && mgr->IsSceneActive("RewardGiftPopupScene"));
    ASSERT_TRUE(Active("RewardGiftPopupScene", "Canvas/Panel/BtnWatchAds"));
    // A second tap takes nothing.
    ASSERT_TRUE(Press("RewardGiftPopupScene", "Canvas/Panel/BtnWatchAds"));
    // The video's reward comes back through the gift popup, so the wait is for that popup to be
    // active again.
    RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }, 3);
    Settle();
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem() - gems0, 40) << "the video grants the day's gift once more";
    ASSERT_TRUE(gift->shown.size() == 1);
    // The grant and the display differ: the balance rises by a second 20, while the popup shows
    // the sum, 20 + 20 = 40.
    EXPECT_EQ(gift->shown[0].Quantity, 40) << "and shows twice the day's gift";
    ClosePopups(RollupScene::SCENE_NAME);
    RollupItemUI* cell = Widget(RollupScene::SCENE_NAME, day + "1")->GetComponent<RollupItemUI>();
    ASSERT_TRUE(cell);
    // Calls the handler of the next cell in order directly. Its turn has come by number, but
    // received is still true, so the count has to stay at 1.
    cell->OnClickBtn();
    EXPECT_EQ(r.day_rollup, 1) << "one day a game day";
    // A failed doubling video grants nothing and offers the video again.
    network->watch = false;
    ClosePopups(RollupScene::SCENE_NAME);
    AfterInterval();
    // Posts the doubling request itself instead of pressing the popup's button. The gift is 20 of
    // item type 0, the type that the gift code test also sees paid out as gems.
    EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::WATCH_ADS_CHECKIN, LocalData::GiftList{LocalData::GiftItem(0, 20, 0)});
    RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }, 3);
    // Still the 20 of the claim and the 20 of the first video.
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem() - gems0, 40);
}

TEST_F(FeaturesTest, TheCalendarOpensOnTheWeekOfTheNextDayAndShowsTakenDaysGrey) {
    Start();
    // The week is the next day's index divided by 7: 7 / 7 opens week 1 at cell 0, and 9 / 7 also
    // opens week 1. For 28 the division gives 4, but there are only four tabs, so the last one, 3,
    // is expected. A day already received leaves no badge on any cell.
    struct Case {
        int dayRollup;
        bool received;
        int week;
        int badgeCell; // -1: none
    } cases[] = {{0, false, 0, 0}, {7, false, 1, 0}, {9, true, 1, -1}, {28, true, 3, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dayRollup);
        RollupData& r = BaseUser::Instance().Daily().Rollup();
        r.day_rollup = k.dayRollup;
        r.received = k.received;
        mgr->PopUp(RollupScene::SCENE_NAME);
        Settle();
        auto* scene = Ctrl<RollupScene>(RollupScene::SCENE_NAME);
        ASSERT_TRUE(scene && scene->content.Get());
        EXPECT_EQ(scene->content->indexTab, k.week);
        ASSERT_EQ(scene->content->Tabs.size(), 4u);
        // Tabs are indexed from 0 and labelled from 1, so Tabs[1] reads as week 2.
        EXPECT_EQ(scene->content->Tabs[1]->Namelb->text(),
                  LocalizeUtils::GetFormattedText("gameplay/format_week", LocalizeUtils::GetText("default/week_name"), 2));
        // The tab's mark goes with an open claim: it sits on the week of the next day and vanishes
        // from all four tabs once today's day is received.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(Active(RollupScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(t) + "/NotifyGo"),
                      !k.received && t == k.week)
                << t;
        for (int d = 0; d < 7; ++d) {
            const std::string path = "Canvas/Panel/Content/Day" + std::to_string(d);
            EXPECT_EQ(Active(RollupScene::SCENE_NAME, path + "/BadgeImg"), d == k.badgeCell) << d;
            // 7 * week + d is the cell's day in the whole table. With 9 days taken, week 1 starts
            // at day 7, so cells 0 and 1 (days 7 and 8) are checked and cell 2 (day 9) is not.
            EXPECT_EQ(Active(RollupScene::SCENE_NAME, path + "/Check"), 7 * k.week + d < k.dayRollup) << d;
        }
        ClosePopups();
    }
}

// The calendar needs the connection and the server's clock: without either it closes with the
// notice; a device that comes back online opens it once the clock is synced.
TEST_F(FeaturesTest, TheCalendarOpensOnlyOnlineWithTheServersClock) {
    Start();
    // comesBack matters only for the offline cases. The scene is expected to stay open exactly
    // where the device ends up online and the clock is synced; each of the two alone is not
    // enough.
    struct Case {
        const char* what;
        bool online, synced, comesBack, opens;
    } cases[] = {{"online, synced", true, true, false, true},
                 {"online, clock not synced", true, false, false, false},
                 {"offline, back online with the clock", false, true, true, true},
                 {"offline, back online without the clock", false, false, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TimeManager::Reset();  // a run whose clock sync came out as the case says
        // The time given is the device's in each case; only the synced flag differs, so the flag
        // alone decides the result.
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), k.synced);
        engine::net::Reachability::SetReachable(k.online);
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnDailyGift"));
        Settle();
        if (!k.online) {
            EXPECT_TRUE(Active(RollupScene::SCENE_NAME, "Canvas/CheckWaitConnect")) << "the wait overlay is up";
            // Half a minute is not simulated here, only 30 frames: enough to show that the scene
            // does not close at once for lack of a connection.
            rt->RunFrames(30);
            EXPECT_TRUE(mgr->IsSceneActive(RollupScene::SCENE_NAME)) << "it waits while offline";
            engine::net::Reachability::SetReachable(true);
            // Gives the waiting scene frames in which to notice the connection and then either
            // open or close itself.
            rt->RunFrames(40);
            Settle();
        }
        EXPECT_EQ(mgr->IsSceneActive(RollupScene::SCENE_NAME), k.opens);
        EXPECT_FALSE(Active(RollupScene::SCENE_NAME, "Canvas/CheckWaitConnect"));
        // The notice and the open calendar exclude each other: the text is empty exactly when the
        // scene stayed open.
        EXPECT_EQ(Notice().empty(), k.opens) << Notice();
        // The setting is global, so it is put back before the next case and before whichever test
        // runs next.
        engine::net::Reachability::SetReachable(true);
        ClosePopups();
    }
}

// The gift popup of a taken day offers the doubling video only where the network has a video.
TEST_F(FeaturesTest, TheCalendarsVideoButtonShowsOnlyWhereAVideoCanBeShown) {
    Start();
    for (bool available : {false, true}) {
        SCOPED_TRACE(available);
        network->available = available;
        RollupData& r = BaseUser::Instance().Daily().Rollup();
        // Three days taken make Day3 the next cell in week 0, the one pressed below.
        r.day_rollup = 3;
        r.received = false;
        // Waits out the pause between videos first; otherwise a missing button could come from the
        // pause and not from the network's answer.
        AfterInterval();
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnDailyGift"));
        ASSERT_TRUE(Press(RollupScene::SCENE_NAME, "Canvas/Panel/Content/Day3"));
        ASSERT_TRUE(mgr->IsSceneActive("RewardGiftPopupScene"));
        EXPECT_EQ(Active("RewardGiftPopupScene", "Canvas/Panel/BtnWatchAds"), available);
        // The gift can be accepted without a video in both cases.
        EXPECT_TRUE(Active("RewardGiftPopupScene", "Canvas/Panel/BtnOk"));
        ClosePopups();
    }
}

// A claimed day and its gift land with one commit: a process killed right after the claim
// keeps both.
TEST_F(FeaturesTest, ACalendarClaimAndAMineCollectionSurviveAKilledProcess) {
    // act runs in a child process that is killed straight afterwards. check runs in the parent on
    // data read back from the store, so it sees only what act had written by then.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void(BaseUser&)> check;
    } cases[] = {
        {"calendar day 1",
         [] {
             // A known balance makes the sum exact: 100 + 25 = 125. A day without its gems, or the
             // gems without the day, would fail the check.
             BaseUser::Instance().MoneyData().SetGem(100);
             LocalData::GiftItem g(0, 25, ItemType::Gem);
             RollupScene::ClaimDay(0, g);
         },
         [](BaseUser& u) {
             EXPECT_EQ(u.Daily().Rollup().day_rollup, 1);
             EXPECT_TRUE(u.Daily().Rollup().received);
             EXPECT_EQ(u.MoneyData().Gem(), 100 + 25);
         }},
        {"crystal mine",
         [] {
             // 40 crystals lie ready, and the false passed on asks for a plain collection without
             // doubling.
             BaseUser::Instance().CrystalMine().SetStorage(40);
             BaseUser::Instance().CrystalMine().lastCollect = 0;
             CrystalMineScene::CollectAndSave(false);
         },
         [](BaseUser& u) {
             EXPECT_EQ(u.CrystalMine().currentStorage, 0);
             // A lower bound only, because this case does not set the crystals the user starts
             // with.
             EXPECT_GE(u.MoneyData().Crystal(), 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store, so that nothing written by the previous one can
        // satisfy its check.
        store_->DeleteAll();
        store_->Save();
        // Closed before the fork so that parent and child do not share one open store. Each opens
        // its own, and the parent does so only after the child has ended.
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            // The child does not go through Start(), so it gets a small level table built by hand
            // before the user's data is loaded.
            std::vector<std::shared_ptr<CrystalMineData>> rows{std::make_shared<CrystalMineData>(1, 2000, 0.0f, 0, 0),
                                                               std::make_shared<CrystalMineData>(2, 4000, 0.0f, 100, 60)};
            BaseData::Instance().SetLocalData(rows, LocalDataType::CrystalMine);
            BaseUser::ResetInstance();
            BaseUser::Instance().LoadData();
            c.act();
            // SIGKILL cannot be caught and runs no destructors or exit handlers, so no late save
            // can help. The _exit after it would be reached only if the signal failed, and its
            // normal exit status would then fail the parent's check.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Accepts only a child that got as far as the kill. A crash inside act ends with a
        // different signal and stops the test here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        OpenStore();
        // The parent's user object was copied at the fork and knows nothing of the child's
        // changes, so a fresh one is loaded from the store.
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        c.check(BaseUser::Instance());
    }
}

// ---- crystal mine ----

TEST_F(FeaturesTest, TheMineCollectsUpgradesForGemsAndIsSpedUpByVideos) {
    Start();
    MineData& mine = BaseUser::Instance().CrystalMine();
    ASSERT_GE(MineData::NumberLevels(), 2) << "the shipped table holds the mine's levels";
    mine.level = 1;
    mine.finishUpgrade = 0;
    mine.currentStorage = 0;
    // One hour at 200 an hour on top of an empty storage gives the 200 of the "200/2000" label
    // below.
    mine.lastCollect = TimeManager::Instance().NowInSeconds() - 3600; // level 1: 200 an hour
    OpenExtraGroup();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/Grid/BtnCrystalMine"));
    const std::string s = CrystalMineScene::SCENE_NAME;
    ASSERT_TRUE(mgr->IsSceneActive(s));
    EXPECT_EQ(Text(s, "Canvas/Panel/StorageBack/CurrentStorage"), "200/2000");
    EXPECT_TRUE(Active(s, "Canvas/Panel/CollectDoubleButton"));
    EXPECT_FALSE(Active(s, "Canvas/Panel/DecreaseTimeButton"));
    const float crystals0 = BaseUser::Instance().MoneyData().Crystal();
    ASSERT_TRUE(Press(s, "Canvas/Panel/CollectButton"));
    EXPECT_EQ(BaseUser::Instance().MoneyData().Crystal() - crystals0, 200);
    EXPECT_EQ(mine.GetCrystalToCollect(), 0);
    ClosePopups();
    EXPECT_FALSE(Active(s, "Canvas/Panel/CollectDoubleButton")) << "nothing ready, no doubling";
    // At 200 an hour one crystal takes 18 seconds, so a press right after the collection finds
    // nothing and brings the notice.
    ASSERT_TRUE(Press(s, "Canvas/Panel/CollectButton"));
    EXPECT_EQ(Notice(), LocalizeUtils::GetText("social/not_reward"));
    ClosePopups();
    // Upgrade to level 2: 100 gems, an hour.
    BaseUser::Instance().MoneyData().SetGem(150);
    ASSERT_TRUE(Press(s, "Canvas/Panel/UpgradeButton"));
    ASSERT_FALSE(mgr->PopUpStack().empty());
    // The question is whatever popup is on top of the stack; it is taken from there instead of by
    // a fixed name.
    auto* question = Ctrl<RequirePopupScene>(mgr->PopUpStack().back());
    ASSERT_TRUE(question);
    question->OnClickBtn(true);
    Settle();
    // 150 gems less the 100 of the upgrade. They are spent when the upgrade starts, not when it
    // ends.
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 50);
    EXPECT_TRUE(mine.IsUpgrading());
    EXPECT_EQ(mine.level, 1) << "the mine produces at the old level meanwhile";
    ClosePopups(s);
    rt->RunFrames(2);
    EXPECT_TRUE(Active(s, "Canvas/Panel/DecreaseTimeButton"));
    EXPECT_FALSE(Active(s, "Canvas/Panel/UpgradeButton"));
    // Four videos of 15 minutes finish an hour's upgrade.
    auto* scene = Ctrl<CrystalMineScene>(s);
    ASSERT_TRUE(scene);
    // Each round cuts 15 minutes, so 4 * 15 = 60 covers the hour. The level must still be 1 before
    // the loop and may rise only when the time has run out.
    for (int v = 0; v < 4; ++v) {
        // Without this wait the second round would ask too soon after the first video, and the
        // check on IsCanShowAds would fail.
        AfterInterval();
        // A loading overlay left from an earlier request would otherwise still lie over the scene.
        mgr->HideLoading(true);
        ASSERT_TRUE(AdsManager::Instance->IsCanShowAds(AdsPlacementType::SPEED_UP_UPGRADE_MINE)) << v;
        scene->OnClickUpgradeDecreaseTimeButton();
        Settle();
        auto* q = Ctrl<RequirePopupScene>("RequirePopupScene");
        ASSERT_TRUE(q && mgr->IsSceneActive("RequirePopupScene")) << v;
        q->OnClickBtn(true);
        RunUntil([&] { return !mgr->IsSceneActive("RequirePopupScene"); }, 3);
        rt->RunFrames(3);
    }
    // One request to the network per accepted question, with none repeated.
    EXPECT_EQ(network->shows, 4);
    EXPECT_FALSE(mine.IsUpgrading());
    EXPECT_EQ(mine.level, 2);
    // Too few gems: the question of the shop, nothing spent.
    BaseUser::Instance().MoneyData().SetGem(10);
    // Calls the upgrade directly with only 10 gems; neither the balance nor the upgrade state may
    // change.
    scene->UpgradeCrystalMine();
    Settle();
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem(), 10);
    EXPECT_FALSE(mine.IsUpgrading());
}

TEST(CrystalMineAmountTest, TheVipShareIsRoundedHalfToEven) {
    // The rounding applies to the sum, not to the bonus alone: 15 plus 10 percent is 16.5 and
    // becomes 16, while 25 plus 10 percent is 27.5 and becomes 28, the even neighbour each time.
    // Doubling comes after the rounding: 15 gives 16 * 2 = 32, where doubling first would give 33.
    struct Case {
        int ready;
        float percent;
        bool isDouble;
        int granted;
    } cases[] = {{15, 10, false, 16}, {15, 10, true, 32}, {25, 10, false, 28}, {15, 0, false, 15}, {0, 10, true, 0}};
    for (const Case& k : cases) {
        // A table with one entry, which is the share that VIP level 1 gets.
        BaseData::Instance().SetLocalData(std::vector<float>{k.percent}, LocalDataType::VipCrystalMine);
        BaseUser::ResetInstance();
        // The limit caps the VIP level in use. It is raised to at least 1, and never lowered, so
        // that the level set below counts.
        StateServices::Limits().LimitNumberVip = std::max(StateServices::Limits().LimitNumberVip, 1);
        BaseUser::Instance().MoneyData().vip = 1;
        ASSERT_EQ(BaseUser::Instance().MoneyData().VipCurrent(), 1);
        EXPECT_EQ(CrystalMineScene::VipBonusPercent(), k.percent);
        EXPECT_EQ(CrystalMineScene::CollectAmount(k.ready, k.isDouble), k.granted) << k.ready << " " << k.percent;
    }
    // Drops the user with the VIP level so that later tests do not inherit it.
    BaseUser::ResetInstance();
}

// ---- gift codes ----

TEST_F(FeaturesTest, AGiftCodeIsCheckedHereAndItsReplyGrantedAndShown) {
    Start();
    // Answers yes at once, so the version check never stands between the test and the code.
    GiftCodeScene::VersionGate() = [](std::function<void(bool)> answer) { answer(true); };
    std::vector<std::string> sent;
    // Two items come back: 100 of type 0, which arrive as gems, and one of type 28, which must be
    // dropped outside a developer build.
    std::string reply = R"({"item":[{"id":0,"number":100,"type":0,"star":0,"level":0},)"
                        R"({"id":0,"number":1,"type":28,"star":0,"level":0}]})"; // a developer switch: dropped
    RewardUtils::DeveloperBuildForTest() = false;
    int status = 200;
    // Replies before it returns. The response is a local of this lambda, so the pointer handed to
    // done is valid only during that call. status and reply are captured by reference and could be
    // changed between calls.
    GiftCodeScene::Sender() = [&](const std::string& code, std::function<void(const engine::net::HttpResponse*)> done) {
        sent.push_back(code);
        engine::net::HttpResponse r;
        r.statusCode = status;
        r.body = reply;
        done(&r);
    };
    // The accepted length runs from 4 to 32, both included. Spaces count towards it: "  ab  " has
    // only two letters but six characters, and passes. The flag named sent is the expected answer
    // of the local check; nothing reaches the sender in this loop.
    struct Case {
        std::string code;
        bool sent;
    } lengths[] = {{"abc", false}, {"abcd", true}, {std::string(32, 'x'), true}, {std::string(33, 'x'), false},
                   {"  ab  ", true}, {"", false}};
    for (const Case& k : lengths) {
        bool answered = false, ok = false;
        GiftCodeScene::CheckGiftCode(k.code, [&](bool v) {
            answered = true;
            ok = v;
        });
        EXPECT_TRUE(answered) << k.code;
        EXPECT_EQ(ok, k.sent) << "'" << k.code << "'";
        ClosePopups();
    }
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSetting"));
    ASSERT_TRUE(Press(WorldMapSettingScene::SCENE_NAME, "Canvas/Panel/BtnGiftCode"));
    ASSERT_TRUE(mgr->IsSceneActive(GiftCodeScene::SCENE_NAME));
    auto* scene = Ctrl<GiftCodeScene>(GiftCodeScene::SCENE_NAME);
    ASSERT_TRUE(scene && scene->inputField.Get());
    const float gems0 = BaseUser::Instance().MoneyData().Gem();
    scene->inputField->SetText("  WELCOME ");
    ASSERT_TRUE(Press(GiftCodeScene::SCENE_NAME, "Canvas/Panel/BtnClaim"));
    // One entry in all shows that the checks in the loop above sent nothing and that the button
    // sent its code once.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem() - gems0, 100);
    RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }, 3);
    // The code popup closes itself once its reward is on screen.
    EXPECT_FALSE(mgr->IsSceneActive(GiftCodeScene::SCENE_NAME));
    EXPECT_EQ(WorldMapSettingScene::CallbackType, PopupCallbackType::ReloadWorldMap);
    ClosePopups(WorldMapSettingScene::SCENE_NAME);
    RunUntil([&] { return !mgr->IsSceneActive(GiftCodeScene::SCENE_NAME); }, 3);
    mgr->HideLoading(true);
    rt->RunFrames(10); // past the double-click guard
    // A refusal shows the server's reason, grants nothing and empties the input.
    engine::net::HttpResponse refused;
    refused.statusCode = 400;
    refused.body = R"({"code":16})";
    scene->inputField->SetText("WELCOME");
    // Hands the refusal straight to the reply handler, without the button or the sender. The popup
    // was closed above, so this works on the controller that the scene keeps.
    scene->OnClaimGiftCode(&refused);
    Settle();
    EXPECT_EQ(BaseUser::Instance().MoneyData().Gem() - gems0, 100);
    EXPECT_FALSE(Notice().empty());
    EXPECT_EQ(scene->inputField->text(), "");
    // This gate and the developer switch are not among the things the fixture's TearDown clears,
    // so the test restores them itself.
    GiftCodeScene::VersionGate() = nullptr;
    RewardUtils::DeveloperBuildForTest().reset();
}

// ---- challenge rules ----

TEST_F(FeaturesTest, TheChallengeRulesShowTheirLinesMarkBrokenOnesAndRestoreTheSpeed) {
    Start();
    // A speed other than the normal 1, so that a popup which simply set the speed to 1 on closing
    // would be caught.
    TimeManager::Instance().SetTimeScale(2);
    std::vector<ChallengeRuleItem> rules = {{"no more than 3 archers", false, ChallengeConditionType::ARCHER},
                                            {"keep 10 lives", false, ChallengeConditionType::HEART},
                                            {"only barracks", true, ChallengeConditionType::ONLY_BARRACK}};
    mgr->PopUp(ChallengeRuleScene::SCENE_NAME, rules);
    Settle();
    const std::string s = ChallengeRuleScene::SCENE_NAME;
    EXPECT_EQ(TimeManager::Instance().GetTimeScale(), 0) << "the battle stands still";
    EXPECT_EQ(Text(s, "Canvas/Panel/Line0/Details"), "no more than 3 archers");
    EXPECT_TRUE(Active(s, "Canvas/Panel/Line0/IsPassGo"));
    EXPECT_FALSE(Active(s, "Canvas/Panel/Line1/IsPassGo")) << "the lives rule never shows the mark";
    EXPECT_FALSE(Active(s, "Canvas/Panel/Line2/IsPassGo"));
    // Lines beyond the three rules are hidden, not left with old text.
    EXPECT_FALSE(Active(s, "Canvas/Panel/Line3"));
    EXPECT_FALSE(Active(s, "Canvas/Panel/Line4"));
    mgr->Close(true);
    Settle();
    EXPECT_EQ(TimeManager::Instance().GetTimeScale(), 2);
    // The time scale is global and must not leak into later tests.
    TimeManager::Instance().SetTimeScale(1);
}

// ---- rating ----

TEST_F(FeaturesTest, TheRatingCountersAndAnswersDecideThePrompts) {
    Start();
    RatingService::Reset();
    RatingService& r = RatingService::Instance();
    // Init() has to come before the events below, since the service counts only what it hears.
    r.Init();
    auto finish = [](bool won) {
        RewardGamePlayData d;
        d.isVictory = won;
        EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::FINISH_CAMPAIGN, d);
    };
    // Six wins in all, but the defeat sets the count back, so the streak is 3. The prompt needs 4,
    // which the single win after it supplies.
    for (bool won : {true, true, true, false, true, true, true}) finish(won);
    EXPECT_FALSE(r.CheckShowPopup(RatingType::VICTORY)) << "three, a defeat and three more";
    finish(true);
    EXPECT_TRUE(r.CheckShowPopup(RatingType::VICTORY));
    // The value posted is the number of the ladder's step: 3 is below the bound and 4 reaches it.
    EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::REWARD_VIDEO, 3);
    EXPECT_FALSE(r.CheckShowPopup(RatingType::REWARD_VIDEO));
    EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::REWARD_VIDEO, 4);
    EXPECT_TRUE(r.CheckShowPopup(RatingType::REWARD_VIDEO));
    // No on a widget: nothing for a day.
    RatingController widget;
    widget.ratingType = RatingType::VICTORY;
    // The widget is built without a scene; its answer goes to the service. A No given for VICTORY
    // silences the REWARD_VIDEO prompt as well, which the loop below checks.
    widget.OnClickBtnNo();
    for (RatingType t : {RatingType::VICTORY, RatingType::REWARD_VIDEO}) EXPECT_FALSE(r.CheckShowPopup(t));
    // The post-battle popup closes itself once answered.
    RatingService::SetDisableShowRating(false);
    mgr->PopUp(RateGameScene::SCENE_NAME);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(RateGameScene::SCENE_NAME));
    int opened = 0;
    // Counts attempts to open a page and reports success. The comma expression raises the counter
    // first and then returns true.
    engine::platform::UrlOpener::SetHandler([&](const std::string&) { return ++opened, true; });
    ASSERT_TRUE(Press(RateGameScene::SCENE_NAME, "Canvas/Panel/BtnNo"));
    RunUntil([&] { return !mgr->IsSceneActive(RateGameScene::SCENE_NAME); }, 3);
    EXPECT_TRUE(RatingService::DisableShowRating());
    // The battle code asks through a hook of its own. This checks that the hook is installed and
    // gives the same answer as the service.
    EXPECT_TRUE(GameController::disableShowRating && GameController::disableShowRating());
    mgr->PopUp(RateGameScene::SCENE_NAME);
    Settle();
    // Once answered, the popup cannot be brought back by opening it again: it closes by itself.
    EXPECT_FALSE(mgr->IsSceneActive(RateGameScene::SCENE_NAME));
    EXPECT_EQ(opened, 0);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    engine::platform::UrlOpener::SetHandler(nullptr);
}

// A winning streak and a far tournament run ask on the world map once it has settled with no
// popup over it: the streak first, Later resets its count, and an unmet bound asks nothing.
TEST_F(FeaturesTest, AStreakOrAFarTournamentRunAsksOnTheSettledWorldMap) {
    Start();
    RatingService::Reset();
    RatingService& r = RatingService::Instance();
    r.Init();
    auto* map = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(map);
    // Posts the map's arrival and then runs the prompt's delay in frames, at 60 a second, with 20
    // to spare. With fewer frames a missing prompt would prove nothing.
    auto arrive = [&] {
        EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(map), EventID::ONWORLDMAP_ACTIVE);
        rt->RunFrames(int(RatingService::WORLD_MAP_PROMPT_DELAY * 60) + 20);
        Settle();
    };
    // The bounds are 4 wins and wave 20. 3 and 19 sit just below both, the second case meets both
    // and must ask for the streak, and the third meets only the tournament's.
    struct Case {
        int victories, wave;
        bool asked;
        RatingType type;
        const char* what;
    } cases[] = {{3, 19, false, RatingType::VICTORY, "three wins and wave 19 ask nothing"},
                 {4, 25, true, RatingType::VICTORY, "four wins ask first"},
                 {0, 20, true, RatingType::TOURNAMENT_RESULT, "wave 20 of the tournament"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are set directly, both in each case, so nothing is carried over from the
        // case before.
        r.victoryCount = c.victories;
        r.tournamentNumberWave = c.wave;
        arrive();
        ASSERT_EQ(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME), c.asked);
        if (!c.asked) continue;
        EXPECT_EQ(Ctrl<RatingPopupScene>(RatingPopupScene::SCENE_NAME)->ratingType, c.type);
        ASSERT_TRUE(Press(RatingPopupScene::SCENE_NAME, "Canvas/Panel/BtnLater"));
        Settle();
        EXPECT_FALSE(r.CheckShowPopup(c.type)) << "Later resets what was reached";
    }
    // Not over another popup.
    r.victoryCount = 4;
    // The streak is at its bound here, so the notice on screen is the only thing left that can
    // hold the prompt back.
    PopUpUtils::ShowNotifyPopup("hello");
    arrive();
    EXPECT_FALSE(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME));
}

// ---- hero trial ----

TEST(TrialHeroCellsTest, EachCellShowsTheComingDayOfItsRemainder) {
    // Cell c stands for the days with remainder c when divided by 7, in a cycle of 14, and shows
    // the nearest one not yet past. On day 10, cell 3 shows 10, but for cell 0 day 7 is over and
    // 14 starts the cycle again, so it shows 0.
    struct Case {
        int day;
        std::vector<int> records;
    } cases[] = {{3, {7, 8, 9, 3, 4, 5, 6}}, {10, {0, 1, 2, 10, 11, 12, 13}}, {7, {7, 8, 9, 10, 11, 12, 13}},
                 {0, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& k : cases)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(TrialHeroScene::RecordForCell(c, k.day), k.records[size_t(c)]) << k.day << " " << c;
}

// The social rewards from the world map's fold-out: a like opens the page and is paid at the
// next showing (once), each share of the day inside its limit pays its step at once, a share past
// the limit is counted and pays nothing; the invitation row, which needs the SDK, is not shown.
TEST_F(FeaturesTest, TheSocialRowsCountTheirActionsAndPayTheirSteps) {
    Start();
    std::vector<std::string> opened;
    engine::platform::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Money& money = BaseUser::Instance().MoneyData();
    // Starting from zero lets the checks below compare whole balances instead of differences.
    money.SetGem(0);
    OpenExtraGroup();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/Grid/BtnFacebook"));
    // Active is not enough: the manager can still be busy with the opening, so the wait is for
    // both.
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("FacebookScene") && !mgr->IsBusy(); }, 5));
    auto* fb = Ctrl<SocialZQ2::FacebookScene>("FacebookScene");
    ASSERT_TRUE(fb);
    ASSERT_EQ(fb->Items.size(), 4u) << "one row per action, in the actions' order";
    const std::string rows = "Canvas/Panel/Rows/";
    EXPECT_FALSE(Active("FacebookScene", rows + "RowINVITE"));
    for (const char* row : {"RowLIKE", "RowSHARE", "RowJOIN"}) EXPECT_TRUE(Active("FacebookScene", rows + row)) << row;
    EXPECT_EQ(Text("FacebookScene", rows + "RowLIKE/LbCount"), "0 / 1");
    // A like opens the page; it is paid when the screen is shown again.
    ASSERT_TRUE(Press("FacebookScene", rows + "RowLIKE/Btn"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(SocialUtils::FACEBOOK_FANPAGE_ID), std::string::npos);
    EXPECT_EQ(BaseUser::Instance().SocialData().Facebook().like, 1);
    // Pressing only records the like. The payment waits for the next opening, which is why the
    // screen is closed and opened again below.
    EXPECT_FLOAT_EQ(money.Gem(), 0.0f) << "a like is paid at the next showing";
    mgr->Close();
    Settle();
    OpenExtraGroup();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/Grid/BtnFacebook"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("FacebookScene") && !mgr->IsBusy(); }, 5));
    EXPECT_FLOAT_EQ(money.Gem(), 20.0f);
    EXPECT_TRUE(BaseUser::Instance().SocialData().Facebook().received_like);
    mgr->CloseAllPopUp();
    Settle();
    OpenExtraGroup();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/Grid/BtnFacebook"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("FacebookScene") && !mgr->IsBusy(); }, 5));
    EXPECT_FLOAT_EQ(money.Gem(), 20.0f) << "paid once";
    // Shares: the table's steps 10, 10, 20 at once, then nothing past the limit of 3.
    fb = Ctrl<SocialZQ2::FacebookScene>("FacebookScene");
    ASSERT_TRUE(fb);
    // Balances, not single payments, on top of the 20 from the like: 20 + 10 = 30, + 10 = 40, + 20
    // = 60, and the fourth share leaves 60.
    const float paid[] = {30, 40, 60, 60};
    for (int i = 0; i < 4; ++i) {
        fb->OnClickShareButton();
        Settle();
        EXPECT_FLOAT_EQ(money.Gem(), paid[i]) << "share " << i + 1;
    }
    EXPECT_NE(opened.back().find("sharer"), std::string::npos);
    EXPECT_EQ(BaseUser::Instance().Daily().Facebook().share, 4);
    mgr->CloseAllPopUp();
    Settle();
    // Fills the row again by hand, because the popup is closed and would not refresh itself. The
    // count may pass the limit, so the label reads "4 / 3".
    fb->Items[2]->SetData(FBType::SHARE);
    EXPECT_EQ(fb->Items[2]->lbCount->text(), "4 / 3");
    EXPECT_TRUE(fb->Items[2]->receiveGo->activeSelf());
    ASSERT_EQ(fb->Items[2]->Gifts.size(), 3u);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(fb->Items[2]->Gifts[0]->lbQuantity->color(), grey);
    EXPECT_EQ(fb->Items[2]->Gifts[1]->lbQuantity->color(), grey);
    EXPECT_NE(fb->Items[2]->Gifts[2]->lbQuantity->color(), grey);
    // The handler writes to the local list of addresses, so it must not outlive the test.
    engine::platform::UrlOpener::SetHandler(nullptr);
}

// The ladder's rating prompt: it follows the gifts of the ladder's last step once they are closed,
// and never the earlier steps.
TEST_F(FeaturesTest, TheLaddersLastStepAsksForTheRatingOnceItsGiftsAreClosed) {
    Start();
    RatingService::Instance().Init();
    mgr->AddScreen(RewardVideoScene::SCENE_NAME);
    Settle();
    auto* ladder = Ctrl<RewardVideoScene>(RewardVideoScene::SCENE_NAME);
    ASSERT_TRUE(ladder);
    // Step 2 is an earlier step and must bring no prompt; step 4 is the last one and also the
    // bound of the rating's REWARD_VIDEO count.
    for (int step : {2, 4}) {
        SCOPED_TRACE(step);
        // Marks the step as ready to receive, as if its video had been watched; the update after
        // it hands out the gifts.
        AdsManager::Data().RewardVideo().SetCanReceive(true, step);
        ladder->UpdateReceivedData();
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }, 5));
        EXPECT_FALSE(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME)) << "not over the gifts";
        // Closing the gifts is what lets the prompt through, so the check before it must find none
        // and the check after it depends on the step.
        mgr->Close();
        Settle();
        EXPECT_EQ(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME), step == 4);
    }
    ASSERT_TRUE(Press(RatingPopupScene::SCENE_NAME, "Canvas/Panel/BtnLater"));
    Settle();
    EXPECT_FALSE(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME));
    EXPECT_FALSE(RatingService::Instance().CheckShowPopup(RatingType::REWARD_VIDEO)) << "Later resets the ladder's mark";
}

// Follows the trial from the fold-out group to the battle. Pressing start must fill StartGameData
// from the record of the current day, and once the day is rewarded the countdown has to take the
// button's place.
TEST_F(FeaturesTest, TheTrialStartsItsDaysBattleOnceADay) {
    Start();
    DailyTrialHero& trial = BaseUser::Instance().Daily().TrialHero();
    // The day is the zero-based index into the records, so 3 selects Records()[3], compared
    // further down.
    trial.day = 3;
    trial.received = 0;
    ASSERT_EQ(TrialHeroScene::Records().size(), 14u) << "the shipped table holds the 14 days";
    OpenExtraGroup();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/Grid/BtnTrialHero"));
    const std::string s = TrialHeroScene::SCENE_NAME;
    ASSERT_TRUE(mgr->IsSceneActive(s));
    EXPECT_FALSE(Active(s, "Canvas/Panel/Day3")) << "the current day is the large cell";
    EXPECT_TRUE(Active(s, "Canvas/Panel/Day0"));
    EXPECT_EQ(Text(s, "Canvas/Panel/ConditionLb"), LocalizeUtils::GetText("quest/trialhero_bonus_without_build_archer"));
    EXPECT_TRUE(Active(s, "Canvas/Panel/StartBtn"));
    // The counter is static and may already have been raised by other tests, so only the
    // difference is checked.
    const int opened = GamePlayStandIn::opened;
    ASSERT_TRUE(Press(s, "Canvas/Panel/StartBtn"));
    RunUntil([&] { return GamePlayStandIn::opened > opened; }, 5);
    EXPECT_EQ(GamePlayStandIn::opened, opened + 1);
    const auto day3 = TrialHeroScene::Records()[3];
    EXPECT_EQ(Gameplay::StartGameData::selectedMode, Data::GameMode::HERO_TRIAL);
    EXPECT_EQ(Gameplay::StartGameData::selectedMapId, day3->MapId());
    ASSERT_EQ(Gameplay::StartGameData::selectedHeroes.size(), 1u);
    EXPECT_EQ(Gameplay::StartGameData::selectedHeroes[0], day3->HeroId());
    EXPECT_EQ(Gameplay::StartGameData::selectedDifficulty, Data::DifficultyType::NORMAL);
    // Rewarded today: the countdown in place of the button.
    mgr->GoHome();
    Settle();
    // Moves the trial on directly, with no battle being won; the scene reads the new state when it
    // opens again.
    trial.SetIncrementDay();
    OpenExtraGroup();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/Grid/BtnTrialHero"));
    EXPECT_FALSE(Active(s, "Canvas/Panel/StartBtn"));
    EXPECT_TRUE(Active(s, "Canvas/Panel/TimeRemain"));
}

// ---- comments ----

TEST_F(FeaturesTest, CommentsPageSortLikeOnceAndPostWithinTheirLimitsAsPlainText) {
    Start();
    auto& calls = CommentLikeService::ServerCalls();
    // ServerCalls() returns a reference to the shared table, so a copy is kept here and put back
    // at the end.
    auto saved = calls;
    std::vector<std::string> posted;
    int likes = 0;
    // The keys are positions: 0 the id, 1 the language, 2 the time, 3 the likes, 4 the name and 5
    // the text. The third comment's time is no number, to try the time sort, and the first one's
    // text holds markup.
    const std::string page = R"([{"0":"1","1":"en","2":"1767225600","3":2,"4":"Ann","5":"<b>bold</b> words"},)"
                             R"({"0":"2","1":"vi","2":"1767225700","3":9,"4":"Bao","5":"xin chao"},)"
                             R"({"0":"3","1":"en","2":"oops","3":5,"4":"Cid","5":"third"}])";
    int pages = 0;
    // The first page holds the three comments and later offsets are empty. The language asked for
    // stays empty although the player's is "en", so the language sort has to filter what was
    // loaded.
    calls.get = [&](int, int, const std::string& language, int offset, std::function<void(const std::string&, int)> cb) {
        EXPECT_EQ(language, "") << "every language";
        ++pages;
        cb(offset == 0 ? page : "[]", 200);
    };
    // Echoes the text back as the new comment, with an id that the page does not use.
    calls.create = [&](int, int, const std::string&, const std::string& m, std::function<void(const std::string&, int)> cb) {
        posted.push_back(m);
        cb(R"({"0":"9","1":"en","2":"1767225800","3":0,"4":"Me","5":")" + m + "\"}", 200);
    };
    calls.like = [&](const std::string&, bool, std::function<void(const std::string&, int)> cb) {
        ++likes;
        cb("{}", 200);
    };
    BaseUser::Instance().UserInfoData().language = "en";
    CommentLikeMapItem item;
    item.PlayType = Data::GameMode::CAMPAIGN;
    item.MapId = 3;
    mgr->PopUp(CommentLikeScene::SCENE_NAME, item);
    Settle();
    auto* scene = Ctrl<CommentLikeScene>(CommentLikeScene::SCENE_NAME);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->comments.size(), 4u) << "three comments and the show-more row";
    EXPECT_EQ(scene->comments[0].comment.id, "2") << "most liked first";
    EXPECT_TRUE(scene->comments[3].showMore);
    const std::string s = CommentLikeScene::SCENE_NAME;
    rt->RunFrames(3);
    // Markup is shown as written.
    engine::Object* annRow = nullptr;
    // Finds the row by the comment's id, since its place depends on the sort: with 9, 5 and 2
    // likes, comment 1 comes third.
    for (int i = 0; i < 4 && !annRow; ++i)
        if (auto* o = Widget(s, "Canvas/Panel/List/Content/Row" + std::to_string(i));
            o && o->GetComponent<CommentItemUI>() && o->GetComponent<CommentItemUI>()->data &&
            o->GetComponent<CommentItemUI>()->data->id == "1")
            annRow = o;
    ASSERT_TRUE(annRow);
    auto* annText = annRow->FindChild("CommentGo/CommentLb")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(annText->text(), "<b>bold</b> words");
    EXPECT_FALSE(annText->supportRichText());
    // A like once; the second tap says so.
    auto* cell = annRow->GetComponent<CommentItemUI>();
    cell->OnClickLikeBtn();
    EXPECT_EQ(likes, 1);
    // The comment came with 2 likes, and the cell adds the player's own.
    EXPECT_EQ(cell->LikeLb->text(), "3");
    // The second tap must stop before the server call, so the counter stays at 1 and only the
    // notice appears.
    cell->OnClickLikeBtn();
    EXPECT_EQ(likes, 1);
    EXPECT_EQ(Notice(), LocalizeUtils::GetText("social/liked_comment"));
    ClosePopups(s);
    // The sort toggles: one on at a time, the like sort first. Tapping the language toggle keeps
    // the player's language; the time sort copes with a bad time.
    auto on = [&](const char* toggle) {
        engine::Object* o = Widget(s, std::string("Canvas/Panel/") + toggle);
        auto* t = o ? o->GetComponent<engine::ui::Toggle>() : nullptr;
        return t && t->isOn();
    };
    EXPECT_TRUE(on("LikeToggle"));
    EXPECT_FALSE(on("LanguageToggle"));
    // Goes through the toggle itself, so that the path from the widget to the scene's sort is
    // covered too.
    ASSERT_TRUE(Widget(s, "Canvas/Panel/LanguageToggle")->GetComponent<engine::ui::Toggle>()->Press());
    Settle();
    EXPECT_EQ(scene->sortType, SortType::Language);
    EXPECT_TRUE(on("LanguageToggle"));
    EXPECT_FALSE(on("LikeToggle"));
    // Two of the three comments are in "en"; the show-more row makes three.
    ASSERT_EQ(scene->comments.size(), 3u);
    scene->OnToggleChange(SortType::Time);
    EXPECT_TRUE(on("TimeToggle")) << "the toggles follow a sort chosen from code";
    // Back to all three comments and the show-more row: the language filter did not discard the
    // others.
    EXPECT_EQ(scene->comments.size(), 4u);
    // Posting: 10 to 500 characters, then one per 300 s.
    struct Case {
        // 9 and 501 lie just outside the limits and 10 is the shortest that posts. The text of 500
        // has a valid length, but it follows right after that post and is refused by the waiting
        // time.
        std::string text;
        bool posts;
    } cases[] = {{std::string(9, 'a'), false}, {std::string(501, 'a'), false}, {std::string(10, 'a'), true},
                 {std::string(500, 'b'), false}};
    for (const Case& k : cases) {
        // Compares with the count before the press, so each case stands for itself.
        const size_t before = posted.size();
        scene->InputField->SetText(k.text);
        scene->OnClickSendBtn();
        Settle();
        EXPECT_EQ(posted.size(), before + (k.posts ? 1 : 0)) << k.text.size();
        ClosePopups(s);
    }
    // The next post is allowed 300 seconds after the last one. The bound of 290 leaves 10 seconds
    // for the time that passed since.
    EXPECT_GT(CommentLikeService::Instance().Data().TimeCommentFuture(), TimeManager::Instance().NowInSeconds() + 290);
    // The replacement calls hold references to this test's locals and must not stay in the shared
    // table.
    calls = saved;
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {
// The time sort puts the newest first and the comments whose time cannot be read last, in the
// order they came, for any mix (the sort's order stays consistent with unreadable times).
TEST(CommentTimeSortTest, NewestFirstAndUnreadableTimesLastInTheirOrder) {
    // A time counts as readable only if all of it is a number: "5x" goes with "-" and "?". In that
    // case 7, 6 and 5 come first, as ids 2, 4, 0, and then the other three in the order they came,
    // 1, 3, 5.
    struct Case {
        std::vector<std::string> times;  // the comments' times; each comment's id is its index
        std::vector<std::string> ids;    // the ids in their sorted order
    } cases[] = {
        {{"10", "30", "20"}, {"1", "2", "0"}},
        {{"x", "10", "", "30"}, {"3", "1", "0", "2"}},
        {{"bad", "worse"}, {"0", "1"}},
        {{"5", "5x", "7", "-", "6", "?"}, {"2", "4", "0", "1", "3", "5"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<CommentItem> list;
        for (size_t i = 0; i < c.times.size(); ++i) {
            CommentItem item;
            // The id records the place in the input, which makes the order of the unreadable ones
            // visible after sorting.
            item.id = std::to_string(i);
            item.time = c.times[i];
            list.push_back(item);
        }
        CommentLikeScene::SortList(list, SortType::Time, "en");
        std::vector<std::string> ids;
        for (const CommentItem& item : list) ids.push_back(item.id);
        EXPECT_EQ(ids, c.ids) << testing::PrintToString(c.times);
    }
    // Many unreadable times among readable ones: every comment is kept, the readable ones ordered.
    std::vector<CommentItem> many;
    for (int i = 0; i < 200; ++i) {
        CommentItem item;
        item.id = std::to_string(i);
        // Every third comment is unreadable, 67 of the 200. The other 133 take values from 0 to
        // 100, so some times must repeat.
        item.time = i % 3 == 0 ? "n/a" : std::to_string((i * 37) % 101);
        many.push_back(item);
    }
    CommentLikeScene::SortList(many, SortType::Time, "en");
    ASSERT_EQ(many.size(), 200u);
    // Counts the readable comments at the front. If an unreadable one stood among them, the count
    // would stop early and the next loop would meet a number.
    size_t readable = 0;
    while (readable < many.size() && many[readable].time != "n/a") ++readable;
    for (size_t i = readable; i < many.size(); ++i) EXPECT_EQ(many[i].time, "n/a") << i;
    // Equal neighbours are allowed because times repeat. The loop starts at 1 since each comment
    // is compared with the one before it.
    for (size_t i = 1; i < readable; ++i) EXPECT_GE(std::stoll(many[i - 1].time), std::stoll(many[i].time)) << i;
}
} // namespace
} // namespace metatest
