/*
 * Runs two sales through one set of classes, with a SaleEventConfig supplying what differs: the
 * event type, the table, the item kinds, the texts and the purchase method. The scene's Awake
 * builds both tabs, OnShow chooses one that is open, and SelectTab shows it and has it load. Each
 * tab keeps the record, and the rows it needs, from its last LoadData; its buy handler tests
 * against those, so loading has to come before buying. A successful purchase shows the gifts and
 * reloads the tab if it still exists.
 */
#include "liveops/seasonal/sales/SaleEventScenes.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/heroroom/SelectedHeroUI.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "liveops/seasonal/sales/SaleIcons.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

#include "liveops/seasonal/sales/SaleSceneHelpers.h"

using engine::Object;
using namespace SaleSceneHelpers;

// ---- the two sales ----

const SaleEventConfig& SaleEventConfig::BlackFriday() {
    // Built on the first call and kept for the life of the program, so tabs and callbacks may hold
    // its address freely. That address is also its identity: the scene compares pointers to tell
    // the sales apart, so a copy would not be recognised. The three limited kinds must stay in the
    // order hero, skin, other, because the limited tab reads them by index.
    static const SaleEventConfig c{31,
                                   BlackFridayEventScene::SCENE_NAME,
                                   LocalDataType::BLACK_FRIDAY_BUNDLE,
                                   ItemType::BlackFridarPersonal,
                                   {ItemType::BlackFridayLimitedHero, ItemType::BlackFridayLimitedSkin, ItemType::BlackFridayLimitedOther},
                                   "event/black_friday_info",
                                   "event/black_friday_title",
                                   &ShopService::BuyBlackFriday};
    return c;
}

const SaleEventConfig& SaleEventConfig::FlashSale() {
    // The number is the personal tab's event type, and the scene adds the tab index to it: 47 for
    // the personal tab and 48 for the limited one.
    static const SaleEventConfig c{47,
                                   FlashSaleScene::SCENE_NAME,
                                   LocalDataType::FLASH_SALE_BUNDLE,
                                   ItemType::FLASH_SALE_PERSONAL,
                                   {ItemType::FLASH_SALE_LIMITED_HERO, ItemType::FLASH_SALE_LIMITED_SKIN, ItemType::FLASH_SALE_LIMITED_OTHER},
                                   "event/flash_sale_info",
                                   "event/flash_sale_title",
                                   &ShopService::BuyFlashSale};
    return c;
}

// The leading :: reaches the free function template; without it the name would find this member.
// Both tabs use the record of the personal type, and callers must allow for null.
BlackFridayEventData* SaleEventConfig::Record() const { return ::Record<BlackFridayEventData>(personalType); }
std::vector<SaleBundleRow> SaleEventConfig::Rows() const { return SaleBundleRows(table); }

// ---- personal tab ----

std::string BlackFridayPersonal::GetDescriptionInfo() const { return T(config->infoKey); }

void BlackFridayPersonal::LoadData() {
    eventData = config->Record();
    // Cleared first, so that a reload which finds no matching row does not keep selling the
    // earlier one. The first row of the personal kind wins and later ones are ignored.
    bundle = nullptr;
    for (const SaleBundleRow& r : config->Rows())
        if (r->GetItemType() == config->personalItem) {
            bundle = r;
            break;
        }
    // Without a row or a record there is nothing to sell, so the button is hidden. OnClickBuyBtn
    // tests the same two pointers and does nothing in this state.
    if (!bundle || !eventData) {
        if (auto* g = giftLb.Get()) g->SetText(T("event/sale_none"));
        if (auto* b = stateReceiveButtonUI.Get()) b->gameObject()->SetActive(false);
        return;
    }
    const LocalData::GiftList gifts = bundle->GetRawGiftsItemsData(false);
    // The text is given the whole gift list, while the pictures below are limited to the cells the
    // scene built. With four cells, two gifts hide the last two, and a fifth gift would appear in
    // the text alone.
    if (auto* g = giftLb.Get()) g->SetText(GiftLines(gifts));
    for (size_t i = 0; i < listItemViewUI.size(); ++i)
        if (auto* v = listItemViewUI[i].Get()) {
            v->gameObject()->SetActive(i < gifts.size());
            if (i < gifts.size()) ShowGift(v, gifts[i]);
        }
    const bool received = eventData->IsPurchasedBundle(*bundle);
    if (auto* b = stateReceiveButtonUI.Get()) {
        // Switched on again because an earlier load without a row may have hidden it.
        b->gameObject()->SetActive(true);
        // Whether the button can be pressed and what it says are decided separately: a bundle that
        // was not bought still shows its price even when it cannot be bought now.
        SetBuyButtonState(b, eventData->CanPurchaseBundle(*bundle));
        SetCaption(b, received ? LocalizeUtils::GetButtonNameReceived(std::vector<int>{}) : bundle->GetLocalPrice());
    }
    if (auto* p = previousPriceLb.Get()) p->SetText(LocalizeUtils::GetFormattedText("event/previous_price", bundle->GetPreviousLocalPrice()));
    if (auto* s = saleOffLb.Get()) s->SetText(LocalizeUtils::GetFormattedText("event/sale_off", SaleOffPercent(*bundle)));
}

