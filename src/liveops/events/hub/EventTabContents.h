#pragma once
// The contents of the event hub's tabs, one per quest event. Each fills itself from its record
// and quest set when its tab is chosen, and runs its event's claim.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "liveops/events/framework/EventType.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/hub/TripleEventItemUI.h"

class StateReceiveButtonUI;

namespace EventTabContents {
// The content of a type's tab under `parent`, answering the tab bar's index `index`.
engine::Object* Create(engine::Object* parent, EventType type, int index);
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
    // Column 0 the gem milestones, column 1 the crystal milestones.
    std::vector<engine::Ref<EventQuestRowUI>> items;
    std::vector<engine::Ref<engine::ui::Text>> milestoneLbs;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
};

class OnlineEventController : public IEventController {
public:
    std::vector<engine::Ref<EventQuestRowUI>> _items;
    engine::Ref<EventQuestRowUI> _onlineCheckInCountUI;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void Update() override;

private:
    float nextRefresh_ = 0;
};

class ActivityGiftsController : public IEventController {
public:
    static constexpr int VIP_INDEX = 7;
    std::vector<engine::Ref<engine::ui::Button>> ItemsUI;
    std::vector<engine::Ref<EventQuestRowUI>> conditionUI;
    std::vector<engine::Ref<RewardItemUI>> giftUI;
    engine::Ref<engine::ui::Button> claimBtn;
    engine::Ref<engine::Object> claimedGo;
    int dayIndex = -1;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void Select(int day);
    void HandleOnReceive();
};

// The limited-time tab and the refund tab: a day's quest rows and its countdown (the refund tab
// adds its milestones and rules).
class DayQuestsController : public IEventController {
public:
    std::vector<engine::Ref<EventQuestRowUI>> _itemsUI;
    engine::Ref<engine::ui::Text> timeEndInLb;
    engine::Ref<TimeRemainUI> timeRemainLb;
    int dayIndex = -1;
    void LoadData() override { SetData(); }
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
};

class LimitedTimeQuestController : public DayQuestsController {
public:
    std::vector<engine::Ref<engine::ui::Button>> _infoItemsUI;
    std::string GetDescriptionInfo() override;
    void SetData() override;
    void HandleOnClickInfo(int day) override;
};

class RefundEventController : public DayQuestsController {
public:
    engine::Ref<EventQuestRowUI> countQuestUI;
    std::vector<engine::Ref<engine::ui::Text>> listProcessLb;
    engine::Ref<engine::ui::Text> countQuestDetailsLb;
    std::string GetDescriptionInfo() override;
    void SetData() override;
    void HandleOnClickInfo(int day) override;
    void OnClickBtnInfo();
};
