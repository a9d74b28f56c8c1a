#pragma once
// The widgets of the event screens: the tab button of the event hub and the base of a tab's
// content.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/events/framework/EventType.h"

class RewardItemUI;
class TimeRemainUI;

class EventTabbarButtonUI : public engine::Component {
public:
    EventType eventType = EventType::NONE;
    engine::Ref<engine::Object> tabGo, badgeGo;
    engine::Ref<TimeRemainUI> timeRemainUI;

    // Shows the tab when active, the badge when something can be claimed, and the countdown:
    // running above 0, stopped at 0, the fixed text (or "quest/time_limited") when endless.
    void SetData(bool canReceive, bool isActive, int64_t timeRemain, bool isShowTime, const std::string& detailsFormat,
                 const std::string& detailsDefault);
    bool IsActive() const;
    void SetActive(bool v);
    void UpdateBadge(bool v);
};

// The base of a tab's content: it fills itself when its tab is chosen.
class IEventController : public engine::Component {
public:
    int index = 0;
    void Awake() override;
    virtual void LoadData() = 0;
    virtual std::string GetDescriptionInfo() = 0;
    void OnTabbarChanged(int chosen) {
        if (chosen == index) LoadData();
    }
    void OnClickInfoBtn();
};

namespace EventHubText {
// The text of a quest description: a key when it names one, the row's own text otherwise.
std::string Description(const std::string& description);
std::string Text(const std::string& key);
// The claim button's look: green and clickable, or grey and not.
void SetClaimState(engine::ui::Button* b, bool canClaim);
} // namespace EventHubText

// The claim and buy buttons of the event screens: a StateReceiveButtonUI whose face keeps its
// colour while it can be pressed (greyed, like its caption, while it cannot).
class EventStateButtonUI : public StateReceiveButtonUI {
public:
    engine::Color face{0.2f, 0.55f, 0.3f, 1};
    void SetData(bool interactable, bool isReceived, const std::string& canClickBtnName, const std::string& receivedBtnName,
                 bool isShowOutlineWhenReceive) override;
};

namespace EventButtons {
struct Look {
    engine::Color color{0.2f, 0.55f, 0.3f, 1};
    int fontSize = 0;                 // 0 keeps the button's own
    bool hideFaceWhenClaimed = false; // the face goes once claimed, leaving the caption
};
// A button with an EventStateButtonUI on it (its label the state's name); `click` runs on a tap
// while it is interactable, with the sound and punch of every button. The claim and buy buttons
// of the event and seasonal screens are made by it.
StateReceiveButtonUI* StateButton(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                                  std::function<void()> click, Look look = {});
} // namespace EventButtons