// Buys in two steps: CheckGifts has to answer yes before the sale's own purchase method is called.
// The button's look is not relied on, and the record is asked again here.
void BlackFridayPersonal::OnClickBuyBtn() {
    if (!bundle || !eventData || !eventData->CanPurchaseBundle(*bundle)) return;
    engine::Ref<BlackFridayPersonal> self(this);
    // The row and the config are copied for the callback, which can then work without the tab: the
    // tab may be gone, or a reload may have changed its bundle, by the time the check answers.
    SaleBundleRow b = bundle;
    const SaleEventConfig* c = config;
    RewardUtils::CheckGifts(b->GetGifts(), [self, b, c](bool ok, const LocalData::GiftList&) {
        if (!ok) return;
        (ShopService::Instance().*(c->buy))(b.get(), [self](bool success, const LocalData::GiftList& items) {
            // A failed purchase changes nothing on the screen. After a success the popup and the
            // notice come even if the tab no longer exists; only the reload depends on it.
            if (!success) return;
            if (auto* s = self.Get()) s->LoadData();
            PopUpUtils::ShowGiftPopup(items);
            PostReloadNotify();
        });
    });
}

// ---- limited tab ----

void BlackFridayLimitedRowItemUI::SetData(const BlackFridayEventData& record, std::vector<SaleBundleRow> localData,
                                          std::function<void(SaleBundleRow)> click) {
    onClick = std::move(click);
    // Moves the rows that can still be bought to the front and keeps the table's order within both
    // groups: with A and C sold out, A B C D becomes B D A C. The list was taken by value, so the
    // caller's own keeps its order.
    std::stable_partition(localData.begin(), localData.end(), [&](const SaleBundleRow& b) { return record.CanPurchaseBundle(*b); });
    shown = std::move(localData);
    engine::Ref<BlackFridayLimitedRowItemUI> self(this);
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        ItemViewUI* v = itemsUI[i].Get();
        if (!v) continue;
        // Spare cells are hidden, and rows beyond the last cell are not shown. Because of the
        // sorting above, those that cannot be bought are the first to drop out: five rows with one
        // sold out fill four cells with the other four.
        v->SetActive(i < shown.size());
        if (i >= shown.size()) continue;
        const SaleBundleItemData& b = *shown[i];
        // The types of the bundle's gifts, gathered for the choice of the caption on a row already
        // bought.
        std::vector<int> types;
        for (const auto& g : b.GetRawGiftsItemsData(false)) types.push_back(g.Type);
        ItemViewShopItemData cell(shown[i], 0, record.CanPurchaseBundle(b), record.IsPurchasedBundle(b), {0.45f, 0.45f, 0.45f, 1},
                                  record.NumberPurchasedBundle(b), LocalizeUtils::GetButtonNameReceived(types));
        // The click keeps the row itself and not its index, since a later load may sort the rows
        // differently.
        SaleBundleRow row = shown[i];
        // Has to run before the picture is replaced below, because that step looks up the views
        // inside the filled cell and changes the image they show.
        v->SyncData(std::any(cell), ItemViewType::SHOP_ITEM, [self, row](const std::any&) {
            if (auto* s = self.Get(); s && s->onClick) s->onClick(row);
        });
        // The gift in the sales' own pictures (a skin's portrait, a purple tower's guard).
        if (auto* c = dynamic_cast<ItemViewShopItemUI*>(v->itemViewUI.Get()))
            if (ItemViewUI* gift = c->giftItemViewUI.Get(); gift && !b.GetRawGiftsItemsData(false).empty()) {
                const LocalData::GiftItem first = b.GetRawGiftsItemsData(false).front();
                if (IItemView* g = gift->itemViewUI.Get())
                    if (auto* img = g->gameObject()->GetComponentInChildren<engine::ui::Image>()) {
                        img->SetSprite(GiftIcon(first));
                        // Keeps the picture's proportions, so one that does not match the image's
                        // shape is not stretched.
                        img->SetPreserveAspect(true);
                    }
            }
    }
}

