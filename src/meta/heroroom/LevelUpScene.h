#pragma once
// The level-up popup "HeroLevelUpScene": celebrates the heroes that reached the highest hero
// level (or runes that reached the highest enhancement) and stops scaled time while it is open;
// its callback runs each time it closes. The buy-hero popup "BuyHeroPopupScene": the prices of a
// locked hero with a message and the two ways to pay.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/game/HeroLevelUpData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "state/runes/RuneItem.h"

class ShopUnlockHeroItemData;
class RewardItemUI;
namespace Rune {
class RuneItemUI;
}
class VipBonusUI;

// A hero of the level-up popup: its portrait in the chosen skin on a golden glow, with its name
// and the level it reached under it.
class HeroLevelUpItemUI : public engine::Component {
public:
    static HeroLevelUpItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    engine::Ref<engine::ui::Image> heroImg, glowImg;
    engine::Ref<engine::ui::Text> nameLb, levelLb;
    // With a hero, its portrait, name and level; without one, nothing changes.
    void SetData(const Data::HeroItem* hero);
};

struct RuneLevelUpData {
    std::vector<Data::RuneItem> Runes;
    std::function<void()> Callback;
};

class LevelUpScene : public NxController {
public:
    static constexpr int SLOTS = 3;
    std::vector<engine::Ref<HeroLevelUpItemUI>> ItemsUI;
    std::vector<engine::Ref<Rune::RuneItemUI>> RunesUI;
    engine::Ref<engine::Object> heroGo, runeGo;
    std::function<void()> callback;
    float timeScale = 1;

    // The celebration: the heading, the turning rays behind the heroes and the twinkling stars
    // around them. It runs on real time, as the popup stops scaled time.
    engine::Ref<engine::ui::Text> titleLb;
    engine::Ref<engine::Object> raysGo;
    std::vector<engine::Ref<engine::ui::Image>> sparkles;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnSet(const std::any& data) override;
    void SetData(const HeroLevelUpData& data);
    void SetData(const RuneLevelUpData& data);
    void OnClickBtnOk();

private:
    std::vector<Data::RuneItem> shownRunes_;  // the runes the rune cells point at
    float shownFor_ = 0;                      // real seconds since the popup was enabled
};

struct BuyHeroPopupData {
    std::shared_ptr<ShopUnlockHeroItemData> unlockData;
    std::function<void()> leftCallback;
    std::function<void()> rightCallback;
    std::string message;
};

class BuyHeroPopupScene : public NxController {
public:
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnLeftButtonClick();
    void OnRightButtonClick();
    engine::ui::Button* leftButton() const { return _leftButton.Get(); }
    engine::ui::Button* rightButton() const { return _rightButton.Get(); }

private:
    void LoadUI();
    std::optional<BuyHeroPopupData> _data;
    engine::Ref<engine::ui::Text> _contentText, _rightText;
    engine::Ref<RewardItemUI> _leftResource;
    engine::Ref<VipBonusUI> _rightResource;
    engine::Ref<engine::ui::Button> _leftButton, _rightButton;
};
