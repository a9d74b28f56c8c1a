#pragma once
// The dragoon's own skill components, on the dragoon's object beside its skill data.
//   CritSkill         counts the dragoon's attacks (two notifications each) and readies a heavy
//                     shot every "no"-th attack: a roll of its damage plus a share of the target's
//                     maximum health (not on bosses), with the crit effect on the target. A crit
//                     that kills readies the next at once; the dragoon's rise restarts the count.
//   AvengeSkill       a killed dragoon rises once: debuffs gone, full health, the rise clip, then
//                     the soul form (no damage taken, faster attacks) for its soul time, after
//                     which it dies for good; ready again 1 s later.
//   ZerovorSoulSkill  the same for a soul a hero summons: its time is the hero skill's, and it
//                     rises faster.
#include "battle/core/units/UnitTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AvengeSkillData;
class BaseSkill;
class BaseUnit;
class CritSkilllData;
class DragoonSoldier;
struct Skills;

class CritSkill : public engine::Component {
public:
    static constexpr int STACK_MULTICAST = 2;
    engine::Ref<DragoonSoldier> _myUnit;
    engine::Ref<CritSkilllData> _skillData;
    Skills* _skills = nullptr;
    int _attackCount = 0;
    engine::Ref<BaseUnit> _target;
    int _attackNo = 0;

    void Init(DragoonSoldier* myUnit, BaseSkill* skilllData, Skills* skills);
    // New data or level: rebinds without touching the count nor the readiness.
    void UpgradeSkill(DragoonSoldier* myUnit, BaseSkill* skilllData, Skills* skills);
    void OnAttack();
    void ResetSkill();
    void ReadySkill();
    void PlaySkill();
    // The crit clip's hit frame.
    void DealCritDamage();
    void OnKiller(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);

private:
    void Bind(DragoonSoldier* myUnit, BaseSkill* skilllData, Skills* skills);
    void SetReadyToAttack();
    int Level() const;
};

class AvengeSkill : public engine::Component {
public:
    engine::Ref<DragoonSoldier> _myUnit;
    bool _isAvenged = false;
    engine::Ref<AvengeSkillData> skillData;
    Skills* skill = nullptr;
    bool skillInit = false;
    float bonusAttackSpeed = 0;

    bool IsSoul() const { return _isAvenged; }
    virtual float SkillAnimationTime() const;
    // The soul's time: its own plus what the owner's extension effects hold (each used up).
    virtual float GetExitsTime();

    void Init(DragoonSoldier* myUnit, Skills* skill, BaseSkill* skillData);
    void UpgradeSkill(DragoonSoldier* myUnit, Skills* skill, BaseSkill* skillData);
    void ResetAnimator();
    void PlaySkill();
    void OnSell();
    void Cleanse();

protected:
    int Level() const;
    float BonusTime();

private:
    void ChangeForm();
    void Die();
    void ReadyAgain();
    float pendingTime_ = 0;
};

class ZerovorSoulSkill final : public AvengeSkill {
public:
    static constexpr float SKILL_ANIMATION_TIME = 0.41666666f;
    float lifeTime = 0;
    float SkillAnimationTime() const override { return SKILL_ANIMATION_TIME; }
    float GetExitsTime() override;
};
