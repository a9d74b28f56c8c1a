#pragma once
// The kinds of battle units and of the hits they trade, and the small interfaces unit kinds
// implement.
#include "data/table/DataTypes.h"
#include "foundation/core/Constants.h"

class BaseUnit;

enum class UnitType : int { GROUND = 0, FLY = 1, TOWER = 2, HERO = 3, CASTER = 4, BOSS = 5 };

enum class AttackType : int { MELEE = 0, RANGED = 1, DAMAGE_OVER_TIME = 2, AOE = 3 };

// The keys of a unit's taken-damage holders (there is no value 3).
enum class DamageChangeType : int { PHYSICS = 0, MAGIC = 1, DIRECT = 2, KO = 4, ANY = 5 };

// A unit that can be stunned and released.
class IStunAble {
public:
    virtual ~IStunAble() = default;
    virtual void Stun(float time) = 0;
    virtual void RemoveStun() = 0;
};

// A unit that owns a detection range and hears who enters and leaves it.
class HasRangeUnit {
public:
    virtual ~HasRangeUnit() = default;
    virtual void OnDetectEnemyInRange(BaseUnit* enemy) = 0;
    virtual void OnEnemyGetOutRange(BaseUnit* enemy) = 0;
};

// A unit that hears allies entering and leaving its ally range.
class HasAllyRangeUnit {
public:
    virtual ~HasAllyRangeUnit() = default;
    virtual void OnDetectAllyInRange(BaseUnit* ally) = 0;
    virtual void OnAllyGetOutRange(BaseUnit* ally) = 0;
};

// The moves that core's areas put on an enemy (sent back to the lane's start, walking the lane
// backwards), so that core needs no enemy kind; BaseEnemy is the one implementation.
class EnemyMoves {
public:
    virtual ~EnemyMoves() = default;
    virtual void TelePort() = 0;
    virtual void SetReverseMove(bool isReverse) = 0;
};

// Marker of units that can be engaged in melee (enemies and soldiers).
class AttackableTarget {
public:
    virtual ~AttackableTarget() = default;
};

// A unit that re-times its attack animation after a change of its attack interval.
class IUpdateAttackAnimationSpeed {
public:
    virtual ~IUpdateAttackAnimationSpeed() = default;
    virtual void UpdateAttackAnimationSpeed() = 0;
};

// A tower that resizes its detection circles.
class IUpdateRangedAttack {
public:
    virtual ~IUpdateRangedAttack() = default;
    virtual void UpdateRanged(float attackRange) = 0;
};

// One taken-damage holder: the sum of the fractions active effects added (0.25 = a quarter
// more damage taken). The label is informative only.
struct ChangeTakenDamagePercentData {
    ChangeTakenDamagePercentData() = default;
    ChangeTakenDamagePercentData(float percent, DamageType type) : Percent(percent), damageType(type) {}
    float Percent = 0;
    DamageType damageType = DamageType::DIRECT;
};
