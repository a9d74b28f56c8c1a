#pragma once
// The form every hero skill record shares: one table per skill with one row per skill level,
// read into per-level lists (entry i = skill level i + 1). A record answers its values at its
// current `level` (the 0-based row index, -1 while the skill is not learned), the numbers of the
// skill's description (GetDetails, levels counted from 1), and, where the skill has one, its
// cooldowns (IHasCooldown) or its stat bonuses (IChangeStats).
//
// Copies made by Clone() are independent: a copy has its own level, its own cooldowns and its own
// stat-change helpers, so a hero-trial copy never touches the real hero's cooldown state.
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/units/BaseUnitData.h"
#include "data/table/DataRow.h"
#include "data/table/DataTypes.h"

class BaseHeroData;
class BaseHeroCacheData;

// The stats of a hero unit in battle that skill bonuses change. The battle hero implements it;
// crit chance counts whole percent points there.
class IBattleHeroStats {
public:
    virtual ~IBattleHeroStats() = default;
    virtual float& AttackSpeedStat() = 0;
    virtual int& CritChanceStat() = 0;
    virtual float& ResistanceStat() = 0;
    virtual float& MinDamageStat() = 0;
    virtual float& MaxDamageStat() = 0;
    virtual float& MinRangedDamageStat() = 0;
    virtual float& MaxRangedDamageStat() = 0;
};

// Per-level cooldowns of a skill: the table values and the current (reduced) ones.
class CooldownStats {
public:
    CooldownStats() = default;
    // Column "cooldown" of every row that has it.
    explicit CooldownStats(const std::vector<DataRow>& rows);
    // Two separate copies of the generic table's "cooldown" list.
    explicit CooldownStats(const SkillAllLevelData& table);

    std::vector<float> baseCooldowns;

    const std::vector<float>& cooldowns() const { return cooldowns_; }
    void cooldowns(std::vector<float> v) { cooldowns_ = std::move(v); }

    void Reset() { cooldowns_ = baseCooldowns; }
    // Every current cooldown = max(1 s, (1 - reductionPercent) x its table value).
    void ApplyStats(float reductionPercent);
    // The current cooldown of a skill level counted from 1 (level 0 reads the first level); 0
    // outside the list.
    float GetCooldownForHeroRoom(int level) const;
    static int GetLevel(int level) { return level <= 0 ? 0 : level - 1; }
    // Entry `index` of the current cooldowns, 0 outside the list.
    float At(int index) const;

private:
    std::vector<float> cooldowns_;
};

class ISkillData {
public:
    virtual ~ISkillData() = default;

    int level = 0;
    int GetLevel() const { return level; }
    void SetLevel(int value) { level = value; }

    virtual std::shared_ptr<ISkillData> Clone() const = 0;
    // Description number `type` at the skill level counted from 1; empty for unknown types.
    virtual std::string GetDetails(int type, int level) const;
    virtual void ParseData(const std::vector<DataRow>& rows) = 0;

    // Column helpers: one entry per row that has the column, in row order. A cell that is no
    // number is logged and gives 0, so later levels keep their rows.
    static void InitValues(const std::vector<DataRow>& rows, const std::string& tag, std::vector<float>& values,
                           bool isPercent);
    static void InitValues(const std::vector<DataRow>& rows, const std::string& tag, std::vector<int>& values,
                           bool isPercent);
    // Damage types: a cell that is no whole number (an empty one too) gives PHYSICS.
    static void InitValues(const std::vector<DataRow>& rows, const std::string& tag, std::vector<DamageType>& values);
    static std::vector<float> ParseFloatFiled(const std::vector<DataRow>& rows, const std::string& tag,
                                              bool isPercent);

    // One per-level list of a record, read from its column (isPercent as InitValues takes it).
    struct Column {
        const char* tag;
        std::variant<std::vector<float>*, std::vector<int>*, std::vector<DamageType>*> values;
        bool isPercent = false;
    };
    // InitValues for each column, in order.
    static void InitColumns(const std::vector<DataRow>& rows, const std::vector<Column>& columns);

protected:
    // A record's whole reading of its own table: InitColumns, nothing for no rows.
    void ReadColumns(const std::vector<DataRow>& rows, const std::vector<Column>& columns) {
        if (!rows.empty()) InitColumns(rows, columns);
    }
    // Entry `level` of a per-level list; 0 when the level lies outside it (a locked skill).
    float At(const std::vector<float>& values) const;
    DamageType AtType(const std::vector<float>& values) const { return static_cast<DamageType>(static_cast<int>(At(values))); }
    DamageType AtType(const std::vector<DamageType>& values) const;
    static std::string Desc(int level, const std::vector<float>& values, bool isPercent);
    // One line of a skill's description: its per-level values, shown as a percent or not (a line
    // without values reads as nothing).
    struct DetailLine {
        const std::vector<float>* values;
        bool isPercent;
    };
    // Line `type` of a description made of `lines` in order, at `level`; "" outside the lines.
    static std::string Details(int type, int level, std::initializer_list<DetailLine> lines);
    static void DivideBy100(std::vector<float>& values);
};

class IHasCooldown {
public:
    virtual ~IHasCooldown() = default;
    virtual CooldownStats& GetCooldownStats() = 0;
};

