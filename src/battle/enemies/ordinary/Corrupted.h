/*
 * Declares each enemy apart from its skill: the enemy class takes turns in UpdateManually, and the
 * skill class holds the cast and its state. The two meet through the owner's damage event,
 * animation messages registered in Awake, and the ent's SetCooldownSkill.
 */
#pragma once
// The corrupted forest: the dryad throws magic balls and, once hurt, covers itself in bark that
// lowers the physical damage it takes and throws part of every physical blow back; the ent, once
// wounded, stops to bind ground units near it with roots and drains their health into itself.
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/core/Routine.h"

class RangeUnit;
class BaseEffect;

class EnemyCorruptedDryad : public BaseRangedEnemy {
public:
    static constexpr int MAGIC_BALL_ID = 38;
    engine::Vec3 FirePoint() const;
    void AttackRange() override;
    void UpdateManually() override;
};

class EnemyCorruptedDryadSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr float TIME_DELAY_EFFECT = 0.375f;
    static constexpr int REDUCE_DAMAGE_EFFECT_ID = 119, BARK_EFFECT_ID = 120;
    // True from ReadySkill0 until the timer set in PlaySkill, OnRecord or OnOwnerStop clears it.
    // While it is true, physical blows are reflected and no new cast is allowed.
    bool isReduceDamage = false;
    void Awake() override;

    void OnRecord() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void OnOwnerStop() override;
    void ReadySkill0();
    void IEReadyEffectSkill0();
    void IEExpireReduceDamage();
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);
    void CheckReverseDamage(float damage, DamageType damageType, BaseUnit* attacker);

private:
    void ApplyAffectReduceDamage();
    engine::Ref<BaseEnemy> subscribed_;
};

class EnemyCorruptedEnt : public WithTemplateFields<EnemyCorruptedEnt, BaseEnemy> {
public:
    EnemySounds walkSound;
    // Read when a walking ent considers stopping to cast; an ent already in attack state does not
    // consult it.
    bool isCanUseSkill = true;
    float timeCooldownSkill = 0;
    void Awake() override;

    auto TemplateFields() { return std::forward_as_tuple("walkSound", walkSound); }
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void SetCooldownSkill(float time);
    void PlayWalkSound0();
    void PlayWalkSound1();
    void UpdateManually() override;
    void StopLife() override;

private:
    engine::Routine IECanUseSkill();
    engine::RoutineHandle canUseSkillCoroutine;
};

class EnemyCorruptedEntSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr int ROPE_EFFECT_ID = 99, DRAIN_EFFECT_ID = 5, HEAL_EFFECT_ID = 100, ROPE_END_EFFECT_ID = 101;
    engine::Ref<RangeUnit> rangeSkill;
    // Share of health below which the ent may cast. OnRecord sets it to 1, so 99 of 100 health
    // (0.99) passes and full health does not.
    float ratio = 1;
    // Ground units in skill range. The binding works on a copy, so later changes here do not free
    // a victim.
    std::vector<engine::Ref<BaseUnit>> listUnit;

    void Awake() override;
    void OnRecord() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void OnOwnerStop() override;
    void ReadySkill0();
    void HandleEnemyInRange(BaseUnit* unit);
    void HandleEnemyOutRange(BaseUnit* unit);
    void HandleOnHide(BaseEffect* effect);
    bool IsBinding() const { return binding_.IsRunning(); }
    RangeUnit* Range();

private:
    engine::Routine IEReadySkill0();
    // Handle of the one running binding; ReadySkill0 stops it before starting another.
    engine::RoutineHandle binding_;
};
