/*
 * Builds the rune tab and ties its parts together with callbacks. A tap on a hero or a bag rune
 * reaches RuneSceneContent, which passes it to RuneComposeController; that controller shows the
 * matching content and gives it a callback, through which the result comes back as another
 * RuneCallbackType. RuneSetController changes the bag's current page and then has the widgets
 * reload. All three read the user's one RuneData, so the bag has to change before anything is
 * refreshed. Callbacks given to contents, buttons and popups hold engine::Ref handles and check
 * them, as they can run after their component is gone.
 */
#include "meta/heroroom/runes/screens/RuneSceneContent.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/runes/HeroRuneSetStats.h"
#include "meta/heroroom/runes/RuneEquipUtils.h"
#include "meta/heroroom/runes/screens/RuneActionPanels.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/heroroom/runes/screens/RuneListItem.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace Rune {

namespace {
using HeroRoomText::Show;
RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
// A value copy keeps the runes as they are at this moment. GetHeroRunes hands out pointers, and a
// before and an after read through the same pointers would show no difference.
std::vector<Data::RuneItem> Copies(int hero) {
    std::vector<Data::RuneItem> out;
    for (const Data::RuneItem* r : Bag().GetHeroRunes(hero)) out.push_back(*r);
    return out;
}
const engine::Color kTabActive{0.95f, 0.7f, 0.2f, 1}, kTabInactive{0.2f, 0.45f, 0.8f, 1}, kTabLocked{0.22f, 0.22f, 0.26f, 1};
} // namespace

// ---- panel switcher ----

RuneCallback RuneComposeController::Routing() {
    // The menu content keeps this callback, so it does nothing once the controller is gone.
    // Reports go back into SetData, which lets the content ask for another panel without knowing
    // the switcher.
    engine::Ref<RuneComposeController> self(this);
    return [self](RuneCallbackType t, Data::RuneItem* r) {
        if (auto* s = self.Get()) s->SetData(t, r);
    };
}

// Shows the first item and, beside it, the one whose position equals the numeric value of the
// type, so the order of Items must follow the enum. For value 2, items 0 and 2 go on, 1 and 3 go
// off, and item 2 is returned. If the type has no item of its own, the first item is returned; the
// result is null only when that is missing too.
RuneContentUI* RuneComposeController::SetActive(RuneCallbackType type) {
    RuneContentUI* shown = nullptr;
    for (size_t i = 0; i < Items.size(); ++i) {
        const bool on = i == 0 || int(i) == int(type);
        if (Items[i]) {
            Items[i]->gameObject()->SetActive(on);
            if (on) shown = Items[i];
        }
    }
    return shown;
}

// Starts a new comparison: the copies taken here are what the next stat notice counts from.
// ReloadUI leaves them alone, which is why the equip handlers call that one instead.
void RuneComposeController::SetData(int hero) {
    ReloadUI(hero);
    _lastRuneItems = Copies(hero);
}

// Goes back to the menu for the hero and hides the notice, so a notice has to be shown after this
// call, not before it.
void RuneComposeController::ReloadUI(int hero) {
    heroId = hero;
    if (RuneContentUI* c = SetActive(RuneCallbackType::Menu)) c->SetData(hero, Routing());
    HideNotice();
}

void RuneComposeController::HideNotice() {
    if (auto* t = _runeStatsNotice.Get()) t->gameObject()->SetActive(false);
    Show(_noticeRoot.Get(), false);
}

// Menu, Compose, Enhance and Sell open a content with the rune and the callback it reports to. The
// other cases report an action that was finished or left, and go to a handler or back to the menu.
// A type without a case does nothing.
void RuneComposeController::SetData(RuneCallbackType actionType, Data::RuneItem* rune) {
    engine::Ref<RuneComposeController> self(this);
    // Wraps one of the private handlers as a RuneCallback, so each action panel reports to its own
    // handler rather than through Routing.
    auto handler = [self](void (RuneComposeController::*m)(RuneCallbackType, Data::RuneItem*)) -> RuneCallback {
        return [self, m](RuneCallbackType t, Data::RuneItem* r) {
            if (auto* s = self.Get()) (s->*m)(t, r);
        };
    };
    switch (actionType) {
    case RuneCallbackType::Menu:
        if (RuneContentUI* c = SetActive(RuneCallbackType::Menu)) c->SetData(rune, Routing(), heroId);
        break;
    case RuneCallbackType::Compose:
        if (RuneContentUI* c = SetActive(actionType)) c->SetData(rune, handler(&RuneComposeController::HandleComposeSucess), heroId);
        break;
    case RuneCallbackType::Enhance:
        if (RuneContentUI* c = SetActive(actionType)) c->SetData(rune, handler(&RuneComposeController::HandleEnhanceSucess), heroId);
        break;
    case RuneCallbackType::Sell:
        if (RuneContentUI* c = SetActive(actionType)) c->SetData(rune, handler(&RuneComposeController::HandleSellSuccess), heroId);
        break;
    case RuneCallbackType::Equip: HandleEquipSucess(actionType, rune); break;
    case RuneCallbackType::UnEquip: HandleUnEquipSuccess(actionType, rune); break;
    case RuneCallbackType::Exit: ReloadUI(heroId); break;
    case RuneCallbackType::ComposeComplete: HandleComposeSucess(actionType, rune); break;
    case RuneCallbackType::EnhanceComplete: HandleEnhanceSucess(actionType, rune); break;
    case RuneCallbackType::SellComplete: HandleSellSuccess(actionType, rune); break;
    default: break;
    }
}

