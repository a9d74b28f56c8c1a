#pragma once
// The numbers that rise over an enemy when a hit takes its health: one per hit, coloured by the
// damage's type, from a pool of labels on the HUD that grows to the most shown at once and is
// reused after. Damage over time is summed per enemy and shown once a second, not per tick.
// A heavy blow (a large share of the enemy's health) also gives the screen a light shake, and a
// killed enemy gives off a flash of light where it fell. Looks only: nothing here changes the
// battle.
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Canvas;
class RectTransform;
class Text;
}

class CameraController;

class DamageNumbers : public engine::Component {
public:
    // Seconds a number rises and fades; world units it rises.
    static constexpr float LIFE = 0.9f;
    static constexpr float RISE = 0.7f;
    // Damage over time of one enemy is gathered for this long before it shows.
    static constexpr float DOT_PERIOD = 1.0f;
    // The pool never holds more labels; past it the oldest shown number is reused.
    static constexpr size_t MAX_LABELS = 48;
    // A hit taking at least this share of the enemy's health (and this much) is a heavy blow.
    static constexpr float HEAVY_SHARE = 0.3f;
    static constexpr float HEAVY_MIN = 120.0f;

    // The effect template of the flash a killed enemy gives off.
    static constexpr int DEATH_FLASH_EFFECT = 246;

    static DamageNumbers* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnHit(BaseUnit* unit, float removed, DamageType type, AttackType attackType);
    void OnKill(BaseEnemy* enemy, BaseUnit* killer);

    struct Shown {
        engine::Ref<engine::ui::Text> label;
        engine::Vec3 world{};
        float age = 0;
        bool busy = false;
        int amount = 0;
        engine::Ref<engine::ui::RectTransform> rect;  // the label's, found once
    };
    // For tests and tools: the pool and how many numbers were shown since the battle began.
    const std::vector<Shown>& Pool() const { return pool_; }
    int ShownCount() const { return shownCount_; }
    size_t Busy() const;

private:
    struct Dot {
        engine::Ref<BaseUnit> unit;
        float sum = 0;
        float left = 0;
        DamageType type = DamageType::MAGIC;
        engine::Vec3 at{};  // where the last tick landed
    };
    void Show(engine::Vec3 head, float amount, DamageType type, bool heavy);
    Shown& Take();
    // Places a number for the camera `cam` (none: it stays where it is).
    void Place(Shown& s, float scale, const CameraController* cam);
    float CanvasScale() const;
    std::vector<Shown> pool_;
    std::vector<Dot> dots_;
    mutable engine::Ref<engine::ui::Canvas> canvas_;  // the canvas above, found once
    int shownCount_ = 0;
    static engine::Ref<DamageNumbers> instance_;
};
