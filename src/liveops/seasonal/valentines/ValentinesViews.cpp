/*
 * Draws the heart-shop row and the day cell of the login calendar. The shop row reuses the parts
 * of the base shop cell but puts its price on the buy button, then adjusts colour, text and
 * visibility after the base class has filled the cell. The day cell keeps its own copy of the
 * day's state: SetData stores it, SetButton draws from it, and OnClickClaim changes it and reports
 * the day's index through a callback.
 */
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/valentines/ValentinesViews.h"

#include <any>
#include <vector>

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
#include "liveops/seasonal/SeasonalViews.h"
#include "meta/shop/rewards/ItemViewUI.h"

using engine::Object;

// The base class fills the icon first and the button is switched off last, so it ends up off after
// each load. buyBtn is empty until ValentinesItemViewShopItemUI::Create assigns it, hence the
// check.
void ValentineItemTypeBaseMiniItemUI::LoadData(const Data::BaseItem& item) {
    ItemTypeBaseMiniItemUI::LoadData(item);
    if (auto* b = buyBtn.Get()) b->SetEnabled(false);
}

namespace {
const engine::Color kBuyFace{0.82f, 0.3f, 0.45f, 1};
} // namespace

ValentinesItemViewShopItemUI* ValentinesItemViewShopItemUI::Create(ItemViewUI* widget) {
    auto* cell = ItemViewUI::MakeCell<ValentinesItemViewShopItemUI>(widget->gameObject(), ItemViewType::SHOP_ITEM);
    // BuildParts has to come first, because the buy button and the plain price cell that are
    // swapped below are taken from the cell it fills.
    ItemViewShopItemUI::BuildParts(cell, widget->cellSize);
    // The price stands on the buy button: the shipped price cell gives way to the heart one.
    StateReceiveButtonUI* buy = cell->buyButtonUI.Get();
    if (ItemTypeBaseMiniItemUI* plain = cell->spentItemUI.Get()) {
        // Hiding the old price cell first takes it off the screen whether or not Destroy removes
        // it at once.
        plain->gameObject()->SetActive(false);
        Object::Destroy(plain->gameObject());
    }
    if (buy) {
        // The new price cell takes the buy button's own size, so the two keep matching if the
        // button's layout changes.
        const engine::Vec2 size = engine::ui::RectTransform::Of(buy->gameObject())->sizeDelta();
        auto* mini = ItemViewUI::MakeCell<ValentineItemTypeBaseMiniItemUI>(buy->gameObject(), ItemViewType::BASE_IMAGE_QUANTITY_MINI);
        ItemTypeBaseMiniItemUI::BuildParts(mini, size);
        mini->buyBtn = mini->gameObject()->AddComponent<engine::ui::Button>();
        mini->gameObject()->AddComponent<ItemTypeSpentItemUI>();
        // From here on, code that goes through spentItemUI reaches the new price cell. ShowBuyItem
        // relies on this when it hides the price of a row that is bought out.
        cell->spentItemUI = mini;
    }
    // Reset and binding come after the swap, so both work on the cell with its final parts.
    cell->ResetItem();
    widget->itemViewUI = cell;
    return cell;
}

void ValentinesItemViewShopItemUI::SetData(const std::any& data) {
    ItemViewShopItemUI::SetData(data);
    StateReceiveButtonUI* b = buyButtonUI.Get();
    // The colour goes on after the base class has set the button's state, otherwise that state's
    // tint would cover it. A hidden button is left alone, and one that can't be pressed keeps the
    // tint it was given.
    if (!b || !b->gameObject()->activeSelf()) return;
    auto* button = b->gameObject()->GetComponent<engine::ui::Button>();
    if (button && button->interactable())
        if (auto* face = b->gameObject()->GetComponent<engine::ui::Image>()) face->SetColor(kBuyFace);
}

