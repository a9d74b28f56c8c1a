#pragma once
// Control effects: stuns and their variants, silence and slow. Each attaches through the
// status-effect framework, changes its unit only when accepted and gives exactly that back when it
// ends, however it ends (countdown, death, cleanse, a stronger newcomer).
#include <functional>

#include "battle/core/effects/DynamicEffect.h"

namespace engine {
class SpriteRenderer;
}

// Stuns its unit while it lasts (the unit's own Stun/RemoveStun).
class StunEffect : public DynamicEffect {
public:
    void SetStunData(float liveTime, engine::Vec3 position, bool isFlip, BaseUnit* target, float size);
    void Init() override;
    using DynamicEffect::Init;
    bool CheckCanAddAffect(BaseUnit* targer) override;
    void Expire() override;
};

// The rope of an enemy that holds its victim while the enemy's skill lasts: it ends early when the
// shooter stops its skill (dead, stunned or silenced), checked every 0.2 s.
class RopeEffect : public StunEffect {
public:
    engine::Ref<BaseUnit> shooter;  // an enemy only
    bool isPush = false;
    std::function<void(BaseEffect*)> onHide;
    BattleTimer::Handle checkRoutine;

    void SetData(float liveTime, engine::Vec3 position, bool isFlip, BaseUnit* target, BaseUnit* shooter, float size,
                 std::function<void(BaseEffect*)> onHide);
    using DynamicEffect::SetData;
    void Init() override;
    using DynamicEffect::Init;
    void PushEffect() override;
    void Expire() override;
    void PoolReset() override;

private:
    void Check();
    bool ShooterStopped() const;
    float elapsed_ = 0;
};

// The spider's cocoon: hides the unit while it holds, and leaves the end-of-cocoon picture.
class SilkSpiderEffect : public StunEffect {
public:
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
};

// A stun drawn as a beam from the binder to the bound unit; it stays where it was placed.
class SoulBindEffect : public StunEffect {
public:
    engine::Ref<engine::Object> light;
    engine::Ref<engine::SpriteRenderer> lightRender;

    void Awake() override;
    void Init(engine::Vec3 startPoint, BaseUnit* target);
    using DynamicEffect::Init;
    void UpdateManually() override;
    void Expire() override;
};

// A stun that sets the unit's flags itself (with the kind's idle and move animations). Like the
// stun it holds only the living: a corpse is not held, so nothing stays on it for its next life.
class ResistanceBreakEffect : public DynamicEffect {
public:
    void SetStunData(float liveTime, engine::Vec3 position, bool isFlip, BaseUnit* target, float size);
    void Init() override;
    using DynamicEffect::Init;
    bool CheckCanAddAffect(BaseUnit* targer) override;
    void Expire() override;
};

// Silence: no skills, and a share of the maximum armour and resistance taken away.
class SilentEffect : public DynamicEffect {
public:
    float armorReduced = 0;
    float resistReduced = 0;

    void Init(float armorReducedPercent, float resistReducedPercent, float liveTime, BaseUnit* target);
    using DynamicEffect::Init;
    void Expire() override;
    void PoolReset() override;
};

// Slow: `ratio` of the move speed kept; the change is stored as an offset, so slows of different
// kinds stack and each gives back exactly what it took.
class SlowEffect : public DynamicEffect {
public:
    float ratio = 0;
    float offset = 0;

    void SetSlowData(float slowAmount, float duration, BaseUnit* enemy);
    void Init() override;
    using DynamicEffect::Init;
    bool CheckCanAddAffect(BaseUnit* targer) override;
    void Expire() override;
    void PoolReset() override;
};
