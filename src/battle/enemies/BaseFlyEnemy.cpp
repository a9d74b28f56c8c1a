/*
 * Ties the shadow child's visibility to the enemy's life: starting a lane shows it and a kill
 * hides it, each after the base class has done its own work.
 */
#include "battle/enemies/BaseFlyEnemy.h"

#include "engine/core/Object.h"

void BaseFlyEnemy::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    ShowShadow(true);
}

void BaseFlyEnemy::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                     BaseUnit* tgt) {
    BaseEnemy::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    ShowShadow(false);
}

void BaseFlyEnemy::ShowShadow(bool on) {
    if (!gameObject()) return;
    for (engine::Object* child : gameObject()->children())
        if (child->name() == "shadow") child->SetActive(on);
}
