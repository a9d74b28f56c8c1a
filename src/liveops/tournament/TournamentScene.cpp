/*
 * Runs the tournament screen with its set-name and rules popups. Awake builds the widgets; OnShow
 * then either redraws an open season or walks a chain of checks (connection, version, login,
 * player name, configuration), each starting the next from its callback, and LoadUI at the end
 * fills the screen. Callbacks hold a Ref and test it, because a reply can come after the screen is
 * gone. isOpen and the cached season decide whether a later show may skip the chain. Rank, energy,
 * buffs and the claim flag live in the service's records, not in the screen.
 */
#include "liveops/tournament/TournamentScene.h"

#include <algorithm>

#include "battle/core/StartGameData.h"
#include "data/items/ItemType.h"
#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/tournament/TournamentScreens.h"
#include "liveops/tournament/TournamentService.h"
#include "data/hub/BaseData.h"
#include "foundation/popups/SelectLanguageData.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/StateServices.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/http/services/CheckWaitConnect.h"
#include "server/http/services/DataService.h"
#include "server/http/services/PlayerService.h"
#include "state/framework/PlayerRecords.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace Tournament {

using namespace Screens;

namespace {

std::string RankName(int rank) { return LocalizeUtils::GetText("social/tournament_rank_" + std::to_string(rank)); }

engine::ui::Button* MakeButton(Object* parent, const std::string& name, const std::string& key, engine::Vec2 size,
                               engine::Vec2 at, engine::Color color = {0.2f, 0.45f, 0.8f, 1}) {
    return ScreenWidgets::Button(parent, name, LocalizeUtils::GetText(key), size, at, color);
}

constexpr engine::Color kCollectReady{0.2f, 0.6f, 0.3f, 1}, kCollectIdle{0.42f, 0.45f, 0.48f, 1};

} // namespace

// ---- the hero widget ----

void TournamentHeroUI::SetData() {
    // A negative id means no hero is banned: the icon is hidden and no path is made from the id.
    const int banned = Service().GetHeroIdBanned();
    if (auto* im = heroBannedUI.Get()) {
        im->gameObject()->SetActive(banned >= 0);
        if (banned >= 0) im->SetSprite(PathUtils::HeroIcon(banned, 0));
    }
    const TournamentUserData& buffs = Buffs();
    ShowBuffHeroes(heroesBuffUI);
    // Awake hides this icon, and it appears here once a stat has a level. RandomStatBuff replaces
    // one stat by another, so later calls just change the sprite.
    if (auto* im = statBuffIcon.Get())
        if (buffs.GetStatBuffLevel() > 0) {
            im->gameObject()->SetActive(true);
            im->SetSprite(PathUtils::StatIcon(buffs.GetStatBuffType()));
        }
}

// ---- the screen ----

void TournamentScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1240, 700});
    // `on` turns a member function without arguments into a button handler. The tab buttons below
    // need an index and so bind their own.
    engine::Ref<TournamentScene> self(this);
    auto on = [self](void (TournamentScene::*m)()) {
        return [self, m] {
            if (auto* s = self.Get()) (s->*m)();
        };
    };
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("worldmap/tournament"), {500, 60}, {0, 315}, 36);

    // The standing, on the left.
    Object* left = ScreenWidgets::Panel(panel, "Standing", {400, 600}, {-400, -25}, {0.16f, 0.18f, 0.26f, 0.95f});
    RankImg = ScreenWidgets::Image(left, "RankImg", {110, 110}, {-110, 220}, {1, 1, 1, 1});
    RankLb = ScreenWidgets::Label(left, "RankLb", "", {220, 50}, {70, 240}, 30);
    SeasonLb = ScreenWidgets::Label(left, "SeasonLb", "", {220, 40}, {70, 195}, 22);
    auto* timeBack = ScreenWidgets::Image(left, "TimeBack", {340, 36}, {0, 130}, {0.08f, 0.08f, 0.12f, 1});
    fillAmountTimeRemainImg = ScreenWidgets::Image(timeBack->gameObject(), "TimeFill", {340, 36}, {0, 0}, {0.85f, 0.6f, 0.15f, 1});
    // ShowTimeRemain drives the bar through SetFillAmount, which needs a filled image, so type and
    // direction are set before the first tick.
    fillAmountTimeRemainImg->SetType(engine::ui::ImageType::Filled);
    fillAmountTimeRemainImg->SetFillMethod(engine::FillMethod::Horizontal);
    TimeReamainLb = ScreenWidgets::Label(timeBack->gameObject(), "TimeReamainLb", "", {330, 34}, {0, 0}, 22);
    ScreenWidgets::Image(left, "EnergyIcon", {44, 44}, {-60, 75}, {1, 1, 1, 1})->SetSprite(PathUtils::StatIcon(0));
    EnergyLb = ScreenWidgets::Label(left, "EnergyLb", "x0", {120, 44}, {20, 75}, 30);

    auto* heroes = left->AddComponent<TournamentHeroUI>();
    ScreenWidgets::Label(left, "BannedTitle", LocalizeUtils::GetText("social/hero_banned_name"), {170, 34}, {-95, 20}, 20);
    auto* bannedBtn = ScreenWidgets::Button(left, "BtnHeroBanned", "", {90, 90}, {-95, -45}, {0.5f, 0.15f, 0.15f, 1});
    heroes->heroBannedUI = ScreenWidgets::Image(bannedBtn->gameObject(), "HeroBanned", {76, 76}, {0, 0}, {1, 1, 1, 1});
    bannedBtn->onClick().AddListener(on(&TournamentScene::OnClickHeroBanned));
    ScreenWidgets::Label(left, "BuffTitle", LocalizeUtils::GetText("social/buff_heroes"), {190, 34}, {90, 20}, 20);
    auto* buffBtn = ScreenWidgets::Button(left, "BtnHeroBuff", "", {190, 90}, {90, -45}, {0.15f, 0.4f, 0.2f, 1});
    for (int i = 0; i < 2; ++i)
        heroes->heroesBuffUI[size_t(i)] =
            ScreenWidgets::Image(buffBtn->gameObject(), "HeroBuff" + std::to_string(i), {66, 66}, {-55.0f + 70 * i, 0}, {1, 1, 1, 1});
    heroes->statBuffIcon = ScreenWidgets::Image(buffBtn->gameObject(), "StatBuff", {36, 36}, {68, 0}, {1, 1, 1, 1});
    buffBtn->onClick().AddListener(on(&TournamentScene::OnClickHeroBuff));
    tournamentHeroUI = heroes;
    // Nothing to show before the season is loaded.
    RankImg->gameObject()->SetActive(false);
    heroes->heroBannedUI->gameObject()->SetActive(false);
    for (auto& im : heroes->heroesBuffUI) im->gameObject()->SetActive(false);
    heroes->statBuffIcon->gameObject()->SetActive(false);

    MakeButton(left, "BtnPlay", "button/play", {300, 80}, {0, -145}, {0.85f, 0.5f, 0.1f, 1})
        ->onClick().AddListener(on(&TournamentScene::OnClickPlayBtn));
    MakeButton(left, "BtnRewards", "tournament/rewards", {145, 60}, {-78, -235})
        ->onClick().AddListener(on(&TournamentScene::OnClickRewardBtn));
    auto* collect = MakeButton(left, "BtnCollect", "tournament/collect", {145, 60}, {78, -235}, kCollectIdle);
    // The button's own background; UpdateNotifyReceive recolours it to show whether there is
    // something to collect.
    collectFace = collect->gameObject()->GetComponent<engine::ui::Image>();
    collect->onClick().AddListener(on(&TournamentScene::OnClickCollectBtn));
    badgeCollect = ScreenWidgets::Image(collect->gameObject(), "Badge", {22, 22}, {64, 24}, {0.95f, 0.2f, 0.2f, 1});
    badgeCollect->gameObject()->SetActive(false);

    // The rankings, on the right.
    Object* right = ScreenWidgets::Panel(panel, "Rankings", {780, 600}, {205, -25}, {0.1f, 0.12f, 0.18f, 0.95f});
    const char* tabKeys[4] = {"tournament/tab_group", "tournament/tab_season", "tournament/tab_grand", "tournament/tab_grand_last"};
    for (int t = 0; t < 4; ++t) {
        // Tabs are 180 wide and 190 apart, at -285, -95, 95 and 285, which leaves gaps of 10. The
        // tab's index is also the index into Contents and the number its content is created with,
        // so keys, buttons and lists must keep the same order.
        tabs[size_t(t)] = MakeButton(right, "Tab" + std::to_string(t), tabKeys[t], {180, 56}, {-285.0f + 190 * t, 265});
        // A longer name takes two lines inside its tab.
        if (auto* label = ScreenWidgets::LabelOf(tabs[size_t(t)]->gameObject())) {
            engine::ui::RectTransform::Of(label->gameObject())->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -4});
            label->SetFontSize(22);
            ScreenWidgets::FitToBox(label);
        }
        tabs[size_t(t)]->onClick().AddListener([self, t] {
            if (auto* s = self.Get()) s->OnClickTab(t);
        });
    }
    Object* lists = ScreenWidgets::Stretch(right, "Lists");
    for (int t = 0; t < 4; ++t) {
        Contents[size_t(t)] = TournamentContentUI::Create(lists, t);
        Contents[size_t(t)]->gameObject()->SetActive(false);
    }
    engine::ui::RectTransform::Of(lists)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -25}, {780, 560});

    MakeButton(panel, "BtnComment", "button/comment", {160, 54}, {-500, 315})
        ->onClick().AddListener(on(&TournamentScene::OnClickCommentBtn));
    MakeButton(panel, "BtnRules", "tournament/rules", {140, 54}, {470, 315})->onClick().AddListener(on(&TournamentScene::OnClickRulesBtn));
    ScreenWidgets::Button(panel, "BtnClose", "X", {64, 64}, {585, 315})->gameObject()->AddComponent<ButtonExit>();
    // The no-connection overlay: shown (over the screen) only while the device is offline.
    Object* offline = ScreenWidgets::Image(canvas, "CheckWaitConnect", {1280, 720}, {0, 0}, {0, 0, 0, 0.75f})->gameObject();
    ScreenWidgets::Label(offline, "Waiting", LocalizeUtils::GetText("social/connect_internet"), {900, 80}, {0, 0}, 30);
    checkWaitConnect = offline->AddComponent<CheckWaitConnect>();
    offline->SetActive(false);
    Subscribe();
    Log::Info("[Analytics] tournament_view");
}