std::string BlackFridayLimited::GetDescriptionInfo() const { return T(config->infoKey); }

void BlackFridayLimited::LoadData() {
    eventData = config->Record();
    // The lists live as long as the tab, so without clearing them a second load would add the same
    // rows again.
    heroes.clear();
    skins.clear();
    others.clear();
    for (const SaleBundleRow& r : config->Rows()) {
        // Sorts the table by kind, using the config's order of hero, skin and other. Rows of
        // another kind, such as the personal bundle, are passed over.
        if (r->GetItemType() == config->limitedItems[0]) heroes.push_back(r);
        else if (r->GetItemType() == config->limitedItems[1]) skins.push_back(r);
        else if (r->GetItemType() == config->limitedItems[2]) others.push_back(r);
    }
    if (!eventData) return;
    engine::Ref<BlackFridayLimited> self(this);
    // One click function serves the three rows; each row hands it the bundle of the cell that was
    // touched.
    auto click = [self](SaleBundleRow b) {
        if (auto* s = self.Get()) s->HandleOnClick(std::move(b));
    };
    BlackFridayLimitedItemUI* rows = itemUI.Get();
    if (!rows) return;
    if (auto* r = rows->heroItemUI.Get()) r->SetData(*eventData, heroes, click);
    if (auto* r = rows->skinItemUI.Get()) r->SetData(*eventData, skins, click);
    if (auto* r = rows->otherItemUI.Get()) r->SetData(*eventData, others, click);
}

void BlackFridayLimited::HandleOnClick(SaleBundleRow bundle) {
    // Asks the record as it is now, so a tap on a cell drawn before the last purchase does not buy
    // past what the record allows.
    if (!bundle || !eventData || !eventData->CanPurchaseBundle(*bundle)) return;
    engine::Ref<BlackFridayLimited> self(this);
    (ShopService::Instance().*(config->buy))(bundle.get(), [self](bool success, const LocalData::GiftList& items) {
        // On failure the rows stay as they are. On success the reload sorts them again, which
        // moves a bundle that can no longer be bought behind the others.
        if (!success) return;
        PopUpUtils::ShowGiftPopup(items);
        if (auto* s = self.Get()) s->LoadData();
    });
}

// ---- the sale screen ----

