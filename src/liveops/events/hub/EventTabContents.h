#pragma once
// The contents of the event hub's tabs, one per quest event. Each fills itself from its record
// and quest set when its tab is chosen, and runs its event's claim.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "liveops/events/framework/EventType.h"
#include "liveops/events/challenge/ChallengeEventItemUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/quests/quest/BaseQuest.h"
#include "liveops/events/hub/TripleEventItemUI.h"
#include "liveops/events/online/OnlineEventViews.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemInfoUI.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"

class StateReceiveButtonUI;

namespace EventTabContents {
// The content of a type's tab under `parent`, answering the tab bar's index `index`.
engine::Object* Create(engine::Object* parent, EventType type, int index);

// A content's frame: its panel named `name` with its line of description (`headerKey`), hidden.
engine::Object* FramePanel(engine::Object* parent, const std::string& name, const std::string& headerKey);
// The info button of a content, showing its description.
void AddInfoButton(engine::Object* root, IEventController* content);
template <class C>
C* Frame(engine::Object* parent, const std::string& name, int index, const std::string& headerKey) {
    engine::Object* root = FramePanel(parent, name, headerKey);
    auto* c = root->AddComponent<C>();
    c->index = index;
    AddInfoButton(root, c);
    return c;
}
// A day's title: "Day n", and the VIP row's own.
std::string DayTitle(int dayIndex);
} // namespace EventTabContents

class TripleEventController : public IEventController {
public:
    std::vector<engine::Ref<TripleEventItemUI>> Items;
    std::vector<std::string> Sprites;  // one picture a view
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void HandleOnClick(int type, Data::QuestItem* progress, BaseQuest* quest);
};

class ChallengeSevenDayController : public IEventController {
public:
    // Column 0 the gem milestones, column 1 the crystal milestones, each with its picture.
    std::vector<engine::Ref<ChallengeEventItemUI>> items;
    std::vector<std::string> sprites;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void HandleOnClick(BaseQuest* quest);
    // The bonus-raised gift list of the quest `id`.
    static LocalData::GiftList GetGiftFromBonusVip(const LocalData::GiftList& gifts, int id);
    // The quests of one kind and target, in list order.
    static std::vector<BaseQuest*> GetQuest(const std::vector<BaseQuest*>& quests, QUEST_TYPE questType, TARGET_TYPE targetType);
};

class OnlineEventController : public IEventController {
public:
    std::vector<engine::Ref<OnlineEventItemUI>> _items;
    engine::Ref<OnlineCheckInCountUI> _onlineCheckInCountUI;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    static BaseQuest* GetQuest(const std::vector<BaseQuest*>& quests, int id);
    void ShowVipBonus();
    void HandleOnClick(BaseQuest* quest);
};

// The limited-time tab and the refund tab: a day's quest rows and its countdown (the refund tab
// adds its milestones and rules). While shown, the content fills itself again when the shown
// day ends.
class DayQuestsController : public IEventController {
public:
    std::vector<engine::Ref<LimitedTimeQuestItemUI>> _itemsUI;
    engine::Ref<engine::ui::Text> timeEndInLb;
    engine::Ref<TimeRemainUI> timeRemainLb;
    int dayIndex = -1;
    void LoadData() override { SetData(); }
    void OnEnable() override;
    void OnDisable() override;
    virtual void SetData() = 0;
    virtual void HandleOnClickInfo(int day) = 0;
    static int ClaimDayIndex(int d) { return d < 0 ? 0 : d > 6 ? 6 : d; }

protected:
    // A new day of the record starts it again (saved), and the shown day goes back to the day to
    // claim.
    template <class Record>
    void FollowDay(Record& record) {
        if (record.CheckRefreshDay(record.GetDayIndexCurrent())) {
            record.RefreshNewDay();
            record.AddStackSaveData();
            dayIndex = -1;
        }
        if (dayIndex < 0) dayIndex = ClaimDayIndex(record.DayIndex);
    }
    // The time left of the day to claim (0 or less: nothing to wait for).
    virtual int64_t TimeRemainOfDay() const = 0;
    void ReloadAtDayEnd();
};

class LimitedTimeQuestController : public DayQuestsController {
public:
    std::vector<engine::Ref<LimitedTimeQuestItemInfoUI>> _infoItemsUI;
    std::string GetDescriptionInfo() override;
    void SetData() override;
    void HandleOnClickInfo(int day) override;
    void SetQuestData(int day);
    void HandleOnReceive(int dayIndex, const LocalData::GiftList& gifts);

protected:
    int64_t TimeRemainOfDay() const override;
};

class RefundEventController : public DayQuestsController {
public:
    engine::Ref<LimitedTimeQuestItemUI> countQuestUI;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    std::vector<engine::Ref<engine::ui::Text>> listProcessLb;
    engine::Ref<engine::ui::Text> countQuestDetailsLb;
    std::string GetDescriptionInfo() override;
    void SetData() override;
    void HandleOnClickInfo(int day) override;
    void SetQuestData(int day);
    void HandleOnReceive(int dayIndex, const LocalData::GiftList& gifts);
    void HandleOnReceiveCount(int dayIndex, const LocalData::GiftList& gifts);
    void OnClickBtnInfo();

protected:
    int64_t TimeRemainOfDay() const override;
};
