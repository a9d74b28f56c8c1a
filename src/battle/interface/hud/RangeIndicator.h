#pragma once
// The battlefield companions of the HUD: the range circle that shows a selected tower's or
// hero's attack range, a hero skill's target range, a tower's rally range and the range an
// upgrade would give; and the selection marker under a selected enemy, troop or hero. Both show
// and hide themselves on the selection events and the ring menu's button events.
#include <array>
#include <string>

#include "battle/core/effects/BaseEffect.h"
#include "battle/interface/controls/TowerOption.h"
#include "foundation/time/UpdateManager.h"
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

// The marker under a selected enemy, troop or hero: a pooled effect of the battle that steps in
// the battle's frame loop while it is shown, following its unit. Its pictures, tints and the drawn
// size per unit size are settings of its template ("Hud/select_unit_effect").
class SelectUnitEffect : public BaseEffect, public ModuleUpdateManager::IUpdatable {
public:
    static constexpr const char* TEMPLATE = "Hud/select_unit_effect";
    engine::Color enemyColor{1, 0.3f, 0.3f, 1}, allyColor{0.4f, 1, 0.4f, 1};
    std::string normalSprite = "UI/Hud/selected", heroSprite = "UI/Hud/selected_hero";
    // Drawn size by the unit's size class (TINY, HERO, MINIBOSS, BOSS).
    std::array<engine::Vec2, 4> unitSize{{{1.0f, 0.5f}, {1.2f, 0.6f}, {1.6f, 0.8f}, {2.4f, 1.2f}}};
    engine::Ref<BaseUnit> target;

    // Template fields: those of BaseEffect and "enemyColor", "allyColor", "normalSprite",
    // "heroSprite", "unitSize" (four [w, h] pairs).
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Shows the marker (it stays until the selection ends).
    void Init() override;
    using BaseEffect::Init;
    void UpdateManually() override;
    void Show();
    // Forgets the target and hides.
    void Hide();
    void HandleOnSelectUnit(BaseUnit* unit);
    void HandleOnDeselectUnit(BaseUnit* unit);
    // The marker of the battle under `root`: made from its template, or with its own defaults
    // when the template is missing.
    static SelectUnitEffect* Create(engine::Object* root);

private:
    bool listening_ = false;
};
