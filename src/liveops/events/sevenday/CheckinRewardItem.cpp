/*
 * Builds and fills the card of one calendar day. Create lays out the widgets once; SetData stores
 * the row pointer, the click callback and a copy of the gifts, then LoadUI paints those gifts with
 * the claim states it is given. A press on the claim button goes through HandleOnClick to the
 * stored callback, so the card itself changes no record.
 */
#include "liveops/events/sevenday/CheckinRewardItem.h"

#include "data/gifts/GiftData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/hub/EventHubWidgets.h"

using engine::Object;

CheckinRewardItem* CheckinRewardItem::Create(Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.18f, 0.15f, 0.12f, 1});
    auto* ui = o->AddComponent<CheckinRewardItem>();
    ui->detailsLb = ScreenWidgets::Label(o, "DetailsLb", "", {size.x - 10, 30}, {0, size.y / 2 - 22}, 20);
    // Three cells share the width left by a margin of 20, capped at 76: a card 200 wide gives 60 a
    // cell, one 300 wide stays at 76. LoadUI spaces the cells by the same step, so it is kept in
    // cellStep.
    const float cell = std::min(76.0f, (size.x - 20) / float(GIFT_CELLS));
    ui->cellStep = cell;
    for (int i = 0; i < GIFT_CELLS; ++i) {
        Object* c = ScreenWidgets::Panel(o, "Gift" + std::to_string(i), {cell - 4, cell + 10},
                                         {(float(i) - float(GIFT_CELLS - 1) / 2) * cell, 4}, {0.1f, 0.1f, 0.14f, 0.9f});
        auto* item = c->AddComponent<UI::ItemType0>();
        item->img = ScreenWidgets::Image(c, "Icon", {cell - 22, cell - 22}, {0, 8}, {1, 1, 1, 1});
        item->img->SetRaycastTarget(false);
        item->textLb = ScreenWidgets::Label(c, "Quantity", "", {cell, 22}, {0, -cell / 2 + 4}, 16);
        ui->giftsUI.emplace_back(item);
    }
    engine::Ref<CheckinRewardItem> self(ui);
    auto* b = ScreenWidgets::Button(o, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {size.x - 30, 40}, {0, -size.y / 2 + 28},
                                    {0.25f, 0.6f, 0.25f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(18);
    b->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->HandleOnClick();
    });
    ui->claimBtn = b;
    Object* mark = ScreenWidgets::Stretch(o, "ReceivedGo");
    ScreenWidgets::Image(mark, "Shade", size, {0, 0}, {0, 0, 0, 0.4f})->SetRaycastTarget(false);
    ScreenWidgets::Image(mark, "Tick", {44, 44}, {0, 4}, {0.3f, 0.8f, 0.35f, 1})->SetRaycastTarget(false);
    // Stands at the centre of the claim button, which LoadUI hides on a claimed day, so the text
    // takes the button's place.
    ScreenWidgets::Label(mark, "Text", LocalizeUtils::GetText("event/claimed"), {size.x - 30, 40}, {0, -size.y / 2 + 28}, 18);
    ui->receivedGo = mark;
    mark->SetActive(false);
    return ui;
}

// The row is kept as a pointer and must outlive the card or the next SetData. A null row empties
// the gifts, which hides the cells, and a click then reports null.
void CheckinRewardItem::SetData(const GiftItemLocalData* row, bool isCanReceive, bool isClaimed, int day,
                                std::function<void(const GiftItemLocalData*)> click) {
    data = row;
    onClick = std::move(click);
    gifts = row ? row->GetRawItemsData() : LocalData::GiftList{};
    LoadUI(isCanReceive, isClaimed, day);
}

void CheckinRewardItem::LoadUI(bool isCanReceive, bool isClaimed, int day) {
    // Two gifts with a step of 60 stand at x -30 and 30. The n - 1 below is unsigned, but it is
    // reached only for a shown cell, so n is at least 1 there and cannot wrap.
    const size_t n = std::min(gifts.size(), giftsUI.size());
    for (size_t i = 0; i < giftsUI.size(); ++i) {
        UI::ItemType0* cell = giftsUI[i].Get();
        if (!cell) continue;
        const bool shown = i < gifts.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        // The gifts shown stand centred under the day.
        engine::ui::RectTransform::Of(cell->gameObject())->SetAnchoredPosition({(float(i) - float(n - 1) / 2) * cellStep, 4});
        const LocalData::GiftItem& g = gifts[i];
        cell->SetData(PathImageUtils::EventIconPath(g.GetItemType(), g.Id, g.star), std::to_string(g.Quantity), int(i), nullptr);
    }
    if (auto* l = detailsLb.Get()) l->SetText(LocalizeUtils::GetText("default/day_name") + " " + std::to_string(day));
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!isClaimed);
        EventHubText::SetClaimState(b, isCanReceive);
    }
    if (auto* r = receivedGo.Get()) r->SetActive(isClaimed);
}

void CheckinRewardItem::HandleOnClick() {
    if (onClick) onClick(data);
}
