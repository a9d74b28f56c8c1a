// Rewarded videos as the running game shows them: every road of a request (watched, failed,
// closed without a reward, none ready, offline, the day's limit) through a scripted ad network,
// with the notice each ends in; the counting per placement and day; and the reward-video ladder
// (1, 1 and 2 videos a day, each step granted once as its last video finishes).
#include <memory>
#include <vector>

#include "engine/platform/RewardedVideo.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/ads/RewardVideoScene.h"
#include "meta/shop/store/ContentRune.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/store/Store.h"
#include "data/shop/SaleBundleItemData.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/shop/ShopData.h"
#include "state/daily/Daily.h"
#include "server/analytics/ZQAnalytics.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using engine::platform::VideoEvent;

// A network that plays a script of events for every video it shows.
class ScriptedNetwork : public engine::platform::IRewardedVideoNetwork {
public:
    // Read afresh at every request, so a test can change it between two videos.
    bool available = true;
    // The default is a video watched to its end. Order matters, as one case plays Closed before
    // Rewarded.
    std::vector<VideoEvent> script{VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed};
    // Runs on through a whole test and is not reset, so tests note the value before a request and
    // compare the difference.
    int shows = 0;
    std::string lastPlacement;
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return available; }
    // Plays the whole script before returning, so the events arrive while the caller is still
    // inside its own request. An empty script reports nothing at all.
    void ShowVideo(const std::string& placement, std::function<void(VideoEvent)> onEvent) override {
        ++shows;
        lastPlacement = placement;
        for (VideoEvent e : script) onEvent(e);
    }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&, std::function<void(engine::platform::OfferwallEvent)>) override {}
    // Answers at once with null, the form in which a missing report is handed over.
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> r) override { r(nullptr); }
};

// Puts the scripted network and a switchable connection under the real ads manager. Tests set
// network and online, call Start once, and then make requests.
class AdsTest : public MetaTest {
public:
    // The network and the reachability hook are in place before Start boots the game, so the
    // manager finds them from its first frame.
    void SetUp() override {
        MetaTest::SetUp();
        network = std::make_shared<ScriptedNetwork>();
        engine::platform::RewardedVideo::SetNetwork(network);
        GlobalFunction::reachability = [this] { return online; };
    }
    // Both hooks are global and outlast the fixture. The reachability lambda holds this, so
    // leaving it set would give the next test a dangling pointer.
    void TearDown() override {
        engine::platform::RewardedVideo::SetNetwork(nullptr);
        GlobalFunction::reachability = nullptr;
        MetaTest::TearDown();
    }
    // Brings the game past its first tutorial, so that no tutorial step gets in the way of the
    // clicks, and makes sure there is an initialized ads manager.
    void Start() {
        Boot();
        ShopWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        // Booting may already have made a manager, so one is created just when none exists. The
        // two frames after it give the component time to start before it is asked whether it is
        // initialized.
        if (!AdsManager::Instance) engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        rt->RunFrames(2);
        ASSERT_TRUE(AdsManager::Instance && AdsManager::Instance->IsInitialize());
        // Sets the game's clock from the device, which the comparison with NowInSeconds in the
        // challenger bundle test needs.
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
    }
    // Waits out the least time between two videos.
    void AfterInterval() {
        // Despite its name the value is waited on to rise above the interval, so it grows as time
        // passes since the last video.
        ASSERT_TRUE(RunUntil([] { return AdsManager::Instance->GetRemainingTimeToViewAds() > AdsManager::VIEW_ADS_INTERVAL; }, 5));
    }
    // Gives the text of the notice on screen, or an empty string when there is none, so a case
    // without a notice can simply be compared with "". The scene is checked as well as its
    // controller, because a controller alone does not prove the notice is showing.
    std::string Notice() {
        auto* n = Ctrl<NotifyPopupScene>("NotifyPopupScene");
        if (!n || !mgr->IsSceneActive("NotifyPopupScene") || !n->lbText.Get()) return "";
        return n->lbText->text();
    }
    void CloseNotice() {
        // Repeats because more than one notice may be open. Settling after each close lets the
        // next check see the result.
        while (mgr->IsSceneActive("NotifyPopupScene")) {
            mgr->Close(true);
            Settle();
        }
    }
    std::shared_ptr<ScriptedNetwork> network;
    // The reachability hook reads this at each call, so setting it to false takes the game offline
    // at once.
    bool online = true;
};