// Menu leaves the panel for the rune's menu. Any other report reloads the bag and the slots, since
// both may show runes the merge has changed, and the compose panel stays open as long as a rune is
// given. Without one the menu returns.
void RuneComposeController::HandleComposeSucess(RuneCallbackType t, Data::RuneItem* rune) {
    if (t == RuneCallbackType::Menu) {
        SetData(RuneCallbackType::Menu, rune);
        return;
    }
    if (runeContent) runeContent->ReloadData();
    if (runeHeroContent) runeHeroContent->ReloadData();
    if (!rune) ReloadUI(heroId);
}

// A report with a rune opens the enhance panel again on that rune, so its new state is shown and
// enhancing can go on. Without a rune there is nothing to enhance and the menu returns.
void RuneComposeController::HandleEnhanceSucess(RuneCallbackType t, Data::RuneItem* rune) {
    if (t == RuneCallbackType::Menu) SetData(RuneCallbackType::Menu, rune);
    else if (rune) SetData(RuneCallbackType::Enhance, rune);
    else ReloadUI(heroId);
}

void RuneComposeController::HandleSellSuccess(RuneCallbackType t, Data::RuneItem*) {
    if (t == RuneCallbackType::Exit) {
        ReloadUI(heroId);
        if (runeContent) runeContent->SetOnClickItem(nullptr);
    } else if (t == RuneCallbackType::SellComplete && runeContent) {
        engine::Ref<RuneComposeController> self(this);
        // The check for an empty bag is handed to the reload as a callback. With runes left the
        // sell panel stays open for the next sale; once the last one is sold, the menu returns.
        runeContent->ReloadAndSelectData([self] {
            if (auto* s = self.Get(); s && Bag().GetRunes().empty()) s->ReloadUI(s->heroId);
        });
    }
}

// Expects the bag to hold the change already, because ShowStatNotice reads it as the state after.
// That call stays last, as both ReloadUI and HideNotice would hide the notice again.
void RuneComposeController::HandleEquipSucess(RuneCallbackType, Data::RuneItem*) {
    if (runeContent) runeContent->ReloadData();
    ReloadUI(heroId);
    HideNotice();
    ShowStatNotice();
}

void RuneComposeController::HandleUnEquipSuccess(RuneCallbackType, Data::RuneItem*) {
    if (runeContent) runeContent->RefreshGridView();
    ReloadUI(heroId);
    HideNotice();
    ShowStatNotice();
}

// Compares the copies from before with the runes the hero has now. The timer of an earlier notice
// is cancelled first: with two changes 0.6 seconds apart, the first timer would otherwise hide the
// second notice after only 0.4 seconds.
void RuneComposeController::ShowStatNotice() {
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    auto* t = _runeStatsNotice.Get();
    std::vector<Data::RuneItem> after = Copies(heroId);
    if (t) {
        t->gameObject()->SetActive(true);
        Show(_noticeRoot.Get(), true);
        t->SetText(HeroRuneSetStats::GetStatsFormat(_lastRuneItems, after, _noticeColor[EQUIP_COLOR_INDEX], _noticeColor[UNEQUIP_COLOR_INDEX]));
    }
    // Replaced only after the text is made, and also when there is no text widget. Equipping one
    // rune and then another therefore gives two notices, each with the effect of its own change
    // alone.
    _lastRuneItems = std::move(after);
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this] { HideNotice(); }), NOTICE_TIME);
}

void RuneComposeController::OnEquipmentItemClick() {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/hero_specialequipment_slot"));
}

// ---- page tabs ----

