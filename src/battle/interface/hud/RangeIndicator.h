#pragma once
// The battlefield companions of the HUD: the range circle that shows a selected tower's or
// hero's attack range, a hero skill's target range, a tower's rally range and the range an
// upgrade would give; and the selection marker under a selected enemy, troop or hero. Both show
// and hide themselves on the selection events and the ring menu's button events.
#include "battle/interface/controls/TowerOption.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseUnit;
namespace Unit {
class BaseSkillHero;
}
namespace engine {
class SpriteRenderer;
}

class RangeIndicator : public engine::Component {
public:
    // The circle picture's radius at scale 1.
    static constexpr float SPRITE_RADIUS = 3.3174f;
    engine::Color rangeColor{1, 1, 1, 0.55f}, rallyColor{0.4f, 1, 0.5f, 0.55f};
    engine::Ref<BaseUnit> tranformTarget;
    float radius = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ShowAt(engine::Vec3 at, float r, engine::Color c);
    void Hide();
    bool Shown() const;

    void EventManager_SelectUnit(BaseUnit* unit);
    void EventManager_DeselectUnit(BaseUnit* unit);
    void SkillButton_OnSelected(Unit::BaseSkillHero* skill);
    void HandleOnPressed(TowerButton* t, TowerOption::ACTION a);
    void EventManager_UIStateChanged();
    void HandleTowerOptionHide() { Hide(); }

private:
    engine::SpriteRenderer* sr_ = nullptr;
    bool waiting_ = false;
};

class SelectUnitEffect : public engine::Component {
public:
    engine::Ref<BaseUnit> target;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void HandleOnSelectUnit(BaseUnit* unit);
    void HandleOnDeselectUnit(BaseUnit* unit);

private:
    engine::SpriteRenderer* sr_ = nullptr;
};