// Puts each row of the table through one request on the same placement, with the day's counts
// refreshed and the last notice closed in between, so that rows do not affect one another.
TEST_F(AdsTest, EveryRoadOfARequestEndsOnceWithItsAnswerAndItsNotice) {
    Start();
    struct Case {
        const char* what;
        bool online, available;
        std::vector<VideoEvent> script;
        int answers; // calls of the callback
        bool ok;
        const char* notice; // text key, empty for none
        int counted;        // today's count of the placement afterwards, from 0
    } cases[] = {
        {"watched to the reward", true, true, {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed}, 1, true, "", 1},
        {"closed, then rewarded", true, true, {VideoEvent::Closed, VideoEvent::Rewarded}, 1, true, "", 1},
        {"the network failed to show it", true, true, {VideoEvent::ShowFailed}, 1, false, "popup/no_video", 0},
        {"closed without a reward", true, true, {VideoEvent::Opened, VideoEvent::Closed}, 1, false, "popup/skip_video", 0},
        {"no video ready", true, false, {}, 1, false, "popup/no_video", 0},
        {"offline", false, true, {VideoEvent::Rewarded}, 1, false, "social/connect_internet", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AdsData& data = AdsManager::Data();
        // Clears the day's counts, without which the counted column would add up over the rows.
        data.RefreshData();
        online = k.online;
        network->available = k.available;
        network->script = k.script;
        const int shows = network->shows;
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never comes fails the
        // check on got as well.
        bool got = !k.ok;
        // Without this wait a row could be refused for following the last video too closely,
        // rather than for the reason it tests.
        AfterInterval();
        const bool loadingBefore = mgr->IsShowLoading();
        // The scripted network has played all its events by the time this call returns, yet the
        // callback must still not have run.
        AdsManager::Instance->ShowAds(AdsPlacementType::REWARD_END_GAME, [&](bool ok) {
            ++answers;
            got = ok;
        });
        EXPECT_EQ(answers, 0) << "the answer comes a frame later, never inside the network's event";
        RunUntil([&] { return answers > 0; }, 2);
        rt->RunFrames(60); // a second report or a late close answers nothing more
        EXPECT_EQ(answers, k.answers);
        EXPECT_EQ(got, k.ok);
        // The text is read after the 60 frames above, so those must stay shorter than the time a
        // notice stays up by itself.
        EXPECT_EQ(Notice(), k.notice[0] ? LocalizeUtils::GetText(k.notice) : "");
        EXPECT_EQ(data.GetCurrAdsInDay(AdsPlacementType::REWARD_END_GAME), k.counted);
        // The offline row has a video ready and a rewarding script but expects 0 shows: the
        // connection is checked before the network is asked to play.
        EXPECT_EQ(network->shows - shows, k.online && k.available ? 1 : 0);
        // A request that shows nothing leaves lastPlacement from an earlier row, so it is compared
        // just when a video ran.
        if (k.online && k.available) {
            EXPECT_EQ(network->lastPlacement, "endGame");
        }
        EXPECT_EQ(mgr->IsShowLoading(), loadingBefore) << "the video's overlay is gone with its answer";
        CloseNotice();
    }
}

// Each video that played to its end tells the attribution events the day's count of them;
// a skipped one tells nothing.
TEST_F(AdsTest, AFinishedVideoSendsTheDaysCountOfFinishedVideos) {
    Start();
    // Uses the running analytics object if there is one, so the events are read from the same
    // queue the game writes to.
    auto* analytics = ZQAnalytics::Instance ? ZQAnalytics::Instance
                                            : engine::Object::Create("ZQAnalytics")->AddComponent<ZQAnalytics>();
    online = true;
    network->available = true;
    // Collects the count values in the order they were queued. It reads the pending queue, so it
    // relies on the events not having been sent off yet.
    auto counts = [&] {
        std::vector<std::string> out;
        for (const auto& e : analytics->Uploader().Pending())
            if (e.name == "af_rewarded_completion") out.push_back(e.values.at("count"));
        return out;
    };
    // Watched, skipped, watched. The skipped one in the middle shows that the count neither moves
    // nor is sent for it, which gives 1 and 2 rather than 1, 2 and 3.
    const std::vector<std::vector<VideoEvent>> scripts = {{VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed},
                                                          {VideoEvent::Opened, VideoEvent::Closed},
                                                          {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed}};
    for (const auto& script : scripts) {
        network->script = script;
        AfterInterval();
        bool answered = false;
        // The answer itself is ignored, since the skipped video answers false and the loop merely
        // has to know that the request is over.
        AdsManager::Instance->ShowAds(AdsPlacementType::REWARD_END_GAME, [&](bool) { answered = true; });
        ASSERT_TRUE(RunUntil([&] { return answered; }, 2));
        CloseNotice();
    }
    EXPECT_EQ(counts(), (std::vector<std::string>{"1", "2"}));
}

// Follows one placement through its limit, a refusal, the new day and a record without its entry.
// The oks and fails counters run through the whole test, so the later figures include the earlier
// requests.
TEST_F(AdsTest, APlacementStopsAtItsDailyLimitUntilTheNewDay) {
    Start();
    AdsData& data = AdsManager::Data();
    // CHECK_IN has a limit of 1 in the shipped table; a placement without a row has none.
    ASSERT_EQ(data.GetLimitAdsInDay(AdsPlacementType::CHECK_IN), 1);
    data.LimitAdsInDay(); // the table is read once
    int oks = 0, fails = 0;
    // Waits out the pause first, so a refusal can come from the limit and not from the time since
    // the last video.
    auto request = [&] {
        AfterInterval();
        AdsManager::Instance->ShowAds(AdsPlacementType::CHECK_IN, [&](bool ok) { ok ? ++oks : ++fails; });
        rt->RunFrames(3);
        CloseNotice();
    };
    request();
    const int shows = network->shows;
    request();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(network->shows, shows) << "the limit is checked before any network is asked";
    // The query has to agree with the refusal just seen, so that a button built on it does not
    // offer a video that would be turned down.
    EXPECT_FALSE(AdsManager::Instance->IsCanShowAds(AdsPlacementType::CHECK_IN));
    // Another placement of the same network name is counted apart.
    EXPECT_TRUE(AdsManager::Instance->IsCanShowAds(AdsPlacementType::OPEN_ONE_RUNE));
    // Raising the event is enough to start a new day here; the clock is not moved.
    EventManager::OnNewDay.Raise();
    EXPECT_TRUE(AdsManager::Instance->IsCanShowAds(AdsPlacementType::CHECK_IN));
    request();
    EXPECT_EQ(oks, 2);
    // A stored map that lacks a placement: allowed all day, not counted.
    data.CurrAdsInDay().erase(static_cast<int>(AdsPlacementType::CHECK_IN));
    request();
    request();
    // Both requests succeed although the limit is 1, taking oks from 2 to 4. The missing entry
    // reads as 0 and is not created by counting.
    EXPECT_EQ(oks, 4);
    EXPECT_EQ(data.GetCurrAdsInDay(AdsPlacementType::CHECK_IN), 0);
}

// Walks the four videos of a full day and checks the bars, the day's counter and the money at each
// turn.
TEST_F(AdsTest, TheLadderGrantsEachStepOnceAsItsLastVideoFinishes) {
    Start();
    DailyAds& daily = BaseUser::Instance().Daily().Ads();
    daily.ResetNumberRewardVideo();
    // No step may be pending at the start, because a pending one is granted by the next click
    // without a video.
    AdsManager::Data().RewardVideo().SetCanReceive(false, -1);
    const float crystals0 = BaseUser::Instance().MoneyData().crystal;
    mgr->AddScreen(RewardVideoScene::SCENE_NAME);
    Settle();
    auto* scene = Ctrl<RewardVideoScene>(RewardVideoScene::SCENE_NAME);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->gifts.size(), 3u);
    // A missing cell or label gives "?", which fails the comparison instead of crashing.
    auto count = [&](int i) {
        auto* cell = scene->ItemsUI[size_t(i)].Get();
        return cell && cell->lbCount.Get() ? cell->lbCount->text() : std::string("?");
    };
    EXPECT_EQ(count(0), "0/1");
    EXPECT_EQ(count(2), "0/2");
    // Clicks one step and then closes the reward and notice popups it may have brought up, so the
    // next click finds the ladder on top.
    auto watch = [&](int step) {
        AfterInterval();
        scene->HandleOnClick(step);
        rt->RunFrames(3);
        while (mgr->IsSceneActive("RewardGiftPopupScene") || mgr->IsSceneActive("NotifyPopupScene")) {
            mgr->Close(true);
            Settle();
        }
    };
    watch(0);
    watch(1);
    // The counter holds videos, not steps. The two agree here because the first two steps take one
    // video each.
    EXPECT_EQ(daily.NumberRewardVideo(), 2);
    watch(2);
    EXPECT_EQ(count(2), "1/2") << "the first video of the last step only moves its bar";
    // Taken between the two videos of the last step, so its reward can be told apart from the 2000
    // crystals granted before.
    const float beforeLast = BaseUser::Instance().MoneyData().crystal;
    watch(2);
    // The counter goes back to 0 after the fourth video, yet the bars below read 1/1, 1/1 and 2/2.
    // A counter of 0 therefore does not by itself mean that no video was watched today.
    EXPECT_EQ(daily.NumberRewardVideo(), 0);
    // Step 2 (table row 4) grants a rune key; steps 0 and 1 gems and 2000 crystals, once each.
    EXPECT_EQ(BaseUser::Instance().MoneyData().crystal, beforeLast);
    EXPECT_EQ(BaseUser::Instance().MoneyData().crystal - crystals0, 2000);
    // -1 stands for nothing pending, so the finished ladder leaves no step that could be granted
    // again.
    EXPECT_EQ(AdsManager::Data().RewardVideo().GetReveceiIndex(), -1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(count(i), std::to_string(RewardVideoScene::NUMBER_VIDEO_REQ[i]) + "/" +
                                                   std::to_string(RewardVideoScene::NUMBER_VIDEO_REQ[i]));
    // With the day's videos used up a click asks for none.
    const int shows = network->shows;
    watch(0);
    EXPECT_EQ(network->shows, shows);
    EXPECT_EQ(RewardVideoScene::BadgeCount(), 0);
}

// Sets the pending record by hand, as if a video had finished without its reward being handed out,
// once with a ladder row and once with row 0.
TEST_F(AdsTest, APendingStepIsGrantedByAnyClickAndABadTypeIsDroppedWithoutAGrant) {
    Start();
    mgr->AddScreen(RewardVideoScene::SCENE_NAME);
    Settle();
    auto* scene = Ctrl<RewardVideoScene>(RewardVideoScene::SCENE_NAME);
    ASSERT_TRUE(scene);
    const float gems0 = BaseUser::Instance().MoneyData().gem;
    // The stored type is a table row, two ahead of the ladder step: row 2 is step 0 and row 4 is
    // step 2.
    AdsManager::Data().RewardVideo().SetCanReceive(true, 2); // step 0: 30 gems
    EXPECT_GE(RewardVideoScene::BadgeCount(), 1);
    const int shows = network->shows;
    // Step 2 is clicked while step 0 is pending. The 30 gems of step 0 show that the grant follows
    // the record and not the clicked cell.
    scene->HandleOnClick(2);
    Settle();
    EXPECT_EQ(network->shows, shows) << "the pending step is granted without a video";
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem - gems0, 30);
    EXPECT_TRUE(mgr->IsSceneActive("RewardGiftPopupScene"));
    mgr->Close(true);
    Settle();
    AdsManager::Data().RewardVideo().SetCanReceive(true, 0); // the battle bonus row: no ladder step
    scene->HandleOnClick(0);
    Settle();
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem - gems0, 30);
    // The unusable record is cleared as well as ignored, so it does not stand in the way of later
    // clicks.
    EXPECT_EQ(AdsManager::Data().RewardVideo().GetReveceiIndex(), -1);
}

