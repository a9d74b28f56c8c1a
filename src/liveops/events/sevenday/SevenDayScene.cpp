/*
 * Builds the programme's tabbed event window, the day cell its calendars use and the popup where
 * hero and runes for the winning-start bundle are picked. The window asks the three saved records
 * which tabs to show and badge, creates one controller for a tab's content and hands tab changes
 * to the controllers, which call back to refresh the tabs. In the popup, picks live only in the
 * scene until the buy button is pressed; a routine then stores them and starts the purchase a
 * frame later. SetData redraws the popup from the current picks and the shop record, so handlers
 * change state first and call it afterwards.
 */
#include "liveops/events/sevenday/SevenDayScene.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/sevenday/SevenDayBundleControllers.h"
#include "liveops/events/sevenday/SevenDayTabControllers.h"
#include "liveops/events/sevenday/SevenDayViews.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/StateServices.h"
#include "state/shop/DataUtils.h"

using engine::Object;
using EventWindowText::T;

// ---- day cell ----

CheckInItemUI* CheckInItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, bool withGift) {
    Object* cell = ScreenWidgets::Panel(parent, name, {112, withGift ? 176.0f : 110.0f}, position, {0.18f, 0.15f, 0.12f, 1});
    auto* ui = cell->AddComponent<CheckInItemUI>();
    // Half-height offset of the day label, reused with a flipped sign for the bottom row. With a
    // gift it is 68, so button and claimed label sit at y = -60; without one it is 32, which puts
    // them at -24.
    const float top = withGift ? 68.0f : 32.0f;
    ui->effectGo = ScreenWidgets::Image(cell, "Effect", {112, withGift ? 176.0f : 110.0f}, {0, 0}, {1, 0.85f, 0.2f, 0.25f})->gameObject();
    // The glow covers the whole cell, so it must not take pointer input meant for the cell's
    // controls.
    ui->effectGo.Get()->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    ui->dayLb = ScreenWidgets::Label(cell, "Day", "", {108, 28}, {0, top}, 18);
    if (withGift) {
        RewardItemUI* gift = RewardItemUI::Create(cell, "Gift", {0, 10}, false);
        gift->gameObject()->SetLocalScale({0.5f, 0.5f});
        ui->giftUI = gift;
    }
    engine::Ref<CheckInItemUI> self(ui);
    auto* b = ScreenWidgets::Button(cell, "BtnClaim", T("button/btnclaim"), {100, 40}, {0, -top + 8}, {0.25f, 0.6f, 0.25f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(18);
    // The listener is added once and reads onClick at click time, so SetData can swap the handler
    // on every refresh without stacking listeners. The Ref is checked in case the cell is gone.
    b->onClick().AddListener([self] {
        if (auto* s = self.Get(); s && s->onClick) s->onClick(s);
    });
    ui->claimBtn = b;
    ui->claimedGo = ScreenWidgets::Label(cell, "Claimed", T("event/claimed"), {100, 30}, {0, -top + 8}, 18)->gameObject();
    return ui;
}

void CheckInItemUI::SetData(const LocalData::GiftList& gifts, int dayNumber, const std::string& dayText, bool isActiveCheck,
                            bool showEffect, std::function<void(CheckInItemUI*)> click) {
    // Refills an existing cell. isActiveCheck means already claimed: it swaps the claim button for
    // the label at the same spot. showEffect means claimable now: it drives both the glow and the
    // button's claim state, so the two cannot disagree.
    gameObject()->SetActive(true);
    dayIndex = dayNumber;
    onClick = std::move(click);
    if (auto* l = dayLb.Get()) l->SetText(dayText);
    if (auto* g = giftUI.Get()) {
        // Only the first gift of the list is drawn. An empty list hides the gift widget, and the
        // second test keeps front() from being called on it.
        g->gameObject()->SetActive(!gifts.empty());
        if (!gifts.empty()) g->SetData(gifts.front());
    }
    if (auto* c = claimedGo.Get()) c->SetActive(isActiveCheck);
    if (auto* e = effectGo.Get()) e->SetActive(showEffect);
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!isActiveCheck);
        EventHubText::SetClaimState(b, showEffect);
    }
}

// ---- screen ----

std::vector<std::string> SevenDayEventScene::TabKeys() const {
    return {"event/tab_seven_day_sign_in", "event/tab_seven_day_quest", "event/tab_seven_day_mini", "event/tab_seven_day_winning",
            "event/tab_seven_day_endia"};
}

