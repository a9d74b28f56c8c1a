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
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"
#include "meta/heroroom/selection/ButtonSelectHeroUI.h"
#include "meta/heroroom/selection/ButtonSelectModeUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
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

// A rewarded video network that plays out at once: every request succeeds inside the call that
// makes it, and the tests count the requests.
class WatchedVideos : public engine::platform::IRewardedVideoNetwork {
public:
    int shows = 0;
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return true; }
    void ShowVideo(const std::string&, std::function<void(VideoEvent)> onEvent) override {
        ++shows;
        // The three events arrive in this order before ShowVideo returns, so the caller's handler
        // runs while its own request is still on the stack. The reward comes before the close, as
        // for a video watched to its end.
        for (VideoEvent e : {VideoEvent::Opened, VideoEvent::Rewarded, VideoEvent::Closed}) onEvent(e);
    }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&, std::function<void(engine::platform::OfferwallEvent)>) override {}
    // The answer is a null map, not an empty one.
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> r) override { r(nullptr); }
};

// Common ground for the selection tests. SetUp replaces the video network and the reachability
// check, Arrive walks to the world map, and Open shows the selection for a given mode, map and
// difficulty; the small lookups below read the popup's widgets by path.
class HeroSelectionTest : public MetaTest {
public:
    void SetUp() override {
        MetaTest::SetUp();
        // A new network for each test, so its count starts at 0. The fixture keeps its own
        // reference to read that count after handing the network over.
        network = std::make_shared<WatchedVideos>();
        engine::platform::RewardedVideo::SetNetwork(network);
        // Reachability is answered here, so the tests do not depend on the machine's own
        // connection.
        GlobalFunction::reachability = [] { return true; };
    }
    void TearDown() override {
        // These hooks are static and outlive the fixture. Left in place, the banned hero of one
        // test would still be missing from the tournament list of the next.
        SelectHeroScene::tournamentBannedHero = nullptr;
        CampaignVideo::Reset();
        engine::platform::RewardedVideo::SetNetwork(nullptr);
        GlobalFunction::reachability = nullptr;
        MetaTest::TearDown();
    }
    // Has to run before Open, as it boots the game and ends on the world map. It returns void
    // because the ASSERT macros leave a function with a plain return.
    void Arrive() {
        Boot();
        ShopWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        // An existing manager is kept and one is created only when there is none; the two frames
        // that follow let it run before its initialised state is asserted.
        if (!AdsManager::Instance) engine::Object::Create("AdsManager")->AddComponent<AdsManager>();
        rt->RunFrames(2);
        ASSERT_TRUE(AdsManager::Instance && AdsManager::Instance->IsInitialize());
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
        Info& info = BaseUser::Instance().InfoData();
        // The tests rely on these heroes: 3 and 5 fill slots next to hero 0, and 2 is the one that
        // finds the row full. Hero 10 is not in the list and must stay locked for the last test.
        for (int id : {2, 3, 5}) info.GetHeroItem(id)->SetUnlock(true);
    }
    // Mode, map and difficulty travel through StartGameData and not through the request, so they
    // are set before the popup is opened. The pointer belongs to this opening: tests fetch it
    // again each time they close the selection and open it anew.
    SelectHeroScene* Open(Data::GameMode mode, int map = 0, Data::DifficultyType difficulty = Data::DifficultyType::NORMAL) {
        StartGameData::selectedMode = mode;
        StartGameData::selectedMapId = map;
        StartGameData::selectedDifficulty = difficulty;
        RewardGamePlayData request;
        // Records how each selection was closed, which is how a test tells a start of the battle
        // from an exit.
        request.callback = [this](PopupCallbackType t) { closes.push_back(t); };
        mgr->PopUp("SelectHeroScene", request);
        Settle();
        return Ctrl<SelectHeroScene>("SelectHeroScene");
    }
    std::string Counter() {
        engine::Object* o = Widget("SelectHeroScene", "Canvas/Panel/BtnPlayAds/Counter");
        // A missing counter gives an empty string, so the comparison in the test fails with a
        // readable message instead of dereferencing null.
        return o ? o->GetComponent<engine::ui::Text>()->text() : std::string();
    }
    ButtonSelectModeUI* Mode(int m) {
        engine::Object* o = Widget("SelectHeroScene", "Canvas/Panel/Mode" + std::to_string(m));
        return o ? o->GetComponent<ButtonSelectModeUI>() : nullptr;
    }
    ButtonSelectHeroUI* Slot(int i) {
        engine::Object* o = Widget("SelectHeroScene", "Canvas/Panel/Slot" + std::to_string(i));
        return o ? o->GetComponent<ButtonSelectHeroUI>() : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::Object* o = Widget("SelectHeroScene", "Canvas/Panel/" + path);
        // A widget that is not found counts as not shown.
        return o && o->activeSelf();
    }
    std::string NoticeText() {
        auto* n = Ctrl<NotifyPopupScene>("NotifyPopupScene");
        // Empty unless the notice is the active scene, so a text left in a closed notice is not
        // mistaken for a new one.
        return n && mgr->IsSceneActive("NotifyPopupScene") && n->lbText.Get() ? n->lbText->text() : std::string();
    }
    void CloseNotice() {
        // Does nothing when no notice is up; without the check the close would hit the selection
        // itself.
        if (mgr->IsSceneActive("NotifyPopupScene")) {
            mgr->Close(false);
            Settle();
        }
    }
    std::shared_ptr<WatchedVideos> network;
    // Grows over all openings within one test and is never cleared, so a test that opens the
    // selection more than once looks at the last entry.
    std::vector<PopupCallbackType> closes;
};

