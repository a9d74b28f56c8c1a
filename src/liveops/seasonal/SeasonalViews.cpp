/*
 * Draws the page of a one-bundle sale and runs its purchase, and builds and switches the marks of
 * a claimable reward. Create lays the page out and wires its button but fills in nothing; Refresh
 * then reads row 0 of the sale's table and hands it to SetData. A press goes through onBuy to Buy,
 * which settles the gift choices, then calls the store, and changes the record only after a
 * completed purchase, through the callbacks held in the sale.
 */
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/SeasonalViews.h"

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
#include "meta/shop/rewards/ItemTypeCells.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/vip/VipScene.h"

using engine::Object;

namespace SeasonalViews {

// Keeps handles to the three images for Show, which decides what is visible, so Show has to
// follow. For a cell of 100 by 100 the lock is 30 by 30 at (32, 34). No image is a raycast target,
// so none takes taps meant for the cell.
void Marks::Build(Object* parent, engine::Vec2 size) {
    // Small green and red boxes draw the skin's tick and badge.
    auto* lock = ScreenWidgets::Image(parent, "NotReceived", {size.x * 0.3f, size.x * 0.3f}, {size.x * 0.32f, size.y * 0.34f},
                                      {1, 1, 1, 0.85f});
    lock->SetSprite("UI/Skin/lock");
    lock->SetPreserveAspect(true);
    lock->SetRaycastTarget(false);
    notReceived = lock->gameObject();
    auto* glow = ScreenWidgets::Image(parent, "CanReceive", {size.x, size.y}, {0, 0}, {1.0f, 0.82f, 0.25f, 0.28f});
    glow->SetRaycastTarget(false);
    canReceive = glow->gameObject();
    auto* tick = ScreenWidgets::Image(parent, "Claimed", {30, 30}, {size.x * 0.36f, size.y * 0.36f}, {0.2f, 0.8f, 0.3f, 1});
    tick->SetRaycastTarget(false);
    claimed = tick->gameObject();
}

// Received wins over can, and one mark stays on: (false, false) gives the lock, (true, false) the
// glow, and received with either value the tick.
void Marks::Show(bool can, bool received) {
    if (auto* o = notReceived.Get()) o->SetActive(!can && !received);
    if (auto* o = canReceive.Get()) o->SetActive(can && !received);
    if (auto* o = claimed.Get()) o->SetActive(received);
}

std::string GiftLines(const LocalData::GiftList& gifts) {
    std::string out;
    for (const auto& g : gifts) {
        if (!out.empty()) out += "\n";
        out += LocalizeUtils::GetDescription(LocalizeItem{g.Type, g.Id, g.Quantity});
    }
    return out;
}

} // namespace SeasonalViews

SeasonalBundleUI* SeasonalBundleUI::Create(Object* content, SeasonalBundleSale sale,
                                           const std::function<SeasonalBundleUI*(Object* page)>& add) {
    Object* page = ScreenWidgets::Panel(content, "Bundle", {900, 520}, {135, -30}, {0.15f, 0.12f, 0.16f, 1});
    // CreateAs casts the result to its own T, so `add` must return the component it put on the
    // page.
    SeasonalBundleUI* ui = add ? add(page) : page->AddComponent<SeasonalBundleUI>();
    // The parameter is moved from here on; later lines read ui->sale instead.
    ui->sale = std::move(sale);
    auto* pic = ScreenWidgets::Image(page, "Art", {300, 300}, {-280, 60}, {1, 1, 1, 1});
    pic->SetSprite(ui->sale.art);
    pic->SetPreserveAspect(true);
    pic->SetRaycastTarget(false);
    ui->artImg = pic;
    ui->titleLb = ScreenWidgets::Label(page, "TitleLb", "", {520, 44}, {160, 215}, 30);
    ui->titleLb->SetColor({1.0f, 0.85f, 0.35f, 1});
    ui->giftLb = ScreenWidgets::Label(page, "GiftLb", "", {520, 150}, {160, 110}, 20);
    Object* list = ScreenWidgets::Stretch(page, "ListItemViewUI");
    engine::ui::RectTransform::Of(list)->SetAnchoredPosition({160, -40});
    auto* items = list->AddComponent<ListItemViewUI>();
    items->itemSize = {104, 104};
    items->spacing = 114;
    ui->listItemViewUI = items;
    engine::Ref<SeasonalBundleUI> self(ui);
    ui->onBuy = [self] {
        if (auto* s = self.Get()) s->Buy();
    };
    // onBuy is looked up at the press, so a handler assigned after Create replaces the default
    // call to Buy.
    ui->buyButtonUI = EventButtons::StateButton(page, "BuyButtonUI", {260, 66}, {160, -190}, [self] {
        if (auto* s = self.Get(); s && s->onBuy) s->onBuy();
    });
    return ui;
}

// A null row hides the whole page and leaves its old contents; a later call with a row shows it
// again.
void SeasonalBundleUI::SetData(const SaleBundleItemData* row, const std::string& title, bool canBuy, bool bought) {
    gameObject()->SetActive(row != nullptr);
    if (!row) return;
    if (auto* t = titleLb.Get()) t->SetText(title);
    const LocalData::GiftList gifts = row->GetRawGiftsItemsData(true);
    if (auto* g = giftLb.Get()) g->SetText(SeasonalViews::GiftLines(gifts));
    if (auto* l = listItemViewUI.Get()) {
        std::vector<std::any> items(gifts.begin(), gifts.end());
        l->SetData(&items, {});
    }
    if (auto* b = buyButtonUI.Get()) {
        b->SetData(canBuy, bought, "", "", false);
        b->SetName(bought ? LocalizeUtils::GetText("button/reward_video_received") : row->GetLocalPrice());
    }
}

// A missing row or an unset canBuy gives not buyable; an unset bought gives not bought.
void SeasonalBundleUI::Refresh() {
    auto row = Seasonal::Row<SaleBundleItemData>(sale.table, 0);
    SetData(row.get(), LocalizeUtils::GetText(sale.titleKey), row && sale.canBuy && sale.canBuy(*row),
            sale.bought && sale.bought() > 0);
}

// Tests canBuy again, because the record may have changed since the last Refresh.
void SeasonalBundleUI::Buy() {
    auto row = Seasonal::Row<SaleBundleItemData>(sale.table, 0);
    if (!row || !sale.canBuy || !sale.canBuy(*row) || !sale.buy) return;
    // The callbacks may run later, so they hold a copy of the sale and the shared row instead of
    // this component; the row must live until its raw pointer is passed to the store call.
    SeasonalBundleSale s = sale;
    RewardUtils::CheckGifts(row->GetRawGiftsItemsData(true), [row, s](bool ok, const LocalData::GiftList&) {
        if (!ok) return;
        s.buy(row.get(), [s](bool bought, const LocalData::GiftList& gifts) {
            if (!bought) return;
            // bought returns a reference, so this raises the stored count itself, and has to
            // happen before save and Commit.
            if (s.bought) s.bought() += 1;
            if (s.save) s.save();
            Seasonal::Commit();
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        });
    });
}
