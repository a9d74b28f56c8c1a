#pragma once
// The battle-order window "BattleOrderEventScene": the reward track (both rows per threshold and
// the badge total), the daily quests with their countdown, the advance quests with their skip
// buttons and the elite order; and the elite order's popup "BattleOrderEliteBundleScene", which
// the elite track opens before the order is bought.
#include <any>

#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/hub/EventWindowFrame.h"

class TimeRemainUI;

class BattleOrderEventScene : public EventWindowFrame {
public:
    static constexpr const char* SCENE_NAME = "BattleOrderEventScene";
    enum Tab { TAB_REWARD = 0, TAB_DAILY = 1, TAB_ADVANCE = 2, TAB_ELITE = 3 };
    static constexpr int TRACK_ROWS = 5;
    static constexpr int QUEST_ROWS = 4;

    std::vector<engine::Ref<EventOfferRowUI>> normalRows, eliteRows, dailyRows, advanceRows;
    std::vector<engine::Ref<engine::ui::Button>> skipBtns;
    engine::Ref<engine::ui::Text> badgeLb, eliteTitleLb, eliteDescriptionLb, eliteGiftLb;
    engine::Ref<engine::ui::Button> upgradeBtn, eliteBuyBtn;
    engine::Ref<engine::Object> requireInternetGo;
    engine::Ref<TimeRemainUI> dailyTimeRemain;
    // The track shows TRACK_ROWS levels at a time; the arrows turn the page.
    int trackPage = 0;
    engine::Ref<engine::ui::Button> prevPageBtn, nextPageBtn;

    void OnEnable() override;
    void OnDisable() override;
    // A click on row `index` of a track.
    void OnClickTrack(BattleOrderExchangeType type, int index);
    void OnClickUpgrade();

protected:
    std::string TitleKey() const override { return "event/battle_order_title"; }
    std::vector<std::string> TabKeys() const override;
    void BuildContent(int i, engine::Object* parent) override;
    void FillContent(int i) override;
    bool TabShown(int i) const override;
    bool TabBadge(int i) const override;

private:
    void HandleBadge(engine::Component*, const std::any&);
    void HandleSelectTab(engine::Component*, const std::any&);
    void FillTrack();
    void FillQuests(bool daily);
};

class BattleOrderEliteBundleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BattleOrderEliteBundleScene";
    engine::Ref<engine::ui::Text> giftLb;
    engine::Ref<engine::ui::Button> buyBtn;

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
// The elite order's view: its texts, gifts and the buy button's state and price.
std::string EliteGiftText();
} // namespace BattleOrderScenes
