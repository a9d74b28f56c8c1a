#pragma once
// Unit stat records: one row of a unit table (towers, enemies, heroes, minions) as typed numbers,
// and the two small records of one stat bonus.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/table/DataTypes.h"
#include "data/table/IParseData.h"

class TowerUpgradeData;
class IUpgradeStarPurpleData;

// Every total of the unit layer once: the getter and the stat field it starts from. The unit's
// virtual totals (the plain field) and the hero's (its cached total layer) are made from this list.
#define GW_UNIT_TOTALS(X)                       \
    X(GetTotalHealth, health)                   \
    X(GetTotalMoveSpeed, moveSpeed)             \
    X(GetTotalAttackSpeed, attackSpeed)         \
    X(GetTotalArmor, armor)                     \
    X(GetTotalResistance, resistance)           \
    X(GetTotalMaxDamage, maxDamage)             \
    X(GetTotalMinDamage, minDamage)             \
    X(GetTotalMaxRangeDamage, maxRangedDamage)  \
    X(GetTotalMinRangeDamage, minRangedDamage)  \
    X(GetTotalAttackRange, attackRange)         \
    X(GetTotalCritChance, critChance)           \
    X(GetTotalCritDamage, critDamage)           \
    X(GetTotalRegenRate, hpRegen)

class BaseUnitData : public IParseData {
public:
    BaseUnitData() = default;
    ~BaseUnitData() override = default;

    int Id = 0;
    std::string MyName;
    float health = 0, moveSpeed = 0, attackSpeed = 0, attackRange = 0, armor = 0, resistance = 0;
    float maxDamage = 0, minDamage = 0, maxRangedDamage = 0, minRangedDamage = 0;
    float critChance = 0, critDamage = 0, hpRegen = 0;
    int damageType = 0, rangedDamageType = 0;

    DamageType GetDamageType() const { return static_cast<DamageType>(damageType); }
    DamageType DamageRangeType() const { return static_cast<DamageType>(rangedDamageType); }
    // The account-upgrade record of this unit kind; an empty one is made and kept when none is attached.
    std::shared_ptr<TowerUpgradeData> UpgradeUnitData();
    void UpgradeUnitData(std::shared_ptr<TowerUpgradeData> data) { upgradeUnitData = std::move(data); }
    void SetUpgradeUnitData(std::shared_ptr<TowerUpgradeData> data) { upgradeUnitData = std::move(data); }
    // How the upgrade loader hands a tree's star-tree and purple records to every record of the
    // kinds that tree serves. The base keeps the star-tree record and has no purple slot; kinds
    // with typed slots (towers, heroes) take what fits them and ignore the rest.
    virtual void AttachUpgradeData(const std::shared_ptr<TowerUpgradeData>& data) { upgradeUnitData = data; }
    virtual void AttachUpgradePurpleData(const std::shared_ptr<IUpgradeStarPurpleData>&) {}

    // One row: "id", the stats, "regen_rate", "damage_type", "ranged_damage_type", each when present.
    void ParseData(const DataRow& row) override;
    // A whole table (the hero tables): only the first row, with "regent_rate" for regeneration and
    // empty damage-type cells skipped. No rows is logged and leaves the record.
    virtual void ParseData(const std::vector<DataRow>& rows);

#define GW_UNIT_TOTAL_DECLARATION(Name, field) \
    virtual float Name(int levelUnit, int levelUpgrade, int levelUpgradeStarPurple);
    GW_UNIT_TOTALS(GW_UNIT_TOTAL_DECLARATION)
#undef GW_UNIT_TOTAL_DECLARATION

protected:
    void ParseStats(const DataRow& row, const std::string& regenColumn, bool skipEmptyDamageType);
    std::shared_ptr<TowerUpgradeData> upgradeUnitData;
};

// Per-level tuning lists of one skill table: entry k of every list belongs to row k (for enemy
// skills, row k is the difficulty variant k).
class SkillAllLevelData {
public:
    static const std::vector<std::string>& FloatColumns();
    std::map<std::string, std::vector<float>> lists;  // by column name; created on the first value

    void ParseData(const std::vector<DataRow>& rows);
    // The list of a column, or null when no row had it.
    const std::vector<float>* Get(const std::string& column) const;
};

// An enemy skill's values at one difficulty: entry `index` of every list of its table.
class SkillData {
public:
    std::map<std::string, float> values;
    // A null table or an index outside its rows leaves the record empty.
    void ParseData(const SkillAllLevelData* table, int index);
    bool IsEmpty() const { return values.empty(); }
};

class BaseEnemyData : public BaseUnitData {
public:
    explicit BaseEnemyData(EnemyDataType type = EnemyDataType::NORMAL) : enemyDataType(type) {}

    int goldDrop = 0, expGain = 0, life = 0, gemDrop = 0, chanceDropGem = 0;
    EnemyDataType enemyDataType;

    int GoldDrop() const { return goldDrop; }
    int ExpGain() const { return expGain; }
    int GemDrop() const { return gemDrop; }
    int ChanceDropGem() const { return chanceDropGem; }
    int Life() const { return life; }

    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;
    void SetSkills(std::shared_ptr<std::vector<std::shared_ptr<SkillAllLevelData>>> list) { skills = std::move(list); }
    // The skills at this record's difficulty, built once and kept (the same list on every call).
    std::shared_ptr<std::vector<SkillData>> GetSkills();
    // A new list of the skills from position `index` on (empty at or past the end).
    std::vector<SkillData> GetSKillsFromIndex(int index);

private:
    std::shared_ptr<std::vector<std::shared_ptr<SkillAllLevelData>>> skills;
    std::shared_ptr<std::vector<SkillData>> skillsCached;
    int levelCached = 0;
};

class StatValueItem {
public:
    StatValueItem() = default;
    StatValueItem(float value, bool isRatio, StatValueType type) : value(value), ratio(value), isRatio(isRatio), type(type) {}
    StatValueItem(float value, bool isRatio, StatValueType type, float ratio)
        : value(value), ratio(ratio), isRatio(isRatio), type(type) {}
    StatValueItem(float value, bool isRatio, StatValueType type, float ratio, bool isApplyBase)
        : value(value), ratio(ratio), isRatio(isRatio), IsApplyBase(isApplyBase), type(type) {}

    float value = 0;
    float ratio = 0;
    bool isRatio = false;
    bool IsApplyBase = false;
    StatValueType type = StatValueType::NONE;
    bool isNegative = false;

    void Setdata(float v, float r, bool ratioFlag, StatValueType t) {
        value = v;
        ratio = r;
        isRatio = ratioFlag;
        type = t;
    }
    void SetValue(float v) { value = v; }
    void AddStatsValue(const StatValueItem& other) { value += other.value; }
    void Sub(const StatValueItem& other) {
        value -= other.value;
        if (value < 0) isNegative = true;
    }
    StatValueItem Minus() const;
    StatValueItem Multiply(float factor) const;
};

// One row of a tournament buff table.
class StatItemLocalData : public BaseItemData {
public:
    int statType = 0;
    float value = 0;
    int isPercent = 0;
    int isApplyBase = 0;

    StatType GetStatType() const { return static_cast<StatType>(statType); }
    float Value() const { return value; }
    bool IsRatio() const { return isPercent > 0; }
    bool IsApplyBase() const { return isApplyBase > 0; }

    void ParseData(const DataRow& row) override;
    StatValueItem GetValue() const;
};