TEST_F(HeroSelectionTest, TheTournamentLeavesOutItsBannedHeroAndTheSlotsCloseUp) {
    Arrive();
    // The hook bans hero 2, the same hero that is stored in slot 0 of both modes below.
    SelectHeroScene::tournamentBannedHero = [] { return 2; };
    Setting& setting = BaseUser::Instance().SettingData();
    // The stored tournament row is 2, empty, 5. With hero 2 banned, only 5 is left and must move
    // up to slot 0; the campaign row is not subject to the ban and keeps 2 there.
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
    // Both modes run against the same stored slots and the same hook, so the mode alone accounts
    // for the different results.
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
    // A fixed seed makes the draw of the item the same in every run.
    RandomUtils::Seed(7);
    AdsData& ads = AdsManager::Data();
    const int limit = ads.GetLimitAdsInDay(AdsPlacementType::CAMPAIGN);
    // The test shows two videos, so the daily limit has to allow at least two.
    ASSERT_GE(limit, 2);
    SelectHeroScene* pick = Open(Data::GameMode::CAMPAIGN);
    ASSERT_TRUE(pick);
    // The counter reads videos left, then the limit: with a limit of 5 it goes from "5/5" to "4/5"
    // after the first video.
    EXPECT_EQ(Counter(), std::to_string(limit) + "/" + std::to_string(limit));

    Info& info = BaseUser::Instance().InfoData();
    // Sums the quantities of all power-ups, because the test cares that one item was added and not
    // which one. An id without an item adds nothing.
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
    // The item is already in the inventory when the claim popup appears; the claim ends the
    // waiting and lets the battle start, and does not add the item.
    EXPECT_EQ(held(), heldBefore + 1);
    // A second video before the claim draws no second item.
    rt->RunFrames(90);
    // Called directly, not through the button, while the claim is still open. The network does
    // play a second video, so the count of 2 with an unchanged inventory shows that the item is
    // held back and not the video.
    pick->PlayGameAds();
    rt->RunFrames(5);
    EXPECT_EQ(network->shows, 2);
    EXPECT_EQ(held(), heldBefore + 1);

    claim->ClaimOnclick();
    Settle();
    EXPECT_FALSE(CampaignVideo::Pending());
    EXPECT_TRUE(mgr->CanKeyBack());
    // One entry exactly: two videos and one claim lead to a single start.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], PopupCallbackType::Play);
}