// Remove comes before Add, so a repeated call (from Awake, then from OnShow after a restore)
// leaves one handler and not two.
void TournamentScene::Subscribe() {
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &TournamentScene::HandleOnRestoreData);
    EventManager::OnRestoreData.Remove(h);
    EventManager::OnRestoreData.Add(h);
    subscribed_ = true;
}

// Just notes the restore; the next OnShow acts on it.
void TournamentScene::HandleOnRestoreData() { isRefreshData = true; }

void TournamentScene::OnDestroy() {
    // A newly bound handler serves for removal, as in Subscribe, because it names the same object
    // and method.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &TournamentScene::HandleOnRestoreData));
}

void TournamentScene::OnSet(const std::any&) {}

void TournamentScene::CloseThenNotice(const std::string& key) {
    // Clearing isOpen makes the next OnShow run the whole chain again. The notice waits for the
    // close callback, so it does not open on the scene that is going away. An empty key closes
    // without a notice.
    isOpen = false;
    if (auto* m = NxSceneManager::Instance()) {
        m->HideLoading(true);
        m->Close(false, [key] {
            if (!key.empty()) Notice(key);
        });
    }
}

void TournamentScene::OnShow() {
    if (isRefreshData) {
        isRefreshData = false;
        Subscribe();
    }
    formatDay = LocalizeUtils::GetText("default/format_day");
    formatHour = LocalizeUtils::GetText("default/format_hour");
    formatMinutes = LocalizeUtils::GetText("default/format_minutes");
    formatSeconds = LocalizeUtils::GetText("default/format_seconds");
    // Coming back within the same season skips the checks. A new season number falls through to
    // the full chain, because the loaded configuration belongs to the season before.
    if (isOpen && Service().seasonCache == Service().GetCurrentSeason()) {
        LoadUI();
        return;
    }
    isOpen = false;
    Service().LoadData();
    engine::Ref<TournamentScene> self(this);
    auto* wait = checkWaitConnect.Get();
    // A failed connection or version check stops the chain without closing the screen. isOpen is
    // still false then, so Play refuses and the next show starts over.
    auto connected = [self](bool ok) {
        auto* s = self.Get();
        if (!s || !ok) return;
        DataService::Instance().CheckVerifyVersion([self](bool passed) {
            if (auto* s2 = self.Get(); s2 && passed) s2->CheckLogin();
        });
    };
    // Without the overlay component there is nothing to ask, and the connection counts as given.
    if (wait) wait->CheckConnect(connected);
    else connected(true);
}

void TournamentScene::CheckLogin() {
    engine::Ref<TournamentScene> self(this);
    PlayerService::Instance().CheckShowPopupLogin([self](bool ok) {
        auto* s = self.Get();
        if (!s) return;
        // Unlike the two checks before it, a refused login closes the screen.
        if (!ok) return s->CloseThenNotice("social/not_autheticate");
        const UserInfo& info = BaseUser::Instance().UserInfoData();
        Log::Info("[Tournament] TournamentUserId: " + info.token_id);
        Log::Info("[Tournament] TournamentUserName: " + info.name);
        s->CheckNameUser();
    });
}

void TournamentScene::CheckNameUser() {
    if (auto* m = NxSceneManager::Instance()) m->HideLoading(true);
    const UserInfo& info = BaseUser::Instance().UserInfoData();
    // A named player on an unchanged account goes straight on; the popup is for an empty name or a
    // changed account.
    if (!info.name.empty() && !info.UserLoginOtherAccount()) return GetConfig();
    engine::Ref<TournamentScene> self(this);
    // One set of data serves both ways to the popup below. The popup calls back when it hides:
    // true after the server took the name, false for any other end, and false closes the
    // tournament as well.
    TournamentSetNameData d;
    d.callback = [self](bool ok) {
        auto* s = self.Get();
        if (!s) return;
        if (!ok) return s->CloseThenNotice("");
        // An account change marks the player as a first-time one. PlayGame reports that with the
        // first battle and clears the mark.
        if (BaseUser::Instance().UserInfoData().UserLoginOtherAccount()) s->isFirstPlayTournament = true;
        s->GetConfig();
    };
    if (info.UserLoginOtherAccount() && info.CheckShowOldEmail()) {
        // Another account than before: the player confirms before naming it.
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/account_change", info.Gmail, info.GmailOld),
                                     [self, d](bool yes) {
                                         auto* s = self.Get();
                                         if (!s) return;
                                         if (!yes) return s->CloseThenNotice("");
                                         if (auto* m = NxSceneManager::Instance()) m->PopUp("TournamentSetNameScene", d);
                                     });
        return;
    }
    if (auto* m = NxSceneManager::Instance()) m->PopUp("TournamentSetNameScene", d);
}

