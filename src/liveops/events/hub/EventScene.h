#pragma once
// The event hub "EventScene": a tab per quest event (shown while that event is open, with its
// badge and countdown), the content of the chosen tab, and a cover while no event is open or the
// schedule is not there. Shown the first time in a run, it waits for the synced clock, the
// schedule and the version check; later showings only rebuild the tabs.
#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "liveops/events/hub/EventHubWidgets.h"

class ShopTabbarWidget;
class EventRefundRuleRewardItemUI;

// What an event tab shows, read from the event its button names: whether the event is open, the
// badge and the time left. Every event screen with tabs updates its tab buttons through it.
namespace EventHubTabs {
struct TabState {
    bool open = false;
    bool badge = false;
    int64_t timeRemain = 0;
};
// Nothing for a type that has no tab here (or no record): its button is left as it is.
std::optional<TabState> StateOf(EventType type);
// Updates the button from its event, the countdown shown; true when that event is open.
bool Update(EventTabbarButtonUI& button);
} // namespace EventHubTabs

class EventScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "EventScene";
    static void Register();

    std::vector<engine::Ref<EventTabbarButtonUI>> Items;
    engine::Ref<ShopTabbarWidget> tabbar;
    engine::Ref<engine::Object> lockGo;
    int tabIndex = -1;
    bool isOpen = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;
    void OnBackKeyPressed() override;

    void SetData();
    void UpdateTabbarBtn();
    void HideAll();
    void SelectTab(EventType type);
    void HandleOnRestoreData() { isOpen = false; }

private:
    void HandleReload(engine::Component*, const std::any&);
    void HandleSelectTab(engine::Component*, const std::any& payload);
    void BuildTabs(engine::Object* panel);
};

// The refund event's rules "EventRefundRuleScene": the rates and the milestones' rewards.
class EventRefundRuleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "EventRefundRuleScene";
    void Awake() override;
    std::vector<engine::Ref<EventRefundRuleRewardItemUI>> itemsUI;
    void OnSet(const std::any& data) override;

private:
    engine::Ref<engine::ui::Text> runeLb_;
};
