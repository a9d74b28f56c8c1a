// The world map hub on its own (the live events stood in by a recorder): the arrival chain's order,
// gates and marks, each badge's condition with the marker on its button, the offer buttons, the
// invest claim, the banded scroll, the page drop-down, the balloon and the small widgets.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/ads/AdsData.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/store/Store.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapArrival.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "server/analytics/DeepLinkManager.h"
#include "state/daily/Daily.h"
#include "state/quests/Quest.h"
#include "state/records/MineData.h"
#include "state/shop/ShopData.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "engine/ui/ScrollRect.h"
#include "server/account/ZQLogin.h"
#include "foundation/events/EventManager.h"
#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "data/items/ItemType.h"
#include "engine/ui/Selectable.h"
#include "meta/shop/vip/Offers.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
using engine::Object;
namespace {

constexpr int64_t kNow = 1798761600; // 2027-01-01

// A store that can sell (a phone's), or not yet / never (the desktop's); its purchases fail.
class StandInStore : public Shop::IStore {
public:
    bool ready = true;
    std::string Name() const override { return "stand_in"; }
    void Purchase(const std::string&, Shop::PurchaseCallback done) override {
        if (done) done(false, {});
    }
    bool IsReadyToSell() const override { return ready; }
};

class WorldMapHubTest : public MetaTest {
public:
    std::vector<int> asked;       // the event steps the chain asked for, in order
    std::set<int> eventsThatOpen; // the event steps that answer "opened"

    std::shared_ptr<StandInStore> store = std::make_shared<StandInStore>();