void TournamentScene::GetConfig() {
    engine::Ref<TournamentScene> self(this);
    Service().GetConfig([self](int code, bool running) {
        auto* s = self.Get();
        if (!s) return;
        if (!running) {
            // The code picks the text for a tournament that is not running: 403 a plain error, 400
            // a request to update, the rest maintenance.
            return s->CloseThenNotice(code == 403 ? "social/error" : code == 400 ? "social/require_update_client"
                                                                                  : "social/server_maintain");
        }
        // The buff roll and the hero widget both ask for the banned hero, so a configuration
        // without that section is treated as maintenance.
        if (!Service().Config().hero) return s->CloseThenNotice("social/server_maintain");
        engine::PlayerPrefs::SetInt(TOURNAMENT_FIRSTOPEN_DATA, 1);
        // Set as a pair with the cached season, because OnShow and OnApplicationPause test both:
        // isOpen alone would not tell that the season has turned.
        s->isOpen = true;
        Service().SetSeasonCache(Service().GetCurrentSeason());
        s->GetAndUpdateNotifyReceive();
        s->LoadUI();
    });
}

void TournamentScene::LoadUI() {
    if (Service().CheckDuringMaintenance()) CloseThenNotice("social/server_maintain");
    engine::Ref<TournamentScene> self(this);
    // Set before a tab is opened below, so that the first ranking reply already finds its
    // receiver.
    for (auto& c : Contents)
        if (auto* p = c.Get()) p->RankingCallback = [self](RankUserData r) {
            if (auto* s = self.Get()) s->HandleCallbackGetRanking(r);
        };
    // 403 closes the screen without a notice; codes other than 200 and 403 leave the energy label
    // as it was.
    Service().GetPlayerRankingData([self](int code) {
        auto* s = self.Get();
        if (!s) return;
        if (code == 403) return s->CloseThenNotice("");
        if (code == 200) s->ShowEnergyUI();
    }, true);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) {
        // Cancelling first keeps a single timer however often LoadUI runs. The timer ticks each
        // second, and the direct call after it draws the time even without a scheduler.
        scheduler->CancelInvoke(this, &TournamentScene::ShowTimeRemain);
        scheduler->InvokeRepeating(this, &TournamentScene::ShowTimeRemain, 0, 1);
    }
    ShowTimeRemain();
    // The contents are emptied before the first tab opens, so the clearing cannot undo what that
    // tab starts to show.
    TournamentContentUI::ResetCacheIndex();
    for (auto& c : Contents)
        if (auto* p = c.Get()) p->ClearData();
    OnClickTab(0);
    // Rolled before the widget is drawn, so that it shows the new heroes and stat.
    RollBuffsWhenDue();
    if (auto* h = tournamentHeroUI.Get()) h->SetData();
    if (auto* seasonLb = SeasonLb.Get())
        seasonLb->SetText(LocalizeUtils::GetText("social/season_current") + " : " +
                          std::to_string(TournamentService::ShownSeason(Service().GetCurrentSeason())));
    // Remove-first as in Subscribe, because LoadUI runs again on later shows.
    if (auto* d = EventDispatcher::Instance) {
        d->RemoveListener(EventID::OnReloadTournament, this, &TournamentScene::OnReloadTournamentEvent);
        d->RegisterListener(EventID::OnReloadTournament, this, &TournamentScene::OnReloadTournamentEvent);
    }
    // With the player's rank, which the rank quests read.
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::LOAD_COMPLETE_TOURNAMENT,
                                        Service().Data().RankCurrent());
}

void TournamentScene::OnReloadTournamentEvent(engine::Component*, const std::any&) { ReloadTournament(); }

void TournamentScene::RollBuffsWhenDue() {
    TournamentUserData& buffs = Buffs();
    const int banned = Service().GetHeroIdBanned();
    // Keeps a reopened screen from rolling again. After a roll, timeResetHeroBuff holds the end of
    // the season, so the next one is due when that time has passed, when buffs are lacking or when
    // the ban hits a buffed hero.
    if (!buffs.CanRandomHeroBuff(banned)) return;
    buffs.RandomHeroBuff(banned);
    buffs.RandomStatBuff();
    // Set before the save is queued, so that the buffs and their reset time are stored together.
    // With the old time left in place, the next visit would find the roll still due.
    buffs.timeResetHeroBuff = Service().GetTimeEndCurrentSeason();
    buffs.AddStackSaveData();
}

