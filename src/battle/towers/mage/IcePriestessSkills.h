#pragma once
// The ice priestess's two skills, components on her tower's object.
//
// IcePriestessSkill0, the ice aura: every 0.9 s (first 0.5 s after set-up) the units inside its
// circle take a pulse: enemies lose "decrease_armor" points of armour and of resistance for 1 s,
// the player's units heal "health_regen" and attack "increase_attack_speed_percent" faster for
// 1 s. Once bought, every ball of the priestess also slows the unit it hits. The circle and the
// aura's picture stay hidden until the first purchase, so the pulses find nobody before it.
//
// IcePriestessSkill1, the charge: every enemy entering its circle adds "point_increment" to a
// charge; a charge of "explosion_damage" bursts: a circle bullet of the priestess's attack range
// hits every enemy it meets in 0.1 s with that damage and freezes it. The charge shows as the
// opacity of the power pictures and the share of power particles switched on.
#include <functional>
#include <vector>

#include "battle/towers/BaseSkill.h"
#include "battle/towers/ITowerSkill.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseUnit;
class RangeUnit;
class ParticlesAnimation;
class IcePriestessSKill0Data;
class IcePriestessSKill1Data;
namespace engine {
class Object;
class SpriteRenderer;
}

// The tower (or figure) that carries the skills: its hit callback, its attack range, its stun.
class IcePriestessCaster {
public:
    virtual ~IcePriestessCaster() = default;
    virtual BaseUnit* CasterUnit() = 0;
    // Run on each unit a ball of the caster reached alive (none: nothing).
    virtual void SetOnHitTarget(std::function<void(BaseUnit*)> onHit) = 0;
};

class IcePriestessSkill0 : public engine::Component, public ITowerSkill {
public:
    static constexpr float DELAY_REPEAT_APPLY_EFFECT = 0.9f;
    static constexpr float FIRST_PULSE = 0.5f;
    static constexpr float PULSE_EFFECT_TIME = 1.0f;
    engine::Ref<RangeUnit> _range;
    engine::Ref<engine::Object> _towerAura;
    engine::Ref<IcePriestessSKill0Data> _skillData;
    Skills* _skill = nullptr;
    IcePriestessCaster* _mage = nullptr;
    int pulses = 0;  // pulses that found the skill bought

    void Init(IcePriestessCaster* mage, Skills* skill, BaseSkill* skillData);
    void UpdateRanged(float rangedAttack);
    void OnUpgrade() override;
    // One pulse over the units inside the circle.
    void ApplyEffect();
    // The slow of a ball's hit once the skill is bought.
    void DecreaseMovementSpeed(BaseUnit* unit);
    // Hides the aura and stops the pulses (the tower leaves play).
    void Stop();

private:
    int Level() const { return _skill ? _skill->level : -1; }
    void FindParts();
    void DecreaseDefense(BaseUnit* enemy, int level);
    void HealthUnit(BaseUnit* ally, int level);
    void IncreaseAttackSpeed(BaseUnit* ally, int level);
};

class IcePriestessSkill1 : public engine::Component, public ITowerSkill {
public:
    static constexpr float BURST_TIME = 0.1f;
    static constexpr float PICTURE_TIME = 0.6f;
    engine::Ref<RangeUnit> _range;
    IcePriestessCaster* _mage = nullptr;
    Skills* _skill = nullptr;
    engine::Ref<IcePriestessSKill1Data> _skillData;
    float _accumulationDamage = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> _powerRenderes;
    float _power = 0;
    engine::Ref<ParticlesAnimation> _powerParticles;
    int bursts = 0;

    void Init(IcePriestessCaster* mage, Skills* skill, BaseSkill* skillData);
    void UpdateRanged(float rangedAttack);
    void OnUpgrade() override;
    void SetPower(float percent);
    // An enemy entering the charge circle.
    void InRange(BaseUnit* unit);
    void Burst();
    void DealDamage(BaseUnit* unit);
    // Empties the charge (the tower leaves play).
    void Stop();

private:
    int Level() const { return _skill ? _skill->level : -1; }
    void FindParts();
    void InitAccumulation();
};
