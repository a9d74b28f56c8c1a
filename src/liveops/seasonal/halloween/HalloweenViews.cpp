/*
 * Builds and fills the two Halloween views, a shop row and a calendar day. Create lays out the
 * widgets once and wires their taps, while SetData can be called again and again to show new
 * state. Neither view decides what is allowed: the flags come from the controller, are stored, and
 * choose which parts show. Taps go back out through onPurchase, onBuy and onClaim, which are
 * called only when set.
 */
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/halloween/HalloweenViews.h"

#include <any>
#include <vector>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "state/shop/DataUtils.h"

using engine::Object;

namespace {
// The cut against the previous price, with the fraction dropped: from 3 to 2 is 33.3, shown as 33.
// A row with no previous price gives 0, which also avoids dividing by zero.
int SalePercent(const SaleBundleItemData& row) {
    const float prev = row.pricePrevious(), price = row.price();
    return prev > 0 ? int((prev - price) * 100.0f / prev) : 0;
}
} // namespace

HalloweenShopItemUI* HalloweenShopItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.2f, 0.12f, 0.22f, 1});
    auto* ui = o->AddComponent<HalloweenShopItemUI>();
    // Heights are fractions of the view measured from its centre: at 520 high, the gifts sit 83.2
    // above it and the purchase button 145.6 below.
    const float h = size.y;
    auto* ribbon = ScreenWidgets::Image(o, "SaleRibbon", {size.x - 20, 46}, {0, h * 0.5f - 34}, {0.85f, 0.4f, 0.08f, 1});
    ribbon->SetRaycastTarget(false);
    ui->saleOffLb = ScreenWidgets::Label(ribbon->gameObject(), "SaleOffLb", "", {size.x - 30, 40}, {0, 0}, 26);
    Object* list = ScreenWidgets::Stretch(o, "ListItemViewUI");
    engine::ui::RectTransform::Of(list)->SetAnchoredPosition({0, h * 0.16f});
    auto* items = list->AddComponent<ListItemViewUI>();
    items->itemSize = {84, 84};
    items->spacing = 90;
    ui->listItemViewUI = items;
    // Both button callbacks hold this handle and read data at tap time, so they act on the row
    // last set and do nothing once the view is gone or has no row.
    engine::Ref<HalloweenShopItemUI> self(ui);
    // The store's purchase, with the regular price above it.
    ui->regularPriceLb = ScreenWidgets::Label(o, "RegularPriceLb", "", {size.x - 20, 32}, {0, -h * 0.16f}, 20);
    ui->regularPriceLb->SetColor({0.7f, 0.7f, 0.72f, 1});
    ui->purchaseButtonUI = EventButtons::StateButton(o, "PurchaseButtonUI", {size.x - 60, 58}, {0, -h * 0.28f}, [self] {
        auto* s = self.Get();
        if (s && s->data && s->onPurchase) s->onPurchase(*s->data);
    });
    // The buy part: the in-game price and its button.
    Object* buy = ScreenWidgets::Stretch(o, "Buy");
    ui->buyGo = buy;
    ui->spentItemUI = ItemViewUI::Create(buy, "SpentItemUI", {150, 44}, {0, -h * 0.16f});
    // The price is for display, so tapping its icon is turned off.
    ui->spentItemUI->SetCanClick(false);
    ui->buyButtonUI = EventButtons::StateButton(buy, "BuyButtonUI", {size.x - 60, 52}, {0, -h * 0.41f}, [self] {
        auto* s = self.Get();
        if (s && s->data && s->onBuy) s->onBuy(*s->data);
    });
    auto* owned = ScreenWidgets::Panel(o, "Owned", {size.x - 40, 70}, {0, -h * 0.3f}, {0.15f, 0.35f, 0.2f, 1});
    ScreenWidgets::Label(owned, "Text", LocalizeUtils::GetText("shop/owned"), {size.x - 60, 50}, {0, 0}, 26);
    ui->ownedGo = owned;
    return ui;
}