    void TearDown() override {
        Shop::Store::Set(nullptr);
        WorldMapEvents::showArrivalPopup = nullptr;
        WorldMapEvents::bundleShownRecently = nullptr;
        WorldMapEvents::tournamentBadge = nullptr;
        TimeManager::Reset();
        MetaTest::TearDown();
    }
    WorldMapController* Hub() { return Ctrl<WorldMapController>("WorldMap"); }
    // A player past the first battle on the world map, the live events recorded.
    void Arrive() {
        WorldMapEvents::showArrivalPopup = [this](int step) {
            asked.push_back(step);
            return eventsThatOpen.count(step) > 0;
        };
        Boot();
        ShopWiring::Install();
        Shop::Store::Set(store);
        FeaturesWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        Quiet();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        ASSERT_TRUE(Hub()->isUpdateAllEvent);
    }
    // The clock synced with the server at kNow, or never synced.
    void Sync(bool synced) {
        TimeManager::Reset();
        TimeManager::Instance().Setup(DateTime{kNow * 1000, DateTimeKind::Utc}, synced);
    }
    // Nothing of the hub's own is due: the story shown, no pending map or link, today's gift taken.
    void Quiet() {
        BaseUser& user = BaseUser::Instance();
        user.InfoData().SetHadShowAnimationSideMap(true);
        DeepLink::DeepLinkManager::Instance().SetCurrTarget(std::nullopt);
        user.Daily().Rollup().received = true;
        user.Daily().Rollup().SetFirstOpened(false);
        user.ShopData().IsOpenedPopupSpecialBundle = true;
        user.TutorialData().completeTournament = 1;
        eventsThatOpen.clear();
        asked.clear();
        if (auto* hub = Hub()) hub->dataSelectMap.reset();
    }
    // Back to the bare world map between cases.
    void Home() {
        Quiet();
        mgr->GoHome();
        Settle();
        asked.clear();
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Widget("WorldMap", path);
        return o && o->activeInHierarchy();
    }
    // A badge marker is on (its button may itself be hidden).
    bool MarkerOn(const std::string& path) {
        engine::Object* o = Widget("WorldMap", path);
        return o && o->activeSelf();
    }
    // What the special bundle waits for: a store purchase made, map 9 starred, two heroes to
    // win, and its window open.
    void OpenSpecialBundle() {
        BaseUser& user = BaseUser::Instance();
        user.InfoData().Maps[9].Star = 1;
        user.ShopData().AddItemPurchase("test.product");
        user.ShopData().SetTimeEndSpecialBundle(kNow + 86400);
    }
};

// Each case sets one state over the quiet hub; one run of the chain then offers exactly one
// thing (or nothing), asks the live events only for the steps before it, and marks it.
TEST_F(WorldMapHubTest, TheArrivalChainOffersTheFirstDueCandidateInItsOrder) {
    Arrive();
    struct Case {
        const char* name;
        std::function<void(WorldMapHubTest&)> setup;
        const char* offered;
        std::vector<int> asked;
        const char* opened; // a scene that is open afterwards ("" for none)
    };
    const std::vector<int> beforeCalendar = {5, 6};
    const Case cases[] = {
        {"the tournament tutorial is due: nothing, not even a pending map",
         [](WorldMapHubTest& t) {
             BaseUser::Instance().TutorialData().completeTournament = 0;
             StateServices::Hooks().checkOpenTournament = [] { return true; };
             t.Hub()->dataSelectMap = WorldmapSelectMapData{0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL};
             t.eventsThatOpen = {5};
         },
         "", {}, ""},
        {"the story of the side maps comes before a pending map",
         [](WorldMapHubTest& t) {
             BaseUser::Instance().InfoData().SetHadShowAnimationSideMap(false);
             BaseUser::Instance().InfoData().Maps[39].Star = 1;
             t.Hub()->dataSelectMap = WorldmapSelectMapData{0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL};
         },
         "side_map", {}, ""},
        {"a pending map is selected at once",
         [](WorldMapHubTest& t) {
             t.Hub()->dataSelectMap = WorldmapSelectMapData{0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL};
             t.eventsThatOpen = {5};
         },
         "select_map", {}, "SelectHeroScene"},
        {"a deep link before every offer",
         [](WorldMapHubTest& t) {
             DeepLink::DeepLinkManager::Instance().SetCurrTarget(std::string("chest_of_gems"));
             t.eventsThatOpen = {5};
         },
         "deep_link", {}, ""},
        {"today's calendar gift, after the two offers, once the clock is synced",
         [](WorldMapHubTest& t) {
             t.Sync(true);
             BaseUser::Instance().Daily().Rollup().received = false;
             t.eventsThatOpen = {8};
         },
         "daily_calendar", beforeCalendar, "RollupScene"},
        {"without a synced clock the calendar waits and the seven-day sign-in is asked next",
         [](WorldMapHubTest& t) {
             t.Sync(false);
             BaseUser::Instance().Daily().Rollup().received = false;
             t.eventsThatOpen = {8};
         },
         "seven_day", {5, 6, 8}, ""},
        {"the special bundle between the black market and the battle order",
         [](WorldMapHubTest& t) {
             t.Sync(true);
             BaseUser::Instance().ShopData().IsOpenedPopupSpecialBundle = false;
             t.OpenSpecialBundle();
             t.eventsThatOpen = {11};
         },
         "special_bundle", {5, 6, 8, 9}, "ShopSalebundleSpecialScene"},
        {"a special bundle the battle's offers just showed is passed over",
         [](WorldMapHubTest& t) {
             t.Sync(true);
             BaseUser::Instance().ShopData().IsOpenedPopupSpecialBundle = false;
             t.OpenSpecialBundle();
             WorldMapEvents::bundleShownRecently = [](int id) { return id == 13; };
             t.eventsThatOpen = {11};
         },
         "battle_order", {5, 6, 8, 9, 11}, ""},
        {"nothing due: every event step is asked once, in order",
         [](WorldMapHubTest&) {}, "", {5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home();
        WorldMapEvents::bundleShownRecently = nullptr;
        c.setup(*this);
        if (std::string(c.name).find("special bundle the") == std::string::npos && std::string(c.offered) == "special_bundle") {
            ASSERT_TRUE(BaseUser::Instance().ShopData().CheckOpenSpecialBundle()) << "the fixture opens the bundle";
        }
        Hub()->CheckAndShowRewardPopup();
        EXPECT_EQ(Hub()->lastPopup, c.offered);
        EXPECT_EQ(asked, c.asked);
        Settle();
        if (*c.opened) { EXPECT_TRUE(mgr->IsSceneActive(c.opened)) << c.opened; }
        StateServices::Hooks().checkOpenTournament = nullptr;
        Sync(false);
    }
}

// Each event step of the chain, when it is the one that opens: the steps before it were asked,
// none after it.
TEST_F(WorldMapHubTest, EachEventStepStopsTheChainWhereItStands) {
    Arrive();
    const std::vector<int> eventSteps = {5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18};
    for (size_t i = 0; i < eventSteps.size(); ++i) {
        const int step = eventSteps[i];
        SCOPED_TRACE(WorldMapArrival::StepName(step));
        Home();
        eventsThatOpen = {step};
        Hub()->CheckAndShowRewardPopup();
        EXPECT_EQ(Hub()->lastPopup, WorldMapArrival::StepName(step));
        EXPECT_EQ(asked, std::vector<int>(eventSteps.begin(), eventSteps.begin() + long(i) + 1));
    }
    // Before the schedule has answered the live events are not asked at all.
    Home();
    eventsThatOpen = {5};
    Hub()->isUpdateAllEvent = false;
    Hub()->CheckAndShowRewardPopup();
    EXPECT_EQ(Hub()->lastPopup, "");
    EXPECT_TRUE(asked.empty());
}

// One popup per visit: the map shown again when the popup closes offers nothing more; a return
// from the settings that reloads the world map is a new visit and runs the chain again.
TEST_F(WorldMapHubTest, AReloadFromTheSettingsRunsTheArrivalChainAgain) {
    Arrive();
    Home();
    eventsThatOpen = {5};
    Hub()->arrivalOfferedThisVisit = false;  // a visit starting
    Hub()->OnShow();
    EXPECT_EQ(Hub()->lastPopup, WorldMapArrival::StepName(5));
    EXPECT_EQ(asked, std::vector<int>{5});
    mgr->CloseAllPopUp();
    Settle();
    asked.clear();
    Hub()->OnShow();
    EXPECT_TRUE(asked.empty()) << "the same visit offers no second popup";
    Hub()->HandleReloadWorldmap(PopupCallbackType::ReloadWorldMap);
    EXPECT_EQ(asked, std::vector<int>{5}) << "the reloaded map runs its chain";
    EXPECT_EQ(Hub()->lastPopup, WorldMapArrival::StepName(5));
    mgr->CloseAllPopUp();
    Settle();
    asked.clear();
    Hub()->OnShow();
    EXPECT_TRUE(asked.empty()) << "and that visit too offers one";
}

// On a store that cannot sell (the desktop's), only the sales wait: the special offer, crystal
// sale, black market, special bundle and the four sales are passed over without being asked,
// while the sign-ins, the battle order and the festivals that sell nothing still open.
TEST_F(WorldMapHubTest, OnAStoreThatCannotSellOnlyTheSalesWait) {
    Arrive();
    Sync(true);
    store->ready = false;
    const std::vector<int> unsold = {8, 11, 12, 13, 14};
    Home();
    BaseUser::Instance().ShopData().IsOpenedPopupSpecialBundle = false;
    OpenSpecialBundle();
    Hub()->CheckAndShowRewardPopup();
    EXPECT_EQ(Hub()->lastPopup, "") << "the open special bundle waits for the store";
    EXPECT_EQ(asked, unsold) << "the sales are not even asked";
    for (int step : {12, 14}) {
        SCOPED_TRACE(WorldMapArrival::StepName(step));
        Home();
        eventsThatOpen = {step};
        Hub()->CheckAndShowRewardPopup();
        EXPECT_EQ(Hub()->lastPopup, WorldMapArrival::StepName(step)) << "an event that sells nothing opens by itself";
    }
    // The same store able to sell: the first sale is offered again.
    Home();
    store->ready = true;
    eventsThatOpen = {5};
    Hub()->CheckAndShowRewardPopup();
    EXPECT_EQ(Hub()->lastPopup, "special_offer");
}

// The map offers one arrival popup per visit: showing it again when that popup closes offers
// nothing more; coming back from a battle, or from a screen the player chose, is a new visit.
TEST_F(WorldMapHubTest, OneArrivalPopupPerVisit) {
    Arrive();
    Home();
    Hub()->arrivalOfferedThisVisit = false;
    eventsThatOpen = {8, 11};
    Hub()->RunArrivalChain();
    EXPECT_EQ(Hub()->lastPopup, "seven_day");
    const int runs = Hub()->popupChainRuns;
    Hub()->OnShow();  // the popup closed, the map is shown again
    Hub()->RunArrivalChain();
    EXPECT_EQ(Hub()->popupChainRuns, runs) << "the same visit offers nothing more";
    // Back from a battle: a new visit, one run.
    Hub()->OnSet(RewardGamePlayData{});
    Hub()->OnShow();
    EXPECT_EQ(Hub()->popupChainRuns, runs + 1);
    EXPECT_EQ(Hub()->lastPopup, "seven_day") << "the event stand-in answers again";
    Hub()->OnShow();
    EXPECT_EQ(Hub()->popupChainRuns, runs + 1);
    // The player picks a screen of the map's: coming back from it is a new visit too.
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
    EXPECT_FALSE(Hub()->arrivalOfferedThisVisit) << "a screen of the player's choice: a new visit";
}

// The offer column shows only what the store at hand can sell: on a store that cannot sell, no
// real-money offer (first purchase, the special bundle, the invest plan before it is bought).
TEST_F(WorldMapHubTest, TheOfferColumnShowsOnlyWhatTheStoreCanSell) {
    Arrive();
    Sync(true);
    ShopData& shop = BaseUser::Instance().ShopData();
    OpenSpecialBundle();
    shop.SetHasBuyFirstIAPBundle(false);
    shop.SetNumberInvestRemain(0);
    store->ready = false;
    Hub()->UpdateBadge();
    for (const char* name : {"BtnFirstPurchase", "BtnInvest", "BtnBeginnerPack", "BtnExpertPack", "BtnChampionBundle",
                             "BtnSpecialBundle", "BtnFourTowerPurple"})
        EXPECT_FALSE(Shown(std::string("Canvas/Menu/Offers/") + name)) << name;
    // A bought invest plan still pays its days.
    shop.SetNumberInvestRemain(12);
    Hub()->UpdateBadge();
    EXPECT_TRUE(Shown("Canvas/Menu/Offers/BtnInvest"));
    store->ready = true;
    Hub()->UpdateBadge();
    EXPECT_TRUE(Shown("Canvas/Menu/Offers/BtnSpecialBundle"));
    EXPECT_TRUE(Shown("Canvas/Menu/Offers/BtnFirstPurchase"));
}

// A claim elsewhere posts the badge refresh: the map's badges follow at once (the calendar's gift
// taken clears its badge without waiting for the next arrival), for as long as the map is active.
TEST_F(WorldMapHubTest, TheBadgesFollowTheReloadEventWhileTheMapIsActive) {
    Arrive();
    RollupData& rollup = BaseUser::Instance().Daily().Rollup();
    rollup.received = false;
    Hub()->UpdateBadge();
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::DailyGift), 1);
    rollup.received = true;  // the gift taken in the calendar
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(Hub()), EventID::RELOAD_BADGE_WORLDMAP);
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::DailyGift), 0);
    Hub()->RemoveReloadBadgeWorldmap();  // as when the map is left
    rollup.received = false;
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(Hub()), EventID::RELOAD_BADGE_WORLDMAP);
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::DailyGift), 0) << "no listener while the map is not active";
    Hub()->RegisterBadgeReloadWorldmap();
    Hub()->RegisterBadgeReloadWorldmap();  // registered once however often it is asked
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(Hub()), EventID::RELOAD_BADGE_WORLDMAP);
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::DailyGift), 1);
}