void TournamentScene::ReloadTournament() {
    if (!Service().SeasonGuard()) return CloseThenNotice("social/server_maintain");
    RollBuffsWhenDue();
    if (auto* h = tournamentHeroUI.Get()) h->SetData();
}

void TournamentScene::OnHide() {
    // Takes back what LoadUI set up: the timer and the reload listener would otherwise go on
    // working for a hidden screen. LoadUI adds both again on a later show.
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->CancelInvoke(this, &TournamentScene::ShowTimeRemain);
    if (auto* d = EventDispatcher::Instance) d->RemoveListener(EventID::OnReloadTournament, this, &TournamentScene::OnReloadTournamentEvent);
    if (auto* c = Contents[0].Get())
        if (auto* list = c->scroller.Get()) list->SetDataSource(nullptr);
}

void TournamentScene::OnApplicationPause(bool paused) {
    if (paused) return;
    // On return to the app, a season that changed in the meantime closes the screen without a
    // notice, since what it shows belongs to the old season. The next show loads the new one from
    // the start.
    if (isOpen && Service().seasonCache != Service().GetCurrentSeason()) CloseThenNotice("");
}

void TournamentScene::RefreshTabs(int tab) {
    for (size_t t = 0; t < tabs.size(); ++t)
        if (auto* b = tabs[t].Get())
            if (auto* im = b->gameObject()->GetComponent<engine::ui::Image>())
                im->SetColor(int(t) == tab ? engine::Color{0.85f, 0.6f, 0.15f, 1} : engine::Color{0.2f, 0.45f, 0.8f, 1});
}

void TournamentScene::OnClickTab(int tab) {
    currentTab_ = tab;
    RefreshTabs(tab);
    // Every content is told of the change, not just the chosen one, so the one being left can
    // react too.
    for (auto& c : Contents)
        if (auto* p = c.Get()) p->OnTabbarChanged(tab);
}

void TournamentScene::HandleCallbackGetRanking(RankUserData rank) {
    const int r = static_cast<int>(rank.Rank);
    if (auto* t = RankLb.Get()) t->SetText(RankName(r));
    if (auto* t = SeasonLb.Get())
        t->SetText(LocalizeUtils::GetText("social/season_current") + " : " +
                   std::to_string(TournamentService::ShownSeason(Service().GetCurrentSeason())));
    // Kept in the standing and queued for saving, so that LoadUI can post the rank on a later show
    // before a new ranking reply has come.
    Service().Data().rank_current = r;
    Service().Data().AddStackSaveData();
    if (auto* im = RankImg.Get()) {
        // Hidden since Awake; the first ranking reply makes it visible.
        im->gameObject()->SetActive(true);
        im->SetSprite(PathUtils::TournamentRankIcon(r));
    }
}

void TournamentScene::ShowEnergyUI() {
    if (auto* t = EnergyLb.Get()) t->SetText("x" + std::to_string(Service().Data().Energy));
}

void TournamentScene::ShowTimeRemain() {
    // Clamped so that a finished season shows zero and not a negative time.
    const int64_t left = std::max<int64_t>(0, Service().Data().SeasonEndTime() - TimeManager::Instance().NowInSeconds());
    if (auto* t = TimeReamainLb.Get())
        t->SetText(TimeManager::Instance().FormatSecondsToDDHHMMSS(left, formatDay, formatHour, formatMinutes, formatSeconds));
    // With a duration of 1000 and 250 seconds left the bar stands at 0.25. A missing season or a
    // duration of zero gives an empty bar and avoids the division.
    const int duration = Service().Config().season ? Service().Config().season->duration : 0;
    if (auto* im = fillAmountTimeRemainImg.Get()) im->SetFillAmount(duration > 0 ? float(left) / float(duration) : 0.0f);
}

void TournamentScene::OnClickPlayBtn() {
    Gameplay::StartGameData::ChooseMode(Data::GameMode::TOURNAMENT);
    // A failed verification also drops isOpen, so the screen is loaded afresh on its next show.
    if (!DataService::Instance().CheckVerifyTournamentSuccess()) {
        isOpen = false;
        return Notice("social/require_update_client");
    }
    if (!isOpen) return Notice("social/require_update_client");
    if (!Service().SeasonGuard()) return PopUpUtils::ShowNotifyError();
    engine::Ref<TournamentScene> self(this);
    // The energy label is drawn before PlayGame, which may close the screen.
    Service().CheckPlayTournament([self](PopupCallbackType type) {
        if (auto* s = self.Get()) {
            s->ShowEnergyUI();
            s->PlayGame(type);
        }
    }, true);
}

