/*
 * Holds what each star of the five trees adds and answers, for a given level, how much of it is
 * bought. Each tree class ties a star index, a table column and a field together in Stars(); the
 * getters hand a field and the level to Bought and only scale the result. The level comes in as an
 * argument and is not kept in the record, so one record can serve many units. A record must be
 * parsed before its getters are asked, or they see the zero defaults.
 */
#pragma once
// The star trees: five stars per UpgradeType, bought in order; the number bought (0..5) is the
// tree's level. One record per tree says what each star adds. Every getter returns 0 below the
// star that unlocks it. Percent fields hold the table's number (10 = ten percent); the getters
// marked /100 return the fraction.
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/upgrades/StarValues.h"

class TowerUpgradeData : public BaseItemData {
public:
    // Text of star index + 1 from its localised template; the base returns the template itself.
    virtual std::string GetDescription(int index, const std::string& plainText) const;

protected:
    // The template filled with the values' texts; the template itself for a star without values;
    // an error line and the empty text when it cannot be filled.
    static std::string Describe(const std::string& plainText, const std::vector<std::string>& texts);
    // The qualified name switches off virtual dispatch, so this reads the base columns and cannot
    // re-enter the tree's own ParseData.
    void ReadBaseColumns(const DataRow& row) { BaseItemData::ParseData(row); }
};

class UpgradeArcherTowerData : public StarTreeOf<UpgradeArcherTowerData, TowerUpgradeData> {
public:
    // The zero defaults matter: for a table without rows the loader registers a record that was
    // never parsed, and its tree must then add nothing.
    float damagePercent = 0, rangePercent = 0, armorIgnore = 0, costReducedPercent = 0;
    // No getter guards these three. They hold the table's numbers at any level, so the reader has
    // to test for star 5 and do any scaling itself.
    float poisonChance = 0, poisonDamage = 0, poisonTime = 0;  // star 5, read raw in battle

    static constexpr auto Stars() {
        using namespace StarValues;
        // The first argument counts from 0, so index 4 is star 5, which brings all three poison
        // values at once. The string must match the table's column exactly; the field is named
        // only by its pointer.
        return List(Star(0, "a_damage_bonus", &UpgradeArcherTowerData::damagePercent),
                    Star(1, "a_range_bonus", &UpgradeArcherTowerData::rangePercent),
                    Star(2, "a_armor_ignore", &UpgradeArcherTowerData::armorIgnore),
                    Star(3, "a_reduce_cost", &UpgradeArcherTowerData::costReducedPercent),
                    Star(4, "a_poison_chance", &UpgradeArcherTowerData::poisonChance),
                    Star(4, "a_poison_damage", &UpgradeArcherTowerData::poisonDamage),
                    Star(4, "a_poison_time", &UpgradeArcherTowerData::poisonTime));
    }
    // With 10 in the table this gives 0.1 from lu 1 up and 0 at lu 0.
    float GetDamagePercent(int lu) const { return Bought<&Record::damagePercent>(lu) / 100; }
    float GetRangePercent(int lu) const { return Bought<&Record::rangePercent>(lu) / 100; }
    // With 20 in the table, lu 2 gives 0 and lu 3 gives 0.2, since the field sits at index 2.
    float GetArmorIgnore(int lu) const { return Bought<&Record::armorIgnore>(lu) / 100; }
    float GetCostReducedPercent(int lu) const { return Bought<&Record::costReducedPercent>(lu) / 100; }
};

class UpgradeBarrackTowerData : public StarTreeOf<UpgradeBarrackTowerData, TowerUpgradeData> {
public:
    // Two units are mixed here: hpPercent and damagePercent leave their getters as fractions,
    // trainFaster and armor as the table's own numbers.
    float hpPercent = 0, trainFaster = 0, armor = 0, damagePercent = 0;
    // Has no getter, so the level check is left to whoever reads it.
    float lifeSteal = 0;  // star 5

    static constexpr auto Stars() {
        using namespace StarValues;
        return List(Star(0, "b_hp_bonus", &UpgradeBarrackTowerData::hpPercent),
                    Star(1, "b_reduce_train_time", &UpgradeBarrackTowerData::trainFaster),
                    Star(2, "b_bonus_armor", &UpgradeBarrackTowerData::armor),
                    Star(3, "b_bonus_damage", &UpgradeBarrackTowerData::damagePercent),
                    Star(4, "b_vampire_rate", &UpgradeBarrackTowerData::lifeSteal));
    }
    float GetHpPercent(int lu) const { return Bought<&Record::hpPercent>(lu) / 100; }
    // Not divided, unlike GetHpPercent: 10 in the table stays 10.
    float GetTrainFaster(int lu) const { return Bought<&Record::trainFaster>(lu); }
    float GetArmorResistanceBonus(int lu) const { return Bought<&Record::armor>(lu); }
    float GetDamagePercent(int lu) const { return Bought<&Record::damagePercent>(lu) / 100; }
};

class UpgradeMageTowerData : public StarTreeOf<UpgradeMageTowerData, TowerUpgradeData> {
public:
    float atkSpdPercent = 0, rangePercent = 0, resistIgnore = 0, damagePercent = 0;
    float armorReduce = 0;  // star 5
    // An int among float fields, so the entries in Stars() point to members of two types.
    int stack = 0;          // star 5

