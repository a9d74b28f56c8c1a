#include "data/upgrades/TowerUpgradeData.h"

#include <vector>

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "data/table/DataText.h"
#include "foundation/core/Log.h"

std::string TowerUpgradeData::GetDescription(int, const std::string& plainText) const { return plainText; }

std::string TowerUpgradeData::Describe(const std::string& plainText, std::initializer_list<float> values) {
    std::vector<std::string> args;
    for (float v : values) args.push_back(DataText::FloatText(v));
    auto text = DataText::Format(plainText, args);
    if (!text) {
        Log::Error("[Upgrade] Description template does not fit its values: " + plainText);
        return "";
    }
    return *text;
}

void UpgradeArcherTowerData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("a_damage_bonus", &UpgradeArcherTowerData::damagePercent),
        Columns::Column("a_range_bonus", &UpgradeArcherTowerData::rangePercent),
        Columns::Column("a_armor_ignore", &UpgradeArcherTowerData::armorIgnore),
        Columns::Column("a_reduce_cost", &UpgradeArcherTowerData::costReducedPercent),
        Columns::Column("a_poison_chance", &UpgradeArcherTowerData::poisonChance),
        Columns::Column("a_poison_damage", &UpgradeArcherTowerData::poisonDamage),
        Columns::Column("a_poison_time", &UpgradeArcherTowerData::poisonTime));
    Columns::Read(row, kColumns, *this);
}

std::string UpgradeArcherTowerData::GetDescription(int index, const std::string& plainText) const {
    switch (index) {
    case 0: return Describe(plainText, {damagePercent});
    case 1: return Describe(plainText, {rangePercent});
    case 2: return Describe(plainText, {armorIgnore});
    case 3: return Describe(plainText, {costReducedPercent});
    case 4: return Describe(plainText, {poisonChance, poisonDamage, poisonTime});
    default: return plainText;
    }
}

void UpgradeBarrackTowerData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("b_hp_bonus", &UpgradeBarrackTowerData::hpPercent),
        Columns::Column("b_reduce_train_time", &UpgradeBarrackTowerData::trainFaster),
        Columns::Column("b_bonus_armor", &UpgradeBarrackTowerData::armor),
        Columns::Column("b_bonus_damage", &UpgradeBarrackTowerData::damagePercent),
        Columns::Column("b_vampire_rate", &UpgradeBarrackTowerData::lifeSteal));
    Columns::Read(row, kColumns, *this);
}

std::string UpgradeBarrackTowerData::GetDescription(int index, const std::string& plainText) const {
    switch (index) {
    case 0: return Describe(plainText, {hpPercent});
    case 1: return Describe(plainText, {trainFaster});
    case 2: return Describe(plainText, {armor});
    case 3: return Describe(plainText, {damagePercent});
    case 4: return Describe(plainText, {lifeSteal});
    default: return plainText;
    }
}

void UpgradeMageTowerData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("m_atk_spd_bonus", &UpgradeMageTowerData::atkSpdPercent),
        Columns::Column("m_range_bonus", &UpgradeMageTowerData::rangePercent),
        Columns::Column("m_resist_ignore", &UpgradeMageTowerData::resistIgnore),
        Columns::Column("m_damage_bonus", &UpgradeMageTowerData::damagePercent),
        Columns::Column("m_reduce_armor", &UpgradeMageTowerData::armorReduce),
        Columns::Column("m_stack", &UpgradeMageTowerData::stack));
    Columns::Read(row, kColumns, *this);
}

std::string UpgradeMageTowerData::GetDescription(int index, const std::string& plainText) const {
    switch (index) {
    case 0: return Describe(plainText, {atkSpdPercent});
    case 1: return Describe(plainText, {rangePercent});
    case 2: return Describe(plainText, {resistIgnore});
    case 3: return Describe(plainText, {damagePercent});
    case 4: return Describe(plainText, {armorReduce, static_cast<float>(stack)});
    default: return plainText;
    }
}

void UpgradeGolemTowerData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("g_damage_bonus", &UpgradeGolemTowerData::damagePercent),
        Columns::Column("g_range_bonus", &UpgradeGolemTowerData::rangePercent),
        Columns::Column("g_reduce_cost", &UpgradeGolemTowerData::costReducedPercent),
        Columns::Column("g_stun_chance", &UpgradeGolemTowerData::stunChance),
        Columns::Column("g_stun_duration", &UpgradeGolemTowerData::stunDuration),
        Columns::Column("g_magic_damage_bonus", &UpgradeGolemTowerData::magicDamagePercent));
    Columns::Read(row, kColumns, *this);
}

std::string UpgradeGolemTowerData::GetDescription(int index, const std::string& plainText) const {
    switch (index) {
    case 0: return Describe(plainText, {damagePercent});
    case 1: return Describe(plainText, {rangePercent});
    case 2: return Describe(plainText, {costReducedPercent});
    case 3: return Describe(plainText, {stunChance, stunDuration});
    case 4: return Describe(plainText, {magicDamagePercent});
    default: return plainText;
    }
}

void UpgradeHeroData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("h_hp_per_level", &UpgradeHeroData::hpPerLevel),
        Columns::Column("h_armor_bonus", &UpgradeHeroData::armor),
        Columns::Column("h_vampire_rate", &UpgradeHeroData::lifeSteal),
        Columns::Column("h_revive_faster", &UpgradeHeroData::reviveFaster),
        Columns::Column("h_damage_per_level", &UpgradeHeroData::damagePerLevel));
    Columns::Read(row, kColumns, *this);
}

std::string UpgradeHeroData::GetDescription(int index, const std::string& plainText) const {
    switch (index) {
    case 0: return Describe(plainText, {hpPerLevel});
    case 1: return Describe(plainText, {armor});
    case 2: return Describe(plainText, {lifeSteal});
    case 3: return Describe(plainText, {reviveFaster});
    case 4: return Describe(plainText, {damagePerLevel});
    default: return plainText;
    }
}