void RuneSetTabItemUI::SetData(bool isUnlock, bool isCanShowUnlock, std::function<void(int)> onClick) {
    onClickUnlock = std::move(onClick);
    Show(setGo.Get(), isUnlock);
    Show(unlockGo.Get(), isCanShowUnlock);
    // A locked page shows its lock; its tab refuses the switch (RuneSetController::OnTabbarChanged).
    Show(lockGo.Get(), !isUnlock && !isCanShowUnlock);
}

void RuneSetTabItemUI::OnClickUnLock() {
    if (onClickUnlock) onClickUnlock(setIndex);
}

// Refreshes the state of the tabs, then tries the switch. Called with the bag's own SetsIndex, as
// RuneSceneContent does, the switch ends early and only the tabs are brought up to date.
void RuneSetController::SetsIndex(int index) {
    runeSetIndex = index;
    CheckShowRuneSetUI();
    OnTabbarChanged(index);
}

// Colours follow the bag, not runeSetIndex. Locked is tested before active, so a locked page is
// never painted as the current one.
void RuneSetController::PaintTabs() {
    for (auto& t : listRuneSet)
        if (auto* b = t.tab.Get())
            if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
                img->SetColor(!Bag().CheckUnlockRuneSet(t.setIndex) ? kTabLocked : t.setIndex == Bag().SetsIndex ? kTabActive : kTabInactive);
}

void RuneSetController::CheckShowRuneSetUI() {
    // The page after this index gets the buy button. With 1 returned, page 2 can be bought, while
    // pages 3 and 4 show the lock as long as they are not unlocked. Only one page is on offer at a
    // time, so pages are bought in order.
    const int u = Bag().GetSetIndexUnlockCurrent();
    engine::Ref<RuneSetController> self(this);
    for (size_t b = 0; b < listRuneSet.size(); ++b) {
        // OnClickUnLock passes setIndex on, so it has to match the position in the list before a
        // tap can arrive.
        listRuneSet[b].setIndex = int(b);
        listRuneSet[b].SetData(Bag().CheckUnlockRuneSet(int(b)), int(b) == u + 1, [self](int i) {
            if (auto* s = self.Get()) s->HandleOnClickUnlock(i);
        });
    }
    PaintTabs();
}

// A page without a price cannot be bought and ends here. The player is asked only after
// CheckCanBuyItem has agreed, and nothing is unlocked before the answer is yes.
void RuneSetController::HandleOnClickUnlock(int setIndex) {
    auto price = RuneEquipUtils::GetUnlockSetPrice(setIndex);
    if (!price) return;
    const Data::BaseItem need(price->Id(), price->Quantity(), price->Type());
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&need, true, {}, "rune_unlock_set")) return;
    engine::Ref<RuneSetController> self(this);
    PopUpUtils::ShowRequireBuyItemPopup(LocalizeUtils::GetText("rune/require_unlock_set"),
                                        PopupRewardItem{price->Id(), price->Quantity(), price->Type()},
                                        PopUpUtils::BoolCallback([self, setIndex](bool yes) {
                                            if (!yes) return;
                                            // The unlock goes through even if the tab was
                                            // destroyed while the popup was open; only the refresh
                                            // needs the controller. The new page is not selected
                                            // here, the player still has to tap its tab.
                                            RuneEquipUtils::UnlockSet(setIndex);
                                            if (auto* s = self.Get()) s->CheckShowRuneSetUI();
                                        }));
}

// Makes another page the current one. The tabs are painted before the checks, so a tap that is
// refused, because the page is locked or already current, still leaves them in the colours of the
// bag's state.
void RuneSetController::OnTabbarChanged(int index) {
    PaintTabs();
    if (index == Bag().SetsIndex || !Bag().CheckUnlockRuneSet(index)) return;
    // Has to come before the calls below: PaintTabs reads the index back from the bag, and the
    // lists are reloaded to show the new page.
    Bag().SetSetsIndex(index);
    runeSetIndex = index;
    BaseData::Instance().UpdateCacheHero(-1);
    PaintTabs();
    if (items) {
        items->SetCanMultiSelect(false);
        items->ReloadData();
    }
    if (heros) heros->SelectHero(heros->heroId);
    if (_runeMenuContent) _runeMenuContent->ReloadRuneInfo();
    // The tab uses this to call composeController->SetData for its hero. That returns to the menu
    // and takes new copies, so the next notice does not report the page switch as a stat change.
    if (onPageShown) onPageShown();
}

// ---- the tab ----