// The map buttons' animators play their triggers: a new map's button pops once and stands still
// again; a side map's shield fades in over its second and out again over half a second.
TEST_F(WorldMapHubTest, MapButtonAnimatorsPlayAndTheSideMapShieldFades) {
    Arrive();
    Hub()->SetMapUI();
    ButtonMapUI* next = nullptr;
    for (auto& ref : Hub()->listBtnMap)
        if (ButtonMapUI* b = ref.Get(); b && b->gameObject()->activeSelf() && b->lastTrigger == "new") next = b;
    ASSERT_TRUE(next && next->myAnim.Get());
    next->SetTrigger("new");
    rt->RunFrames(2);
    EXPECT_TRUE(next->myAnim->GetCurrentAnimatorStateInfo().IsName("new"));
    float widest = 1;
    for (int i = 0; i < 30; ++i) {
        rt->RunFrames(1);
        widest = std::max(widest, next->gameObject()->localScale().x);
    }
    EXPECT_GT(widest, 1.05f) << "the pop plays";
    rt->RunFor(1.5);
    EXPECT_TRUE(next->myAnim->GetCurrentAnimatorStateInfo().IsName("still"));
    EXPECT_NEAR(next->gameObject()->localScale().x, 1, 1e-3f);
    ASSERT_FALSE(Hub()->sideMapBtn.empty());
    SideMapBtnUI* side = Hub()->sideMapBtn[0].Get();
    ASSERT_TRUE(side && side->shield.Get());
    side->shield->SetAlpha(0);
    EXPECT_FLOAT_EQ(side->ShowEnableAnimation({}), SideMapBtnUI::ANIMATION_DURATION_ENABLE);
    rt->RunFor(0.5);
    EXPECT_GT(side->shield->alpha(), 0.1f);
    EXPECT_LT(side->shield->alpha(), SideMapBtnUI::ALPHA_ANIMATION - 0.1f) << "fading, not set at once";
    rt->RunFor(0.7);
    EXPECT_NEAR(side->shield->alpha(), SideMapBtnUI::ALPHA_ANIMATION, 1e-3f);
    side->ShowDisableShieldAnimation({});
    rt->RunFor(0.7);
    EXPECT_NEAR(side->shield->alpha(), 0, 1e-3f);
}

