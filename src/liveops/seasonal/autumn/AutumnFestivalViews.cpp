/*
 * Builds and fills the two kinds of cell used by the festival pages. Create makes the widgets
 * once, and SetData can then be called over and over to give the cell another row, other flags and
 * another click callback. A null row hides the cell, so pages can keep a fixed number of cells for
 * a varying number of rows. The cells decide nothing about claims or purchases: a tap goes to the
 * page's callback, with the bonus cell passing itself and the shop cell passing its row.
 */
#include "liveops/seasonal/autumn/AutumnFestivalViews.h"

#include <any>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"

using engine::Object;

AutumnFestivalBonusItemUI* AutumnFestivalBonusItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size,
                                                             engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.22f, 0.15f, 0.12f, 1});
    auto* b = o->AddComponent<engine::ui::Button>();
    auto* ui = o->AddComponent<AutumnFestivalBonusItemUI>();
    ui->btn = b;
    ui->marks.Build(o, size);
    // In a cell of 190 by 260 the gift is a square of 133 raised by 26, which leaves the lower
    // part for the lantern and the number.
    ItemViewUI* gift = ItemViewUI::Create(o, "GiftItemViewUI", {size.x * 0.7f, size.x * 0.7f}, {0, size.y * 0.1f});
    gift->SetCanClick(false);
    // The button sits on the panel, so the gift picture must let taps through to it.
    if (auto* face = gift->gameObject()->GetComponent<engine::ui::Image>()) face->SetRaycastTarget(false);
    ui->giftItemViewUI = gift;
    // The lightings it needs, under a small lantern.
    auto* lamp = ScreenWidgets::Image(o, "Lantern", {34, 34}, {-size.x * 0.22f, -size.y * 0.36f}, {1, 1, 1, 1});
    lamp->SetSprite("UI/Autumn/lantern_lit");
    lamp->SetPreserveAspect(true);
    lamp->SetRaycastTarget(false);
    ui->numberLb = ScreenWidgets::Label(o, "NumberLb", "", {size.x * 0.5f, 34}, {size.x * 0.12f, -size.y * 0.36f}, 24);
    ui->numberLb->SetRaycastTarget(false);
    engine::Ref<AutumnFestivalBonusItemUI> self(ui);
    // Added once, as the callback is looked up at the moment of the tap. SetData can replace
    // onClick without touching the listener, and an empty callback is ignored.
    b->onClick().AddListener([self] {
        if (auto* s = self.Get(); s && s->onClick) s->onClick(*s);
    });
    return ui;
}

void AutumnFestivalBonusItemUI::SetData(std::shared_ptr<const SaleBundleItemData> row, bool can, bool received,
                                        std::function<void(AutumnFestivalBonusItemUI&)> click) {
    // The parameter is empty after the move, so the code below reads the member.
    data = std::move(row);
    canReceive = can;
    isReceived = received;
    onClick = std::move(click);
    gameObject()->SetActive(data != nullptr);
    // A hidden cell still has its flags and callback stored, but everything after this point needs
    // a row.
    if (!data) return;
    marks.Show(canReceive, isReceived);
    if (auto* n = numberLb.Get()) n->SetText(std::to_string(data->ItemBuyQuantity()));
    if (auto* g = giftItemViewUI.Get()) {
        const auto gift = data->GetRawOneGiftItemData();
        if (gift) g->SetData(std::any(*gift), {});
    }
}

AutumnFestivalShopItemUI* AutumnFestivalShopItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size,
                                                           engine::Vec2 position) {
    // The component shares the item view's own object, so switching that object off in SetData
    // hides the whole cell with its mark.
    ItemViewUI* view = ItemViewUI::Create(parent, name, size, position);
    auto* ui = view->gameObject()->AddComponent<AutumnFestivalShopItemUI>();
    ui->itemViewUI = view;
    // The claimed mark stands over the row's cell, drawn last.
    auto* tick = ScreenWidgets::Image(view->gameObject(), "Claimed", {34, 34}, {size.x * 0.36f, size.y * 0.4f}, {0.2f, 0.8f, 0.3f, 1});
    tick->SetRaycastTarget(false);
    ui->claimedGo = tick->gameObject();
    return ui;
}

void AutumnFestivalShopItemUI::SetData(std::shared_ptr<const SaleBundleItemData> row, int64_t countdown, bool can, bool received,
                                       std::function<void(const SaleBundleItemData&)> click) {
    data = std::move(row);
    timeRemain = countdown;
    canReceive = can;
    isReceived = received;
    gameObject()->SetActive(data != nullptr);
    if (!data) return;
    ItemViewUI* view = itemViewUI.Get();
    if (!view) return;
    const bool free = data->CanBuyFree();
    // The can flag counts for free rows only. A paid row is passed as available even when the page
    // gives false for it.
    ItemViewShopItemData cell(data, countdown, free ? can : true, received, {0.45f, 0.45f, 0.45f, 1});
    // The click handler holds its own reference to the row, so the row it reports stays alive and
    // unchanged even if the cell is given another one.
    std::shared_ptr<const SaleBundleItemData> row0 = data;
    view->SyncData(std::any(cell), ItemViewType::SHOP_ITEM, [row0, click](const std::any&) {
        if (click) click(*row0);
    });
    // The festival's rows have no buy limit.
    if (auto* c = dynamic_cast<ItemViewShopItemUI*>(view->itemViewUI.Get()))
        if (auto* l = c->limitedLb.Get()) l->gameObject()->SetActive(false);
    if (auto* m = claimedGo.Get()) {
        // A running countdown hides the mark: received with can false and 3600 left shows no mark,
        // while received with 0 left shows it.
        m->SetActive(isReceived && (canReceive || timeRemain == 0));
        // Filling the view may add children after the mark, so it is moved to the end again on
        // each call to stay on top.
        m->SetAsLastSibling();
    }
}
