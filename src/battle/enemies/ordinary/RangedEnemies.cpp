/*
 * Launches axes and arrows from the pool at the current ranged target, and replaces a killed warg
 * rider with an orc. The projectile carries the damage, so a shot without a target, pool or bullet
 * does nothing.
 */
#include "battle/enemies/ordinary/RangedEnemies.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"

void WargRider::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    auto* pool = BulletSpawner::Instance();
    if (!t || !pool) return;
    auto* axe = pool->GetBullet<FlyingAxe>(axeId);
    if (!axe) return;
    axe->SetPosition(GetFirePoint());
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage + 1);
    axe->Init(damage, AXE_FLY_TIME, this, t);
}

void WargRider::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                  BaseUnit* tgt) {
    BaseRangedEnemy::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    auto* spawner = EnemySpawner::Instance();
    if (orcId < 0 || !spawner || !Path()) return;
    // The rider's own increases are passed on, so the orc is scaled like the enemy it replaces.
    BaseEnemy* orc = spawner->GetEnemy(orcId, HealthIncrease(), DamageIncrease(), ArmorIncrease(),
                                       ResistanceIncrease(), MoveSpeedIncrease());
    if (!orc) return;
    orc->Init(Path());
    // Gate, lane indexes and position are set after Init, so the rider's values stand whatever
    // Init chose. nextPoint is capped at the orc's last index: 9 on a lane ending at 7 becomes 7.
    orc->gate = gate;
    orc->currentPoint = currentPoint;
    orc->nextPoint = std::min(nextPoint, orc->LastIndex());
    orc->gameObject()->SetPosition(Position());
    const auto& lane = orc->Lane();
    if (orc->nextPoint >= 0 && orc->nextPoint < int(lane.size())) {
        engine::Vec2 d = lane[size_t(orc->nextPoint)].xy() - Position().xy();
        float len = d.Length();
        // Standing almost on the next point gives a zero direction, which avoids dividing by a
        // length near zero.
        orc->SetDirection(len > 1e-6f ? engine::Vec3{d.x / len, d.y / len, 0} : engine::Vec3{});
    }
    // Announced last, when the orc already has its place, lane progress and direction.
    EventManager::OnNewEnemySpawned(orc);
}

// With EnemyBow's offsets, an archer at x = 2 shoots from 1.817, or from 2.183 when flipped.
engine::Vec3 ArrowShooterEnemy::ShotOrigin() const { return Position() + (IsFlip() ? OffsetFlip() : Offset()); }

void ArrowShooterEnemy::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    auto* pool = BulletSpawner::Instance();
    if (!t || !pool) return;
    targetRow = t;
    // A negative roll becomes 0.
    float damage = std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
    auto* arrow = pool->GetBullet<Arrow>(arrowId);
    if (!arrow) return;
    arrow->SetPosition(ShotOrigin());
    arrow->Init(damage, FlyTime(), this, t, nullptr, 2.0f);
}