TEST_F(WorldMapHubTest, TheCalendarStepPostsTheDailyGiftBadgeOnEveryRunThatReachesIt) {
    Arrive();
    RollupData& rollup = BaseUser::Instance().Daily().Rollup();
    struct Case {
        bool received, firstOpened, synced;
        int badge;
        const char* offered;
    } cases[] = {
        {false, false, true, 1, "daily_calendar"},
        {false, true, true, 1, ""}, // already opened in this run
        {false, false, false, 1, ""},
        {true, false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + std::to_string(c.firstOpened) + std::to_string(c.synced));
        Home();
        Sync(c.synced);
        rollup.received = c.received;
        rollup.SetFirstOpened(c.firstOpened);
        Hub()->CheckAndShowRewardPopup();
        EXPECT_EQ(Hub()->lastPopup, c.offered);
        EXPECT_EQ(Hub()->BadgeCount(BadgeType::DailyGift), c.badge);
        EXPECT_EQ(MarkerOn("Canvas/Menu/BtnDailyGift/Badge"), c.badge > 0);
        Settle();
        // The calendar, once drawn, marks itself seen for this run.
        if (*c.offered) {
            EXPECT_TRUE(mgr->IsSceneActive("RollupScene"));
            EXPECT_TRUE(rollup.FirstOpened());
            Home();
            Hub()->CheckAndShowRewardPopup();
            EXPECT_EQ(Hub()->lastPopup, "") << "offered once a run";
        }
    }
}

// Each badge is 0 in its "off" state and counts in its "on" state; the marker on its button
// follows.
TEST_F(WorldMapHubTest, EachBadgeFollowsItsCondition) {
    Arrive();
    Sync(true);
    BaseUser& user = BaseUser::Instance();
    struct Case {
        BadgeType type;
        const char* marker; // the badge's marker on the world map ("" when the map has no button for it)
        std::function<void()> off, on;
        int onCount;
        int offCount = 0;
    };
    const Case cases[] = {
        {BadgeType::Quest, "Canvas/Menu/BtnQuest/Badge",
         [&] {
             user.DailyQuestUserData().QuestMap().clear();
             user.WeeklyQuestUserData().QuestMap().clear();
             user.QuestData().List().clear();
         },
         [&] {
             Data::QuestItem& q = user.DailyQuestUserData().GetOrCreateQuest(1);
             q.complete = 1;
             q.Receive = 0;
         },
         1},
        {BadgeType::HeroRoom, "Canvas/Menu/BtnHero/Badge",
         [&] {
             for (auto& h : user.InfoData().Heroes) h.SetLevel(1), h.ResetAllLevelSkill();
         },
         [&] {
             Data::HeroItem* h = user.InfoData().GetHeroItem(0);
             h->SetUnlock(true);
             h->ResetAllLevelSkill();
             h->SetLevel(4);
         },
         3},
        {BadgeType::Upgrade, "Canvas/Menu/BtnUpgrade/Badge",
         [&] {
             for (auto& m : user.InfoData().Maps) m.Star = 0;
             user.MoneyData().RefreshData();
         },
         [&] {
             for (int i = 0; i < 6; ++i) user.InfoData().Maps[size_t(i)].Star = 3;
             user.MoneyData().RefreshData();
         },
         1},
        {BadgeType::TournamentReward, "Canvas/Menu/BtnTournament/Badge",
         [&] { engine::PlayerPrefs::SetInt(WorldMapController::TOURNAMENT_FIRSTOPEN_DATA, 1); },
         [&] {
             engine::PlayerPrefs::SetInt(WorldMapController::TOURNAMENT_FIRSTOPEN_DATA, 0);
             user.InfoData().Maps[2].Star = 1;
             WorldMapEvents::tournamentBadge = [] { return 1; };
         },
         2},
        {BadgeType::AdsRewardVideo, "Canvas/Menu/BtnRewardVideo/Badge",
         [&] {
             AdsManager::Data().RewardVideo().SetCanReceive(false, 0);
             user.Daily().Ads().numberRewardVideo = 0;
         },
         [&] {
             AdsManager::Data().RewardVideo().SetCanReceive(true, 0);
             user.Daily().Ads().numberRewardVideo = 2;
         },
         2},
        {BadgeType::Invest, "Canvas/Menu/Offers/BtnInvest/Badge",
         [&] { user.Daily().SetCanReceiveInvest(false); },
         [&] {
             user.Daily().SetCanReceiveInvest(true);
             user.ShopData().SetNumberInvestRemain(12);
         },
         1},
        {BadgeType::Vip, "Canvas/Menu/BtnVip/Badge", [&] { user.MoneyData().WorldmapVipCurrent = user.MoneyData().VipCurrent(); },
         [&] { user.MoneyData().WorldmapVipCurrent = user.MoneyData().VipCurrent() + 1; }, 1},
        {BadgeType::TrialHero, "Canvas/Menu/Extra/Grid/BtnTrialHero/Badge", [&] { user.Daily().TrialHero().received = 1; },
         [&] { user.Daily().TrialHero().received = 0; }, 1},
        {BadgeType::CrystalMine, "Canvas/Menu/Extra/Grid/BtnCrystalMine/Badge", [&] {
             user.CrystalMine().currentStorage = 0;
             user.CrystalMine().lastCollect = kNow;
         },
         [&] { user.CrystalMine().currentStorage = 1000000; }, 1},
        {BadgeType::Facebook, "", [] {}, [] {}, 0},
    };
    // The crystal mine's and the hero trial's markers sit in the fold-out group, which listens
    // while it is open.
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/BtnExtra"));
    for (const Case& c : cases) {
        SCOPED_TRACE(BadgeTypeName(c.type));
        c.off();
        Hub()->UpdateBadge();
        EXPECT_EQ(Hub()->BadgeCount(c.type), c.offCount) << "off";
        if (*c.marker) { EXPECT_FALSE(MarkerOn(c.marker)) << "off"; }
        c.on();
        Hub()->UpdateBadge();
        EXPECT_EQ(Hub()->BadgeCount(c.type), c.onCount) << "on";
        if (*c.marker) { EXPECT_EQ(MarkerOn(c.marker), c.onCount > 0) << "on"; }
        c.off();
        WorldMapEvents::tournamentBadge = nullptr;
    }
}