// Within the pause after a video, a click on the ladder may offer the challenger bundle instead:
// once a game day, on a store that sells; otherwise the player is told there is no video.
TEST_F(AdsTest, WithinThePauseAfterAVideoTheChallengerBundleIsOfferedOnceAGameDay) {
    // A store that exists but turns down every purchase at once. Its presence is enough for the
    // offer to be made; nothing is bought in this test.
    struct SellingStore : Shop::IStore {
        std::string Name() const override { return "selling"; }
        void Purchase(const std::string&, Shop::PurchaseCallback done) override { done(false, {}); }
    };
    struct Case {
        bool sells;
        bool offered;
        const char* what;
    };
    const Case cases[] = {{false, false, "a store that cannot sell offers nothing"},
                          {true, true, "a store that sells offers the bundle"}};
    Start();
    ShopData& shop = BaseUser::Instance().ShopData();
    ASSERT_TRUE(ShopData::GetSaleBundle(int(SalebundleType::Challenger)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop::Store::Set(c.sells ? std::shared_ptr<Shop::IStore>(std::make_shared<SellingStore>()) : nullptr);
        // The offer's time, the day's video count and the pending step are cleared for each case,
        // so the second starts as the first did.
        shop.TimeOpenChallengerBundle = 0;
        BaseUser::Instance().Daily().Ads().ResetNumberRewardVideo();
        AdsManager::Data().RewardVideo().SetCanReceive(false, -1);
        mgr->AddScreen(RewardVideoScene::SCENE_NAME);
        Settle();
        auto* scene = Ctrl<RewardVideoScene>(RewardVideoScene::SCENE_NAME);
        ASSERT_TRUE(scene);
        AfterInterval();
        // This first click plays a video and so starts the pause. There must be no AfterInterval
        // between it and the clicks that follow, as they have to fall within the pause.
        scene->HandleOnClick(0);
        rt->RunFrames(3);
        while (mgr->IsSceneActive("RewardGiftPopupScene") || mgr->IsSceneActive("NotifyPopupScene")) {
            mgr->Close(true);
            Settle();
        }
        const int shows = network->shows;
        scene->HandleOnClick(1);
        Settle();
        EXPECT_EQ(network->shows, shows) << "no second video within the pause";
        EXPECT_EQ(mgr->IsSceneActive("ShopSalebundleScene"), c.offered);
        if (!c.offered) {
            EXPECT_EQ(Notice(), LocalizeUtils::GetText("popup/no_video"));
            // An offer that could not be made does not use up the day: the time stays 0.
            EXPECT_EQ(shop.TimeOpenChallengerBundle, 0);
            CloseNotice();
            continue;
        }
        // Kept to show that the refused click further down leaves the time as it is instead of
        // pushing the next offer back.
        const int64_t next = shop.TimeOpenChallengerBundle;
        EXPECT_GT(next, TimeManager::Instance().NowInSeconds()) << "the next offer waits for the next game day";
        mgr->Close(true);
        Settle();
        scene->HandleOnClick(1);
        Settle();
        EXPECT_FALSE(mgr->IsSceneActive("ShopSalebundleScene")) << "once a game day";
        EXPECT_EQ(Notice(), LocalizeUtils::GetText("popup/no_video"));
        EXPECT_EQ(shop.TimeOpenChallengerBundle, next);
        CloseNotice();
    }
    // The store is global and TearDown does not touch it, so the test takes its own store out
    // again.
    Shop::Store::Set(nullptr);
}

// Covers the offerwall without a network, then with a remade ads manager, and last the handling of
// credit reports passed straight to the callback.
TEST_F(AdsTest, TheOfferwallOfTheWorldMapGrantsItsCreditsAsCrystals) {
    Start();
    // The desktop's network has no offerwall: the world map hides its button, and a request to
    // show one ends in its notice.
    engine::platform::RewardedVideo::SetNetwork(nullptr);
    // The button object has to exist and be inactive; a missing one would not show that it was
    // hidden.
    engine::Object* button = Widget("WorldMap", "Canvas/Menu/BtnOfferwall");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->activeSelf());
    OfferwallManager::Instance().ShowOfferwall(OfferWallPlacementType::WORLD_MAP);
    EXPECT_EQ(Notice(), LocalizeUtils::GetText("popup/offerwall_show_failed"));
    CloseNotice();
    // The ads manager made again (its services with it): the offerwall asks the new one.
    engine::Object::Destroy(AdsManager::Instance->gameObject());
    rt->RunFrames(2);
    ASSERT_EQ(AdsManager::Instance, nullptr);
    engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
    rt->RunFrames(2);
    ASSERT_TRUE(AdsManager::Instance && AdsManager::Instance->IsInitialize());
    OfferwallManager::Instance().ShowOfferwall(OfferWallPlacementType::SHOP);
    EXPECT_EQ(Notice(), LocalizeUtils::GetText("popup/offerwall_show_failed")) << "the new manager's network answers";
    CloseNotice();
    // The grant comes from credits alone: with credits 25 and totalCredits 40 it is 25. Zero, a
    // negative number, a missing key and a null report grant nothing.
    struct Case {
        std::map<std::string, int> report;
        bool present;
        int granted;
    } cases[] = {{{{"credits", 25}, {"totalCredits", 40}}, true, 25}, {{{"credits", 0}}, true, 0},
                 {{{"credits", -3}}, true, 0}, {{{"totalCredits", 9}}, true, 0}, {{}, false, 0}};
    for (const Case& k : cases) {
        const float before = BaseUser::Instance().MoneyData().crystal;
        // present chooses between the row's map and a null pointer, which keeps an empty report
        // apart from no report.
        OfferwallManager::Instance().GetOWCreditsCallbackHandle(k.present ? &k.report : nullptr);
        Settle();
        EXPECT_EQ(BaseUser::Instance().MoneyData().crystal - before, k.granted);
        EXPECT_EQ(mgr->IsSceneActive("RewardGiftPopupScene"), k.granted > 0);
        // Clears the whole popup stack, so the reward popup of one row is not taken for that of
        // the next.
        while (!mgr->PopUpStack().empty()) {
            mgr->Close(true);
            Settle();
        }
    }
    // 5 has no placement string of its own and gets the default one.
    EXPECT_EQ(OfferwallManager::GetPlacementString(static_cast<OfferWallPlacementType>(5)), "DefaultOfferWall");
}