    static constexpr auto Stars() {
        using namespace StarValues;
        return List(Star(0, "m_atk_spd_bonus", &UpgradeMageTowerData::atkSpdPercent),
                    Star(1, "m_range_bonus", &UpgradeMageTowerData::rangePercent),
                    Star(2, "m_resist_ignore", &UpgradeMageTowerData::resistIgnore),
                    Star(3, "m_damage_bonus", &UpgradeMageTowerData::damagePercent),
                    Star(4, "m_reduce_armor", &UpgradeMageTowerData::armorReduce),
                    Star(4, "m_stack", &UpgradeMageTowerData::stack));
    }
    float GetAttackSpeedPercent(int lu) const { return Bought<&Record::atkSpdPercent>(lu) / 100; }
    float GetRangePercent(int lu) const { return Bought<&Record::rangePercent>(lu) / 100; }
    // Depends on star 3 alone: with 15 in the table, lu 3, 4 and 5 all give 0.15.
    float GetResistanceIgnore(int lu) const { return Bought<&Record::resistIgnore>(lu) / 100; }
    float GetDamagePercent(int lu) const { return Bought<&Record::damagePercent>(lu) / 100; }
};

class UpgradeGolemTowerData : public StarTreeOf<UpgradeGolemTowerData, TowerUpgradeData> {
public:
    float damagePercent = 0, rangePercent = 0, costReducedPercent = 0;
    // Both come with index 3 in Stars(), one star earlier than the unguarded values of the archer,
    // barrack and mage trees.
    float stunChance = 0, stunDuration = 0;  // star 4, read raw in battle
    float magicDamagePercent = 0;            // star 5

    static constexpr auto Stars() {
        using namespace StarValues;
        return List(Star(0, "g_damage_bonus", &UpgradeGolemTowerData::damagePercent),
                    Star(1, "g_range_bonus", &UpgradeGolemTowerData::rangePercent),
                    Star(2, "g_reduce_cost", &UpgradeGolemTowerData::costReducedPercent),
                    Star(3, "g_stun_chance", &UpgradeGolemTowerData::stunChance),
                    Star(3, "g_stun_duration", &UpgradeGolemTowerData::stunDuration),
                    Star(4, "g_magic_damage_bonus", &UpgradeGolemTowerData::magicDamagePercent));
    }
    float GetDamagePercent(int lu) const { return Bought<&Record::damagePercent>(lu) / 100; }
    float GetRangePercent(int lu) const { return Bought<&Record::rangePercent>(lu) / 100; }
    // Unlocked by star 3 here but by star 4 in the archer tree; the difference lies only in the
    // index given in Stars().
    float GetCostReducedPercent(int lu) const { return Bought<&Record::costReducedPercent>(lu) / 100; }
};

// The getters take the hero's level first and the tree's level second. Both are int, so swapped
// arguments compile without a warning.
class UpgradeHeroData : public StarTreeOf<UpgradeHeroData, TowerUpgradeData> {
public:
    float hpPerLevel = 0, armor = 0, lifeSteal = 0, reviveFaster = 0, damagePerLevel = 0;

    static constexpr auto Stars() {
        using namespace StarValues;
        return List(Star(0, "h_hp_per_level", &UpgradeHeroData::hpPerLevel),
                    Star(1, "h_armor_bonus", &UpgradeHeroData::armor),
                    Star(2, "h_vampire_rate", &UpgradeHeroData::lifeSteal),
                    Star(3, "h_revive_faster", &UpgradeHeroData::reviveFaster),
                    Star(4, "h_damage_per_level", &UpgradeHeroData::damagePerLevel));
    }
    // Grows with the hero: 20 per level at hero level 10 gives 200 once star 1 is bought, and 0
    // before.
    float GetHealthBonus(int levelHero, int lu) const { return Bought<&Record::hpPerLevel>(lu) * levelHero; }
    // The hero's level is accepted but ignored, because this bonus is flat.
    float GetArmorResistanceBonus(int, int lu) const { return Bought<&Record::armor>(lu); }
    float GetLifeStealBonus(int, int lu) const { return Bought<&Record::lifeSteal>(lu) / 100; }
    // Returned as the table has it, while GetLifeStealBonus above is a fraction.
    float GetTimeReviveBonus(int, int lu) const { return Bought<&Record::reviveFaster>(lu); }
    float GetDamageBonus(int levelHero, int lu) const { return Bought<&Record::damagePerLevel>(lu) * levelHero; }
    // Asked by the hero stat cache; this tree has no such stars.
    float GetMoveSpeedBonus(int, int) const { return 0; }
    float GetAttackSpeedBonus(int, int) const { return 0; }
    float GetAttackRangeBonus(int, int) const { return 0; }
    float GetCritChanceBonus(int, int) const { return 0; }
    float GetCritDamageBonus(int, int) const { return 0; }
    float GetRegenRateBonus(int, int) const { return 0; }
    float GetMoveSpeedFastBonus(int, int) const { return 0; }
};