// The shop's offer tiles are shown while their offer is open and stand side by side without gaps;
// each opens its screen.
TEST_F(WorldMapHubTest, OfferButtonsShowWhileOpenAndOpenTheirScreens) {
    Arrive();
    Sync(true);
    ShopData& shop = BaseUser::Instance().ShopData();
    // The special bundle is open for a day; the first purchase until it is bought.
    OpenSpecialBundle();
    shop.SetHasBuyFirstIAPBundle(false);
    Hub()->UpdateBadge();
    ASSERT_TRUE(Shown("Canvas/Menu/Offers/BtnSpecialBundle"));
    ASSERT_TRUE(Shown("Canvas/Menu/Offers/BtnFirstPurchase"));
    // The shown ones stand side by side along the top edge, from the settings' left, a tile's
    // step apart.
    std::vector<engine::Vec3> at;
    for (const char* name : {"BtnFirstPurchase", "BtnInvest", "BtnBeginnerPack", "BtnExpertPack", "BtnChampionBundle",
                             "BtnSpecialBundle", "BtnFourTowerPurple"})
        if (Shown(std::string("Canvas/Menu/Offers/") + name))
            at.push_back(Widget("WorldMap", std::string("Canvas/Menu/Offers/") + name)->localPosition());
    ASSERT_GE(at.size(), 2u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_FLOAT_EQ(at[i - 1].x - at[i].x, WorldMapTiles::SIDE.x + WorldMapTiles::GAP) << i;
        EXPECT_FLOAT_EQ(at[i - 1].y, at[i].y) << i;
    }
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Offers/BtnSpecialBundle"));
    EXPECT_TRUE(mgr->IsSceneActive("ShopSalebundleSpecialScene"));
    EXPECT_TRUE(shop.IsOpenedPopupSpecialBundle);
    mgr->GoHome();
    Settle();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Offers/BtnFirstPurchase"));
    EXPECT_TRUE(mgr->IsSceneActive("FirstIAPScene"));
    // Its buy button has a bought state: for sale it can be pressed; once bought it cannot, and
    // keeps the price as its label.
    auto* firstIap = Ctrl<FirstIAPPopupScene>("FirstIAPScene");
    ASSERT_TRUE(firstIap && firstIap->stateReceiveButtonUI.Get());
    engine::ui::Button* buy = Widget("FirstIAPScene", "Canvas/Panel/BtnBuy")->GetComponent<engine::ui::Button>();
    EXPECT_TRUE(buy->interactable());
    const std::string price = firstIap->stateReceiveButtonUI->GetNameLabel();
    EXPECT_FALSE(price.empty());
    shop.SetHasBuyFirstIAPBundle(true);
    firstIap->Show();
    EXPECT_FALSE(buy->interactable()) << "bought";
    EXPECT_EQ(firstIap->stateReceiveButtonUI->GetNameLabel(), price);
    mgr->GoHome();
    Settle();
    Hub()->UpdateBadge();
    EXPECT_FALSE(Shown("Canvas/Menu/Offers/BtnFirstPurchase")) << "a bought first purchase is not offered again";
    // A limited bundle asked for while none is open opens nothing.
    ASSERT_EQ(WorldMapController::GetOpenSaleBundlLimited(), -1);
    const size_t popups = mgr->PopUpStack().size(), screens = mgr->CurrentScreenStack().size();
    Hub()->OnClickBtnSalebundle(3);
    Settle();
    EXPECT_EQ(mgr->PopUpStack().size(), popups);
    EXPECT_EQ(mgr->CurrentScreenStack().size(), screens);
}

