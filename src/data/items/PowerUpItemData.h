#pragma once
// The five battle items (meteor shower, freeze, healing ward, summoned giant hero, land mine): one
// record each, parsed from the first row of the item's table and raised by the bought steps of its
// upgrade tree. The setters that upgrades go through refuse a negative result with a logged line.
#include <string>

#include "data/items/BaseItemData.h"
#include "data/table/DataRow.h"

class PowerUpUpgradeData;

class PowerUpItemData : public BaseItemData {
public:
    float Cooldown = 0;

    void ParseData(const DataRow& row) override;
    // Stores a value of 0 or more; a negative one is refused with a logged line.
    void SetCooldown(float v);

protected:
    // The guarded store shared by every setter: "<Kind> id={0}, type={1}, <Field>={2}".
    bool Guard(float& field, float v, const char* kind, const char* name) const;
};

class MeteorItemData : public PowerUpItemData {
public:
    int NumOfMeteor = 0;
    float Damage = 0, AreaOfEffect = 0, Radius = 0, IgnoreResistance = 0;
    float DamagePercent = 0;      // "damage_percent" / 100
    float DamagePercentTime = 0;

    void ParseData(const DataRow& row) override;
    void SetIgnoreResistance(float v) { Guard(IgnoreResistance, v, "Meteor", "IgnoreResistance"); }
    void SetDamage(float v) { Guard(Damage, v, "Meteor", "Damage"); }
    void SetRadius(float v) { Guard(Radius, v, "Meteor", "Radius"); }
    void SetBurnTime(float v) { Guard(DamagePercentTime, v, "Meteor", "DamagePercentTime"); }
    void SetBurnPercent(float v) { Guard(DamagePercent, v, "Meteor", "DamagePercent"); }
};

class FrozenItemData : public PowerUpItemData {
public:
    float SlowTime = 0, AreaOfEffect = 0, ReduceArmor = 0, ReduceResistance = 0, DamagePerSec = 0;

    void ParseData(const DataRow& row) override;
    void SetSlowTime(float v) { Guard(SlowTime, v, "Frozen", "SlowTime"); }
    void SetAOE(float v) { Guard(AreaOfEffect, v, "Frozen", "AreaOfEffect"); }
    void SetTrueDamage(float v) { Guard(DamagePerSec, v, "Frozen", "DamagePerSec"); }
    void SetReduceArmor(float v) { Guard(ReduceArmor, v, "Frozen", "ReduceArmor"); }
    void SetReduceResistance(float v) { Guard(ReduceResistance, v, "Frozen", "ReduceResistance"); }
};

class HealingWardItemData : public PowerUpItemData {
public:
    float AreaOfEffect = 0, Duration = 0, HealPerSecond = 0, ImmortalTime = 0;

    void ParseData(const DataRow& row) override;
    void SetAOE(float v) { Guard(AreaOfEffect, v, "Healing", "AreaOfEffect"); }
    void SetHPRegen(float v) { Guard(HealPerSecond, v, "Healing", "HealPerSecond"); }
    void SetImmortalTime(float v) { Guard(ImmortalTime, v, "Healing", "ImmortalTime"); }
    void SetDuration(float v) { Duration = v; }
};

class LandMineItemData : public PowerUpItemData {
public:
    float Region = 0, Range = 0, Damage = 0, StunTime = 0;
    int DamageType = 0;
    float BonusDamageHp = 0;          // "land_mine_bonus_taken_hp" / 100
    float HPPercentInstantDead = 0;   // "land_mine_percent_dead" / 100

    void ParseData(const DataRow& row) override;
    int LandMineDamageType() const { return DamageType; }
    void SetDamage(float v) { Guard(Damage, v, "LandMine", "Damage"); }
    void SetRegion(float v) { Guard(Region, v, "LandMine", "Region"); }
    void SetStunTime(float v) { Guard(StunTime, v, "LandMine", "StunTime"); }
    void SetBonusDamage(float v) { Guard(BonusDamageHp, v, "LandMine", "BonusDamageHp"); }
    void SetHpPercentInstantDead(float v) { Guard(HPPercentInstantDead, v, "LandMine", "HPPercentInstantDead"); }
};

class RorozItemData : public PowerUpItemData {
public:
    static constexpr int HeroId = 1;
    float StunRatio = 0;   // "stun_ratio" / 100
    float StunTime = 0, ReduceCooldown = 0;
    float LifeSteal = 0;   // "life_steal" / 100
    float Hp = 0, Armor = 0, Resistance = 0, Damage = 0, AttackSpeed = 0;  // raised only by upgrades

    void ParseData(const DataRow& row) override;
    void SetHp(float v) { Guard(Hp, v, "Roroz", "Hp"); }
    void SetArmor(float v) { Guard(Armor, v, "Roroz", "Armor"); }
    void SetResistance(float v) { Guard(Resistance, v, "Roroz", "Resistance"); }
    void SetDamage(float v) { Guard(Damage, v, "Roroz", "Damage"); }
    void SetAttackSpeed(float v) { Guard(AttackSpeed, v, "Roroz", "AttackSpeed"); }
    void SetReduceCooldown(float v) { Guard(ReduceCooldown, v, "Roroz", "ReduceCooldown"); }
    void SetLifeSteal(float v) { Guard(LifeSteal, v, "Roroz", "LifeSteal"); }
    void SetStunTime(float v) { Guard(StunTime, v, "Roroz", "StunTime"); }
    void SetStunRatio(float v) { Guard(StunRatio, v, "Roroz", "StunRatio"); }
};

// What one upgrade step does to the item record of its kind, and its step text.
namespace PowerUpUpgradeRules {
// Raises `item` by the step; a step and item of different kinds change nothing (logged).
void ApplyUpgrade(const PowerUpUpgradeData& step, PowerUpItemData& item);
// The localised step format filled with the step's numbers; empty (logged) on a format error.
std::string GetDescription(const PowerUpUpgradeData& step, int index, const std::string& plainText);
} // namespace PowerUpUpgradeRules
