#pragma once
// The ordinary enemies that shoot: the warg rider throws axes and, when killed, leaves an orc on
// foot that walks on from where it fell; the bowman and the goblin cut-throw shoot arrows from a
// fixed offset beside their body (the other side while they face right).
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseRangedEnemy.h"

class WargRider : public WithTemplateFields<WargRider, BaseRangedEnemy> {
public:
    static constexpr float AXE_FLY_TIME = 0.3f;
    int axeId = 80;   // the bullet pool id of its axe
    int orcId = -1;   // the enemy it leaves behind; none below 0

    auto TemplateFields() { return std::forward_as_tuple("axeId", axeId, "orcId", orcId); }
    void AttackRange() override;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
};

// One shot for the bowman and the cut-throw; each kind has its own offsets and flight time.
class ArrowShooterEnemy : public WithTemplateFields<ArrowShooterEnemy, BaseRangedEnemy> {
public:
    int arrowId = 0;
    engine::Ref<BaseUnit> targetRow;

    auto TemplateFields() { return std::forward_as_tuple("arrowId", arrowId); }
    void AttackRange() override;
    engine::Vec3 ShotOrigin() const;

protected:
    virtual engine::Vec3 OffsetFlip() const = 0;
    virtual engine::Vec3 Offset() const = 0;
    virtual float FlyTime() const = 0;
};

class EnemyBow : public ArrowShooterEnemy {
protected:
    engine::Vec3 OffsetFlip() const override { return {0.183f, 0.29f, 0}; }
    engine::Vec3 Offset() const override { return {-0.183f, 0.29f, 0}; }
    float FlyTime() const override { return 0.4f; }
};

class EnemyGoblinCuthrow : public ArrowShooterEnemy {
protected:
    engine::Vec3 OffsetFlip() const override { return {0.2f, 0.334f, 0}; }
    engine::Vec3 Offset() const override { return {-0.2f, 0.334f, 0}; }
    float FlyTime() const override { return 0.3f; }
};
