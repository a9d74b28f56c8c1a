#pragma once
// The Christmas tab of "MerryChristmasEventScene": the day's quests on the left; on the right the
// count quest with its milestone bar (one label per milestone, lit once reached), its claim
// button and what one daily claim adds, the time to the next Christmas day, the snowflake
// balance and the button to the exchange with its badge.
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class BadgeUI;
class BaseQuest;
class LimitedTimeQuestItemUI;
class RewardItemUI;
class StateReceiveButtonUI;
class TimeRemainUI;
class SnowFlakesUI;

class ChristmasEventController : public engine::Component {
public:
    static constexpr int DAILY_ROWS = 5;
    std::vector<engine::Ref<LimitedTimeQuestItemUI>> _itemsUI;
    engine::Ref<LimitedTimeQuestItemUI> countQuestUI;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    std::vector<engine::Ref<engine::ui::Text>> listProcessLb;
    std::vector<engine::Ref<engine::Object>> listProcessMark;
    engine::Ref<engine::ui::Image> countProcessImg;
    engine::Ref<engine::ui::Text> countCurrentLb, countQuestDetailsLb;
    engine::Ref<TimeRemainUI> timeRemainLb;
    engine::Ref<BadgeUI> badgeExchange;
    engine::Ref<engine::Object> exchangeOnlyGo;
    engine::Ref<SnowFlakesUI> snowFlakesUI;
    engine::Color colorTextComplete{1, 0.9f, 0.2f, 1};
    engine::Color colorTextNotComplete{0.6f, 0.6f, 0.6f, 1};

    // Builds the tab's widgets under `content`.
    static ChristmasEventController* Create(engine::Object* content);
    void LoadData();
    std::string GetDescriptionInfo() const;
    void OnClickBtnExchange();
    // After a daily claim: the count quests count it, then the tab reloads.
    void HandleOnReceive(int dayIndex, const LocalData::GiftList& gifts);
    void HandleOnReceiveCount(int dayIndex, const LocalData::GiftList& gifts);

private:
    float barWidth_ = 0;
};
