/*
 * Lays out a quest row from its width alone, with positions measured from the row's centre. Build
 * creates the parts once with blank texts; ShowGifts later fills the cells from Parts::giftsUI for
 * the quest at hand. Both place gifts through GiftX, which starts from the claim button's own
 * width and position, so a change to ClaimWidth moves the gifts along with the button. No state is
 * kept here between calls.
 */
#include "liveops/events/limitedtime/QuestRowLayout.h"

#include <algorithm>

#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

namespace QuestRowLayout {

// The width stops growing at 150: a row 500 wide gets 130, one 600 wide gets 150 rather than 156.
float ClaimWidth(float width) { return std::min(150.0f, width * 0.26f); }
// The button's centre, which leaves 8 free at the row's right end: for 600 it is 300 - 8 - 75 =
// 217.
float ClaimX(float width) { return width / 2 - 8 - ClaimWidth(width) / 2; }

namespace {
constexpr float kCell = 72, kPitch = 80, kPicture = 100;
// The shown gifts stand in a line that ends just left of the claim button, so the button never
// covers one, however many a quest pays.
float GiftX(float width, int shown, int i) {
    const float right = ClaimX(width) - ClaimWidth(width) / 2 - 6;
    // Counted back from the last cell: on a row 600 wide `right` is 217 - 75 - 6 = 136, so three
    // cells are centred at -60, 20 and 100.
    return right - kCell / 2 - kPitch * float(shown - 1 - i);
}
} // namespace

Parts Build(Object* row, float width, int giftCells, bool withLimit) {
    Parts p;
    const float left = -width / 2;
    p.completeGo = ScreenWidgets::Image(row, "Complete", {22, 22}, {left + 20, 18}, {0.3f, 0.8f, 0.3f, 1})->gameObject();
    // Positions are centres, so half the label's width is added to its left edge. The bar below
    // does the same, and both begin at left + 36, clear of the complete mark.
    p.detailsLb = ScreenWidgets::Label(row, "Details", "", {width * 0.42f, 40}, {left + 36 + width * 0.21f, 18}, 22);
    const float barX = left + 36 + width * 0.19f, barW = width * 0.38f;
    ScreenWidgets::Image(row, "ProcessBack", {barW, 18}, {barX, -22}, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(row, "Process", {barW, 18}, {barX, -22}, {0.35f, 0.75f, 0.3f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    p.processImg = fill;
    p.processLb = ScreenWidgets::Label(row, "ProcessText", "", {barW, 22}, {barX, -22}, 16);
    // limitedLb stays empty without `withLimit`, and Assign does not copy it to the row.
    if (withLimit) p.limitedLb = ScreenWidgets::Label(row, "Limit", "", {150, 22}, {barX + barW / 2 + 80, -22}, 16);
    for (int i = 0; i < giftCells; ++i) {
        Object* cell = ScreenWidgets::Panel(row, "Gift" + std::to_string(i), {kCell, 84}, {GiftX(width, giftCells, i), 0},
                                            {0.1f, 0.1f, 0.14f, 0.9f});
        // The pictures of currencies and items come with a wide clear margin: drawn past the
        // cell's face (and clipped to it), what they show fills the cell above the amount.
        cell->AddComponent<engine::ui::RectMask2D>();
        auto* item = cell->AddComponent<UI::ItemType0>();
        item->img = ScreenWidgets::Image(cell, "Icon", {kPicture, kPicture}, {0, 12}, {1, 1, 1, 1});
        item->img->SetPreserveAspect(true);
        item->img->SetRaycastTarget(false);
        item->textLb = ScreenWidgets::Label(cell, "Quantity", "", {72, 24}, {0, -30}, 16);
        p.giftsUI.emplace_back(item);
    }
    p.claimBtn = ScreenWidgets::Button(row, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {ClaimWidth(width), 60},
                                       {ClaimX(width), 0}, {0.25f, 0.6f, 0.25f, 1});
    p.receivedGo = ScreenWidgets::Label(row, "Received", LocalizeUtils::GetText("event/claimed"), {ClaimWidth(width), 40},
                                        {ClaimX(width), 0}, 24)
                       ->gameObject();
    // It lies exactly over the claim button, so it starts hidden.
    p.receivedGo.Get()->SetActive(false);
    return p;
}

void ShowGifts(const std::vector<engine::Ref<UI::ItemType0>>& cells, const LocalData::GiftList& gifts) {
    for (size_t i = 0; i < cells.size(); ++i) {
        UI::ItemType0* cell = cells[i].Get();
        if (!cell) continue;
        const bool shown = i < gifts.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        // Build placed the cells for the full cell count; with fewer gifts the shown ones move
        // right to end at the button again. Two gifts in three cells of a row 600 wide go to 20
        // and 100. Gifts beyond the last cell are not shown, hence the smaller of the two counts.
        if (auto* rowRect = engine::ui::RectTransform::Of(cell->gameObject()->parent())) {
            const float y = cell->gameObject()->localPosition().y;
            cell->gameObject()->SetLocalPosition(
                {GiftX(rowRect->sizeDelta().x, int(std::min(gifts.size(), cells.size())), int(i)), y});
        }
        const LocalData::GiftItem& g = gifts[i];
        cell->SetData(PathImageUtils::EventIconPath(g.GetItemType(), g.Id, g.star), std::to_string(g.Quantity), int(i), nullptr);
    }
}

} // namespace QuestRowLayout
