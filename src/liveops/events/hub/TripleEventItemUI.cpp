/*
 * Builds one quest row of the triple event in code and refills it on demand. Create makes the
 * widgets once and wires the claim button; SetData then writes a quest into them and keeps the
 * quest, its saved entry, the kind and the action, which a click hands back. A row has to be
 * filled before a click can do anything, since the action is empty until then.
 */
#include "liveops/events/hub/TripleEventItemUI.h"

#include <algorithm>

#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

// Positions are measured from the panel's centre, so left is -430 for the width of 860 and the
// picture sits at x -355. The texts and the bar share one column centred at x -110.
TripleEventItemUI* TripleEventItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    constexpr float width = 860;
    Object* view = ScreenWidgets::Panel(parent, name, {width, 150}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    auto* ui = view->AddComponent<TripleEventItemUI>();
    const float left = -width / 2;
    ui->image = ScreenWidgets::Image(view, "Image", {120, 120}, {left + 75, 0}, {1, 1, 1, 1});
    ui->questLb = ScreenWidgets::Label(view, "QuestLb", "", {340, 44}, {left + 320, 40}, 22);
    ui->giftLb = ScreenWidgets::Label(view, "GiftLb", "", {340, 26}, {left + 320, 8}, 16);
    ScreenWidgets::Image(view, "ProcessBack", {320, 20}, {left + 320, -30}, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(view, "Process", {320, 20}, {left + 320, -30}, {0.85f, 0.62f, 0.2f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    // The bar starts empty, so a row that has not been filled yet shows no progress.
    fill->SetFillAmount(0);
    ui->processImg = fill;
    ui->processLb = ScreenWidgets::Label(view, "ProcessText", "", {320, 24}, {left + 320, -30}, 16);
    for (int i = 0; i < GIFT_CELLS; ++i) {
        Object* cell = ScreenWidgets::Panel(view, "Gift" + std::to_string(i), {80, 96}, {left + 550 + 88.0f * float(i), 0},
                                            {0.1f, 0.1f, 0.14f, 0.9f});
        auto* gift = cell->AddComponent<RewardItemUI>();
        gift->image = ScreenWidgets::Image(cell, "Icon", {60, 60}, {0, 12}, {1, 1, 1, 1});
        gift->lbQuantity = ScreenWidgets::Label(cell, "Quantity", "", {80, 26}, {0, -34}, 18);
        ui->giftsUI.emplace_back(gift);
    }
    // The click handler holds a handle rather than the raw pointer, so a click that comes when the
    // component is gone finds null and does nothing.
    engine::Ref<TripleEventItemUI> self(ui);
    ui->claimBtn = ScreenWidgets::Button(view, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {130, 60},
                                         {width / 2 - 75, 0}, {0.25f, 0.6f, 0.25f, 1});
    ui->claimBtn->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBtn();
    });
    // The claimed mark takes the same place as the button. SetData switches the two by one flag,
    // so exactly one of them shows after a fill.
    ui->claimedGo =
        ScreenWidgets::Label(view, "Received", LocalizeUtils::GetText("event/claimed"), {130, 40}, {width / 2 - 75, 0}, 22)->gameObject();
    return ui;
}

// Without a quest the row still appears, with empty text, "0/0", an empty bar, no gift cells and a
// button that is not claimable. The quest and entry are kept as plain pointers, so they must stay
// valid for as long as the row can be clicked.
void TripleEventItemUI::SetData(BaseQuest* q, Data::QuestItem* entry, const std::string& picture, int kind, ClickAction action) {
    gameObject()->SetActive(true);
    if (auto* im = image.Get()) im->SetSprite(picture);
    const int current = q ? q->currentCount() : 0, target = q ? q->Count() : 0;
    if (auto* t = questLb.Get()) t->SetText(q ? EventHubText::Description(q->description) : std::string());
    // The target test avoids dividing by zero, and the clamp holds the bar at full when the count
    // runs past the target: 7 of 5 fills it to 1 while the label still reads "7/5".
    if (auto* f = processImg.Get()) f->SetFillAmount(target > 0 ? std::clamp(float(current) / float(target), 0.0f, 1.0f) : 0.0f);
    if (auto* t = processLb.Get()) t->SetText(std::to_string(current) + "/" + std::to_string(target));
    type = kind;
    quest = q;
    progress = entry;
    onClick = std::move(action);
    const bool received = q && q->IsReceived();
    if (auto* b = claimBtn.Get()) {
        b->gameObject()->SetActive(!received);
        EventHubText::SetClaimState(b, q && q->CanReceive());
    }
    if (auto* c = claimedGo.Get()) c->SetActive(received);
    if (auto* t = giftLb.Get()) t->SetText("");
    // The quest's base reward items; a set read without them shows the reward it pays.
    static const LocalData::GiftList none;
    const LocalData::GiftList& items = !q ? none : q->BaseRewardItem().empty() ? q->RawGifts() : q->BaseRewardItem();
    // Cells are matched to rewards by position. With two rewards the third cell is hidden, which
    // also clears what an earlier quest left there; rewards beyond the last cell are not drawn.
    for (size_t j = 0; j < giftsUI.size(); ++j) {
        RewardItemUI* cell = giftsUI[j].Get();
        if (!cell) continue;
        const bool shown = j < items.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        const LocalData::GiftItem& g = items[j];
        if (auto* im = cell->image.Get()) im->SetSprite(PathImageUtils::EventIconPath(g.GetItemType(), g.Id, 0));
        if (auto* lb = cell->lbQuantity.Get()) lb->SetText(std::to_string(g.Quantity));
    }
}

// Passes on what the last SetData stored and decides nothing about the claim itself. The test
// matters because calling an empty std::function throws.
void TripleEventItemUI::OnClickBtn() {
    if (onClick) onClick(type, progress, quest);
}