bool SevenDayEventScene::TabShown(int i) const {
    SevenDayMiniBundleEventData& b = SevenDay::Bundles();
    switch (i) {
    case TAB_SIGN_IN: return SevenDay::SignIn().IsOpenEvent();
    case TAB_QUEST: return SevenDay::Quests().IsOpenEvent();
    case TAB_MINI: return b.IsOpenEvent();
    // Both large bundles share the mini bundle record, so a closed record hides all three tabs.
    // The bundle's own condition is asked only when that record is open.
    case TAB_WINNING: return b.IsOpenEvent() && b.CheckConditionWinningBundle(SevenDay::LargeBundle(0));
    case TAB_ENDIA: return b.IsOpenEvent() && b.CheckConditionEndiaBundle(SevenDay::LargeBundle(1));
    }
    return false;
}

bool SevenDayEventScene::TabBadge(int i) const {
    switch (i) {
    case TAB_SIGN_IN: return SevenDay::SignIn().GetNumberCanReceive() > 0;
    // The sum is compared, not just the last term: 0 claimable quests and 1 unseen notice still
    // give a badge.
    case TAB_QUEST: return SevenDay::Quests().GetNumberCanReceive() + SevenDay::Quests().GetNumberNotify() > 0;
    case TAB_MINI: return SevenDay::Bundles().GetNumberNotifyMiniBundle() > 0;
    case TAB_WINNING: return SevenDay::Bundles().GetNumberNotifyWinningBundle() > 0;
    case TAB_ENDIA: return SevenDay::Bundles().GetNumberNotifyEndiaBundle() > 0;
    }
    return false;
}

void SevenDayEventScene::OnDisable() {
    // The base class finishes its own disabling before the event goes out. The dispatcher may
    // already be null at this point, hence the test.
    EventWindowFrame::OnDisable();
    // The world map refreshes its programme button whenever the screen closes.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(this), EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP);
}

void SevenDayEventScene::BuildContent(int i, Object* parent) {
    // Each controller's onChanged holds this Ref instead of a raw pointer, so a change reported
    // after the window is gone does nothing. UpdateTabs is run because a claim or purchase in one
    // tab can alter badges and which tabs are shown.
    engine::Ref<SevenDayEventScene> self(this);
    switch (i) {
    case TAB_SIGN_IN: {
        signIn = SevenDaySignInController::Create(parent, TAB_SIGN_IN);
        signIn->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    case TAB_QUEST: {
        quests = SevenDayQuestController::Create(parent, TAB_QUEST);
        quests->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    case TAB_MINI: {
        miniGift = SevenDayMiniGiftController::Create(parent, TAB_MINI);
        miniGift->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    case TAB_WINNING: {
        winningStart = SevenDayWinningStartController::Create(parent, TAB_WINNING);
        winningStart->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    case TAB_ENDIA: {
        endiaSword = SevenDayEndiaSwordController::Create(parent, TAB_ENDIA);
        endiaSword->onChanged = [self] {
            if (auto* s = self.Get()) s->UpdateTabs();
        };
        return;
    }
    }
}

void SevenDayEventScene::FillContent(int i) {
    // An index outside the five tabs is ignored. Controllers that have not been created have an
    // empty Ref and are skipped, so the order in which tabs are built does not matter.
    switch (i) {
    case TAB_SIGN_IN:
    case TAB_QUEST:
    case TAB_MINI:
    case TAB_WINNING:
    case TAB_ENDIA:
        // The tab bar's choice goes to every content; the one of that index fills itself.
        if (auto* c = signIn.Get()) c->OnTabbarChanged(i);
        if (auto* c = quests.Get()) c->OnTabbarChanged(i);
        if (auto* c = miniGift.Get()) c->OnTabbarChanged(i);
        if (auto* c = winningStart.Get()) c->OnTabbarChanged(i);
        if (auto* c = endiaSword.Get()) c->OnTabbarChanged(i);
        return;
    }
}

// ---- choice popup ----

void SelectGiftWinningBundleScene::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Popup(*this, {1000, 600});
    titleLb = ScreenWidgets::Label(panel, "Title", "", {860, 50}, {0, 260}, 24);
    engine::Ref<SelectGiftWinningBundleScene> self(this);
    const auto& heroes = EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT;
    Object* heroCells = ScreenWidgets::Stretch(panel, "Heroes");
    for (size_t i = 0; i < heroes.size(); ++i)
        heroSelectItemsUI.emplace_back(
            SevenDaySelectHeroItemUI::Create(heroCells, "Hero" + std::to_string(i), {-330.0f + 150.0f * float(i), 150}, {130, 150}));
    Object* slots = ScreenWidgets::Stretch(panel, "Slots");
    ScreenWidgets::Label(slots, "Title", T("event/seven_day_pick_runes"), {420, 30}, {143, 215}, 18);
    for (int k = 0; k < RUNE_SLOTS; ++k) {
        // Three slots to a row, 78 apart: slot 2 lands at x = 65 + 156 = 221 on the upper row,
        // while slot 3 has 234 taken off, returning to x = 65 on the lower row at y = 72.
        auto* cell = Rune::RuneItemUI::Create(slots, "Slot" + std::to_string(k), {65.0f + 78.0f * float(k) - (k >= 3 ? 234.0f : 0), k < 3 ? 150.0f : 72.0f}, 70);
        runeSelectItemsUI.emplace_back(cell);
    }
    Object* offers = ScreenWidgets::Stretch(panel, "Offers");
    // At least one offer cell is made even if the configured number is zero or negative. The
    // number of cells is fixed here; SetData later hides those without a rune behind them.
    const int kinds = std::max(1, BaseData::Instance().configData.MaxNumberRune);
    for (int r = 0; r < kinds; ++r) {
        const int col = r % 10, line = r / 10;
        runeItemsUI.emplace_back(Rune::RuneItemUI::Create(offers, "Offer" + std::to_string(r),
                                                          {-405.0f + 90.0f * float(col), -20.0f - 90.0f * float(line)}, 80));
    }
    // Created without text, since the price or the received text is set by SetData.
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {240, 70}, {0, -240}, {0.25f, 0.6f, 0.25f, 1});
    buy->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBtnBuy();
    });
    buyBtn = buy;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {56, 56}, {465, 265}, {0.7f, 0.2f, 0.15f, 1});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