RuneSceneContent* RuneSceneContent::Create(Object* parent, HeroScene* scene, RuneListHero* heroList) {
    Object* root = ScreenWidgets::Stretch(parent, "RuneSceneContent");
    auto* c = root->AddComponent<RuneSceneContent>();
    c->_heroScene = scene;
    Object* panel = ScreenWidgets::Panel(root, "RunePanel", {880, 570}, {187, -62}, {0.1f, 0.11f, 0.16f, 1});
    // The bag list is built first because the hero and sell contents take it. The hero content
    // follows, as its menu is needed by the enhance content and by the page tabs.
    c->runeContent = RuneListItem::Create(panel, {220, -35}, {420, 480});
    RuneHeroContent* hero = RuneHeroContent::Create(panel, c->runeContent);
    c->_runeMenuConetnt = hero->menu;
    c->composeContent = RuneComposeContent::Create(panel);
    c->enhanceContent = RuneEnhanceContent::Create(panel);
    c->sellContent = RuneSellRunesContent::Create(panel, c->runeContent);
    c->enhanceContent->heroContent = hero;
    c->enhanceContent->runeListItem = c->runeContent;
    c->enhanceContent->_runeMenuContent = hero->menu;

    auto* switcher = root->AddComponent<RuneComposeController>();
    // The hero content has to be first, since SetActive keeps item 0 visible beside whichever
    // action panel is open.
    switcher->Items = {hero, c->composeContent, c->enhanceContent, c->sellContent};
    switcher->runeContent = c->runeContent;
    switcher->runeHeroContent = hero;
    Object* notice = ScreenWidgets::Panel(panel, "RuneStatsNotice", {420, 110}, {-215, -222}, {0.05f, 0.06f, 0.09f, 0.95f});
    auto* noticeText = ScreenWidgets::Label(notice, "Text", "", {400, 100}, {0, 0}, 20);
    switcher->_runeStatsNotice = noticeText;
    switcher->_noticeRoot = notice;
    notice->SetActive(false);
    c->composeController = switcher;

    // The hero list stays the screen's (shown on every tab); beside it the chosen hero's
    // portrait and level, where the header shows them on the other tabs.
    c->heroContent = heroList;
    c->heroDetails = RuneHeroContentDetails::Create(root, {-377, 95});

    auto* sets = root->AddComponent<RuneSetController>();
    sets->items = c->runeContent;
    sets->heros = heroList;
    sets->_runeMenuContent = hero->menu;
    Object* tabs = ScreenWidgets::Stretch(panel, "RuneSets");
    engine::Ref<RuneSetController> setsRef(sets);
    for (int i = 0; i < RuneData::SET_COUNT; ++i) {
        RuneSetTabItemUI t;
        t.setIndex = i;
        auto* b = ScreenWidgets::Button(tabs, "Set" + std::to_string(i), "", {76, 44}, {45.0f + 85 * float(i), 245}, kTabInactive);
        t.tab = b;
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) {
            l->SetText(std::to_string(i + 1));
            t.setGo = l->gameObject();
        }
        b->onClick().AddListener([setsRef, i] {
            if (auto* s = setsRef.Get()) s->OnTabbarChanged(i);
        });
        auto* lock = ScreenWidgets::Image(b->gameObject(), "Lock", {26, 26}, {0, 0}, {1, 1, 1, 1});
        lock->SetSprite("UI/Buttons/lock");
        // The lock lies over the tab's button and would otherwise catch its taps.
        lock->SetRaycastTarget(false);
        t.lockGo = lock->gameObject();
        auto* unlock = ScreenWidgets::Button(b->gameObject(), "Unlock", "+", {76, 44}, {0, 0}, {0.75f, 0.55f, 0.15f, 1});
        // Finds the tab in listRuneSet when tapped instead of capturing t. The list holds a copy
        // of t made further down, and CheckShowRuneSetUI sets onClickUnlock on that copy.
        unlock->onClick().AddListener([setsRef, i] {
            if (auto* s = setsRef.Get(); s && size_t(i) < s->listRuneSet.size()) s->listRuneSet[size_t(i)].OnClickUnLock();
        });
        t.unlockGo = unlock->gameObject();
        sets->listRuneSet.push_back(t);
    }
    c->runeSetController = sets;
    engine::Ref<RuneSceneContent> self(c);
    sets->onPageShown = [self] {
        if (auto* s = self.Get(); s && s->composeController) s->composeController->SetData(s->heroId);
    };
    // A tap on a slot brings up the rune tab when the hero screen has another tab selected; if it
    // is selected already, nothing is switched.
    hero->_onSlotTap = [self] {
        auto* s = self.Get();
        if (!s || !s->_heroScene) return;
        if (auto* bar = s->_heroScene->tabbar(); bar && bar->activeIndex != HeroScene::RUNE_TAB) bar->SetSelected(HeroScene::RUNE_TAB);
    };
    // Left inactive, because an enabled tab hides the header of the hero screen in OnEnable.
    root->SetActive(false);
    return c;
}

