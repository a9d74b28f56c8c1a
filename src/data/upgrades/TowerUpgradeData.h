#pragma once
// The star trees: five stars per UpgradeType, bought in order; the number bought (0..5) is the
// tree's level. One record per tree says what each star adds. Every getter returns 0 below the
// star that unlocks it. Percent fields hold the table's number (10 = ten percent); the getters
// marked /100 return the fraction.
#include <initializer_list>
#include <string>

#include "data/items/BaseItemData.h"

class TowerUpgradeData : public BaseItemData {
public:
    // Text of star index + 1 from its localised template; the base returns the template itself.
    virtual std::string GetDescription(int index, const std::string& plainText) const;

protected:
    // The template filled with the values; an error line and the empty text when it cannot be.
    static std::string Describe(const std::string& plainText, std::initializer_list<float> values);
};

class UpgradeArcherTowerData : public TowerUpgradeData {
public:
    float damagePercent = 0, rangePercent = 0, armorIgnore = 0, costReducedPercent = 0;
    float poisonChance = 0, poisonDamage = 0, poisonTime = 0;  // star 5, read raw in battle

    void ParseData(const DataRow& row) override;
    float GetDamagePercent(int levelUpgrade) const { return levelUpgrade >= 1 ? damagePercent / 100 : 0; }
    float GetRangePercent(int levelUpgrade) const { return levelUpgrade >= 2 ? rangePercent / 100 : 0; }
    float GetArmorIgnore(int levelUpgrade) const { return levelUpgrade >= 3 ? armorIgnore / 100 : 0; }
    float GetCostReducedPercent(int levelUpgrade) const { return levelUpgrade >= 4 ? costReducedPercent / 100 : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeBarrackTowerData : public TowerUpgradeData {
public:
    float hpPercent = 0, trainFaster = 0, armor = 0, damagePercent = 0;
    float lifeSteal = 0;  // star 5

    void ParseData(const DataRow& row) override;
    float GetHpPercent(int levelUpgrade) const { return levelUpgrade >= 1 ? hpPercent / 100 : 0; }
    float GetTrainFaster(int levelUpgrade) const { return levelUpgrade >= 2 ? trainFaster : 0; }
    float GetArmorResistanceBonus(int levelUpgrade) const { return levelUpgrade >= 3 ? armor : 0; }
    float GetDamagePercent(int levelUpgrade) const { return levelUpgrade >= 4 ? damagePercent / 100 : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeMageTowerData : public TowerUpgradeData {
public:
    float atkSpdPercent = 0, rangePercent = 0, resistIgnore = 0, damagePercent = 0;
    float armorReduce = 0;  // star 5
    int stack = 0;          // star 5

    void ParseData(const DataRow& row) override;
    float GetAttackSpeedPercent(int levelUpgrade) const { return levelUpgrade >= 1 ? atkSpdPercent / 100 : 0; }
    float GetRangePercent(int levelUpgrade) const { return levelUpgrade >= 2 ? rangePercent / 100 : 0; }
    float GetResistanceIgnore(int levelUpgrade) const { return levelUpgrade >= 3 ? resistIgnore / 100 : 0; }
    float GetDamagePercent(int levelUpgrade) const { return levelUpgrade >= 4 ? damagePercent / 100 : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeGolemTowerData : public TowerUpgradeData {
public:
    float damagePercent = 0, rangePercent = 0, costReducedPercent = 0;
    float stunChance = 0, stunDuration = 0;  // star 4, read raw in battle
    float magicDamagePercent = 0;            // star 5

    void ParseData(const DataRow& row) override;
    float GetDamagePercent(int levelUpgrade) const { return levelUpgrade >= 1 ? damagePercent / 100 : 0; }
    float GetRangePercent(int levelUpgrade) const { return levelUpgrade >= 2 ? rangePercent / 100 : 0; }
    float GetCostReducedPercent(int levelUpgrade) const { return levelUpgrade >= 3 ? costReducedPercent / 100 : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeHeroData : public TowerUpgradeData {
public:
    float hpPerLevel = 0, armor = 0, lifeSteal = 0, reviveFaster = 0, damagePerLevel = 0;

    void ParseData(const DataRow& row) override;
    float GetHealthBonus(int levelHero, int levelUpgrade) const { return levelUpgrade >= 1 ? hpPerLevel * levelHero : 0; }
    float GetArmorResistanceBonus(int, int levelUpgrade) const { return levelUpgrade >= 2 ? armor : 0; }
    float GetLifeStealBonus(int, int levelUpgrade) const { return levelUpgrade >= 3 ? lifeSteal / 100 : 0; }
    float GetTimeReviveBonus(int, int levelUpgrade) const { return levelUpgrade >= 4 ? reviveFaster : 0; }
    float GetDamageBonus(int levelHero, int levelUpgrade) const { return levelUpgrade >= 5 ? damagePerLevel * levelHero : 0; }
    // Asked by the hero stat cache; this tree has no such stars.
    float GetMoveSpeedBonus(int, int) const { return 0; }
    float GetAttackSpeedBonus(int, int) const { return 0; }
    float GetAttackRangeBonus(int, int) const { return 0; }
    float GetCritChanceBonus(int, int) const { return 0; }
    float GetCritDamageBonus(int, int) const { return 0; }
    float GetRegenRateBonus(int, int) const { return 0; }
    float GetMoveSpeedFastBonus(int, int) const { return 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};
