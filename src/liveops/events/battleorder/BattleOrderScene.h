#pragma once
// The battle-order window "BattleOrderEventScene": the badge total and the two reward tracks
// (normal and elite, a list of threshold rows each), the daily quests with their countdown, the advance quests with their skip
// buttons and the elite order; and the elite order's popup "BattleOrderEliteBundleScene", which
// the elite track opens before the order is bought.
#include <any>

#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/hub/EventWindowFrame.h"

class TimeRemainUI;

class BattleOrderEliteOrderController;
class BattleOrderExchangeRewardController;
class BattleOrderQuestController;

class BattleOrderEventScene : public EventWindowFrame {
public:
    static constexpr const char* SCENE_NAME = "BattleOrderEventScene";
    enum Tab { TAB_REWARD = 0, TAB_DAILY = 1, TAB_ADVANCE = 2, TAB_ELITE = 3 };

    engine::Ref<BattleOrderExchangeRewardController> rewardController;
    engine::Ref<BattleOrderQuestController> dailyController, advanceController;
    engine::Ref<BattleOrderEliteOrderController> eliteController;

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::string TitleKey() const override { return "event/battle_order_title"; }
    std::vector<std::string> TabKeys() const override;
    void BuildContent(int i, engine::Object* parent) override;
    void FillContent(int i) override;
    bool TabShown(int i) const override;
    bool TabBadge(int i) const override;
    // A claim on the track refreshes its own row; the reload only redraws the tab badges.
    bool RefillOnReload(int i) const override { return i != TAB_REWARD; }

private:
    void HandleSelectTab(engine::Component*, const std::any&);
};

class BattleOrderEliteBundleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BattleOrderEliteBundleScene";
    engine::Ref<BattleOrderEliteOrderController> controller;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnBackKeyPressed() override;
    void SetData();
};

namespace BattleOrderScenes {
void Register();
// The battle order in the running game: its records and quest sets, its window and popup, its
// world-map button and its world-map refresh (after the world map's event steps).
void Install();
} // namespace BattleOrderScenes