// The restore handler only sets isRefreshData; the work waits for the next OnEnable. OnDestroy
// removes it by binding the same object and method again.
void RuneSceneContent::Awake() {
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &RuneSceneContent::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        // A message without an int counts as tab 0, which makes no difference here, as
        // OnTabbarChanged does not use the number.
        const int* i = std::any_cast<int>(&a);
        OnTabbarChanged(i ? *i : 0);
    });
}

void RuneSceneContent::Start() {
    if (started_) return;
    started_ = true;
    if (runeSetController) runeSetController->SetsIndex(Bag().SetsIndex);
}

void RuneSceneContent::OnEnable() {
    // The tab covers the header; its details stand in for it.
    if (_heroScene && _heroScene->header()) _heroScene->header()->SetActive(false);
    if (heroDetails) heroDetails->SetData(heroId);
    // After a restore the tab starts over: no hero is chosen, and clearing isLoadHeroData makes
    // the next LoadUI fill the hero list again.
    if (!isRefreshData) return;
    isRefreshData = false;
    heroId = 0;
    isLoadHeroData = false;
    if (runeSetController) runeSetController->SetsIndex(Bag().SetsIndex);
}

// Undoes what OnEnable did to the header, so the other tabs have it back.
void RuneSceneContent::OnDisable() {
    if (_heroScene && _heroScene->header()) _heroScene->header()->SetActive(true);
    BaseData::Instance().UpdateCacheHero(-1);
}

void RuneSceneContent::OnDestroy() {
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &RuneSceneContent::HandleOnRestoreData));
}

// An int is the hero to start with. It has to arrive before OnShow, whose LoadUI selects heroId;
// data of another type leaves the hero as it is.
void RuneSceneContent::OnSet(const std::any& data) {
    if (const int* id = std::any_cast<int>(&data)) heroId = *id;
}

void RuneSceneContent::OnShow(std::function<void(int)> onSelectHero) {
    _onSelectHero = std::move(onSelectHero);
    LoadUI();
}

void RuneSceneContent::OnTabbarChanged(int) {
    if (_heroScene) _heroScene->UpdateUI();
    // The screen's hero comes first, as it may have changed while another tab was in front; the
    // tab's own id serves only without a screen.
    if (heroDetails) heroDetails->SetData(_heroScene ? _heroScene->heroId : heroId);
    if (_runeMenuConetnt) _runeMenuConetnt->ReloadRuneInfo();
}

void RuneSceneContent::OnClickBuyRuneBtn() { SceneUtils::GoToShop(2); }

// Runs on show and again for each newly picked hero. The bag is loaded every time, and the hero is
// selected last, when the list has its data and its callback.
void RuneSceneContent::LoadUI() {
    if (runeSetController) runeSetController->SetsIndex(Bag().SetsIndex);
    engine::Ref<RuneSceneContent> self(this);
    if (runeContent)
        runeContent->LoadData([self](Data::RuneItem* r) {
            if (auto* s = self.Get()) s->HandleOnClickBagRune(r);
        });
    // The hero list is filled once (again after a restore); later loads only select.
    if (heroContent && !isLoadHeroData)
        heroContent->SetData([self](int hero) {
            if (auto* s = self.Get()) s->HandleOnClickHero(hero);
        });
    isLoadHeroData = true;
    if (heroContent) heroContent->SelectHero(heroId);
}

void RuneSceneContent::HandleOnClickHero(int hero) {
    if (heroDetails) heroDetails->SetData(hero);
    if (hero != heroId) {
        // Stored before LoadUI, which ends in SelectHero(heroId). Should the list report that
        // selection back here, the ids already match and LoadUI is not entered again.
        heroId = hero;
        LoadUI();
        if (_runeMenuConetnt) _runeMenuConetnt->HideEquipSlot();
    }
    // Runs for an unchanged hero too, so tapping the current hero leaves an open action panel and
    // returns to the menu.
    if (composeController) composeController->SetData(hero);
    if (_onSelectHero) _onSelectHero(hero);
}

// With a rune its menu opens for the current hero. A null rune selects that hero again instead.
void RuneSceneContent::HandleOnClickBagRune(Data::RuneItem* rune) {
    if (rune) {
        if (composeController) composeController->SetData(RuneCallbackType::Menu, rune);
    } else if (heroContent) {
        heroContent->SelectHero(heroId);
    }
}

} // namespace Rune