void BlackFridayEventScene::Awake() {
    // The config must be set before this runs: the title, the tab types and both tab components
    // are taken from it below.
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1120, 650}, {0, 0}, {0.1f, 0.09f, 0.14f, 0.97f});
    engine::Ref<BlackFridayEventScene> self(this);
    ScreenWidgets::Label(panel, "Title", T(config->titleKey), {600, 50}, {0, 282}, 34);
    auto* info = Btn(panel, "BtnInfo", "?", {50, 50}, {400, 282}, {0.3f, 0.35f, 0.5f, 1});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnInfo();
    });
    auto* close = Btn(panel, "BtnClose", T("button/btnclose"), {130, 50}, {490, 282}, {0.5f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();
    // The position in this list is the tab index used throughout: 0 for personal and 1 for
    // limited.
    const char* tabKeys[] = {"event/tab_personal", "event/tab_limited"};
    for (int i = 0; i < 2; ++i) {
        auto* b = Btn(panel, "Tab" + std::to_string(i), "", {260, 64}, {-410.0f + 280.0f * float(i), 212}, {0.25f, 0.3f, 0.45f, 1});
        // The label lies over the button and must let touches through to it; the countdown gets
        // the same treatment below.
        ScreenWidgets::Label(b->gameObject(), "Name", T(tabKeys[i]), {250, 30}, {0, 12}, 22)->SetRaycastTarget(false);
        auto* time = Countdown(b->gameObject(), "Time", {250, 24}, {0, -16}, 16);
        if (auto* t = time->TimeLb.Get()) t->SetRaycastTarget(false);
        tabTimes.emplace_back(time);
        // The hub's tab button: shown while the sale is open, with its countdown (never a badge).
        auto* tab = b->gameObject()->AddComponent<EventTabbarButtonUI>();
        // Relies on the limited tab's event type coming directly after the personal one, as 31 and
        // 32 do.
        tab->eventType = static_cast<EventType>(config->personalType + i);
        tab->tabGo = b->gameObject();
        auto* badge = ScreenWidgets::Image(b->gameObject(), "Badge", {22, 22}, {115, 22}, {0.95f, 0.2f, 0.2f, 1});
        badge->SetRaycastTarget(false);
        tab->badgeGo = badge->gameObject();
        badge->gameObject()->SetActive(false);
        tab->timeRemainUI = time;
        tabs.emplace_back(tab);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->SelectTab(i);
        });
        tabButtons.emplace_back(b);
    }
    // The personal tab.
    const bool flash = config == &SaleEventConfig::FlashSale();
    Object* p = ScreenWidgets::Stretch(panel, "Personal");
    // The flash sale's component derives from the other one, so both fit one pointer and the rest
    // of the setup is shared.
    BlackFridayPersonal* personalUi = flash ? p->AddComponent<FlashSalePersonal>() : p->AddComponent<BlackFridayPersonal>();
    // Must be in place before the first LoadData, which reads the record and the rows through it.
    personalUi->config = config;
    personalUi->tabIndex = 0;
    Object* gifts = ScreenWidgets::Stretch(p, "Gifts");
    // Four cells centred on the panel, at -330, -110, 110 and 330.
    for (int i = 0; i < 4; ++i)
        personalUi->listItemViewUI.emplace_back(RewardItemUI::Create(gifts, "Gift" + std::to_string(i), {-330.0f + 220.0f * float(i), 60}, false));
    personalUi->giftLb = ScreenWidgets::Label(p, "GiftLb", "", {900, 96}, {0, -82}, 20);
    personalUi->previousPriceLb = ScreenWidgets::Label(p, "PreviousPriceLb", "", {360, 40}, {-200, -168}, 26);
    personalUi->previousPriceLb->SetColor({0.75f, 0.75f, 0.75f, 1});
    personalUi->saleOffLb = ScreenWidgets::Label(p, "SaleOffLb", "", {360, 44}, {200, -168}, 32);
    personalUi->saleOffLb->SetColor({1.0f, 0.82f, 0.2f, 1});
    engine::Ref<BlackFridayPersonal> pref(personalUi);
    auto* buy = Btn(p, "BtnBuy", "", {260, 66}, {0, -245}, {0.2f, 0.55f, 0.3f, 1}, 26);
    buy->onClick().AddListener([pref] {
        if (auto* x = pref.Get()) x->OnClickBuyBtn();
    });
    personalUi->stateReceiveButtonUI = buy;
    personal = personalUi;
    // The limited tab: three rows of shop-row views.
    Object* l = ScreenWidgets::Stretch(panel, "Limited");
    BlackFridayLimited* limitedUi = flash ? l->AddComponent<FlashSaleLimited>() : l->AddComponent<BlackFridayLimited>();
    limitedUi->config = config;
    limitedUi->tabIndex = 1;
    Object* items = ScreenWidgets::Stretch(l, "ItemUI");
    BlackFridayLimitedItemUI* itemUi = flash ? items->AddComponent<FlashSaleLimitedItemUI>() : items->AddComponent<BlackFridayLimitedItemUI>();
    limitedUi->itemUI = itemUi;
    const char* rowKeys[] = {"event/row_heroes", "event/row_skins", "event/row_others"};
    const char* rowNames[] = {"HeroRow", "SkinRow", "OtherRow"};
    // Points at the three row fields so that one loop can fill them. The order has to match the
    // two name lists above, or a row would get another row's title.
    engine::Ref<BlackFridayLimitedRowItemUI>* rows[] = {&itemUi->heroItemUI, &itemUi->skinItemUI, &itemUi->otherItemUI};
    for (int r = 0; r < 3; ++r) {
        // The rows stand at 110, -40 and -190. Steps of 150 with cells 142 high leave a gap of 8,
        // and the columns' step of 222 with cells 212 wide leaves 10.
        const float y = 110.0f - 150.0f * float(r);
        Object* row = ScreenWidgets::Stretch(items, rowNames[r]);
        ScreenWidgets::Label(row, "Title", T(rowKeys[r]), {150, 40}, {-470, y}, 24);
        BlackFridayLimitedRowItemUI* ui =
            flash ? row->AddComponent<FlashSaleLimitedRowItemUI>() : row->AddComponent<BlackFridayLimitedRowItemUI>();
        for (int i = 0; i < 4; ++i)
            ui->itemsUI.emplace_back(ItemViewUI::Create(row, "Item" + std::to_string(i), {212, 142}, {-262.0f + 222.0f * float(i), y}));
        *rows[r] = ui;
    }
    limited = limitedUi;
}