void TournamentScene::PlayGame(PopupCallbackType type) {
    if (type == PopupCallbackType::Error) {
        for (auto& c : Contents)
            if (auto* p = c.Get()) p->ReloadUI();
        return PopUpUtils::ShowNotifyError();
    }
    // Results other than Error and Play start nothing and give no message.
    if (type != PopupCallbackType::Play) return;
    const auto& config = Service().Config();
    // Without a player section in the configuration the item limit falls back to 0.
    Gameplay::StartGameData::ChooseNumberItem(config.player ? config.player->max_item_usage : 0);
    Gameplay::StartGameData::ChooseMode(Data::GameMode::TOURNAMENT);
    Gameplay::StartGameData::ChooseDifficulty(Data::DifficultyType::NIGHTMARE);
    Service().Data().Energy -= 1;
    auto* m = NxSceneManager::Instance();
    if (!m) return;
    m->Close(true);
    if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3, 10, {});
    m->Screen("GamePlay");
    ZQAnalytics* analytics = ZQAnalytics::Instance;
    if (analytics)
        for (int hero : Gameplay::StartGameData::selectedHeroes)
            analytics->SelectHero(hero, Data::GameMode::TOURNAMENT, Data::DifficultyType::NIGHTMARE);
    if (analytics)
        analytics->StartMap(Data::GameMode::TOURNAMENT, Data::DifficultyType::NIGHTMARE, Gameplay::StartGameData::selectedMapId, 0);
    if (isFirstPlayTournament) {
        isFirstPlayTournament = false;
        if (analytics) analytics->LogFirstPlayTournament();
    }
}

void TournamentScene::OnClickHeroBanned() {
    if (!Service().SeasonGuard()) return CloseThenNotice("social/server_maintain");
    const int banned = Service().GetHeroIdBanned();
    // The ban is shown as a gift popup holding one item. The hero's name comes from a text key
    // that ends in the id, so hero 4 reads "hero/hero_name4".
    LocalData::GiftList gifts;
    gifts.emplace_back(banned, 1, static_cast<int>(ItemType::TournamentHeroBanned));
    PopUpUtils::ShowGiftPopup(RewardGiftPopupData(
        gifts,
        LocalizeUtils::GetFormattedText("social/notice_banned_hero", LocalizeUtils::GetText("hero/hero_name" + std::to_string(banned))),
        LocalizeUtils::GetText("social/hero_banned_name")));
}

void TournamentScene::OnClickHeroBuff() {
    if (!Service().SeasonGuard()) return CloseThenNotice("social/server_maintain");
    if (auto* m = NxSceneManager::Instance()) m->PopUp("TournamentHeroBuffScene");
}

// The desktop has no Facebook app: the comments of the tournament map open in the game.
void TournamentScene::OnClickCommentBtn() {
    CommentLikeMapItem item;
    item.PlayType = Data::GameMode::TOURNAMENT;
    item.MapId = Service().Config().GetMapId();
    if (auto* m = NxSceneManager::Instance()) m->AddScreen("CommentLikeScene", item);
}

void TournamentScene::OnClickRulesBtn() {
    engine::Ref<TournamentScene> self(this);
    if (auto* m = NxSceneManager::Instance())
        m->PopUp("TournamentRules", std::string("rules"), {}, NxCallBackDelegate([self](NxController*) {
            if (auto* s = self.Get())
                for (auto& c : s->Contents)
                    if (auto* p = c.Get()) p->ReloadUI();
        }));
}

// ---- season rewards ----

void TournamentScene::UpdateNotifyReceive() {
    // One flag drives the badge, the button's colour and the notification count, so code that
    // changes the flag calls this afterwards to keep the three in step.
    const bool can = Service().Data().CanReceive();
    if (auto* im = badgeCollect.Get()) im->gameObject()->SetActive(can);
    if (auto* face = collectFace.Get()) face->SetColor(can ? kCollectReady : kCollectIdle);
    if (auto* c = NotificationCenter::DefaultCenter()) c->PostNotificationBadge(BadgeType::TournamentSeason, can ? 1 : 0);
}

void TournamentScene::GetAndUpdateNotifyReceive() {
    engine::Ref<TournamentScene> self(this);
    // No reply and an empty list both count as nothing to collect, while a list such as 3, 4 sets
    // the flag. The flag is stored even when the screen has gone; just the redraw needs the
    // screen.
    Service().GetUnclaimedRankingReward([self](std::optional<std::vector<int>> ids) {
        Service().Data().SetCanReceived(ids && !ids->empty());
        Service().Data().AddStackSaveData();
        if (auto* s = self.Get()) s->UpdateNotifyReceive();
    });
}

void TournamentScene::OnClickRewardBtn() {
    if (!Service().SeasonGuard()) return CloseThenNotice("social/server_maintain");
    // A waiting reward comes first: the button then collects it, and the reward table opens when
    // nothing waits.
    if (Service().Data().CanReceive()) return OnClickCollectBtn();
    if (auto* m = NxSceneManager::Instance()) m->PopUp("TournamentRewardsScene");
}

