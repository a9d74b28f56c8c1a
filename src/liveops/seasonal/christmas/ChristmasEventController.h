#pragma once
// The Christmas tab of "MerryChristmasEventScene": the day's quests on the left; on the right the
// count quest with its milestone bar (one label per milestone, lit once reached), its claim
// button and what one daily claim adds, the time to the next Christmas day, the snowflake
// balance and the button to the exchange with its badge.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class BaseQuest;
class RewardItemUI;
class StateReceiveButtonUI;
class TimeRemainUI;
class SnowFlakesUI;

class ChristmasEventController : public engine::Component {
public:
    static constexpr int DAILY_ROWS = 5;
    static constexpr int GIFTS = 2;
    // One quest row: its text, its progress and gifts, its claim button.
    struct QuestRowUI {
        engine::Ref<engine::Object> go;
        engine::Ref<engine::ui::Text> descriptionLb, processLb;
        engine::Ref<engine::ui::Image> processImg;
        std::vector<engine::Ref<RewardItemUI>> gifts;
        engine::Ref<StateReceiveButtonUI> button;
        int questId = -1;
    };
    std::vector<QuestRowUI> _itemsUI;
    QuestRowUI countQuestUI;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    std::vector<engine::Ref<engine::ui::Text>> listProcessLb;
    std::vector<engine::Ref<engine::Object>> listProcessMark;
    engine::Ref<engine::ui::Image> countProcessImg;
    engine::Ref<engine::ui::Text> countCurrentLb, countQuestDetailsLb;
    engine::Ref<TimeRemainUI> timeRemainLb;
    engine::Ref<engine::Object> badgeExchange, exchangeOnlyGo;
    engine::Ref<SnowFlakesUI> snowFlakesUI;
    engine::Color colorTextComplete{1, 0.9f, 0.2f, 1};
    engine::Color colorTextNotComplete{0.6f, 0.6f, 0.6f, 1};

    // Builds the tab's widgets under `content`.
    static ChristmasEventController* Create(engine::Object* content);
    void LoadData();
    std::string GetDescriptionInfo() const;
    void OnClickBtnExchange();
    // A claim of the daily quest (or, with isCount, the count quest) with that id.
    void Claim(int questId, bool isCount);

private:
    static QuestRowUI MakeRow(engine::Object* parent, const std::string& name, engine::Vec2 position, float width, bool isCount);
    void FillRow(QuestRowUI& row, BaseQuest& quest, int target);
    float barWidth_ = 0;
};
