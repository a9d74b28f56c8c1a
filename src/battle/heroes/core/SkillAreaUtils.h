#pragma once
// Who a hero skill's area reaches, measured on x and y from the battle's own lists of units:
// the live enemies of the enemy pool, and the live heroes (summons included) of the hero pool.
#include <cmath>
#include <vector>

#include "battle/core/units/AlliesAround.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"

namespace Unit::SkillArea {

inline bool Inside(const BaseUnit* u, engine::Vec3 c, float r) {
    engine::Vec3 p = u->Position();
    return std::hypot(p.x - c.x, p.y - c.y) < r;
}

inline std::vector<BaseUnit*> Enemies(engine::Vec3 c, float r, bool includeFly = true) {
    std::vector<BaseUnit*> out;
    if (auto* s = EnemySpawner::Instance())
        for (BaseEnemy* e : s->ActiveEnemies())
            if (IsLiveUnit(e) && !e->IsDeath() && e->gameObject()->activeInHierarchy() && Inside(e, c, r) &&
                (includeFly || !e->IsType(UnitType::FLY)))
                out.push_back(e);
    return out;
}

inline std::vector<BaseUnit*> Heroes(engine::Vec3 c, float r) {
    std::vector<BaseUnit*> out;
    if (auto* s = HeroSpawner::Instance())
        for (BaseHero* h : s->GetListHeroActive())
            if (IsLiveUnit(h) && !h->IsDeath() && h->gameObject()->activeInHierarchy() && Inside(h, c, r))
                out.push_back(h);
    return out;
}

// Every unit on the player's side inside: heroes, barrack troops and summons.
inline std::vector<BaseUnit*> Allies(engine::Vec3 c, float r) { return Unit::AlliesAround(c, r); }

// One hit on every enemy inside; `each` is told every unit struck, after its hit.
template <class F>
inline int HitEnemies(engine::Vec3 c, float r, float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                      bool includeFly, F&& each) {
    int n = 0;
    for (BaseUnit* e : Enemies(c, r, includeFly)) {
        e->EventGetAttacked(damage, type, attackType, attacker, e);
        ++n;
        each(e);
    }
    return n;
}

} // namespace Unit::SkillArea