// A passive skill that adds stats: into a stat layer when the hero's stats are composed, and onto
// the battle hero. Both take the skill level counted from 1; level 0 changes nothing.
class IChangeStats {
public:
    virtual ~IChangeStats() = default;
    virtual std::shared_ptr<BaseHeroCacheData> CalculateStatsChange(BaseHeroData& hero, int level) = 0;
    virtual void CalculateStatsChange(IBattleHeroStats& hero, int level) = 0;
};

// A skill record whose lists come from the generic all-level table.
class GenericSkillData : public ISkillData {
public:
    std::shared_ptr<SkillAllLevelData> dataParse;
    std::string GetDetails(int type, int level) const override;

protected:
    // Parses the rows into dataParse; false (nothing parsed) for no rows.
    bool ParseGeneric(const std::vector<DataRow>& rows);
    // A copy of a generic list; empty when the table has no such column.
    std::vector<float> Take(const std::string& column) const;
    // Take for each column, in order.
    void TakeColumns(const std::vector<std::pair<const char*, std::vector<float>*>>& columns) const;
};

// The generic table's detail texts and value lookup.
namespace SkillAllLevel {
// 0 value, 1 ratio, 2 time1, 3 time, 4 damage over time, 5 ratio1, 6 max_value, 7 time_per_time,
// 8 value1, 9 stack, 10 time1 - time at the level; anything else the empty text.
std::string GetDetailsFrom(const SkillAllLevelData& table, int index, int level);
// Entry level - 1 of the list; 0 for a missing list or a level outside it.
float GetValueFloat(int level, const std::vector<float>* list);
} // namespace SkillAllLevel

// Clone() for a record class D: an independent member-wise copy.
template <class D, class Base = ISkillData>
class SkillRecord : public Base {
public:
    std::shared_ptr<ISkillData> Clone() const override { return std::make_shared<D>(static_cast<const D&>(*this)); }
};

// A record with per-level cooldowns that cooldown reduction reaches: the cooldown list (column
// "cooldown", parsed by the record) and the cooldown at the record's level.
template <class D, class Base = ISkillData>
class CooldownSkillRecord : public SkillRecord<D, Base>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    float cooldown() const { return cooldownStats.At(this->level); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

protected:
    // The table's "cooldown" column, then InitColumns; nothing for no rows.
    void ReadColumns(const std::vector<DataRow>& rows, const std::vector<ISkillData::Column>& columns) {
        if (rows.empty()) return;
        cooldownStats = CooldownStats(rows);
        ISkillData::InitColumns(rows, columns);
    }
};

// One per-level list of a record, declared with the getter that answers it at the record's level
// (0 outside the list). The list is read by the record's ParseData.
#define GW_SKILL_LEVELS(getter, list) \
    std::vector<float> list;          \
    float getter() const { return this->At(list); }
// A per-level list of damage types (Element: float cells read as numbers, or ::DamageType cells
// read as whole numbers), answered as a damage type.
#define GW_SKILL_DAMAGE_TYPES(getter, list, Element) \
    std::vector<Element> list;                       \
    ::DamageType getter() const { return this->AtType(list); }

// A skill record on the generic table: every list of that table that skills read, each answered
// at the record's level (0 where the table has no such column).
class GenericSkillLevels : public GenericSkillData {
public:
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(value1, values1)
    GW_SKILL_LEVELS(max_value, max_values)
    GW_SKILL_LEVELS(value_per_time, value_per_times)
    GW_SKILL_LEVELS(time_per_time, time_per_times)
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(ratio1, ratios1)
    GW_SKILL_LEVELS(region, regions)
    GW_SKILL_LEVELS(region1, regions1)
    GW_SKILL_LEVELS(time, times)
    GW_SKILL_LEVELS(time1, times1)
    GW_SKILL_LEVELS(range, ranges)
    GW_SKILL_LEVELS(stack, stacks)
    GW_SKILL_LEVELS(active, actives)
    GW_SKILL_DAMAGE_TYPES(damage_type, damage_types, float)

    void ParseData(const std::vector<DataRow>& rows) override {
        if (ParseGeneric(rows)) TakeLevels();
    }

protected:
    // Copies every list from the parsed table.
    void TakeLevels();
};

template <class D>
using GenericSkillRecord = SkillRecord<D, GenericSkillLevels>;

// A generic-table record whose "cooldown" list cooldown reduction reaches.
template <class D>
class GenericCooldownSkillRecord : public CooldownSkillRecord<D, GenericSkillLevels> {
public:
    void ParseData(const std::vector<DataRow>& rows) override {
        if (!this->ParseGeneric(rows)) return;
        this->cooldownStats = CooldownStats(*this->dataParse);
        this->TakeLevels();
    }
};

namespace SkillAllLevel {
// The per-level text of one generic list (not as a percentage), at a level counted from 1.
std::string GetValueFormat(const SkillAllLevelData& table, int level);
std::string GetValue1Format(const SkillAllLevelData& table, int level);
std::string GetMaxValueFormat(const SkillAllLevelData& table, int level);
std::string GetRatioFormat(const SkillAllLevelData& table, int level);
std::string GetRatio1Format(const SkillAllLevelData& table, int level);
std::string GetTimeFormat(const SkillAllLevelData& table, int level);
std::string GetTime1Format(const SkillAllLevelData& table, int level);
std::string GetTimePerTimeFormat(const SkillAllLevelData& table, int level);
} // namespace SkillAllLevel
