// The hero selection before a battle: the tournament's banned hero, and the play-with-a-video
// through the ads road (a scripted ad network): the counter, the item won and its claim, the
// back key while it waits, and no second item before the claim.
#include <memory>

#include "battle/game/RewardGamePlayData.h"
#include "battle/core/StartGameData.h"
#include "foundation/util/RandomUtils.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/ui/Text.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/ads/CampaignVideo.h"
#include "meta/shop/rewards/ClaimPowerUpPopup.h"
#include "state/progress/Info.h"
#include "state/user/Setting.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using engine::platform::VideoEvent;
using Gameplay::StartGameData;

class WatchedVideos : public engine::platform::IRewardedVideoNetwork {
public:
    int shows = 0;
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return true; }
    void ShowVideo(const std::string&, std::function<void(VideoEvent)> onEvent) override {
        ++shows;
        for (VideoEvent e : {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed}) onEvent(e);
    }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&, std::function<void(engine::platform::OfferwallEvent)>) override {}
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> r) override { r(nullptr); }
};

class HeroSelectionTest : public MetaTest {
public:
    void SetUp() override {
        MetaTest::SetUp();
        network = std::make_shared<WatchedVideos>();
        engine::platform::RewardedVideo::SetNetwork(network);
        GlobalFunction::reachability = [] { return true; };
    }
    void TearDown() override {
        SelectHeroScene::tournamentBannedHero = nullptr;
        CampaignVideo::Reset();
        engine::platform::RewardedVideo::SetNetwork(nullptr);
        GlobalFunction::reachability = nullptr;
        MetaTest::TearDown();
    }
    void Arrive() {
        Boot();
        ShopWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        if (!AdsManager::Instance) engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        rt->RunFrames(2);
        ASSERT_TRUE(AdsManager::Instance && AdsManager::Instance->IsInitialize());
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
        Info& info = BaseUser::Instance().InfoData();
        for (int id : {2, 3, 5}) info.GetHeroItem(id)->SetUnlock(true);
    }
    SelectHeroScene* Open(Data::GameMode mode) {
        StartGameData::selectedMode = mode;
        StartGameData::selectedMapId = 0;
        StartGameData::selectedDifficulty = Data::DifficultyType::NORMAL;
        RewardGamePlayData request;
        request.callback = [this](PopupCallbackType t) { closes.push_back(t); };
        mgr->PopUp("SelectHeroScene", request);
        Settle();
        return Ctrl<SelectHeroScene>("SelectHeroScene");
    }
    std::string Counter() {
        engine::Object* o = Widget("SelectHeroScene", "Canvas/Panel/BtnPlayAds/Counter");
        return o ? o->GetComponent<engine::ui::Text>()->text() : std::string();
    }
    std::shared_ptr<WatchedVideos> network;
    std::vector<PopupCallbackType> closes;
};

TEST_F(HeroSelectionTest, TheTournamentLeavesOutItsBannedHeroAndTheSlotsCloseUp) {
    Arrive();
    SelectHeroScene::tournamentBannedHero = [] { return 2; };
    Setting& setting = BaseUser::Instance().SettingData();
    setting.SetSlotHeroId(Data::GameMode::TOURNAMENT, Data::SlotType::SLOT0, 2);
    setting.SetSlotHeroId(Data::GameMode::TOURNAMENT, Data::SlotType::SLOT1, -1);
    setting.SetSlotHeroId(Data::GameMode::TOURNAMENT, Data::SlotType::SLOT2, 5);
    setting.SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0, 2);

    struct Case {
        const char* what;
        Data::GameMode mode;
        bool bannedListed;
        int slot0;
        bool modesLocked;
    } cases[] = {
        {"tournament", Data::GameMode::TOURNAMENT, false, 5, true},
        {"campaign", Data::GameMode::CAMPAIGN, true, 2, false},
    };
    for (const Case& c : cases) {
        SelectHeroScene* pick = Open(c.mode);
        ASSERT_TRUE(pick) << c.what;
        EXPECT_EQ(pick->HeroCell(2) != nullptr, c.bannedListed) << c.what;
        EXPECT_EQ(pick->HeroCell(1), nullptr) << c.what << ": hero 1 is never offered";
        EXPECT_EQ(pick->slotHero[0], c.slot0) << c.what;
        EXPECT_EQ(pick->IsModeLocked(0), c.modesLocked) << c.what;
        mgr->Close(true);
        Settle();
    }
}

TEST_F(HeroSelectionTest, AWatchedVideoGrantsAnItemThatIsClaimedBeforeTheBattle) {
    Arrive();
    RandomUtils::Seed(7);
    AdsData& ads = AdsManager::Data();
    const int limit = ads.GetLimitAdsInDay(AdsPlacementType::CAMPAIGN);
    ASSERT_GE(limit, 2);
    SelectHeroScene* pick = Open(Data::GameMode::CAMPAIGN);
    ASSERT_TRUE(pick);
    EXPECT_EQ(Counter(), std::to_string(limit) + "/" + std::to_string(limit));

    Info& info = BaseUser::Instance().InfoData();
    auto held = [&info] {
        int n = 0;
        for (int id = 0; id < SelectHeroScene::NUMB_ITEM_POWER_UP; ++id)
            if (Data::PowerItem* item = info.GetItem(id)) n += item->Quantity;
        return n;
    };
    const int heldBefore = held();
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlayAds"));
    rt->RunFrames(5);
    Settle();
    EXPECT_EQ(network->shows, 1);
    EXPECT_TRUE(CampaignVideo::Pending());
    EXPECT_EQ(Counter(), std::to_string(limit - 1) + "/" + std::to_string(limit)) << "the button counts the video";
    EXPECT_FALSE(mgr->CanKeyBack()) << "the claim cannot be skipped by the back key";
    EXPECT_TRUE(pick->DisableBackKey());
    ClaimPowerUpPopup* claim = ClaimPowerUpPopup::Of(mgr->GetRoot("SelectHeroScene"));
    ASSERT_TRUE(claim && claim->gameObject()->activeSelf());
    EXPECT_TRUE(closes.empty()) << "no battle before the claim";
    EXPECT_EQ(held(), heldBefore + 1);
    // A second video before the claim draws no second item.
    rt->RunFrames(90);
    pick->PlayGameAds();
    rt->RunFrames(5);
    EXPECT_EQ(network->shows, 2);
    EXPECT_EQ(held(), heldBefore + 1);

    claim->ClaimOnclick();
    Settle();
    EXPECT_FALSE(CampaignVideo::Pending());
    EXPECT_TRUE(mgr->CanKeyBack());
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], PopupCallbackType::Play);
}

} // namespace
} // namespace metatest
