/*
 * Shoots from the shared update loop: while enabled, the tower counts down its interval, picks a
 * target from the enemy grid and deals a random ranged hit at once, without a projectile.
 */
#include "battle/towers/BasicShooterTower.h"

#include "battle/core/BattleState.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "foundation/time/TimeManager.h"

using ModuleUpdateManager::UpdateManager;

void BasicShooterTower::OnEnable() { UpdateManager::Instance().Register(this); }

void BasicShooterTower::OnDisable() { UpdateManager::Instance().Unregister(this); }

void BasicShooterTower::InitTower(TowerPointController* point) {
    BaseTower::InitTower(point);
    // A new tower waits one full interval before its first shot.
    cooldown_ = attackSpeed;
}

BaseEnemy* BasicShooterTower::FindTarget() const {
    auto* spawner = EnemySpawner::Instance();
    if (!spawner) return nullptr;
    engine::Vec2 me = Position().xy();
    // The furthest along its lane; of equals, the first to come out.
    BaseEnemy* best = nullptr;
    // Below any walked distance from 0 up, so an enemy that has not moved yet can still be chosen.
    float bestProgress = -1;
    uint64_t bestRank = 0;
    spawner->ActiveGrid().ForEachAround(me, attackRange, [&](BaseUnit* u, uint64_t rank, float) {
        auto* e = static_cast<BaseEnemy*>(u);
        if (e->IsDeath()) return;
        float progress = e->DistanceWalked();
        if (progress > bestProgress || (progress == bestProgress && best && rank < bestRank)) {
            bestProgress = progress;
            best = e;
            bestRank = rank;
        }
    });
    return best;
}

void BasicShooterTower::UpdateManually() {
    if (!canAttack || BattleState::IsEndGame()) return;
    if (cooldown_ > 0) cooldown_ -= TimeManager::Instance().GetDeltaTime();
    if (cooldown_ > 0) return;
    BaseEnemy* enemy = FindTarget();
    if (!enemy) return;
    target = enemy;
    // Adding keeps the overshoot: at -0.02 with an interval of 1 the next wait is 0.98, so frame
    // length does not slow the rate.
    cooldown_ += attackSpeed > 0 ? attackSpeed : 1.0f;
    // After a frame longer than the interval, missed shots are dropped.
    if (cooldown_ < 0) cooldown_ = 0;
    ++shots;
    EventAttack(GetRangedDamageRandom(), damageRangeType, AttackType::RANGED, this, enemy);
}