// The difficulty buttons follow the map's stars: what is locked shows its lock and grey label and
// says what it needs when tapped; the chosen one shows its mark and outline.
TEST_F(HeroSelectionTest, TheDifficultyButtonsFollowTheMapsStars) {
    Arrive();
    Info& info = BaseUser::Instance().InfoData();
    struct Case {
        const char* what;
        int stars;
        // The first is the difficulty requested at opening, the second the one the popup settles
        // on. A locked request falls back to the highest open one: hell with 4 stars becomes
        // nightmare, nightmare with 2 stars becomes normal.
        Data::DifficultyType asked, shown;
        // Hell is played as the challenge mode, so the last row expects CHALLENGE although the
        // popup is opened for the campaign.
        Data::GameMode mode;
        bool locked[3];
        // The expected numbers fit three stars to a difficulty: 4 stars are 3 for normal and 1 for
        // nightmare, 7 are 6 for the first two and 1 for hell, and 2 stay 2 on normal.
        int starsShown;
        const char* starPicture;
    } cases[] = {
        {"4 stars asked for hell", 4, Data::DifficultyType::HELL, Data::DifficultyType::NIGHTMARE, Data::GameMode::CAMPAIGN,
         {false, false, true}, 1, "UI/Hud/star_nightmare"},
        {"2 stars asked for nightmare", 2, Data::DifficultyType::NIGHTMARE, Data::DifficultyType::NORMAL,
         Data::GameMode::CAMPAIGN, {false, true, true}, 2, "UI/Hud/star"},
        {"7 stars asked for hell", 7, Data::DifficultyType::HELL, Data::DifficultyType::HELL, Data::GameMode::CHALLENGE,
         {false, false, false}, 1, "UI/Hud/star_hell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stars are set before the popup opens, because the locks and the fallback are checked
        // right after opening.
        info.Maps[1].Star = c.stars;
        SelectHeroScene* pick = Open(Data::GameMode::CAMPAIGN, 1, c.asked);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->difficultyType, c.shown);
        EXPECT_EQ(pick->playType, c.mode);
        for (int m = 0; m < 3; ++m) {
            ButtonSelectModeUI* b = Mode(m);
            ASSERT_TRUE(b);
            // The button's index is compared with the enum's value, so the buttons must stand in
            // the order of DifficultyType.
            EXPECT_EQ(b->IsSelected(), m == int(c.shown)) << "mode " << m;
            EXPECT_EQ(b->outlineGo->activeSelf(), m == int(c.shown)) << "mode " << m;
            EXPECT_EQ(b->IsLocked(), c.locked[m]) << "mode " << m;
            // Compares two truths: the label is pure white exactly when the difficulty is open.
            EXPECT_EQ(b->lbText->color() == engine::Color(1, 1, 1, 1), !c.locked[m]) << "mode " << m;
            EXPECT_TRUE(b->btn->IsInteractable()) << "a locked difficulty still says what it needs";
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown("Star" + std::to_string(i)), i < c.starsShown) << "star " << i;
            // The picture is checked on hidden stars as well, so all three must follow the
            // difficulty and not just the visible ones.
            EXPECT_EQ(Widget("SelectHeroScene", "Canvas/Panel/Star" + std::to_string(i))
                          ->GetComponent<engine::ui::Image>()->sprite(), c.starPicture);
        }
        mgr->Close(true);
        Settle();
    }
    // A locked difficulty tapped: its notice, nothing else.
    info.Maps[1].Star = 4;
    SelectHeroScene* pick = Open(Data::GameMode::CAMPAIGN, 1);
    // Four stars open nightmare but not the challenge, so this tap must leave the selection on
    // normal.
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Mode2"));
    EXPECT_EQ(NoticeText(), LocalizeUtils::GetText("popup/notify_challenge_star_require"));
    EXPECT_EQ(pick->difficultyType, Data::DifficultyType::NORMAL);
    EXPECT_TRUE(Mode(0)->IsSelected());
    CloseNotice();
    // With six stars the challenge switches the mode and the text block; normal switches back.
    mgr->Close(true);
    Settle();
    // Six is the lowest count used here that opens the challenge, where 4 did not. The popup is
    // closed before the change and opened again after it.
    info.Maps[1].Star = 6;
    pick = Open(Data::GameMode::CAMPAIGN, 1);
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Mode2"));
    EXPECT_EQ(pick->playType, Data::GameMode::CHALLENGE);
    EXPECT_TRUE(Shown("Conditions"));
    EXPECT_FALSE(Shown("Description"));
    EXPECT_TRUE(Mode(2)->IsSelected() && !Mode(0)->IsSelected());
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Mode0"));
    EXPECT_EQ(pick->playType, Data::GameMode::CAMPAIGN);
    EXPECT_TRUE(Shown("Description"));
    mgr->Close(true);
    Settle();
    // A tournament locks all three and none can be tapped; the same popup opened for the campaign
    // afterwards can be tapped again.
    pick = Open(Data::GameMode::TOURNAMENT);
    for (int m = 0; m < 3; ++m) {
        EXPECT_TRUE(Mode(m)->IsLocked()) << "mode " << m;
        EXPECT_FALSE(Mode(m)->btn->IsInteractable()) << "mode " << m;
    }
    mgr->Close(true);
    Settle();
    pick = Open(Data::GameMode::CAMPAIGN, 1);
    for (int m = 0; m < 3; ++m) EXPECT_TRUE(Mode(m)->btn->IsInteractable()) << "mode " << m;
}