// Takes a record from d through JSON into back, and from there through InsertData into taken, so
// both ways of copying are checked by one set of expectations. It runs without the game fixture.
TEST(AdsDataTest, LimitsComeFromTheTableAndTheRecordReadsBackAsWritten) {
    AdsData d;
    d.InitData();
    d.RewardVideo().SetCanReceive(true, 3);
    // Key 4 is read back below as DOUBLE_REWARD_MINE, so the raw map and the enum have to keep the
    // same numbers.
    d._currAdsInDay[4] = 2;
    // Both back and taken are filled by InitData first, so key 7 stays absent just if reading and
    // inserting replace the map instead of merging into it.
    d._currAdsInDay.erase(7);
    nlohmann::json j;
    d.ToJson(j);
    AdsData back;
    back.InitData();
    back.FromJson(j);
    AdsData taken;
    taken.InitData();
    taken.InsertData(&back);
    EXPECT_TRUE(taken.RewardVideo().IsCanReceive());
    EXPECT_EQ(taken.RewardVideo().ReceiveType(), 3);
    EXPECT_EQ(taken.GetCurrAdsInDay(AdsPlacementType::DOUBLE_REWARD_MINE), 2);
    EXPECT_FALSE(taken.CurrAdsInDay().count(7)) << "a placement the stored map lacks stays absent";
    taken.RefreshData();
    // Refreshing builds the full set of 12 placements again, including the key 7 erased above.
    EXPECT_EQ(taken.CurrAdsInDay().size(), 12u);
    EXPECT_TRUE(taken.RewardVideo().IsCanReceive()) << "the new day keeps the ladder's pending step";
    EXPECT_EQ(AdsManager::GetPlacementString(AdsPlacementType::CHECK_IN), "dailyX2");
    EXPECT_EQ(AdsManager::GetPlacementString(static_cast<AdsPlacementType>(40)), "rewardedVideo");
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {

// The shop's rune tab on the ads road: the single summon for a video, and the retry that throws a
// result away for a new draw of the same offer.
class RuneVideoTest : public AdsTest {
public:
    // Opens the shop from the world map and switches to the rune tab, going through the real
    // buttons. It returns null as soon as a step fails, so callers must check the result before
    // using it.
    ContentRune* OpenRuneTab() {
        if (!Press("WorldMap", "Canvas/Menu/BtnShop")) return nullptr;
        if (!RunUntil([&] { return Top(ShopScene::SCENE_NAME); })) return nullptr;
        if (!Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(int(ShopTabType::Rune)))) return nullptr;
        rt->RunFrames(3);
        auto* shop = Ctrl<ShopScene>(ShopScene::SCENE_NAME);
        // The tab's number also indexes listContent, so it is checked against the size first. The
        // cast gives null if that slot holds some other kind of content.
        const size_t tab = size_t(ShopTabType::Rune);
        return shop && tab < shop->listContent.size() ? dynamic_cast<ContentRune*>(shop->listContent[tab].Get()) : nullptr;
    }
    // The content's number is written out here, while the tab button's path is built from
    // ShopTabType::Rune. If the tabs are reordered this path has to be changed by hand.
    static constexpr const char* kContent = "Canvas/Panel/Contents/Content2/";
    // Closes the notice on top, and nothing under it.
    void CloseTopNotice() {
        // Looks at the top of the stack on each pass, so the shop underneath stays open. The limit
        // of three passes keeps a notice that will not close from hanging the test.
        for (int i = 0; i < 3 && !mgr->PopUpStack().empty() && mgr->PopUpStack().back() == "NotifyPopupScene"; ++i) {
            mgr->Close(true);
            Settle();
        }
    }
    // Counts the runes the player owns; a summoned rune is not among them until it is claimed.
    size_t Bag() { return BaseUser::Instance().Accessories().RuneData().Runes().size(); }
};

// Tries the video button twice, first skipping the video and then watching it, and follows the
// summoned rune until it is claimed.
TEST_F(RuneVideoTest, AWatchedVideoSummonsOneRuneForNothingAndCountsTheDay) {
    Start();
    ContentRune* content = OpenRuneTab();
    ASSERT_TRUE(content);
    ShopData& shop = BaseUser::Instance().ShopData();
    AdsData& ads = AdsManager::Data();
    const int limit = ads.GetLimitAdsInDay(AdsPlacementType::OPEN_ONE_RUNE);
    ASSERT_GT(limit, 0);
    auto progress = [&] { return content->_textProgress.Get() ? content->_textProgress.Get()->text() : std::string(); };
    // The label gives the videos left, not those watched. With a limit of 5 it would read (5/5)
    // now and (4/5) after one watched video. The skipped video must not lower it.
    EXPECT_EQ(progress(), "(" + std::to_string(limit) + "/" + std::to_string(limit) + ")");
    const float gems = BaseUser::Instance().MoneyData().Gem();
    // A video that is not watched summons nothing.
    network->script = {VideoEvent::Opened, VideoEvent::Closed};
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "ContentGo/Cell0/BtnWatchAds"));
    // Runs well past the frame in which the answer comes, so a late summon would be noticed.
    rt->RunFrames(60);
    EXPECT_TRUE(shop.OpenRuneReward().empty());
    CloseTopNotice();
    // The skipped video was still shown, so the pause between videos has to pass before the next
    // request.
    AfterInterval();
    network->script = {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed};
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "ContentGo/Cell0/BtnWatchAds"));
    ASSERT_TRUE(RunUntil([&] { return !shop.OpenRuneReward().empty(); }, 5));
    EXPECT_EQ(network->lastPlacement, AdsManager::GetPlacementString(AdsPlacementType::OPEN_ONE_RUNE));
    EXPECT_EQ(shop.OpenRuneReward().size(), 1u);
    EXPECT_TRUE(content->isWatchVideo);
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), gems) << "nothing spent";
    EXPECT_EQ(progress(), "(" + std::to_string(limit - 1) + "/" + std::to_string(limit) + ")");
    // Taken when the result already exists but is unclaimed, so the one rune added below comes
    // from the claim.
    const size_t bag = Bag();
    ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 4)) << "the chest opens first";
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "Shield/Options/BtnClaim"));
    EXPECT_EQ(Bag(), bag + 1);
}

