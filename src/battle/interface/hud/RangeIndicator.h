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
    // A primary circle follows the selection and the hero skill buttons; a secondary one
    // previews the ring menu's actions (a flag's reach, an upgrade's range).
    bool isPrimary = true;
    engine::Ref<BaseUnit> tranformTarget;
    float radius = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void ShowAt(engine::Vec3 at, float r, engine::Color c);
    void Hide();
    bool Shown() const;
    // The range a tower would have after an upgrade: a bonus the current tower enjoys over its
    // own maximum carries over in proportion.
    static float GetTotalRange(float rangePrevious, float maxRangePrevious, float maxRangeCurrent) {
        return maxRangePrevious == 0 ? maxRangeCurrent : rangePrevious * maxRangeCurrent / maxRangePrevious;
    }

    void EventManager_SelectUnit(BaseUnit* unit);
    void EventManager_DeselectUnit(BaseUnit* unit);
    void SkillButton_OnSelected(Unit::BaseSkillHero* skill);
    void HandleOnPressed(TowerButton* t, TowerOption::ACTION a);
    void EventManager_TargetDone(engine::Vec3 point, bool isSuccess);
    void EventManager_RallyDone(engine::Vec3 point, bool isSuccess);
    void EventManager_Rally2Done(engine::Vec3 point, bool isSuccess);
    void EventManager_UIStateChanged();
    void HandleTowerOptionHide();
    bool Waiting() const;

private:
    void HandleOnPressedPrimary(TowerButton* t, TowerOption::ACTION a);
    void HandleOnPressedSecondary(TowerButton* t, TowerOption::ACTION a);
    void StopWaiting();
    engine::SpriteRenderer* sr_ = nullptr;
    bool listening_ = false;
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