// Hero buttons and slots: a tap puts the hero into the first empty slot and marks its button, a
// second tap (or a tap on the slot) takes it out again, a full row of slots says so, and a locked
// hero leads to the hero screen on that hero.
TEST_F(HeroSelectionTest, HeroButtonsFillTheSlotsInOrderAndLockedHeroesLeadToTheHeroScreen) {
    Arrive();
    Info& info = BaseUser::Instance().InfoData();
    SelectHeroScene* pick = Open(Data::GameMode::CAMPAIGN);
    ASSERT_TRUE(pick);
    mgr->Close(true);
    Settle();
    // Slot 0 is cleared only after a first opening has come and gone; the second opening must then
    // start with all three slots empty.
    BaseUser::Instance().SettingData().SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0, -1);
    pick = Open(Data::GameMode::CAMPAIGN);
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(Slot(i)->Filled()) << "slot " << i;
    auto press = [&](int hero) { return Press("SelectHeroScene", "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(hero)); };
    // The heroes are tapped out of numerical order, so the row 3, 0, 5 shows that slots follow the
    // taps and are not sorted by id.
    for (int hero : {3, 0, 5}) ASSERT_TRUE(press(hero));
    // Slot and hero button point at each other, and both directions are checked: the slot's
    // btnHero is chosen, and that button's btnSelected is this slot.
    for (int i = 0; i < 3; ++i) {
        ButtonSelectHeroUI* slot = Slot(i);
        ASSERT_TRUE(slot->Filled());
        EXPECT_TRUE(slot->border->activeSelf());
        EXPECT_EQ(slot->img->sprite(), slot->btnHero->img->sprite()) << "the slot shows its hero's portrait";
        EXPECT_TRUE(slot->btnHero->IsChosen());
        EXPECT_EQ(slot->btnHero->btnSelected.Get(), slot);
    }
    EXPECT_EQ(pick->slotHero[0], 3);
    EXPECT_EQ(pick->slotHero[1], 0);
    EXPECT_EQ(pick->slotHero[2], 5);
    // A fourth hero: every slot is filled.
    ASSERT_TRUE(press(2));
    EXPECT_EQ(NoticeText(), LocalizeUtils::GetText("popup/notify_fullslothero"));
    EXPECT_FALSE(pick->HeroCell(2)->IsChosen());
    CloseNotice();
    // The chosen hero's button again: out of its slot; the slot itself: out as well.
    ASSERT_TRUE(press(0));
    // Taking a hero out leaves a gap and the others stay put: 3, 0, 5 becomes 3, empty, 5.
    // Emptying slot 0 next gives empty, empty, 5.
    EXPECT_EQ(pick->slotHero[1], -1);
    EXPECT_FALSE(Slot(1)->border->activeSelf());
    EXPECT_FALSE(pick->HeroCell(0)->IsChosen());
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Slot0"));
    EXPECT_EQ(pick->slotHero[0], -1);
    EXPECT_FALSE(pick->HeroCell(3)->IsChosen());
    // The link back to the slot has to go too, or the button would still name a slot that no
    // longer holds its hero.
    EXPECT_EQ(pick->HeroCell(3)->btnSelected.Get(), nullptr);
    // The next hero fills the first empty slot.
    ASSERT_TRUE(press(2));
    // Two slots are empty at this point and the lower one is taken, which makes the row 2, empty,
    // 5.
    EXPECT_EQ(pick->slotHero[0], 2);

    // A locked hero: the question; no keeps the selection, yes leaves for the hero screen.
    ASSERT_FALSE(info.CheckUnlockHero(10));
    ButtonHeroUI* locked = pick->HeroCell(10);
    ASSERT_TRUE(locked);
    EXPECT_NE(locked->img->color(), engine::Color(1, 1, 1, 1)) << "a locked hero's portrait is grey";
    ASSERT_TRUE(press(10));
    ASSERT_TRUE(mgr->IsSceneActive("RequirePopupScene"));
    ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnNo"));
    EXPECT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    EXPECT_FALSE(locked->IsChosen());
    // Asked a second time because "no" closed the question; the selection behind it stayed open
    // and unchanged.
    ASSERT_TRUE(press(10));
    ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnYes"));
    ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }, 5));
    EXPECT_EQ(Ctrl<HeroScene>("HeroScene")->heroId, 10);
    ASSERT_FALSE(closes.empty());
    // Leaving for the hero screen closes the selection as an exit, so no battle starts. Only the
    // last entry is checked, since the list also covers the earlier opening.
    EXPECT_EQ(closes.back(), PopupCallbackType::Exit);
}

} // namespace
} // namespace metatest