// The invest button: before the plan is bought (or once it is used up) it offers the plan; with
// days left it pays today's row (30 left: row 0, 1 left: row 29, more than 30: row 0) once a day.
// An ad network whose offerwall is ready, counting the credit requests; it reports no credits, so
// nothing is granted and no popup opens.
class OfferwallNetwork : public engine::platform::IRewardedVideoNetwork {
public:
    int creditRequests = 0;
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return false; }
    void ShowVideo(const std::string&, std::function<void(engine::platform::VideoEvent)> e) override {
        e(engine::platform::VideoEvent::ShowFailed);
    }
    bool IsOfferwallAvailable() const override { return true; }
    void ShowOfferwall(const std::string&, std::function<void(engine::platform::OfferwallEvent)> e) override {
        e(engine::platform::OfferwallEvent::ShowFailed);
    }
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> report) override {
        ++creditRequests;
        const std::map<std::string, int> none{{"credits", 0}, {"totalCredits", 0}};
        report(&none);
    }
};

// The fold-out group: its toggle opens the grid (the icon turned to a cross, the crystal-mine badge
// refreshed) and closes it again; a tap held anywhere outside the group closes it, one inside
// does not.
TEST_F(WorldMapHubTest, TheFoldOutGroupOpensOnItsToggleAndClosesOnATapOutside) {
    Arrive();
    engine::Object* grid = Widget("WorldMap", "Canvas/Menu/Extra/Grid");
    engine::Object* icon = Widget("WorldMap", "Canvas/Menu/Extra/BtnExtra/Icon");
    ASSERT_TRUE(grid && icon);
    EXPECT_FALSE(grid->activeSelf()) << "closed at the start";
    auto* canvas = engine::ui::Canvas::Of(grid);
    ASSERT_TRUE(canvas);
    auto screenOf = [&](const std::string& path) {
        return canvas->ToScreen(engine::ui::RectTransform::Of(Widget("WorldMap", path))->WorldCenter());
    };
    auto tap = [&](engine::Vec2 at) {
        engine::Input::SimulateMouseMove(at);
        engine::Input::SimulateMouseDown(at);
        rt->Step();
        rt->Step();
        engine::Input::SimulateMouseUp(at);
        rt->Step();
        Settle();
    };
    BaseUser& user = BaseUser::Instance();
    user.CrystalMine().currentStorage = 1000000;
    const std::string toggle = "Canvas/Menu/Extra/BtnExtra";
    ASSERT_TRUE(Press("WorldMap", toggle));
    ASSERT_TRUE(grid->activeSelf()) << "the toggle opens the group";
    EXPECT_FLOAT_EQ(icon->localRotation(), -45);
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::CrystalMine), 1) << "opening refreshes the mine's badge";
    EXPECT_TRUE(MarkerOn("Canvas/Menu/Extra/Grid/BtnCrystalMine/Badge"));
    // The pointer held on the grid's buttons or on the toggle leaves the group open.
    tap(screenOf("Canvas/Menu/Extra/Grid/BtnTrialHero"));
    mgr->CloseAllPopUp();
    mgr->GoHome();
    Settle();
    EXPECT_TRUE(grid->activeSelf()) << "a tap inside the group leaves it open";
    ASSERT_TRUE(Press("WorldMap", toggle));
    EXPECT_FALSE(grid->activeSelf()) << "the toggle closes it again";
    EXPECT_FLOAT_EQ(icon->localRotation(), 0);
    ASSERT_TRUE(Press("WorldMap", toggle));
    ASSERT_TRUE(grid->activeSelf());
    // Well away from the group, on the map's far side.
    tap(screenOf("Canvas/Menu/Themes/BtnThemes"));
    EXPECT_FALSE(grid->activeSelf()) << "a tap outside closes it";
    EXPECT_FLOAT_EQ(icon->localRotation(), 0);
    engine::Input::Reset();
}

// Two seconds after the world map's first frame it asks once for the offerwall's credits, and only
// of a network that has an offerwall.
TEST_F(WorldMapHubTest, TheMapAsksForTheOfferwallCreditsOnceAfterItsFirstFrame) {
    auto network = std::make_shared<OfferwallNetwork>();
    engine::platform::RewardedVideo::SetNetwork(network);
    Arrive();
    // The ads manager stands in the root scene the game builds; this fixture's root was built before
    // the shop's wiring added it.
    if (!AdsManager::Instance) engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
    engine::Object* button = Widget("WorldMap", "Canvas/Menu/BtnOfferwall");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->activeInHierarchy()) << "the network has an offerwall";
    EXPECT_EQ(network->creditRequests, 0) << "not before two seconds";
    rt->RunFor(2.5);
    EXPECT_EQ(network->creditRequests, 1);
    rt->RunFor(5);
    EXPECT_EQ(network->creditRequests, 1) << "asked once, not on every frame";
    engine::platform::RewardedVideo::SetNetwork(nullptr);
}

// The hero, upgrade, quest and encyclopedia screens count the player's time in them from the
// moment they become active; the shop counts its own.
TEST_F(WorldMapHubTest, TheMenuScreensCountTheirTimeFromTheirOpening) {
    Arrive();
    const auto deviceClock = TimeManager::deviceUtcClock;
    int64_t clock = kNow * 1000;
    TimeManager::deviceUtcClock = [&clock] { return clock; };
    Sync(false);
    for (const char* button : {"BtnHero", "BtnUpgrade", "BtnQuest", "BtnEncyclopedia"}) {
        SCOPED_TRACE(button);
        TimeManager::Instance().SetTimeCountCurrent();
        clock += 90'000;
        ASSERT_EQ(TimeManager::Instance().GetTimeCountSeconds(), 90);
        ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/") + button));
        Settle();
        EXPECT_EQ(TimeManager::Instance().GetTimeCountSeconds(), 0);
        mgr->GoHome();
        Settle();
    }
    TimeManager::deviceUtcClock = deviceClock;
}

