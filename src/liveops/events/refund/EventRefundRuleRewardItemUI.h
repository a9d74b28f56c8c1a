#pragma once
// One milestone of the refund rules: "Earn n points" and the reward cells of that milestone.
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;

class EventRefundRuleRewardItemUI : public engine::Component {
public:
    static constexpr int GIFT_CELLS = 3;
    engine::Ref<engine::ui::Text> titleLb;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;

    static EventRefundRuleRewardItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                               float width);
    // The title; cell j shows gift j while there is one.
    void SetData(const std::string& title, const LocalData::GiftList& gifts);
};
