/*
 * Finds enemies around a point and puts pooled effects on units. The searches read the spawner's
 * grid of active enemies; HitAround builds on them to deal damage. The effect helpers share one
 * path: refuse a unit that is not alive or a duration that is not positive, take an effect by id,
 * fill in its data, then call Init. Where the spawner or the pool does not exist, searches come
 * back empty and effects are skipped, so callers need no check of their own.
 */
#include "battle/towers/common/TowerFx.h"

#include <algorithm>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/BaseTower.h"
#include "engine/core/Object.h"
#include "foundation/core/EffectIdConstants.h"

namespace TowerFx {

namespace {
// The id has to belong to an effect of type T, as the caller goes on to use T's own setters. Null
// means there is nothing to start.
template <class T>
T* Take(int id) {
    auto* pool = EffectSpawner::Instance();
    return pool ? pool->GetEffect<T>(id) : nullptr;
}
} // namespace

bool Alive(const BaseUnit* unit) {
    // The null and IsLiveUnit tests come first, before the unit's members are touched.
    if (!unit || !IsLiveUnit(unit) || !unit->gameObject() || !unit->gameObject()->activeInHierarchy()) return false;
    // A tower has no health to lose: it stands while it is in service.
    if (auto* tower = dynamic_cast<const BaseTower*>(unit)) return tower->IsInService();
    return !unit->IsDeath();
}

BaseEnemy* FurthestAround(engine::Vec3 center, float range) {
    BaseEnemy* best = nullptr;
    // Starts below zero so that an enemy that has walked 0 can still win. On a tie the earlier one
    // in the list stays, because the comparison is strict.
    float bestProgress = -1;
    for (BaseEnemy* e : EnemiesAround(center, range))
        if (e->DistanceWalked() > bestProgress) {
            bestProgress = e->DistanceWalked();
            best = e;
        }
    return best;
}

std::vector<BaseEnemy*> EnemiesAround(engine::Vec3 center, float range, bool withFlying) {
    std::vector<BaseEnemy*> out;
    EnemiesAround(center, range, out, withFlying);
    return out;
}

void EnemiesAround(engine::Vec3 center, float range, std::vector<BaseEnemy*>& out, bool withFlying) {
    // Cleared before the early return, so a caller reusing its list never sees the finds of an
    // earlier search.
    out.clear();
    auto* spawner = EnemySpawner::Instance();
    if (!spawner || range <= 0) return;
    // The finds with their ranks, in a list kept between calls (the search calls nothing that
    // searches again).
    static thread_local std::vector<std::pair<uint64_t, BaseEnemy*>> found;
    found.clear();
    // Distance is taken in the xy plane; z plays no part. The static_cast below is unchecked and
    // relies on this grid holding enemies alone.
    spawner->ActiveGrid().ForEachAround(center.xy(), range, [&](BaseUnit* u, uint64_t rank, float) {
        if (u->IsDeath() || (!withFlying && u->IsType(UnitType::FLY))) return;
        found.emplace_back(rank, static_cast<BaseEnemy*>(u));
    });
    // In the order they came out, as the field's list has them.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
}

std::vector<BaseEnemy*> HitAround(BaseUnit* attacker, engine::Vec3 center, float range, float damage,
                                  DamageType type, AttackType attackType, bool withFlying) {
    // This is a list of its own, not the one kept inside EnemiesAround, so a hit that triggers
    // another search does not disturb the loop.
    std::vector<BaseEnemy*> hit = EnemiesAround(center, range, withFlying);
    for (BaseEnemy* e : hit)
        if (Alive(e)) e->EventGetAttacked(damage, type, attackType, attacker, e);
    return hit;
}

void Slow(BaseUnit* unit, float percent, float time) {
    if (!Alive(unit) || percent <= 0 || time <= 0) return;
    if (auto* fx = Take<SlowEffect>(EffectIdConstants::SLOW)) {
        fx->SetSlowData(percent, time, unit);
        fx->SetPosition(unit->Position());
        fx->Init();
    }
}

// The caller picks the effect by effectId, which must name a StunEffect.
void Stun(BaseUnit* unit, float time, int effectId) {
    if (!Alive(unit) || time <= 0) return;
    if (auto* fx = Take<StunEffect>(effectId)) {
        fx->SetStunData(time, unit->Position(), false, unit, 1.0f);
        fx->Init();
    }
}

void Freeze(BaseUnit* unit, float time) {
    if (!Alive(unit) || time <= 0) return;
    if (auto* fx = Take<FrozenEffect>(EffectIdConstants::FROZEN)) fx->Init(unit, time);
}

// Starts the IceSlowEffect and nothing else; Slow is a separate call.
void IceLook(BaseUnit* unit, float time) {
    if (!Alive(unit) || time <= 0) return;
    if (auto* fx = Take<IceSlowEffect>(157)) fx->Init(unit, time);
}

void Poison(BaseUnit* unit, float damagePerSec, float time, BaseUnit* attacker, int effectId, float reduceMove,
            float reduceAttack) {
    // Without positive damage nothing starts, so reduceMove and reduceAttack cannot be applied
    // alone through this call.
    if (!Alive(unit) || time <= 0 || damagePerSec <= 0) return;
    if (auto* fx = Take<PoisonEffect>(effectId)) {
        fx->SetPoisonData(time, unit->Position(), unit, 1.0f, damagePerSec, attacker, reduceMove, reduceAttack);
        fx->Init();
    }
}

void Bleed(BaseUnit* unit, BaseUnit* shooter, float damage, float time, float reduceAttack) {
    // Unlike Poison, damage is not tested: a bleed of 0 still starts and carries its reduceAttack.
    if (!Alive(unit) || time <= 0) return;
    if (auto* fx = Take<BleedEffect>(EffectIdConstants::BLEED)) {
        fx->SetData(time, unit->Position(), shooter, unit, 1.0f, damage, reduceAttack);
        fx->Init();
    }
}

void Silence(BaseUnit* unit, float armorPercent, float resistPercent, float time) {
    if (!Alive(unit) || time <= 0) return;
    if (auto* fx = Take<SilentEffect>(EffectIdConstants::SILENT)) {
        fx->SetPosition(unit->Position());
        fx->Init(armorPercent, resistPercent, time, unit);
    }
}

void Stat(BaseUnit* unit, BaseUnit* shooter, StatType stat, DynamicEffect::EFFECT_TYPE kind, float value,
          bool isPercent, bool isIncrease, float time) {
    // Zero is refused, but a negative value passes; the direction is given separately by
    // isIncrease.
    if (!Alive(unit) || time <= 0 || value == 0) return;
    if (auto* fx = Take<AffectStatEffect>(EffectIdConstants::AFFECT_STAT_NONE_EFFECT)) {
        fx->SetAffectData(value, isPercent, shooter, unit, kind, stat, isIncrease, time);
        fx->SetPosition(unit->Position());
        fx->Init();
    }
}

// Bound to a place rather than a unit, so there is no Alive test, and time and size are passed on
// as given.
void Picture(int id, engine::Vec3 at, float time, float size) {
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (BaseEffect* fx = pool->GetEffect(id)) {
        fx->SetData(time, at, false, size);
        fx->Init();
    }
}

} // namespace TowerFx
