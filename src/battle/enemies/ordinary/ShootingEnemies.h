#pragma once
// Four enemies that shoot at the units they see, each with its own projectile from the bullet
// pool: the orc shaman's life-draining bolts, the mage's homing magic ball, the ice troll ranger's
// snowball that may freeze, and the wyvern rider's arrow from the wyvern's back. Walking, sight,
// blockers and the choice of target are the ranged base's; the ranged clip's release frame calls
// AttackRange().
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseRangedEnemy.h"

class OrcShaman : public WithTemplateFields<OrcShaman, BaseRangedEnemy> {
public:
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.138f, 0.683f, 0};
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.138f, 0.683f, 0};
    int bulletId = -1;  // its RangedLifeSteal bolt
    float vampireEffectiveness = 0;

    auto TemplateFields() { return std::forward_as_tuple("bulletId", bulletId); }
    // The shaman's share of each hit comes from its first skill record ("ratio" percent).
    void Init(const Map::WayPoint* wp) override;
    using BaseRangedEnemy::Init;
    void AttackRange() override;
    engine::Vec3 GetFirePoint() const override;
};

class EnemyMage : public WithTemplateFields<EnemyMage, BaseRangedEnemy> {
public:
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.126f, 0.362f, 0};
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.126f, 0.362f, 0};
    int magicId = -1;  // its MagicBall

    auto TemplateFields() { return std::forward_as_tuple("magicId", magicId); }
    void AttackRange() override;
};

class IceTrollRanger : public BaseRangedEnemy {
public:
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.329f, 0.566f, 0};
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.329f, 0.566f, 0};
    static constexpr int SNOW_BALL_ID = 29;
    static constexpr int FREEZE_EFFECT_ID = 59;
    static constexpr float SNOW_BALL_FLY_TIME = 0.3f;
    float freezeChance = 0;  // percent
    float freezeTime = 0;

    void Init(const Map::WayPoint* wp) override;
    using BaseRangedEnemy::Init;
    void AttackRange() override;
    engine::Vec3 GetFirePoint() const override;
    // The snowball's arrival: the hit, and the freeze when the throw rolled one.
};

class EnemyWyvernRider : public WithTemplateFields<EnemyWyvernRider, BaseRangedEnemy> {
public:
    static constexpr int ARROW_ID = 62;
    float TIME_FLY = 0.5f;
    float TIME_PUSH = 0.55f;
    EnemySounds impactSound;

    auto TemplateFields() { return std::forward_as_tuple("impactSound", impactSound, "timeFly", TIME_FLY); }
    engine::Vec3 AttackRangePoint() const;
    void AttackRange() override;
    void HandleOnFinish(BaseUnit* target);
};
