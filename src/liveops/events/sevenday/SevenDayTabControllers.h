#pragma once
// The sign-in and quest tabs of the seven-day programme, each its own content: the sign-in
// calendar (seven day cells, the progress bar with its day labels and the bonus gifts) and the
// quests by programme day (seven day buttons and the quest rows of the chosen day). Each fills
// itself when the tab bar selects its index.
#include <functional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"

class CheckInItemUI;
class LimitedTimeQuestItemInfoUI;
class LimitedTimeQuestItemUI;
class SevenDayQuestEventData;
class SevenDaySignInEventData;
class TimeRemainUI;

class SevenDaySignInController : public engine::Component {
public:
    std::vector<engine::Ref<CheckInItemUI>> listSignInUI, listBonusSignInUI;
    int index = 0;
    engine::Ref<TimeRemainUI> timeRemainUI;
    engine::Ref<engine::ui::Image> processValueUI;
    // The labels along the progress bar and the day numbers they show.
    std::vector<engine::Ref<engine::ui::Text>> _dayTexts;
    std::vector<int> _days;
    SevenDaySignInEventData* eventData = nullptr;
    // Runs after a claim (the window's tab buttons).
    std::function<void()> onChanged;

    static SevenDaySignInController* Create(engine::Object* content, int index);
    void OnTabbarChanged(int tab);
    void SetData();
    void ShowLoginProgess();
    void HandleOnClick(CheckInItemUI* cell);
    void HandleOnClickBonus(CheckInItemUI* cell);
    void OnClickBtnInfo();
};

class SevenDayQuestController : public engine::Component {
public:
    static constexpr int ROWS = 3;
    std::vector<engine::Ref<LimitedTimeQuestItemInfoUI>> buttonsUI;
    std::vector<engine::Ref<LimitedTimeQuestItemUI>> questItemsUI;
    engine::Ref<TimeRemainUI> timeRemainUI;
    int index = 0;
    SevenDayQuestEventData* eventData = nullptr;
    int daySelected = 0;
    std::function<void()> onChanged;

    static SevenDayQuestController* Create(engine::Object* content, int index);
    void OnTabbarChanged(int tab);
    void SetData();
    void HandleOnClickButton(int dayIndex);
    // After a quest row paid: the days and the rows again, the offline record saved, the badge.
    void HandleOnReceive(int questId, const LocalData::GiftList& gifts);
    void OnClickBtnInfo();
};
