#pragma once
// The autumn festival window "AutumnFestivalScene": the rabbit and moon bundles, the lanterns
// with their bonus rewards, and the mooncake shop, each tab's page its own content.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/SeasonalViews.h"

class AutumnFestivalBonusItemUI;
class AutumnFestivalShopItemUI;
class ItemViewUI;
class ListItemViewUI;
class SaleBundleItemData;
class StateReceiveButtonUI;

// The two bundle tabs: one bundle each, row 0 of its table, bought once.
class AutumnFestivalRabbitContent : public SeasonalBundleUI {
public:
    static AutumnFestivalRabbitContent* Create(engine::Object* content);
};
class AutumnFestivalMoonContent : public SeasonalBundleUI {
public:
    static AutumnFestivalMoonContent* Create(engine::Object* content);
};

// The lantern tab: the lanterns of one cycle, lit as the player lights them (the one just lit
// fades in), the light button, the cycle's price and reward, the count of lightings, and the
// bonus panel behind its button.
class AutumnFestivalMidContent : public engine::Component {
public:
    static constexpr int MAX_LANTERNS = 10;
    static constexpr int BONUS_VIEWS = 4;
    static constexpr float TIME_LIGHT_LANTERN = 0.5f;
    std::vector<engine::Ref<engine::ui::Image>> lanterns;
    engine::Ref<StateReceiveButtonUI> lightButton;
    engine::Ref<engine::ui::Text> cycleLb, countLb;
    engine::Ref<ItemViewUI> priceItemUI;
    engine::Ref<ListItemViewUI> cycleGiftsUI;
    engine::Ref<engine::Object> bonusBadge, bonusPanel;
    std::vector<engine::Ref<AutumnFestivalBonusItemUI>> bonusUI;
    int animating = -1; // the lantern whose light is fading in, -1 for none

    static AutumnFestivalMidContent* Create(engine::Object* content);
    // The tab shown again starts without the bonus panel.
    void OnEnable() override { HideBonusPanel(); }
    void LoadData();
    void ShowLanterns();
    // Lights one lantern: the light just lit fades in, then the cycle's reward (when it completed
    // one) shows. The lighting is paid and saved before the effect.
    void LightLantern();
    void TapBonus(AutumnFestivalBonusItemUI& view);
    void HideBonusPanel();
};

// The mooncake shop: one view a row, four to a line.
class AutumnFestivalShopContent : public engine::Component {
public:
    static constexpr int VIEWS = 8;
    std::vector<engine::Ref<AutumnFestivalShopItemUI>> listItemUI;

    static AutumnFestivalShopContent* Create(engine::Object* content);
    void LoadData();
    void TapShopRow(const SaleBundleItemData& tapped);
};

namespace AutumnFestivalScreens {
void Register();
} // namespace AutumnFestivalScreens