// A null row hides the whole view and returns before any widget is touched. The fields are stored
// first, so data is null too and a late tap finds nothing to buy.
void HalloweenShopItemUI::SetData(std::shared_ptr<const SaleBundleItemData> row, bool can, bool received, bool canBuyWithItem) {
    data = std::move(row);
    canBuy = can;
    isReceived = received;
    gameObject()->SetActive(data != nullptr);
    if (!data) return;
    if (auto* s = saleOffLb.Get()) s->SetText(LocalizeUtils::GetFormattedText("event/sale_off", SalePercent(*data)));
    if (auto* l = listItemViewUI.Get()) {
        const auto gifts = data->GetRawGiftsItemsData(true);
        std::vector<std::any> items(gifts.begin(), gifts.end());
        l->SetData(&items, {});
    }
    // One of three faces is chosen. A received row shows the owned mark and neither button;
    // otherwise a product id brings up the store button and regular price, and a row without one
    // shows the buy part if its item price is above 0. A row with both a product id and an item
    // price is therefore sold through the store alone.
    const bool iap = !data->productID().empty();
    const bool spend = data->ItemBuyQuantity() > 0;
    if (auto* o = ownedGo.Get()) o->SetActive(received);
    if (auto* p = purchaseButtonUI.Get()) {
        p->gameObject()->SetActive(iap && !received);
        // The button's name is set after SetData, which is given empty texts, so the local price
        // is what it should end up reading.
        p->SetData(can, received, "", "", false);
        p->SetName(data->GetLocalPrice());
    }
    if (auto* r = regularPriceLb.Get()) {
        r->gameObject()->SetActive(iap && !received);
        r->SetText(LocalizeUtils::GetFormattedText("event/halloween_reg_price", DataUtils::ChangeNumberInPriceLocal(*data)));
    }
    if (auto* b = buyGo.Get()) b->SetActive(spend && !received && !iap);
    if (spend)
        if (auto* s = spentItemUI.Get()) {
            // The gift-style price is repacked as a BaseItem in the order id, quantity, type, the
            // form handed to the item view.
            const LocalData::GiftItem price = data->GetSpentItem();
            s->SyncData(std::any(Data::BaseItem(price.Id, price.Quantity, price.Type)), ItemViewType::BASE_IMAGE_QUANTITY_MINI, {});
        }
    if (auto* b = buyButtonUI.Get()) b->SetData(canBuyWithItem, false, LocalizeUtils::GetText("event/buy"), "", false);
}

HalloweenSignInItemUI* HalloweenSignInItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.18f, 0.11f, 0.2f, 1});
    auto* ui = o->AddComponent<HalloweenSignInItemUI>();
    ui->dayLb = ScreenWidgets::Label(o, "DayLb", "", {size.x - 10, 34}, {0, size.y * 0.5f - 24}, 22);
    ui->dayLb->SetColor({1.0f, 0.6f, 0.15f, 1});
    ui->marks.Build(o, size);
    ItemViewUI* gift = ItemViewUI::Create(o, "GiftItemViewUI", {size.x * 0.62f, size.x * 0.62f}, {0, -12});
    ui->giftItemViewUI = gift;
    // The marks stand over the gift.
    if (auto* m = ui->marks.canReceive.Get()) m->SetAsLastSibling();
    if (auto* m = ui->marks.notReceived.Get()) m->SetAsLastSibling();
    // Each call moves its mark to the end of the siblings, so this order leaves claimed on top,
    // then notReceived, then canReceive.
    if (auto* m = ui->marks.claimed.Get()) m->SetAsLastSibling();
    return ui;
}

// The index counts from 0 and is what onClaim receives; the label shows one more, so index 0 reads
// as day 1.
void HalloweenSignInItemUI::SetData(int i, const GiftItemLocalData& row, bool can, bool received, std::function<void(int)> claim) {
    index = i;
    canReceive = can;
    isReceived = received;
    onClaim = std::move(claim);
    if (auto* d = dayLb.Get())
        d->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", LocalizeUtils::GetText("default/day_name"), i + 1));
    if (auto* g = giftItemViewUI.Get())
        if (auto first = row.GetOneGiftRawItemsData()) {
            engine::Ref<HalloweenSignInItemUI> self(this);
            g->SyncData(std::any(*first), ItemViewType::BASIC_EVENT_ICON, [self](const std::any&) {
                // The flags are read from the view at tap time, not captured, so after a later
                // SetData marks the day received the same tap no longer claims.
                auto* s = self.Get();
                if (s && s->canReceive && !s->isReceived && s->onClaim) s->onClaim(s->index);
            });
        }
    marks.Show(canReceive, isReceived);
}
