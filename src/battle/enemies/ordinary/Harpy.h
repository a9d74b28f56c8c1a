#pragma once
// The harpy carries a rock over the lane and drops it on the units below as soon as one enters its
// skill circle: the rock falls where the harpy's shadow is, hurts every unit under it and may stun
// them (20 in 99), and the harpy flies on faster.
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class RangeUnit;

class EnemyHarpy : public BaseEnemy {
public:
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void SetActiveRock(bool isActive);
    bool RockShown() const;
    void UpdateManually() override;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
};

class EnemyHarpySkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr int STONE_ID = 56;
    static constexpr int STUN_EFFECT_ID = 12;
    float damage = 0, timeStun = 0, damageRange = 0, increaseMoveSpeed = 1;
    DamageType damageType = DamageType::PHYSICS;
    engine::Ref<RangeUnit> rangeSkill;
    std::vector<engine::Ref<BaseUnit>> listUnit;

    GW_ENEMY_SKILL_STEPS;

    void HandleEnemyInRange(BaseUnit* unit);
    void HandleEnemyOutRange(BaseUnit* unit);
    void HandleOnFlyFinish(std::vector<BaseUnit*> units, engine::Vec3 position);
    engine::Vec3 ShadowPosition() const;
    RangeUnit* Range();
};