void ValentinesItemViewShopItemUI::ShowBuyItem(const SaleBundleItemData& row) {
    ItemViewShopItemUI::ShowBuyItem(row);
    if (!_shopData) return;
    // Three cases follow. A row that can be bought gets a live button with the price on it; one
    // that can't be bought now, but isn't bought out, gets a dead button and keeps its price; a
    // received row gets a dead button carrying NameButtonCanNotBuy.
    const bool received = _shopData->IsReceived;
    if (auto* b = buyButtonUI.Get()) {
        b->gameObject()->SetActive(true);
        b->SetData(_shopData->CanBuy && !received, received, "", "", false);
        b->SetName(received ? _shopData->NameButtonCanNotBuy : "");
    }
    if (!received) return;
    // For a received row the price is hidden because it stands on the same button as the sold-out
    // text and would overlap it.
    if (auto* bg = imgBg.Get()) bg->SetColor(_shopData->ColorWhenNotReceive());
    if (auto* s = spentItemUI.Get()) s->gameObject()->SetActive(false);
    if (auto* t = oneTextItemUI.Get()) {
        t->gameObject()->SetActive(true);
        t->LoadData("");
    }
}

ValentinesDailyLoginItemView* ValentinesDailyLoginItemView::Create(Object* parent, const std::string& name, engine::Vec2 size,
                                                                   engine::Vec2 position) {
    // This panel colour is the same as the neutral one in SetButton, so the two should be changed
    // together.
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.3f, 0.12f, 0.18f, 1});
    auto* ui = o->AddComponent<ValentinesDailyLoginItemView>();
    // Offsets are measured from the middle of the cell. At the calendar's 205 by 250 the title
    // sits at y = 125 - 24 = 101 and the claim button at y = -125 + 34 = -91.
    ui->titleLb = ScreenWidgets::Label(o, "TitleLb", "", {size.x - 10, 34}, {0, size.y * 0.5f - 24}, 22);
    ui->titleLb->SetColor({1.0f, 0.75f, 0.8f, 1});
    Object* list = ScreenWidgets::Stretch(o, "ListItemViewUI");
    engine::ui::RectTransform::Of(list)->SetAnchoredPosition({0, 6});
    auto* items = list->AddComponent<ListItemViewUI>();
    items->itemSize = {86, 86};
    items->spacing = 92;
    ui->listItemViewUI = items;
    engine::Ref<ValentinesDailyLoginItemView> self(ui);
    ui->claimButtonUI = EventButtons::StateButton(o, "ClaimButtonUI", {size.x - 30, 50}, {0, -size.y * 0.5f + 34}, [self] {
        if (auto* s = self.Get()) s->OnClickClaim();
    });
    return ui;
}

void ValentinesDailyLoginItemView::SetData(int i, const LocalData::GiftList& g, bool can, bool received,
                                           std::function<void(int)> claim) {
    // All state is stored before anything is drawn, because SetButton at the end reads canReceive
    // and isReceived from the fields. The index counts from zero while the title counts from one,
    // so index 0 is shown as day 1.
    index = i;
    gifts = g;
    canReceive = can;
    isReceived = received;
    onClaim = std::move(claim);
    if (auto* t = titleLb.Get())
        t->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", LocalizeUtils::GetText("default/day_name"), i + 1));
    if (auto* l = listItemViewUI.Get()) {
        std::vector<std::any> items(gifts.begin(), gifts.end());
        l->SetData(&items, {});
    }
    SetButton();
}

void ValentinesDailyLoginItemView::SetButton() {
    // A claimed day is darker; the one that can be claimed now is lit.
    if (auto* face = gameObject()->GetComponent<engine::ui::Image>())
        face->SetColor(isReceived ? engine::Color{0.18f, 0.09f, 0.12f, 1}
                                  : canReceive ? engine::Color{0.5f, 0.18f, 0.3f, 1} : engine::Color{0.3f, 0.12f, 0.18f, 1});
    if (auto* b = claimButtonUI.Get())
        b->SetData(canReceive && !isReceived, isReceived, LocalizeUtils::GetText("button/btnclaim"),
                   LocalizeUtils::GetText("button/reward_video_received"), false);
}

void ValentinesDailyLoginItemView::OnClickClaim() {
    // The cell's own state stops a second tap.
    if (!canReceive || isReceived) return;
    // The flag is set before the callback runs, so a tap that arrives during the claim is turned
    // away by the check above. Redrawing comes last and shows whatever state the callback leaves.
    // A cell that was never filled can't get this far, as canReceive starts false.
    isReceived = true;
    if (onClaim) onClaim(index);
    SetButton();
}