void TournamentScene::OnClickCollectBtn() {
    if (!Service().SeasonGuard()) return Notice("social/server_maintain");
    engine::Ref<TournamentScene> self(this);
    // Asks the server again instead of going by the stored flag, which may be out of date and does
    // not hold the ids that the claim needs.
    Service().GetUnclaimedRankingReward([self](std::optional<std::vector<int>> ids) {
        TournamentData& data = Service().Data();
        if (ids && !ids->empty()) {
            // The flag stays set until SetReward has its reply, so a claim that fails can be tried
            // again.
            data.SetCanReceived(true);
            data.AddStackSaveData();
            if (auto* s = self.Get()) s->SetReward(*ids);
            if (const auto& cloud = StateServices::Hooks().autoSaveToCloud) cloud("[Tournament] Claimed reward tournament ranking");
            return;
        }
        data.SetCanReceived(false);
        data.AddStackSaveData();
        Notice("social/not_reward");
        if (auto* s = self.Get()) s->UpdateNotifyReceive();
    });
}

void TournamentScene::SetReward(const std::vector<int>& ids) {
    if (ids.empty()) return;
    engine::Ref<TournamentScene> self(this);
    // The claim's body is an object with the ids under "0": ids 3 and 4 give {"0":[3,4]}.
    Service().ClaimRankingReward(nlohmann::json{{"0", ids}}.dump(), [self](std::optional<TournamentService::ClaimReply> reply) {
        // Without a reply nothing is granted and the claim flag keeps its value.
        if (!reply) return;
        std::vector<Data::BaseItem> items;
        // The rewards of all claimed ids are joined into one list, so the player sees one popup
        // and not one per id.
        for (const auto& [id, list] : *reply)
            for (const RewardEntry& r : list) items.push_back(r.Item());
        if (!items.empty()) {
            RewardUtils::AddData(items, false, "tournament_reward", "", false);
            BaseUser::Instance().InfoData().AddStackSaveData();
            BaseUser::Instance().MoneyData().AddStackSaveData();
            PopUpUtils::ShowGiftPopup(items);
        }
        // Cleared even when the reply held no rewards, so the badge goes out once the claim has
        // been answered.
        Service().Data().SetCanReceived(false);
        Service().Data().AddStackSaveData();
        if (auto* s = self.Get()) s->UpdateNotifyReceive();
    });
}

// ---- the set-name popup ----

bool TournamentSetNameScene::NameFits(const std::string& name) {
    // Measures the name without the blanks around it and in characters, not bytes: a UTF-8 byte of
    // the form 10xxxxxx continues a character and is not counted. "Zoé" takes 4 bytes but counts 3
    // and is too short, " Anna " counts 4 and fits, and a name of blanks counts 0.
    size_t a = name.find_first_not_of(" \t\r\n"), b = name.find_last_not_of(" \t\r\n");
    std::string t = a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
    size_t chars = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars >= size_t(TournamentConstants::TOURNAMENT_NAME_MIN_LENGTH) &&
           chars <= size_t(TournamentConstants::TOURNAMENT_NAME_MAX_LENGTH);
}

void TournamentSetNameScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    Object* panel = PopupPanel(gameObject(), {640, 380}, "tournament/set_name", {560, 60}, {0, 130}, 32);
    auto* flag = ScreenWidgets::Button(panel, "BtnFlag", "", {76, 56}, {-230, 30}, {0.3f, 0.3f, 0.35f, 1});
    countryCodeImg = ScreenWidgets::Image(flag->gameObject(), "countryCodeImg", {60, 40}, {0, 0}, {1, 1, 1, 1});
    // The flag picture lies on top of the button, so it must let clicks through to it.
    countryCodeImg->SetRaycastTarget(false);
    engine::Ref<TournamentSetNameScene> me(this);
    flag->onClick().AddListener([me] {
        // The country picker with the codes of the static country table, seven to a row.
        Language::SelectLanguageData d;
        for (const auto& [code, name] : BaseData::Instance().GetCountries()) d.list.push_back(code);
        d.SplitCount = 7;
        d.type = Language::SelectLanguageType::SetCountry;
        d.callback = [me](const std::string& code) {
            auto* s = me.Get();
            // An empty code keeps the country chosen before.
            if (!s || code.empty()) return;
            s->country = code;
            if (auto* im = s->countryCodeImg.Get()) im->SetSprite(PathUtils::CountryImagePath(code));
        };
        if (auto* m = NxSceneManager::Instance()) m->PopUp("SelectCountryScene", d);
    });
    auto* back = ScreenWidgets::Image(panel, "Input", {400, 60}, {40, 30}, {1, 1, 1, 0.95f});
    auto* text = ScreenWidgets::Label(back->gameObject(), "Text", "", {380, 54}, {0, 0}, 28);
    text->SetColor(engine::Color::Black());
    auto* field = back->gameObject()->AddComponent<engine::ui::InputField>();
    field->SetTextComponent(text);
    // The field takes 24 characters, four more than a name may have, so blanks that are trimmed
    // later do not use up the name's room. The length rule itself is kept by NameFits.
    field->SetCharacterLimit(TournamentConstants::TOURNAMENT_NAME_MAX_LENGTH + 4);
    inputField = field;
    engine::Ref<TournamentSetNameScene> self(this);
    MakeButton(panel, "BtnOk", "button/btnok", {200, 64}, {110, -110})->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickOk();
    });
    MakeButton(panel, "BtnCancel", "button/btnno", {200, 64}, {-110, -110}, {0.5f, 0.5f, 0.55f, 1})
        ->gameObject()->AddComponent<ButtonExit>();
}

