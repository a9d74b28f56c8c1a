#pragma once
// The activity gifts' tab: a button per day (the eighth the VIP row), the chosen day's
// conditions and its gift panel.
#include <vector>

#include "engine/core/Handle.h"
#include "liveops/events/activity/ActivityGiftsItemUI.h"
#include "liveops/events/activity/ActivityGiftsViews.h"
#include "liveops/events/hub/EventHubWidgets.h"

class ActivityGiftsController : public IEventController {
public:
    static constexpr int VIP_INDEX = 7;
    static constexpr int DAYS = 8;
    static constexpr int CONDITION_ROWS = 3;
    static constexpr int GIFT_CELLS = 3;

    engine::Ref<ActivityGiftsCheckConditionUI> conditionUI;
    engine::Ref<ActivityGiftsUI> giftUI;
    std::vector<engine::Ref<ActivityGiftsItemUI>> ItemsUI;
    int dayIndex = -1;

    // The content under `parent`, answering the tab bar's index `index`.
    static ActivityGiftsController* Create(engine::Object* parent, int index);

    void LoadData() override { SetData(); }
    std::string GetDescriptionInfo() override;
    void SetData();
    void Select(int dayIndex);
    void HandleOnClick(int dayIndex) { Select(dayIndex); }
    // After a claim: the tab again, the badges, the cloud backup.
    void HandleOnReceive();
};
