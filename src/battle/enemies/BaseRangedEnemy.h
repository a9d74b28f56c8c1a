#pragma once
// BaseRangedEnemy: an enemy that also shoots. While it walks it watches its detection circle
// (radius `attackRange` +- 0.2, switched on only once it has passed its first lane point); the
// first unit that enters becomes its range target: it stops and shoots ("attack_range", whose clip
// calls AttackRange()) until nothing is left in sight, then walks on. A blocker that challenges it
// turns it into a melee fighter with detection off until the blocker lets go.
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "engine/core/Routine.h"

namespace Unit {
class range;
}

class BaseRangedEnemy : public BaseEnemy, public HasRangeUnit {
public:
    EnemySounds AttackRangeSounds;
    engine::Vec3 firePointOffset;
    engine::Ref<BaseUnit> rangeTarget;
    engine::Ref<BaseUnit> tempRangeTarget;
    bool isChallenged = false;
    engine::Ref<Unit::range> myRange;

    BaseRangedEnemy() { playAttackSoundOnAttack_ = false; }
    void Awake() override;
    void SetReferentNewEnemy() override;

    void ReadFields(const nlohmann::json& fields) override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void UpdateManually() override;
    bool GetChallenged(BaseUnit* challenger) override;
    void OnCancelCombat() override;
    bool IsTarget(const BaseUnit* unit) const override;

    // Reported by the detection circle.
    void OnDetectEnemyInRange(BaseUnit* unit) override;
    void OnEnemyGetOutRange(BaseUnit* unit) override;
    // The shot, called by the ranged clip's event; empty here.
    virtual void AttackRange() {}
    virtual void UpdateDirectionRange();
    virtual engine::Vec3 GetFirePoint() const { return Position() + firePointOffset; }
    virtual void DetectNewEnemy(BaseUnit* unit);
    void FindEnemy();
    void PlayAttackRangeSound();
    void EnableDetectRange();
    void DisableDetectRange();
    bool DetectEnabled() const { return detectEnabled_; }
    float DetectRadius() const { return detectRadius_; }
    void StopLife() override;

protected:
    // The plain blow of an attack turn: the melee strike at the blocker, else the shot at the unit
    // in range (fired by the clip's event, or at once without a clip).
    void StrikeOrShoot();
    // Whether an attack turn starts now: free and ready to attack, not stunned, dead or in a clip.
    // A range target that died meanwhile is dropped first, which may end the fight.
    bool AttackTurnReady();
    // Turns to the unit in range and starts the shooting clip with its sound (the clip's event, or
    // the caller without a clip, fires the shot).
    void AimRangeShot();
    // The same at a live unit in range only; without one the fight is called off (false).
    bool AimRangeShotAtLive();
    // Turns to the blocker and starts the attack clip; without a blocker the fight is called off
    // (false).
    bool SwingAtBlocker();
    // A magic ball of bullet `bulletId` from `from` at `t` for the ranged damage; nothing without
    // the bullet pool or a free bullet.
    void ShootMagicBall(int bulletId, BaseUnit* t, engine::Vec3 from);
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    engine::Routine IEEnableDetectRange();
    engine::RoutineHandle detectRangeCoroutine;

private:
    void DropDeadInSight();
    float detectRadius_ = 0;
    bool detectEnabled_ = false;
};