void TournamentSetNameScene::OnSet(const std::any& d) {
    // Reset for each opening, so that a success from an earlier use cannot be reported again. Data
    // of another type leaves the callback empty, and OnHide then calls nothing.
    isOk = false;
    OnClick = nullptr;
    if (const auto* data = std::any_cast<TournamentSetNameData>(&d)) OnClick = data->callback;
}

void TournamentSetNameScene::OnShow() {
    const UserInfo& info = BaseUser::Instance().UserInfoData();
    // Gives the popup a country even when none was saved, because OnClickOk sends this value with
    // the name.
    country = info.country.empty() ? "us" : info.country;
    if (auto* im = countryCodeImg.Get()) im->SetSprite(PathUtils::CountryImagePath(country));
    if (auto* f = inputField.Get()) f->SetTextWithoutNotify(info.name);
}

void TournamentSetNameScene::OnClickOk() {
    engine::Ref<TournamentSetNameScene> self(this);
    PlayerService::Instance().CheckShowPopupLogin([self](bool ok) {
        auto* s = self.Get();
        if (!s || !ok) return;
        std::string name = s->inputField.Get() ? s->inputField->text() : std::string();
        if (!NameFits(name)) {
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("social/require_setname",
                                                                        TournamentConstants::TOURNAMENT_NAME_MIN_LENGTH,
                                                                        TournamentConstants::TOURNAMENT_NAME_MAX_LENGTH));
            return;
        }
        // The trim that NameFits did on its own copy, repeated on the name to be sent. NameFits
        // has passed by now, so both searches find a character and the length cannot come out
        // wrong.
        size_t a = name.find_first_not_of(" \t\r\n"), b = name.find_last_not_of(" \t\r\n");
        name = name.substr(a, b - a + 1);
        UserInfo& info = BaseUser::Instance().UserInfoData();
        // Copied out for the reply, which may come when the popup no longer exists.
        const std::string country = s->country, language = info.language.empty() ? "English" : info.language;
        PlayerService::Instance().UpdateUserInfo(name, country, language, [self, name, country, language](int code) {
            auto* s2 = self.Get();
            // The name is taken: the popup stays open with an empty field for another try, and the
            // tournament screen is not called back yet.
            if (code == 400) {
                Log::Info("[Tournament] Name exists: " + name);
                if (s2 && s2->inputField.Get()) s2->inputField->SetTextWithoutNotify("");
                return Notice("social/duplicate_name");
            }
            auto* m = NxSceneManager::Instance();
            if (code == 200) {
                // The account's record is updated whether or not the popup still exists, since the
                // server has already taken the name.
                UserInfo& info2 = BaseUser::Instance().UserInfoData();
                info2.name = name;
                info2.country = country;
                info2.language = language;
                info2.AddStackSaveData();
                EventManager::OnUserInfoChange.Raise();
                // Must come before Close, because OnHide hands isOk to the callback.
                if (s2) s2->isOk = true;
                if (m) m->Close(false);
                return;
            }
            // Any other code closes the popup with isOk still false, so the callback closes the
            // tournament screen too.
            if (m) m->Close(false, [] { Notice("social/error"); });
        }, true);
    }, true);
}

void TournamentSetNameScene::OnHide() {
    if (OnClick) {
        // The callback is taken out and cleared before it is called, so it runs once per opening
        // even if it causes another hide. Leaving through Cancel reaches this with isOk false.
        auto cb = OnClick;
        OnClick = nullptr;
        cb(isOk);
    }
}

// ---- the rules popup ----

void TournamentRules::Awake() {
    NxController::Awake();
    Object* panel = PopupPanel(gameObject(), {760, 460}, "tournament/rules", {600, 60}, {0, 180}, 32);
    ScreenWidgets::Label(panel, "ruleLb", LocalizeUtils::GetText("social/tournament_rule"), {680, 280}, {0, 0}, 26);
    ScreenWidgets::Button(panel, "BtnClose", "X", {64, 64}, {345, 195})->gameObject()->AddComponent<ButtonExit>();
}

} // namespace Tournament