void SelectGiftWinningBundleScene::OnSet(const std::any&) { SetData(); }
void SelectGiftWinningBundleScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}

int SelectGiftWinningBundleScene::GetEmptySlot() const {
    // Slots are filled from the lowest free index, so a gap is closed first: with 0, 1 and 3 taken
    // the answer is 2. -1 means every slot is taken.
    for (int k = 0; k < RUNE_SLOTS; ++k)
        if (!runeSelected.count(k)) return k;
    return -1;
}

// Keys of runeSelected come only from GetEmptySlot, so they are distinct and in range, and a size
// equal to RUNE_SLOTS proves that every slot is filled.
bool SelectGiftWinningBundleScene::CheckSelectedCanReceive() const { return heroId >= 0 && int(runeSelected.size()) == RUNE_SLOTS; }

void SelectGiftWinningBundleScene::SetData() {
    // The offers are fetched once and kept for later refreshes. The cells below receive pointers
    // into this vector, so refilling or resizing it while they are in use would leave those
    // pointers dangling.
    if (runeItems.empty()) runeItems = RewardUtils::GetRunes(StateServices::Limits().LimitMaxStarRune, EventConstants::SEVEN_DAY_EVENT_RUNE_LEVEL_DEFAULT);
    const auto& heroes = EventConstants::SEVEN_DAY_EVENT_WINNING_LIST_HEROES_SELECT;
    // A hero id missing from the list, as on first showing, falls back to the first hero; a valid
    // choice survives each refresh. front() requires the configured list not to be empty.
    if (std::none_of(heroes.begin(), heroes.end(), [this](const auto& h) { return h.id == heroId; })) heroId = heroes.front().id;
    if (auto* t = titleLb.Get()) t->SetText(LocalizeUtils::GetFormattedText("event/seven_day_selected_hero_and_rune", 1, RUNE_SLOTS));
    engine::Ref<SelectGiftWinningBundleScene> self(this);
    for (size_t i = 0; i < heroSelectItemsUI.size(); ++i)
        if (auto* c = heroSelectItemsUI[i].Get()) {
            c->gameObject()->SetActive(i < heroes.size());
            if (i < heroes.size())
                c->SetData(heroes[i].id, heroId, [self](SevenDaySelectHeroItemUI* cell) {
                    if (auto* s = self.Get()) s->HandleOnClickSelectHero(cell);
                });
        }
    for (int k = 0; k < int(runeSelectItemsUI.size()); ++k) {
        Rune::RuneItemUI* c = runeSelectItemsUI[size_t(k)].Get();
        if (!c) continue;
        // A slot stores only the rune's Id, so the item is looked up again among the offers. An
        // empty slot passes a null rune, and a click on it is harmless because
        // HandleOnClickSelected finds nothing to erase.
        auto it = runeSelected.find(k);
        Data::RuneItem* rune = nullptr;
        if (it != runeSelected.end())
            for (auto& r : runeItems)
                if (r.Id == it->second) rune = &r;
        c->SetData(rune, [self, k](Data::RuneItem*, int) {
            if (auto* s = self.Get()) s->HandleOnClickSelected(k);
        }, k);
    }
    for (int i = 0; i < int(runeItemsUI.size()); ++i) {
        Rune::RuneItemUI* c = runeItemsUI[size_t(i)].Get();
        if (!c) continue;
        c->gameObject()->SetActive(i < int(runeItems.size()));
        if (i < int(runeItems.size()))
            c->SetData(&runeItems[size_t(i)], [self, i](Data::RuneItem*, int) {
                if (auto* s = self.Get()) s->HandleOnClick(i);
            }, i);
    }
    SevenDayMiniBundleEventData& r = SevenDay::Bundles();
    const SaleBundleItemData* row = SevenDay::LargeBundle(0);
    if (auto* b = buyBtn.Get()) {
        const bool can = row && r.CanBuy(row);
        EventHubText::SetClaimState(b, can || (row && r.CanReceiveWinningBundle(row->Id())));
        // The received text has priority over the price, and a missing bundle row leaves the
        // button blank instead of dereferencing null.
        EventWindowText::SetButtonText(b, r.CheckReceivedWinningBundle() ? T("button/reward_video_received") : row ? row->GetLocalPrice() : "");
    }
}