// Runs the same steps for the single and the multi summon: a skipped retry, a watched retry, then
// the claim. A last part checks that the new draw is stored.
TEST_F(RuneVideoTest, TheRetryThrowsTheResultAwayAndDrawsTheSameOfferAgain) {
    Start();
    ContentRune* content = OpenRuneTab();
    ASSERT_TRUE(content);
    ShopData& shop = BaseUser::Instance().ShopData();
    struct Case {
        const char* name;
        bool multi;
        AdsPlacementType placement;
    };
    const Case cases[] = {{"single", false, AdsPlacementType::RETRY_RUNE_SUMMON_1},
                          {"multi", true, AdsPlacementType::RETRY_RUNE_SUMMON_10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the result directly, without a video or a button, so OnShown is called afterwards
        // to have the open tab take it up.
        const auto first = ContentRune::Summon(c.multi, nullptr);
        ASSERT_FALSE(first.empty());
        content->OnShown();
        content->UpdateAnalysticParams();
        // A single and a multi summon retry on different placements, so each has its own string
        // and its own count.
        EXPECT_EQ(content->_retryAdsPlacement, int(c.placement));
        // The bag has to keep this size through both retries and grow by n at the claim. Growing
        // by more would mean the discarded draw had been granted too.
        const size_t bag = Bag();
        const size_t n = shop.OpenRuneReward().size();
        // A skipped video changes nothing.
        network->script = {VideoEvent::Opened, VideoEvent::Closed};
        AfterInterval();
        ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 4)) << "the chest opens first";
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "Shield/Options/BtnRetry"));
        rt->RunFrames(60);
        EXPECT_EQ(shop.OpenRuneReward().size(), n);
        CloseTopNotice();
        network->script = {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed};
        AfterInterval();
        const int shows = network->shows;
        ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 4)) << "the chest opens first";
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "Shield/Options/BtnRetry"));
        // Waits for the network's counter, because the number of pending runes is n before and
        // after the retry and cannot tell when it happened.
        ASSERT_TRUE(RunUntil([&] { return network->shows > shows && !mgr->IsBusy(); }, 5));
        rt->RunFrames(5);
        EXPECT_EQ(network->lastPlacement, AdsManager::GetPlacementString(c.placement));
        EXPECT_EQ(shop.OpenRuneReward().size(), n) << "the same offer again";
        EXPECT_EQ(Bag(), bag) << "the thrown-away runes are never granted";
        ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 4)) << "the chest opens first";
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "Shield/Options/BtnClaim"));
        EXPECT_EQ(Bag(), bag + n);
        // The shield of this result has to be closed before the next case summons and waits for
        // its options again.
        ASSERT_TRUE(RunUntil([&] { return !content->shield->isOpen; }, 5));
        rt->RunFrames(60);
    }
    // The new result is saved with the retry: it outlives the run until it is claimed.
    ContentRune::Summon(false, nullptr);
    content->OnShown();
    AfterInterval();
    ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 4)) << "the chest opens first";
    // The network still holds the watched script set in the loop above, so this retry goes
    // through.
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "Shield/Options/BtnRetry"));
    rt->RunFrames(10);
    // A copy, not a reference, so it can still be compared after the user has been reset below.
    const std::vector<Data::RuneItem> pending = shop.OpenRuneReward();
    ASSERT_EQ(pending.size(), 1u);
    // The test saves nothing itself, so whatever LoadData finds was written by the game during the
    // retry.
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    ASSERT_EQ(BaseUser::Instance().ShopData().OpenRuneReward().size(), 1u);
    // The thrown-away result was a single rune too, so the size alone would fit either draw. The
    // Id ties the loaded rune to the new one.
    EXPECT_EQ(BaseUser::Instance().ShopData().OpenRuneReward()[0].Id, pending[0].Id);
}

// A notice closed before its time (here by the scene manager, in the game by the back key)
// never closes the screen under it when its time runs out.
TEST_F(RuneVideoTest, ANoticeClosedEarlyLeavesTheScreenUnderIt) {
    Start();
    ASSERT_TRUE(OpenRuneTab());
    network->script = {VideoEvent::Opened, VideoEvent::Closed};
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, std::string(kContent) + "ContentGo/Cell0/BtnWatchAds"));
    // Waits for the notice to be on top, since CloseTopNotice does nothing when something else is
    // there.
    ASSERT_TRUE(RunUntil([&] { return !mgr->PopUpStack().empty() && mgr->PopUpStack().back() == "NotifyPopupScene"; }, 5));
    CloseTopNotice();
    ASSERT_TRUE(Top(ShopScene::SCENE_NAME));
    // These frames have to outlast the notice's own time, or its late close would not fall within
    // the test.
    rt->RunFrames(240);
    EXPECT_TRUE(Top(ShopScene::SCENE_NAME));
}

} // namespace
} // namespace metatest
