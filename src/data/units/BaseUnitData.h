#pragma once
// Unit stat records: one row of a unit table (towers, enemies, heroes, minions) as typed numbers,
// and the two small records of one stat bonus.
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    // One level: entry `index` of every list long enough (a list shorter than that gives 0 for
    // its column); all zeros below 0 or beyond the last skill level of the content limits.
    class SkillData GetSkillData(int index) const;
};

// One level of a skill table (for an enemy skill, one difficulty): one number per standard
// column, 0 where the level has none.
class SkillData {
public:
    float region1 = 0, cooldown = 0, cooldown1 = 0, cooldown2 = 0, value = 0, value1 = 0, value2 = 0, max_value = 0,
          value_per_time = 0, time_per_time = 0, range = 0, time = 0, time1 = 0, region = 0, ratio = 0, ratio1 = 0,
          ratio2 = 0, active = 0, damageType = 0, stack = 0, time_stack = 0;

    float Cooldown() const { return cooldown; }
    float Cooldown1() const { return cooldown1; }
    float Cooldown2() const { return cooldown2; }
    float Value() const { return value; }
    float Value1() const { return value1; }
    float Value2() const { return value2; }
    float MaxValue() const { return max_value; }
    float ValuePerTime() const { return value_per_time; }
    float TimePerTime() const { return time_per_time; }
    float Range() const { return range; }
    float Time() const { return time; }
    float Time1() const { return time1; }
    float Region() const { return region; }
    float Region1() const { return region1; }
    float Ratio() const { return ratio; }
    float Ratio1() const { return ratio1; }
    float Ratio2() const { return ratio2; }
    float Active() const { return active; }
    float Stack() const { return stack; }
    float TimeStack() const { return time_stack; }
    // The damage kind of the "damage_type" column, its fraction dropped.
    ::DamageType DamageType() const { return static_cast<::DamageType>(static_cast<int>(damageType)); }

    // Reads one row (column name to cell text, the form of a table row); columns the row lacks
    // keep their 0, a cell that is no number is logged and keeps 0. Nothing for no row.
    void ParseData(const std::map<std::string, std::string>* data);
    // The value of a standard column by its name ("damage_type" gives damageType); 0 for a name
    // that is none of them.
    float Column(std::string_view column) const;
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
