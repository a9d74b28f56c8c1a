/*
 * Shows one bundle and sells it, with the bundle chosen by the position that the derived class
 * sets in its constructor. Create runs Build once for the empty widgets, and LoadData fills them
 * from the table row and the event record. A tap checks the record again, then the gifts, and only
 * then starts the purchase; success reloads the page before the gifts are shown.
 */
#include "liveops/seasonal/christmas/ChristmasBundleContent.h"

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"

using engine::Object;

namespace {
// The row is looked up on each use and not kept by the page. The result can be null, and both
// callers test for that.
std::shared_ptr<SaleBundleItemData> Bundle(int position) {
    return Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_CHRISTMAS_HOHOHO_BUNDLE, position);
}
} // namespace

void ChristmasBundleContent::Build(Object* content) {
    Object* panel = ScreenWidgets::Panel(content, "Bundle", {880, 470}, {130, -30}, {0.14f, 0.24f, 0.2f, 1});
    Object* ribbon = ScreenWidgets::Panel(panel, "SaleOff", {220, 50}, {-320, 200}, {0.75f, 0.15f, 0.12f, 1});
    saleOffLb = ScreenWidgets::Label(ribbon, "Text", "", {210, 44}, {0, 0}, 24);
    for (int g = 0; g < GIFTS; ++g)
        listItemViewUI.emplace_back(SeasonalParts::Cell(panel, "Gift" + std::to_string(g), {-300.0f + 200.0f * float(g), 40}, 0.95f));
    previousPriceLb = ScreenWidgets::Label(panel, "PreviousPrice", "", {260, 36}, {0, -110}, 24);
    previousPriceLb->SetColor({0.65f, 0.65f, 0.65f, 1});
    engine::Ref<ChristmasBundleContent> self(this);
    stateReceiveButtonUI = EventButtons::StateButton(panel, "BtnBuy", {260, 70}, {0, -180}, [self] {
        if (auto* s = self.Get()) s->OnClickBuyBtn();
    });
}

// Cells beyond the row's gifts get null: with 2 gifts, cells 2 and 3 are shown without one. A
// missing row gives an empty list, so all the cells are cleared before the button is switched off
// and the method returns.
void ChristmasBundleContent::LoadData() {
    auto row = Bundle(position);
    ChristmasEventData& r = Christmas::Record();
    const LocalData::GiftList gifts = row ? row->GetRawGiftsItemsData(true) : LocalData::GiftList{};
    for (size_t g = 0; g < listItemViewUI.size(); ++g)
        SeasonalParts::Show(listItemViewUI[g].Get(), g < gifts.size() ? &gifts[g] : nullptr);
    if (!row) {
        if (auto* b = stateReceiveButtonUI.Get()) b->SetData(false, false, "", "", false);
        return;
    }
    const bool bought = r.IsPurchasedBundle(*row);
    if (auto* b = stateReceiveButtonUI.Get()) {
        // A bundle sold once per event is not sold again once bought.
        b->SetData(!bought && r.CanPurchaseBundle(*row), bought, "", "", true);
        // Comes after SetData, which is given empty captions. A bought bundle gets no price.
        if (!bought) b->SetName(row->GetLocalPrice());
    }
    if (auto* l = previousPriceLb.Get()) l->SetText(row->GetPreviousLocalPrice());
    if (auto* l = saleOffLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("event/sale_off", row->GetSaleOffPercentDisplay()));
}

void ChristmasBundleContent::OnClickBuyBtn() {
    auto row = Bundle(position);
    ChristmasEventData& r = Christmas::Record();
    // The button's look dates from the last LoadData, so the record decides again here whether the
    // bundle can still be sold.
    if (!row || r.IsPurchasedBundle(*row) || !r.CanPurchaseBundle(*row)) return;
    engine::Ref<ChristmasBundleContent> self(this);
    // The purchase starts only when the gift check reports ok. The lambda holds the row, which
    // keeps it alive until the shop call is made, and the page only by handle, as it may be closed
    // while the check is open.
    RewardUtils::CheckGifts(row->GetGifts(), [row, self](bool ok, const LocalData::GiftList&) {
        if (!ok) return;
        ShopService::Instance().BuyChristmasBundle(row.get(), [self](bool bought, const LocalData::GiftList& gifts) {
            if (!bought) return;
            // The redraw is skipped when the page is gone, but the gifts are shown either way
            // because they are already paid for.
            if (auto* s = self.Get()) s->LoadData();
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        });
    });
}
