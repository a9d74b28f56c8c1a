/*
 * Builds one reward row, made of a star image, a title and three scaled reward cells, and fills it
 * on demand. Create leaves the title empty; SetData then writes it and binds the gifts, so the
 * same row can be filled again.
 */
#include "liveops/events/refund/EventRefundRuleRewardItemUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

EventRefundRuleRewardItemUI* EventRefundRuleRewardItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                                 float width) {
    Object* item = ScreenWidgets::Panel(parent, name, {width, 96}, position, {0.16f, 0.14f, 0.12f, 1});
    auto* ui = item->AddComponent<EventRefundRuleRewardItemUI>();
    const float left = -width / 2;
    auto* medal = ScreenWidgets::Image(item, "Medal", {56, 56}, {left + 40, 0}, {1, 1, 1, 1});
    medal->SetSprite("UI/Skin/star");
    medal->SetRaycastTarget(false);
    ui->titleLb = ScreenWidgets::Label(item, "Title", "", {300, 40}, {left + 220, 0}, 22);
    for (int j = 0; j < GIFT_CELLS; ++j) {
        // The cells sit at x 80, 180 and 280 whatever the row's width, while the medal and the
        // title are placed from its left edge.
        RewardItemUI* cell = RewardItemUI::Create(item, "Gift" + std::to_string(j), {80.0f + 100.0f * float(j), 0}, false);
        cell->gameObject()->SetLocalScale({0.52f, 0.52f});
        ui->giftsUI.emplace_back(cell);
    }
    return ui;
}

void EventRefundRuleRewardItemUI::SetData(const std::string& title, const LocalData::GiftList& gifts) {
    if (auto* t = titleLb.Get()) t->SetText(title);
    // The loop runs over the cells, not the gifts: with two gifts the third cell is hidden, and a
    // fourth gift would not be shown.
    for (size_t j = 0; j < giftsUI.size(); ++j) {
        RewardItemUI* cell = giftsUI[j].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(j < gifts.size());
        if (j < gifts.size()) cell->SetData(gifts[j]);
    }
}
