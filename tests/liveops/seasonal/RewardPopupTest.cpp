// The battle's reward popup in the running game with an event open: a won battle's snowflakes
// are paid when the popup shows them in the gift popup, and the popup's video pays the gems and
// the snowflakes once more (once); without a video to show the offer stays hidden.
#include "battle/game/GameController.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/platform/RewardedVideo.h"
#include "foundation/time/TimeManager.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "battle/core/StartGameData.h"
#include "foundation/events/EventManager.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

using engine::platform::VideoEvent;

// A network that always has a video and always pays it.
class PayingNetwork : public engine::platform::IRewardedVideoNetwork {
public:
    bool available = true;
    int shows = 0;
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return available; }
    void ShowVideo(const std::string&, std::function<void(VideoEvent)> onEvent) override {
        ++shows;
        for (VideoEvent e : {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed}) onEvent(e);
    }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&, std::function<void(engine::platform::OfferwallEvent)>) override {}
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> r) override { r(nullptr); }
};

class RewardPopupTest : public SeasonalTest {
public:
    std::shared_ptr<PayingNetwork> network = std::make_shared<PayingNetwork>();
    void SetUp() override {
        SeasonalTest::SetUp();
        engine::platform::RewardedVideo::SetNetwork(network);
        GlobalFunction::reachability = [] { return true; };
    }
    void TearDown() override {
        engine::platform::RewardedVideo::SetNetwork(nullptr);
        GlobalFunction::reachability = nullptr;
        SeasonalTest::TearDown();
    }
    void StartWithChristmas() {
        StartSeasonal(Schedule(35, kT0));
        GamePlayScene::Register();
        if (!AdsManager::Instance) engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        rt->RunFrames(2);
        ASSERT_TRUE(AdsManager::Instance && AdsManager::Instance->IsInitialize());
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
    }
    // A won campaign battle's end as the battle controller hands it over: the finish events,
    // then the reward popup with the result.
    RewardPopupScene* WinBattle() {
        using Gameplay::StartGameData;
        StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
        StartGameData::ChooseMap(0);
        StartGameData::ChooseDifficulty(Data::DifficultyType::NORMAL);
        EventManager::OnFinishGame(true);
        Post(EventID::COMPLETE_GAME_PLAY);
        auto result = std::make_shared<RewardGamePlayData>();
        result->isVictory = true;
        result->numberStar = 3;
        result->gem = 4;
        mgr->PopUp("RewardPopupScene", result);
        if (!RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene"); })) return Fail("no reward popup");
        return Ctrl<RewardPopupScene>("RewardPopupScene");
    }
    RewardPopupScene* Fail(const char* why) {
        ADD_FAILURE() << why;
        return nullptr;
    }
    engine::Object* VideoButton() {
        engine::Object* popup = mgr->GetRoot("RewardPopupScene");
        return popup ? popup->FindChild("Canvas/Panel/BtnVideo") : nullptr;
    }
};

TEST_F(RewardPopupTest, TheBattlesSnowflakesAndTheVideosGemsArePaidThroughThePopup) {
    StartWithChristmas();
    ChristmasEventData& r = Christmas::Record();
    ASSERT_TRUE(r.IsOpenEvent());
    RewardPopupScene* popup = WinBattle();
    ASSERT_TRUE(popup);
    // The popup shows the battle's snowflakes in the gift popup, paid as it shows them.
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }));
    EXPECT_EQ(r.Snowflakes(), 10);
    mgr->Close();
    ASSERT_TRUE(RunUntil([&] { return popup->canClickAds && !mgr->IsSceneActive("RewardGiftPopupScene"); }));
    engine::Object* video = VideoButton();
    ASSERT_TRUE(video && video->activeSelf()) << "a video is ready: the offer shows";
    const float gems = Gems();
    const int reward = popup->giftRewardVideo.Quantity;
    EXPECT_EQ(reward, 10) << "the video pays at least 10 gems";
    ASSERT_TRUE(Press("RewardPopupScene", "Canvas/Panel/BtnVideo"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }));
    EXPECT_EQ(network->shows, 1);
    EXPECT_FLOAT_EQ(Gems(), gems + float(reward));
    EXPECT_EQ(r.Snowflakes(), 20) << "the video pays the snowflakes once more";
    EXPECT_EQ(r.slowflakeCampaignBonusInDay, 20);
    EXPECT_FALSE(video->activeSelf()) << "the offer is taken once per popup";
    mgr->Close();
    Settle();
    popup->OnClickRewardVideoBtn();
    rt->RunFrames(5);
    EXPECT_EQ(network->shows, 1) << "a second press shows no video";
    EXPECT_FLOAT_EQ(Gems(), gems + float(reward));
    // Both grants were saved.
    Reload();
    EXPECT_EQ(Christmas::Record().Snowflakes(), 20);
}

// The road a player takes: a map picked on the world map, its hero selection, the real battle
// screen won on hell; the battle controller's end pays the snowflakes in the gift popup over the
// result, as on every difficulty.
TEST_F(RewardPopupTest, ABattlePlayedFromTheWorldMapPaysItsSnowflakes) {
    StartWithChristmas();
    ChristmasEventData& r = Christmas::Record();
    ASSERT_TRUE(r.IsOpenEvent());
    const int before = r.Snowflakes();
    // The fixture's first battle ran on a stand-in screen; this one is the real battle screen.
    mgr->DestroyInactiveScenes({});
    const int standIn = metatest::GamePlayStandIn::opened;
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(hub);
    BaseUser::Instance().InfoData().Maps[0].Star = 6;  // hell is open on map 0
    hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::HELL);
    Settle();
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] {
        return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone &&
               !mgr->IsBusy();
    })) << "Play starts the battle: " << (mgr->PopUpStack().empty() ? std::string("-") : mgr->PopUpStack().back()) << " "
        << (mgr->CurrentScreenStack().empty() ? std::string("-") : mgr->CurrentScreenStack().back()) << " busy " << mgr->IsBusy()
        << " controller " << (GameController::Instance() != nullptr) << " stand-in " << (metatest::GamePlayStandIn::opened - standIn);
    EXPECT_EQ(Gameplay::StartGameData::selectedDifficulty, Data::DifficultyType::HELL);
    GameController::Instance()->UpdateUI(true);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }))
        << "snowflakes " << r.Snowflakes() << " bonus " << ChristmasEventService::Instance().snowflakeCampaign;
    EXPECT_EQ(r.Snowflakes(), before + 10);
    auto* gifts = Ctrl<RewardGiftPopupScene>("RewardGiftPopupScene");
    ASSERT_TRUE(gifts);
    ASSERT_EQ(gifts->gifts.size(), 1u);
    EXPECT_EQ(gifts->gifts[0].Type, int(ItemType::SnowFlakes));
    EXPECT_EQ(gifts->gifts[0].Quantity, 10);
}

TEST_F(RewardPopupTest, WithoutAVideoTheOfferStaysHiddenAndTheBattleStillPays) {
    StartWithChristmas();
    network->available = false;
    RewardPopupScene* popup = WinBattle();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }));
    EXPECT_EQ(Christmas::Record().Snowflakes(), 10);
    engine::Object* video = VideoButton();
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->activeSelf());
}

} // namespace
} // namespace seasonaltest
