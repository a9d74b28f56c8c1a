#pragma once
// What the tower tree's levels 3 to 5 give towers and soldiers beyond plain stats: armour and
// resistance penetration, poison, stun, armour reduction, bonus magic damage and life steal. The
// values are set once, when the tower or soldier object is made (from the player's levels then),
// and stay with the object through the pools; the unit applies them to every hit it deals.
//
// Each chance c (percent) succeeds when c > r for a whole r drawn from 0 to 99.
class BaseTower;
class BaseUnit;
class Soldier;

struct TowerUpgradeHooks {
    float armorPenetrate = 0;      // archers, tree level 3: share of the target's armour ignored
    float resistPenetrate = 0;     // mages, level 3: share of the target's resistance ignored
    float poisonChance = 0, poisonDamage = 0, poisonTime = 0;  // archers, level 5 (damage in total)
    float armorReduce = 0;         // mages, level 5: armour and resistance lowered on magic hits,
    int armorReduceStack = 0;      // up to this many lowerings on one enemy at a time
    float stunChance = 0, stunDuration = 0;  // golems, level 4
    float magicDamagePercent = 0;  // golems, level 5: magic of that percent of the target's health
    float lifeSteal = 0;           // soldiers, barrack level 5: percent of the damage dealt healed

    // Fills the hooks of a newly made tower or soldier from the player's tree levels.
    static void OnTowerObjectCreated(BaseTower* tower);
    static void OnSoldierObjectCreated(Soldier* soldier);

    // The attacker's damage after penetration.
    float ModifyDealDamage(float damage, bool magic, const BaseUnit* target) const;
    // After a hit of `attacker` removed `dealt` health from `target`.
    void AfterHit(BaseUnit* attacker, BaseUnit* target, float dealt, int damageType) const;
};