TEST_F(WorldMapHubTest, TheInvestButtonPaysTodaysRowOnceADay) {
    Arrive();
    Sync(true);
    BaseUser& user = BaseUser::Instance();
    ShopData& shop = user.ShopData();
    auto rows = BaseData::Instance().GetAllLocalData<InvestItemData>(LocalDataType::GiftInvest);
    ASSERT_TRUE(rows && rows->size() >= 30);
    auto gemsOf = [](const InvestItemData& row) {
        int gems = 0;
        for (const auto& g : row.gifts)
            if (g.Type() == int(ItemType::Gem)) gems += g.Quantity();
        return gems;
    };
    shop.SetNumberInvestRemain(0);
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Offers/BtnInvest"));
    EXPECT_TRUE(mgr->IsSceneActive("RequireBuyInvestScene"));
    mgr->GoHome();
    Settle();
    struct Case {
        int remain, row;
    } cases[] = {{30, 0}, {1, 29}, {31, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remain);
        shop.SetNumberInvestRemain(c.remain);
        user.Daily().SetCanReceiveInvest(true);
        const int gems = user.MoneyData().Gem();
        Hub()->OnClickBtnInvest();
        Settle();
        EXPECT_EQ(shop.NumberInvestRemain(), c.remain - 1);
        EXPECT_FALSE(user.Daily().IsCanReceiveInvest());
        EXPECT_EQ(user.MoneyData().Gem() - gems, gemsOf(*(*rows)[size_t(c.row)]));
        mgr->GoHome();
        Settle();
        // The same day again: the plan's screen instead.
        Hub()->OnClickBtnInvest();
        Settle();
        EXPECT_TRUE(mgr->IsSceneActive("InvestScene"));
        EXPECT_EQ(shop.NumberInvestRemain(), c.remain - 1);
        mgr->GoHome();
        Settle();
    }
    // The VIP screen's invest button pays the one payout: the world map's has none left today.
    shop.SetNumberInvestRemain(10);
    user.Daily().SetCanReceiveInvest(true);
    const int gems = user.MoneyData().Gem();
    Offers::OpenInvest();
    Settle();
    EXPECT_EQ(shop.NumberInvestRemain(), 9);
    EXPECT_EQ(user.MoneyData().Gem() - gems, gemsOf(*(*rows)[20]));
    EXPECT_TRUE(mgr->IsSceneActive("RewardGiftPopupScene"));
    mgr->GoHome();
    Settle();
    Hub()->OnClickBtnInvest();
    Settle();
    EXPECT_TRUE(mgr->IsSceneActive("InvestScene"));
    EXPECT_EQ(shop.NumberInvestRemain(), 9);
    EXPECT_EQ(user.MoneyData().Gem() - gems, gemsOf(*(*rows)[20]));
    mgr->GoHome();
    Settle();
}

TEST_F(WorldMapHubTest, TheInvestItemShowsDaysLeftOrTheTimeToTheNextDay) {
    Arrive();
    Sync(true);
    BaseUser& user = BaseUser::Instance();
    auto* item = Hub()->investItem.Get();
    ASSERT_NE(item, nullptr);
    struct Case {
        int remain;
        bool canReceive;
        bool dayCounter;
        const char* days;
        bool countdown;
    } cases[] = {{0, true, false, "", false}, {12, true, true, "12/30", false}, {12, false, false, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remain);
        user.ShopData().SetNumberInvestRemain(c.remain);
        user.Daily().SetCanReceiveInvest(c.canReceive);
        item->SetData();
        EXPECT_EQ(item->numberDayLb->gameObject()->parent()->activeSelf(), c.dayCounter);
        if (c.dayCounter) { EXPECT_EQ(item->numberDayLb->text(), c.days); }
        EXPECT_EQ(item->timeRemain->TimeLb->gameObject()->activeSelf(), c.countdown);
    }
}

// The page drop-down opens on its button, closes at the next touch or on a scroll, and a page
// picked in it is kept.
TEST_F(WorldMapHubTest, ThePageDropDownClosesOnATouchOrAScroll) {
    Arrive();
    auto* other = Hub()->otherItem.Get();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/BtnThemes"));
    EXPECT_TRUE(other->isShow);
    EXPECT_TRUE(Shown("Canvas/Menu/Themes/Panel"));
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/Panel/Theme1"));
    EXPECT_FALSE(Shown("Canvas/Menu/Themes/Panel"));
    EXPECT_EQ(Hub()->worldmapThemeController.current, WorldmapType::Worldmap1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WorldmapThemeController::PREF_KEY, 0), 1);
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/BtnThemes"));
    other->OnScrollValueChanged({0.5f, 0.5f});
    EXPECT_FALSE(other->isShow);
    EXPECT_TRUE(Shown("Canvas/Menu/Themes/BtnThemes"));
}

