#pragma once
// The hero's two detect ranges (melee, and ranged for heroes that shoot), the choice between
// melee and ranged attacks, the enemy to engage and the point where the hero stands to fight
// it, and the attack flags.
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "battle/heroes/core/HeroDetectRange.h"
#include "battle/heroes/core/HeroTypes.h"
#include "engine/core/Math.h"

class BaseHero;
class BaseUnit;

namespace Unit {

class BaseHeroAttackModule {
public:
    BaseHero* myHero = nullptr;
    HeroDetectRange myDetectAttack;
    HeroDetectRange myDetectRange;
    bool hasRangedDetect = false;
    float distanceAttack = 0.3f;
    float attackAnimationDuration = 0.5f;
    AttackType AttackTypeUnit = AttackType::MELEE;
    bool ReadyToAttack = true;
    bool IsAttack = false;
    bool CanListenAttack = true;
    bool IsSecondTarget = false;
    bool canAttack = true;

    bool ListenAttack(bool canAttackNow, bool isDead, bool isSkillFinish, StateUnit state);
    BaseUnit* GetEnemyAttack() const;
    BaseUnit* GetEnemyAttackRange() const { return myDetectRange.First(); }
    engine::Vec3 GetPointEnemyAttack(BaseUnit* enemy);
    bool CheckDistanceAttack(engine::Vec3 nextPoint, float moveSpeed, float dt);
    bool CheckDistanceAttackRange(BaseUnit* target) const { return target && myDetectRange.Contains(target); }
    std::vector<BaseUnit*> GetEnemyInSights() const;
    void SetActiveRangedDetect(bool active) { myDetectRange.enabled = active && hasRangedDetect; }
    void SetCanAttack(bool v) { canAttack = v; }
    bool CheckCanAttack() const { return canAttack; }
    void SetReadyToAttack(bool v) { ReadyToAttack = v; }
    void SetIsAttack(bool v) { IsAttack = v; }
    void SetIsSecondTarget(bool v) { IsSecondTarget = v; }
    void SetCanListenAttack(bool v) { CanListenAttack = v; }
    void SetAttackTypeUnit(AttackType t) { AttackTypeUnit = t; }
};

} // namespace Unit
