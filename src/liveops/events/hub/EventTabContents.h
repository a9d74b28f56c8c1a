#pragma once
// The contents of the event hub's tabs, one per quest event. Each fills itself from its record
// and quest set when its tab is chosen, and runs its event's claim.
#include <vector>

#include "engine/core/Handle.h"
#include "liveops/events/framework/EventType.h"
#include "liveops/events/hub/EventHubWidgets.h"

class StateReceiveButtonUI;

namespace EventTabContents {
// The content of a type's tab under `parent`, answering the tab bar's index `index`.
engine::Object* Create(engine::Object* parent, EventType type, int index);
} // namespace EventTabContents

class TripleEventController : public IEventController {
public:
    std::vector<engine::Ref<EventQuestRowUI>> Items;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void HandleOnClick(int type);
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
class LimitedTimeQuestController : public IEventController {
public:
    std::vector<engine::Ref<engine::ui::Button>> _infoItemsUI;
    std::vector<engine::Ref<EventQuestRowUI>> _itemsUI;
    engine::Ref<engine::ui::Text> timeEndInLb;
    engine::Ref<TimeRemainUI> timeRemainLb;
    int dayIndex = -1;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void HandleOnClickInfo(int day);
    static int ClaimDayIndex(int d) { return d < 0 ? 0 : d > 6 ? 6 : d; }
};

class RefundEventController : public IEventController {
public:
    std::vector<engine::Ref<EventQuestRowUI>> _itemsUI;
    engine::Ref<EventQuestRowUI> countQuestUI;
    std::vector<engine::Ref<engine::ui::Text>> listProcessLb;
    engine::Ref<engine::ui::Text> timeEndInLb, countQuestDetailsLb;
    engine::Ref<TimeRemainUI> timeRemainLb;
    int dayIndex = -1;
    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void HandleOnClickInfo(int day);
    void OnClickBtnInfo();
};