TEST_F(WorldMapHubTest, TheBalloonIsRedInItsLastDayAndDriftsBetweenItsPoints) {
    EXPECT_EQ(SwingController::CountdownColor(86400).r, 1);
    EXPECT_EQ(SwingController::CountdownColor(-5).r, 1);
    const engine::Color green = SwingController::CountdownColor(86401);
    EXPECT_EQ(green.r, 0);
    EXPECT_FLOAT_EQ(green.g, 0.5f);
    Arrive();
    Object* canvas = mgr->GetRoot("WorldMap");
    auto* balloon = SwingController::Create(canvas, "Balloon", "worldmap/special_offer", {{0, 0, 0}, {40, 0, 0}});
    int taps = 0;
    balloon->SetData(90000, [&] { ++taps; }, 0);
    EXPECT_TRUE(balloon->move);
    std::set<float> targets;
    for (int i = 0; i < 4000 && targets.size() < 2; ++i) {
        targets.insert(balloon->targetPos.x);
        rt->Step();
    }
    EXPECT_EQ(targets.size(), 2u) << "it reaches one point and turns to the other";
    balloon->SwingClick();
    EXPECT_EQ(taps, 1);
    balloon->StopMoveAndReset();
    EXPECT_FALSE(balloon->move);
    // A single point gives nowhere to drift to: it stays.
    auto* still = SwingController::Create(canvas, "Still", "worldmap/special_offer", {{5, 5, 0}});
    still->oldPos = {5, 5, 0};
    still->SetData(10, {}, 1);
    EXPECT_FALSE(still->move);
}

TEST_F(WorldMapHubTest, OfferButtonWidgetsShowTheirBadgeAndCountdown) {
    Arrive();
    Object* canvas = mgr->GetRoot("WorldMap");
    auto* b = SalebundleButtonUI::Create(canvas, "Sale", "worldmap/special_bundle");
    int taps = 0;
    b->SetData(true, true, 3600, 3, [&] { ++taps; });
    EXPECT_TRUE(b->badgeUI->activeSelf());
    EXPECT_NEAR(double(b->timeRemainUI->timeRemain), 3600, 1);
    b->SetData(true, false, 0, 0, {});
    EXPECT_FALSE(b->badgeUI->activeSelf());
    b->SetData(false, false, 0, 0, [&] { ++taps; });
    EXPECT_FALSE(b->gameObject()->activeSelf());
    b->gameObject()->SetActive(true);
    b->OnClickBtn();
    EXPECT_EQ(taps, 1);
    // Without a badge any count is taken.
    b->badgeUI = {};
    b->SetData(true, true, 10, 5, {});
    // The player card: the name, else the linked account's, else the device's.
    UserInfo& info = BaseUser::Instance().UserInfoData();
    info.name.clear();
    info.google_name.clear();
    EXPECT_EQ(UserInfoUI::ShownName(), DeviceName());
    info.google_name = "linked";
    EXPECT_EQ(UserInfoUI::ShownName(), "linked");
    info.name = "Ada";
    EventManager::OnUserInfoChange.Raise();
    EXPECT_EQ(Hub()->userInfo->nameLb->text(), "Ada");
}

// The scroll puts a map's button in view, band by band; a player without a starred map is not
// scrolled.
TEST_F(WorldMapHubTest, TheScrollFollowsTheMapsBand) {
    Arrive();
    auto* sr = Hub()->scroll.Get();
    ASSERT_NE(sr, nullptr);
    sr->SetNormalizedPosition({0.3f, 0.3f});
    Hub()->CalculatePosition(-1);
    EXPECT_FLOAT_EQ(sr->normalizedPosition().x, 0.3f);
    Hub()->CalculatePosition(40);
    if (Hub()->listBtnMap.size() > 40) {
        EXPECT_FLOAT_EQ(sr->normalizedPosition().x, 0);
        EXPECT_FLOAT_EQ(sr->normalizedPosition().y, 0.5f);
    }
    // Along the road the view moves on as the maps do, and map 20 opens the second page.
    Hub()->CalculatePosition(0);
    const float first = sr->normalizedPosition().x;
    Hub()->CalculatePosition(9);
    EXPECT_GT(sr->normalizedPosition().x, first);
    Hub()->CalculatePosition(20);
    EXPECT_EQ(Hub()->worldmapThemeController.current, WorldmapType::Worldmap1);
}

// The content clamp keeps the picture's edge on the screen; the edge groups slide in and are
// put back.
TEST_F(WorldMapHubTest, TheContentClampAndTheEdgeGroups) {
    Arrive();
    WorldMapController* hub = Hub();
    Object* content = hub->contentUI.Get();
    Object* top = Object::Create("Top", content);
    Object* bottom = Object::Create("Bottom", content);
    top->SetLocalPosition({0, 1000, 0});
    bottom->SetLocalPosition({0, -1000, 0});
    struct Case {
        float y, expected;
    } cases[] = {{0, 0}, {900, 640}, {-900, -640}};
    for (const Case& c : cases) {
        content->SetLocalPosition({12, c.y, 0});
        hub->SetContentUIPivot(top, bottom);
        EXPECT_FLOAT_EQ(content->localPosition().y, c.expected) << c.y;
        EXPECT_FLOAT_EQ(content->localPosition().x, 12);
    }
    Object* left = Widget("WorldMap", "Canvas/Menu/BtnSetting");
    const engine::Vec3 at = left->localPosition();
    hub->listMoveLeft = {engine::Ref<Object>(left)};
    hub->InitUIPosition();
    hub->TweenUI();
    EXPECT_FLOAT_EQ(left->localPosition().x, -740);
    hub->ReSetUI();
    EXPECT_FLOAT_EQ(left->localPosition().x, at.x);
    EXPECT_FLOAT_EQ(left->localPosition().y, at.y);
}

} // namespace
} // namespace metatest