// Refreshes the tabs and then chooses which to open: the current one if it is still shown, else
// the first that is. With tab 0 closed and tab 1 open it goes to 1.
void BlackFridayEventScene::OnShow() {
    bool anyOpen = false;
    // The update stands to the left of the || so that it runs for both tabs. The other way round,
    // one open tab would cut the test short and leave the next without its refresh.
    for (auto& t : tabs)
        if (auto* x = t.Get()) anyOpen = EventHubTabs::Update(*x) || anyOpen;
    if (!anyOpen) Log::Info("[Event] Hide all event");
    auto shown = [this](int i) {
        const EventTabbarButtonUI* t = i >= 0 && i < int(tabs.size()) ? tabs[size_t(i)].Get() : nullptr;
        return t && t->IsActive();
    };
    // The helper checks the index range, so an active tab outside the list simply counts as not
    // shown.
    int pick = shown(activeTab) ? activeTab : -1;
    for (int i = 0; pick < 0 && i < int(tabs.size()); ++i)
        if (shown(i)) pick = i;
    if (pick >= 0) {
        SelectTab(pick);
        return;
    }
    // The sale is over: no tab, no content.
    if (auto* p = personal.Get()) p->gameObject()->SetActive(false);
    // Both contents are hidden by hand here, because SelectTab would always leave one of them
    // visible.
    if (auto* l = limited.Get()) l->gameObject()->SetActive(false);
}

void BlackFridayEventScene::SelectTab(int index) {
    // An index other than 1 falls back to the personal tab.
    activeTab = index == 1 ? 1 : 0;
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (auto* b = tabButtons[i].Get())
            if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
                img->SetColor(int(i) == activeTab ? engine::Color{0.85f, 0.55f, 0.15f, 1} : engine::Color{0.25f, 0.3f, 0.45f, 1});
    if (auto* p = personal.Get()) {
        p->gameObject()->SetActive(activeTab == 0);
        // Loads on each selection, also when the tab is already open, so the visible tab is drawn
        // from the current record and the hidden one waits for its turn.
        if (activeTab == 0) p->LoadData();
    }
    if (auto* l = limited.Get()) {
        l->gameObject()->SetActive(activeTab == 1);
        if (activeTab == 1) l->LoadData();
    }
}

void BlackFridayEventScene::OnInfo() {
    // Both tabs share this one text, so the active tab does not matter here.
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T(config->infoKey));
}

