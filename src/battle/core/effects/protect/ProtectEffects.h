#pragma once
// Protective effects: the cleanse (strips debuffs, then refuses debuff kinds while it lasts), the
// anti-debuff (refuses every newcomer that does not call itself a buff), and two short areas cast
// around a hero: a circle that raises armour and resistance of the units inside, and a circle that
// cleanses the units inside and shields them from debuffs for a while. The areas are pooled
// bullets: taken by bullet id, set up, started, and back to the bullet pool when done.
#include <functional>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/visual/AboutUnderEffect.h"
#include "engine/physics/Collider2D.h"

class CleanseEffect : public DynamicEffect {
public:
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    bool IsEffectBuff() const override { return true; }
};

class AntiDebuffEffect : public AboutUnderDynamicEffect {
public:
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    bool IsEffectBuff() const override { return true; }
    void HandleOnNewEffectAddedAntiDebuff(DynamicEffect* effect);
};

// The units an area gathered, each with the life it was gathered in: a unit that went back to its
// pool and came out again is not touched by the area any more.
struct GatheredUnit {
    engine::Ref<BaseUnit> unit;
    unsigned life = 0;
    BaseUnit* Get() const;
};

class CircleBuff : public BaseBullet, public engine::TriggerHandler2D {
public:
    engine::Ref<engine::CircleCollider2D> myCircle;
    float resistanceBuff = 0;
    float region = 0;
    float armorBuff = 0;
    float liveTime = 0;
    std::vector<GatheredUnit> targets;
    std::function<void()> onComplete;
    engine::RoutineHandle buffRoutine;

    void Awake() override;
    void SetData(float time, float region, float armorBuff, float resistanceBuff, int layer, engine::Vec3 position,
                 std::function<void()> onComplete);
    void Init();
    // Ends the buff early: the same give-back and return as at its normal end.
    void Expire();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void PoolReset() override;
    // Gives back a running buff first, so an area cleared from the field never leaves it behind.
    void PushBulletToPool() override;

private:
    friend struct CircleBuffSteps;
    bool applied_ = false;
    void Apply();
    void GiveBack();
    void Finish();
};

class RemoveDebuff : public WithTemplateFields<RemoveDebuff, BaseBullet>, public engine::TriggerHandler2D {
public:
    int effect = -1;  // template "effectId": the status effect shown on each cleansed unit; -1 none
    engine::Ref<engine::CircleCollider2D> myCircle;
    std::vector<GatheredUnit> targets;
    float region = 0;
    float liveTime = 0;

    auto TemplateFields() { return std::forward_as_tuple("effectId", effect); }
    void Awake() override;
    void SetData(float time, float region, int layer, engine::Vec3 position);
    void Init();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void HandleOnNewEffectAdded(DynamicEffect* e);
    void PoolReset() override;
    // Takes its shield off every unit first.
    void PushBulletToPool() override;

private:
    friend struct RemoveDebuffSteps;
    void Unshield();
    std::vector<GatheredUnit> shielded_;
    engine::RoutineHandle routine_;
};
