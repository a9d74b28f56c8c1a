#pragma once
// The health bar above a unit: a frame shown or hidden and a fill whose x scale is the health
// share. The small bar of ordinary units hides at full health; a boss bar writes the health as a
// whole number and never shows itself (the boss shows it when it is set up).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}

class HealthBarModule : public engine::Component {
public:
    engine::Object* healthBarFrame = nullptr;
    engine::Object* healthBar = nullptr;
    engine::ui::Text* hpText = nullptr;
    engine::Vec2 hpScale{1, 1};

    void Awake() override { SetReference(); }
    void Show();
    void Hide();
    void SetMinionHp(float hp, float maxHp);
    void SetBossHp(float hp, float maxHp);
    // Fills in missing references: the frame is the module's own object, the fill the first
    // direct child whose name contains "HealthBar". A bar whose template draws nothing gets the
    // plain look: a dark strip with a green fill that shrinks towards its left end.
    void SetReference();

    // The unit's bar: the module on `unit` or one of its children, else a new child "healthBar"
    // just above the unit's sprite. None without an object.
    static HealthBarModule* Ensure(engine::Object* unit);

    static constexpr float WIDTH = 0.5f;
    static constexpr float THICKNESS = 0.07f;

private:
    void SetFill(float share);
};
