/*
 * Puts guiding hints on four screens and decides, as a screen is shown, which of them to switch
 * on. InstallScreenTutorials hooks the scene manager; the hook finds or adds the screen's event
 * component and calls its show method, which reads the player's progress and turns a hint on. The
 * hints are overlays built by HintOn, held through engine::Ref and empty when the control was not
 * found. Turning a hint off runs its callback, and these callbacks drive the hero room's chain and
 * record the tournament as complete.
 */
#include "meta/quests/tutorial/ScreenTutorials.h"

#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "data/hub/BaseData.h"
#include "data/shop/ShopItemData.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "server/analytics/ZQAppsFlyerAnalytics.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

namespace Tutorial {

namespace {
using DIR = TutorialComponent::DIRECTION;

// Where the hints stand on their screens.
constexpr const char* kWorldHeroButton = "Canvas/Menu/BtnHero";
constexpr const char* kWorldTournamentButton = "Canvas/Menu/BtnTournament";
constexpr const char* kSkillTab = "Canvas/Panel/Tabs/Tab1";
constexpr const char* kFirstPassiveSkill = "Canvas/Panel/Contents/ContentSkillHero/UpgradeContent/Skill1";
constexpr const char* kTrainSkill = "Canvas/Panel/Contents/ContentSkillHero/BtnTrain";
constexpr const char* kThirdHero = "Canvas/Panel/HeroList/Content/Hero_2";
// The map condition covers the resource button until its map is beaten: while it shows, the hint
// stands on it (its tap tells which map to beat), never on the button underneath.
constexpr const char* kUnlockButtons[] = {"Canvas/Panel/Header/Unlock/BuyGo/Condition",
                                          "Canvas/Panel/Header/Unlock/OnlyBuyGo/Condition",
                                          "Canvas/Panel/Header/Unlock/BuyGo/BtnUnlock",
                                          "Canvas/Panel/Header/Unlock/OnlyBuyGo/BtnUnlock",
                                          "Canvas/Panel/Header/Unlock/OnlyPurchaseGo/BtnPurchase"};
// A bare name, not a path: when FindChild does not find it from the root, HintOn's search by name
// finds it at any depth.
constexpr const char* kTournamentPlay = "BtnPlay";
// The tournament's introduction: the dialog's text and its speakers.
constexpr const char* kTournamentDialog = "tutorial/dialog_tournament";
const std::vector<std::string> kSpeakers = {"CutScene/map39_speaker_0", "CutScene/map39_speaker_1"};

// A key that was never written reads as 0, which the hero selection takes to mean its hint has not
// been shown.
int Pref(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }
// Written through at once: a game killed right after the hint keeps it shown.
void SetPref(std::string_view key, int v) {
    // An equal value is not written again, so the hero room, which sets its key to 1 on every
    // show, saves the preferences only the first time.
    if (engine::PlayerPrefs::GetInt(key, 0) == v) return;
    engine::PlayerPrefs::SetInt(key, v);
    engine::PlayerPrefs::Save();
}

// Searches depth first and includes the root itself, so among objects sharing a name the first in
// child order wins. Null for a null root or no match.
engine::Object* FindNamed(engine::Object* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (engine::Object* c : root->children())
        if (engine::Object* f = FindNamed(c, name)) return f;
    return nullptr;
}

// Takes a null overlay, because HintOn returns null for a control the screen lacks and most
// callers pass the result on unchecked. The callback replaces the one from an earlier turn-on,
// even when it is empty.
void TurnOn(TutorialOverlay* o, const char* key, DIR d, std::function<void()> cb = {}) {
    if (o) o->TurnOn(LocalizeUtils::GetText(key), d, std::move(cb));
}

// Reuses the component added on an earlier show of the same screen object, so the hints built in
// its Awake are not built twice. Null when there is no controller or it has no object.
template <class T>
T* On(NxController* c) {
    engine::Object* root = c ? c->gameObject() : nullptr;
    if (!root) return nullptr;
    if (auto* t = root->GetComponent<T>()) return t;
    return root->AddComponent<T>();
}
} // namespace

// Tries the text as a path first, then as an object name anywhere under the root. The overlay
// comes back switched off; nothing shows until it is turned on.
TutorialOverlay* HintOn(engine::Object* screenRoot, const std::string& path, const std::string& name) {
    engine::Object* target = screenRoot ? screenRoot->FindChild(path) : nullptr;
    if (!target) target = FindNamed(screenRoot, path);
    if (!target) {
        Log::Error("[Tutorial] No control \"" + path + "\" for a hint");
        return nullptr;
    }
    // The hint lives on the screen's canvas, above every control, and follows its target.
    engine::Object* host = screenRoot->FindChild("Canvas");
    if (!host) host = screenRoot;
    TutorialOverlay* o = TutorialOverlay::Create(target, name, host);
    // The overlay lives under the canvas, not under its target, so it can outlast the control. The
    // tap then finds an empty Ref and presses nothing.
    engine::Ref<engine::Object> under(target);
    // By default a tap turns the hint off first, which runs its callback, and presses the control
    // second. The tournament is thus recorded as complete before its button acts.
    o->tapAfterTurnOff = true;
    o->onTap = [under] {
        if (auto* t = under.Get())
            if (auto* b = t->GetComponent<engine::ui::Button>()) b->Press();
    };
    return o;
}

// ---------------------------------------------------------------- world map

void WorldmapEvent::Awake() {
    tutorialOverlay = engine::Ref<TutorialOverlay>(HintOn(gameObject(), kWorldHeroButton, "HeroRoomHint"));
    tournamentOverlay = engine::Ref<TutorialOverlay>(HintOn(gameObject(), kWorldTournamentButton, "TournamentHint"));
    DialogPopupData d;
    d.characters = kSpeakers;
    std::vector<std::string> lines;
    const std::string text = LocalizeUtils::GetText(kTournamentDialog);
    // Splits the dialog text at '@' and drops empty pieces: "A@@B" gives "A" and "B". The loop
    // ends because the position always moves past the separator, or past the end when no separator
    // is left; an empty text gives no lines.
    for (size_t at = 0; at <= text.size();) {
        size_t next = text.find('@', at);
        if (next == std::string::npos) next = text.size();
        if (next > at) lines.push_back(text.substr(at, next - at));
        at = next + 1;
    }
    d.SetTexts(lines);
    tournamentData = {d};
}

void WorldmapEvent::OnShown() {
    ::TutorialData& tutorial = BaseUser::Instance().TutorialData();
    // The hero room comes first: while its hint is due, the method returns before looking at the
    // tournament.
    if (tutorial.CanShowHeroRoomTutorial()) {
        TurnOn(tutorialOverlay.Get(), "tutorial/worldmap_select_heroroom", DIR::DOWN);
        return;
    }
    // The hero room has been opened since: its hint is over.
    if (auto* o = tutorialOverlay.Get(); o && o->IsOn()) o->TurnOff();
    if (tutorial.CanShowTournamentTutorial()) {
        // The world map can be shown again while the introduction is waiting or its dialog is
        // open; the flag keeps a second one from starting.
        if (!introduction_) StartRoutine(ITournamentIntroduction());
        return;
    }
    // TurnOff also repeats the callback of an earlier turn-on, here SetCompleteTournament. On a
    // hint that was never turned on the callback is empty, and the overlay is merely deactivated.
    if (auto* o = tournamentOverlay.Get()) o->TurnOff();
}

// Waits, opens the dialog and leaves the hint to the delegate passed to PopUp. The running flag
// stays set across all of that: the routine clears it itself only when it has to give up,
// otherwise the delegate does.
engine::Routine WorldmapEvent::ITournamentIntroduction() {
    introduction_ = true;
    co_await Invoke::WaitUtils::Wait(TOURNAMENT_DELAY);
    auto* scenes = NxSceneManager::Instance();
    if (!scenes || tournamentData.empty()) {
        introduction_ = false;
        co_return;
    }
    // The dialog's callbacks run after this routine has gone on, when the world map may already be
    // destroyed, so they reach it through a Ref and check it each time.
    engine::Ref<WorldmapEvent> self(this);
    auto open = [self] {
        auto* s = self.Get();
        auto* m = NxSceneManager::Instance();
        if (!s || !m) return;
        m->PopUp("DialogPopupScene", s->tournamentData.front(), {}, NxCallBackDelegate([self](NxController*) {
                     auto* me = self.Get();
                     if (!me) return;
                     me->introduction_ = false;
                     TurnOn(me->tournamentOverlay.Get(), "tutorial/tutorial_select_tournament", DIR::DOWN,
                            [] { BaseUser::Instance().TutorialData().SetCompleteTournament(); });
                 }));
    };
    // With a popup still open, the dialog is opened from the callback of Close; with an empty
    // stack there is nothing to wait for and it opens at once.
    if (!scenes->PopUpStack().empty()) scenes->Close(false, NoParamCallback(open));
    else open();
}

// ---------------------------------------------------------------- hero room

void HeroRoomEvent::Awake() {
    engine::Object* root = gameObject();
    selectSkill = engine::Ref<TutorialOverlay>(HintOn(root, kFirstPassiveSkill, "SelectSkillHint"));
    upgradeSkill = engine::Ref<TutorialOverlay>(HintOn(root, kTrainSkill, "UpgradeSkillHint"));
    selectHero = engine::Ref<TutorialOverlay>(HintOn(root, kThirdHero, "SelectHeroHint"));
    // The hero is chosen first: the next hint stands on the way the room offers to unlock it.
    if (auto* o = selectHero.Get()) o->tapAfterTurnOff = false;
    // The list keeps the order of the paths, which OnCloseSelectHeroTutorial relies on to prefer a
    // map condition over a button. A path the room lacks gets no entry.
    for (const char* path : kUnlockButtons)
        if (TutorialOverlay* o = HintOn(root, path, "UnlockHeroHint")) unlockHints_.emplace_back(o);
}

void HeroRoomEvent::OnShown() {
    Info& info = BaseUser::Instance().InfoData();
    Data::HeroItem* hero0 = info.GetHeroItem(0);
    Data::HeroItem* hero2 = info.GetHeroItem(2);
    bool show = false;
    // The chain starts when hero 0 is above level 1, has a point to spend and has nothing in skill
    // 1, while hero 2 is still locked. Hero 0 at level 2 with one free point and skill 1 at level
    // 0 qualifies; once skill 1 reaches level 1 it no longer does.
    if (hero0 && info.CheckUnlockMap(0) && hero0->Level > 1) {
        Data::Skill* first = hero0->GetSkill(1);
        // The points are refreshed before GetPointSkill reads them in the next condition.
        hero0->UpdatePointSkill();
        show = (!first || first->level == 0) && hero0->GetPointSkill() > 0 && hero2 && hero2->Unlock <= 0;
    }
    if (show) {
        // The skills are on their own tab.
        if (engine::Object* tab = gameObject()->FindChild(kSkillTab))
            if (auto* b = tab->GetComponent<engine::ui::Button>()) b->Press();
        engine::Ref<HeroRoomEvent> self(this);
        TurnOn(selectSkill.Get(), "tutorial/hroom_select_skill", DIR::DOWN, [self] {
            if (auto* s = self.Get()) s->OnCloseSelectSkillTutorial();
        });
    }
    // Written on every show, whether or not the chain started: the key records the visit, not the
    // hints.
    SetPref(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
}

// Second link of the chain, run as the callback of the skill hint. The new hint is turned on
// before the tapped skill is pressed, because that hint has tapAfterTurnOff set.
void HeroRoomEvent::OnCloseSelectSkillTutorial() {
    engine::Ref<HeroRoomEvent> self(this);
    TurnOn(upgradeSkill.Get(), "tutorial/hroom_level_skill", DIR::DOWN, [self] {
        if (auto* s = self.Get()) s->OnCloseUpgradeSkillTutorial();
    });
}

void HeroRoomEvent::OnCloseUpgradeSkillTutorial() {
    engine::Ref<HeroRoomEvent> self(this);
    TurnOn(selectHero.Get(), "tutorial/hroom_select_hero", DIR::LEFT, [self] {
        if (auto* s = self.Get()) s->OnCloseSelectHeroTutorial();
    });
}

// Last link of the chain. The select-hero hint presses its control before it turns off, so by now
// the room has reacted to the tap and the active states checked below belong to the chosen hero.
void HeroRoomEvent::OnCloseSelectHeroTutorial() {
    // The hint stands on whichever way of unlocking the chosen hero the room shows on top.
    unlockHero = {};
    // The first active entry wins, and the conditions precede the buttons in kUnlockButtons. With
    // both a Condition and its BtnUnlock active, the hint goes on the Condition.
    for (auto& h : unlockHints_)
        if (TutorialOverlay* o = h.Get(); o && o->follow && o->follow->activeInHierarchy()) {
            unlockHero = h;
            break;
        }
    // Reports the tutorial's end to analytics. It runs at once when the unlock hint is left out,
    // and otherwise when that hint is turned off.
    auto complete = [] {
        if (auto* a = ZQAppsFlyerAnalytics::instance) a->ComnpleteTutorial();
    };
    TutorialOverlay* target = unlockHero.Get();
    // The first two unlock paths end in "Condition", so the object's name tells a map condition
    // from a button.
    const bool onCondition = target && target->follow && target->follow->name() == "Condition";
    // "Unlock the hero" on the unlock button unlocks it: that hint is offered only for a price the
    // player can pay now, never as a way into the store. On the map condition it spends nothing.
    if (!onCondition) {
        // Row 2 matches hero 2, the one kThirdHero points at. Without the table the row stays null
        // and the hint is left out below.
        auto row = BaseData::Instance().HasLocalData(LocalDataType::ShopUnlockHero)
                       ? BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 2)
                       : nullptr;
        // A missing target ends here as well, so the TurnOn at the end has an overlay to work on.
        // A quantity of 0 or less is not offered as a price.
        if (!target || !row || row->ItemBuyQuantity() <= 0 ||
            !HeroRoomWallet::CanPay(row->ItemBuyType(), float(row->ItemBuyQuantity()))) {
            Log::Info("[Tutorial] The hero room's unlock hint is left out: its price cannot be paid now");
            unlockHero = {};
            complete();
            return;
        }
    }
    TurnOn(target, "tutorial/hroom_unlock_hero", DIR::DOWN, complete);
}

// ---------------------------------------------------------------- hero selection

void SelectHeroEvent::OnShown(NxController* controller) {
    auto* scenes = NxSceneManager::Instance();
    auto* selection = dynamic_cast<SelectHeroScene*>(controller);
    // The cast fails for any other controller, and a selection scene that has already left the
    // stacks gets no hint.
    if (!scenes || !selection || !scenes->IsSceneInAnyStack(SCENE)) return;
    Data::HeroItem* hero0 = BaseUser::Instance().InfoData().GetHeroItem(0);
    // Nothing to teach while hero 0 is locked or once a hero has been selected.
    if (!hero0 || hero0->Unlock == 0 || selection->CheckSelectedHero()) return;
    if (Pref(PlayerPrefsConstants::TUTORIAL_HERO_SELECT) != 0) return;
    // The hero cells are made as the screen fills its list: the hint takes hero 0's cell.
    if (!selectHeroTutorial)
        if (auto* cell = selection->HeroCell(0))
            selectHeroTutorial = engine::Ref<TutorialOverlay>(HintOn(gameObject(), cell->gameObject()->name(), "SelectHeroHint"));
    // No callback is needed: the hint leads nowhere further, and the preference written next keeps
    // it from coming back.
    TurnOn(selectHeroTutorial.Get(), "tutorial/hselect_select", DIR::DOWN);
    SetPref(PlayerPrefsConstants::TUTORIAL_HERO_SELECT, 1);
}

// ---------------------------------------------------------------- tournament

void TournamentEvent::Awake() {
    tournamentOverlay = engine::Ref<TutorialOverlay>(HintOn(gameObject(), kTournamentPlay, "PlayTournamentHint"));
}

// Safe to repeat on every show: a due hint is turned on again with the same text and callback, and
// one no longer due is switched off.
void TournamentEvent::CheckTutorialTournament() {
    ::TutorialData& tutorial = BaseUser::Instance().TutorialData();
    if (!tutorial.CanShowTournamentTutorial()) {  // complete, or the tournament not open
        if (auto* o = tournamentOverlay.Get()) o->TurnOff();
        return;
    }
    TurnOn(tournamentOverlay.Get(), "tutorial/tutorial_play_tournament", DIR::DOWN,
           [] { BaseUser::Instance().TutorialData().SetCompleteTournament(); });
}

// ---------------------------------------------------------------- hooks

void InstallScreenTutorials() {
    // Picks the component by scene name; other scenes pass through untouched. SelectHeroEvent is
    // also handed the controller, because it needs the scene's hero cells.
    NxSceneManager::onSceneShown = [](const std::string& scene, NxController* c) {
        if (scene == WorldmapEvent::SCENE) {
            if (auto* e = On<WorldmapEvent>(c)) e->OnShown();
        } else if (scene == HeroRoomEvent::SCENE) {
            if (auto* e = On<HeroRoomEvent>(c)) e->OnShown();
        } else if (scene == SelectHeroEvent::SCENE) {
            if (auto* e = On<SelectHeroEvent>(c)) e->OnShown(c);
        } else if (scene == TournamentEvent::SCENE) {
            if (auto* e = On<TournamentEvent>(c)) e->CheckTutorialTournament();
        }
    };
}

} // namespace Tutorial