void SelectGiftWinningBundleScene::HandleOnClickSelectHero(SevenDaySelectHeroItemUI* cell) {
    if (!cell) return;
    // Only the hero cells depend on this choice, so they alone are reloaded with the new id to
    // move the selection mark; runes and the buy button stay as they are.
    heroId = cell->HeroId;
    for (auto& c : heroSelectItemsUI)
        if (auto* h = c.Get()) h->ReloadData(heroId);
}

void SelectGiftWinningBundleScene::HandleOnClick(int offerIndex) {
    if (offerIndex < 0 || offerIndex >= int(runeItems.size())) return;
    // Nothing here rejects a rune that is already picked, so the same offer clicked twice takes
    // two slots. Once all slots are full, further clicks are ignored until one is cleared.
    const int slot = GetEmptySlot();
    if (slot < 0) return;
    runeSelected[slot] = runeItems[size_t(offerIndex)].Id;
    SetData();
}

void SelectGiftWinningBundleScene::HandleOnClickSelected(int slot) {
    // The other slots do not shift. Clearing slot 1 leaves a hole that the next pick fills. erase
    // returns 0 for an empty slot, which skips the redraw.
    if (!runeSelected.erase(slot)) return;
    SetData();
}

void SelectGiftWinningBundleScene::OnClickBtnBuy() {
    if (buying_.IsRunning()) return;  // a purchase under way
    const SaleBundleItemData* row = SevenDay::LargeBundle(0);
    // The bundle is checked before the picks, so a player who cannot buy gets the error rather
    // than a request to choose runes. The redraw brings the button in line with the record.
    if (!row || !SevenDay::Bundles().CanBuy(row)) {
        PopUpUtils::ShowNotifyError();
        SetData();
        return;
    }
    if (!CheckSelectedCanReceive()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("event/seven_day_selected_hero_and_rune", 1, RUNE_SLOTS));
        return;
    }
    // Map iteration runs in key order, so the kinds are listed from slot 0 upwards whatever the
    // order of clicking, with repeated kinds kept.
    std::vector<int> kinds;
    for (const auto& [slot, kind] : runeSelected) kinds.push_back(kind);
    buying_ = StartRoutine(IEBuy(heroId, std::move(kinds)));
}

// Hero and kinds are taken by value so that the coroutine frame owns them; references to the click
// handler's locals could dangle once the routine is suspended.
engine::Routine SelectGiftWinningBundleScene::IEBuy(int hero, std::vector<int> kinds) {
    // The failed store has already shown its error notice, so only the redraw remains and the shop
    // is never asked.
    if (!SevenDay::StoreWinningChoice(hero, kinds)) {
        SetData();
        co_return;
    }
    // The choice is on disk before the store is asked.
    co_await engine::NextFrame{};
    // The answer may arrive after the popup has closed, so the callback goes through the Ref. It
    // redraws only on success; a failed or cancelled purchase leaves the picks on screen for
    // another try.
    engine::Ref<SelectGiftWinningBundleScene> self(this);
    SevenDay::BuyStoredWinning([self](bool ok) {
        if (auto* s = self.Get(); s && ok) s->SetData();
    });
}

namespace SevenDayScenes {

void Install() {
    // Installs the programme's own logic before the scenes and the map button that call into it.
    SevenDay::Install();
    NxApplication::RegisterController<SevenDayEventScene>(SevenDayEventScene::SCENE_NAME);
    NxApplication::RegisterController<SelectGiftWinningBundleScene>(SelectGiftWinningBundleScene::SCENE_NAME);
    EventMapButtons::Add("BtnSevenDay", "worldmap/seven_day", [] { return SevenDay::IsOpen(); },
                         [] { return SevenDay::GetNumberCanReceive(); }, int(EventType::SEVEN_DAY_QUEST));
    // UpdateAtWorldMap holds the start check and the sign-in day, so without this step showing the
    // world map would neither start the programme nor advance its calendar.
    EventMapButtons::AddRefreshStep([] { SevenDay::UpdateAtWorldMap(); });
}

} // namespace SevenDayScenes
