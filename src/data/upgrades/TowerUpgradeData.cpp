#include "data/upgrades/TowerUpgradeData.h"

#include <vector>

#include "data/table/CSVReader.h"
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
    CSVReader::ParseFloatField(row, "a_damage_bonus", damagePercent);
    CSVReader::ParseFloatField(row, "a_range_bonus", rangePercent);
    CSVReader::ParseFloatField(row, "a_armor_ignore", armorIgnore);
    CSVReader::ParseFloatField(row, "a_reduce_cost", costReducedPercent);
    CSVReader::ParseFloatField(row, "a_poison_chance", poisonChance);
    CSVReader::ParseFloatField(row, "a_poison_damage", poisonDamage);
    CSVReader::ParseFloatField(row, "a_poison_time", poisonTime);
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
    CSVReader::ParseFloatField(row, "b_hp_bonus", hpPercent);
    CSVReader::ParseFloatField(row, "b_reduce_train_time", trainFaster);
    CSVReader::ParseFloatField(row, "b_bonus_armor", armor);
    CSVReader::ParseFloatField(row, "b_bonus_damage", damagePercent);
    CSVReader::ParseFloatField(row, "b_vampire_rate", lifeSteal);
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
    CSVReader::ParseFloatField(row, "m_atk_spd_bonus", atkSpdPercent);
    CSVReader::ParseFloatField(row, "m_range_bonus", rangePercent);
    CSVReader::ParseFloatField(row, "m_resist_ignore", resistIgnore);
    CSVReader::ParseFloatField(row, "m_damage_bonus", damagePercent);
    CSVReader::ParseFloatField(row, "m_reduce_armor", armorReduce);
    CSVReader::ParseIntField(row, "m_stack", stack);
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
    CSVReader::ParseFloatField(row, "g_damage_bonus", damagePercent);
    CSVReader::ParseFloatField(row, "g_range_bonus", rangePercent);
    CSVReader::ParseFloatField(row, "g_reduce_cost", costReducedPercent);
    CSVReader::ParseFloatField(row, "g_stun_chance", stunChance);
    CSVReader::ParseFloatField(row, "g_stun_duration", stunDuration);
    CSVReader::ParseFloatField(row, "g_magic_damage_bonus", magicDamagePercent);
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
    CSVReader::ParseFloatField(row, "h_hp_per_level", hpPerLevel);
    CSVReader::ParseFloatField(row, "h_armor_bonus", armor);
    CSVReader::ParseFloatField(row, "h_vampire_rate", lifeSteal);
    CSVReader::ParseFloatField(row, "h_revive_faster", reviveFaster);
    CSVReader::ParseFloatField(row, "h_damage_per_level", damagePerLevel);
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
