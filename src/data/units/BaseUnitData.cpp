/*
 * Turns table rows into unit, enemy, skill and item records and supplies the plain totals that
 * unit kinds override. Unit columns are bound to fields by lists of names and member pointers, so
 * one list drives the reading. Skills take a longer path: SkillAllLevelData gathers one list of
 * numbers per column, GetSkillData cuts out the values of one level, and SkillData reads them back
 * by column name. An enemy builds its skills for its current type on first request and keeps them
 * until the type changes.
 */
#include "data/units/BaseUnitData.h"

#include <cstdio>

#include "data/table/CSVReader.h"
#include "data/table/DataParse.h"
#include "data/table/Columns.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"

// Creates a plain record on first use, so the result is not null. TypedUpgrade relies on its being
// a base object: the cast to a tower kind's type fails, and nothing is cached before a real record
// is attached.
std::shared_ptr<TowerUpgradeData> BaseUnitData::UpgradeUnitData() {
    if (!upgradeUnitData) upgradeUnitData = std::make_shared<TowerUpgradeData>();
    return upgradeUnitData;
}

// Shared by both ParseData forms, which differ in the name of the regeneration column and in
// whether an empty damage type is logged.
void BaseUnitData::ParseStats(const DataRow& row, const std::string& regenColumn, bool skipEmptyDamageType) {
    static const auto kColumns = Columns::Table(
        Columns::Column("id", &BaseUnitData::Id),
        Columns::Column("health", &BaseUnitData::health),
        Columns::Column("move_speed", &BaseUnitData::moveSpeed),
        Columns::Column("attack_speed", &BaseUnitData::attackSpeed),
        Columns::Column("armor", &BaseUnitData::armor),
        Columns::Column("resistance", &BaseUnitData::resistance),
        Columns::Column("min_damage", &BaseUnitData::minDamage),
        Columns::Column("max_damage", &BaseUnitData::maxDamage),
        Columns::Column("min_ranged_damage", &BaseUnitData::minRangedDamage),
        Columns::Column("max_ranged_damage", &BaseUnitData::maxRangedDamage),
        Columns::Column("attack_range", &BaseUnitData::attackRange),
        Columns::Column("crit_chance", &BaseUnitData::critChance),
        Columns::Column("crit_damage", &BaseUnitData::critDamage));
    Columns::Read(row, kColumns, *this);
    // The regeneration column is named apart in the one-row and the table form.
    CSVReader::ParseFloatField(row, regenColumn, hpRegen);
    for (auto [column, field] : {std::pair<const char*, int*>{"damage_type", &damageType},
                                 std::pair<const char*, int*>{"ranged_damage_type", &rangedDamageType}}) {
        const std::string* cell = row.Find(column);
        // With no such column the field keeps its value, and nothing is logged even in the one-row
        // form.
        if (!cell) continue;
        // An empty damage type is a bad cell in the one-row form; the table form skips it quietly.
        if (cell->empty() && !skipEmptyDamageType) CSVReader::LogBadCell(row, column, "empty damage type, default kept");
        CSVReader::ParseIntField(row, column, *field);
    }
}

void BaseUnitData::ParseData(const DataRow& row) { ParseStats(row, "regen_rate", false); }

void BaseUnitData::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) {
        Log::Error("[Data] Unit table has no data row; the record keeps its defaults");
        return;
    }
    // Only the first row counts; further rows are ignored. This form looks for "regent_rate" where
    // the one-row form looks for "regen_rate", so the two spellings are not interchangeable.
    ParseStats(rows.front(), "regent_rate", true);
}

// GW_UNIT_TOTALS applies this macro to its list of names and fields. Each result is a method that
// returns the field whatever the three levels are, which is what a kind without an override gets.
#define GW_UNIT_TOTAL(Name, field) \
    float BaseUnitData::Name(int, int, int) { return field; }
GW_UNIT_TOTALS(GW_UNIT_TOTAL)
#undef GW_UNIT_TOTAL

const std::vector<std::string>& SkillAllLevelData::FloatColumns() {
    // A column must be listed both here and in SkillFields to reach a SkillData: this list decides
    // what is gathered, the other where it lands. "active" and "damage_type" are gathered
    // separately as whole numbers.
    static const std::vector<std::string> kColumns = {
        "cooldown", "cooldown1", "cooldown2", "value", "value1", "value2", "max_value", "value_per_time",
        "time_per_time", "range", "time", "time1", "region", "region1", "ratio", "ratio1", "ratio2", "stack",
        "time_stack"};
    return kColumns;
}

// Values are appended and the lists are not cleared first, so a second call on the same object
// adds to the earlier levels.
void SkillAllLevelData::ParseData(const std::vector<DataRow>& rows) {
    for (const auto& row : rows) {
        for (const auto& column : FloatColumns()) {
            if (!row.Has(column)) continue;
            // The push does not depend on the parse result, so a row that has the column adds
            // exactly one entry, with v starting from 0.
            float v = 0;
            CSVReader::ParseFloatField(row, column, v);
            lists[column].push_back(v);
        }
        for (const char* column : {"active", "damage_type"}) {
            const std::string* cell = row.Find(column);
            // For these two columns an empty cell adds no entry, unlike the columns above.
            if (!cell || cell->empty()) continue;
            int v = 0;
            CSVReader::ParseIntField(row, column, v);
            lists[column].push_back(static_cast<float>(v));
        }
    }
}

// The pointer refers into this object's map, so it must not outlive the object; null means that no
// row supplied the column.
const std::vector<float>* SkillAllLevelData::Get(const std::string& column) const {
    auto it = lists.find(column);
    return it == lists.end() ? nullptr : &it->second;
}

SkillData SkillAllLevelData::GetSkillData(int index) const {
    SkillData out;
    // The limit comes from the running LockScene, or is 5 without one. With 5, indexes 0 to 4 are
    // accepted and others return a default SkillData.
    const int levels = LockScene::Instance ? LockScene::Instance->LimitMaxSkillHero : 5;
    if (index < 0 || index > levels - 1) return out;
    std::map<std::string, std::string> row;
    for (const auto& [column, list] : lists) {
        // Lists may differ in length. A column without an entry for this level is left out of the
        // row, so its field keeps the default.
        if (static_cast<size_t>(index) >= list.size()) continue;
        char text[32];
        // Seven significant digits hide the float's rounding tail: 0.15f is written as 0.15, not
        // 0.1500000059604645. The longest such text fits easily into 32 characters.
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(list[static_cast<size_t>(index)]));
        row[column] = text;
    }
    out.ParseData(&row);
    return out;
}

namespace {
using SkillField = float SkillData::*;
// Both SkillData::ParseData and SkillData::Column search this list, so a name added here works for
// reading and for lookup. The names are string literals, which keeps the string_views valid for
// the whole run.
const std::vector<std::pair<std::string_view, SkillField>>& SkillFields() {
    static const std::vector<std::pair<std::string_view, SkillField>> kFields = {
        {"region1", &SkillData::region1},
        {"cooldown", &SkillData::cooldown},
        {"cooldown1", &SkillData::cooldown1},
        {"cooldown2", &SkillData::cooldown2},
        {"value", &SkillData::value},
        {"value1", &SkillData::value1},
        {"value2", &SkillData::value2},
        {"max_value", &SkillData::max_value},
        {"value_per_time", &SkillData::value_per_time},
        {"time_per_time", &SkillData::time_per_time},
        {"range", &SkillData::range},
        {"time", &SkillData::time},
        {"time1", &SkillData::time1},
        {"region", &SkillData::region},
        {"ratio", &SkillData::ratio},
        {"ratio1", &SkillData::ratio1},
        {"ratio2", &SkillData::ratio2},
        {"active", &SkillData::active},
        {"damage_type", &SkillData::damageType},
        {"stack", &SkillData::stack},
        {"time_stack", &SkillData::time_stack},
    };
    return kFields;
}
} // namespace

// Null data changes nothing, and so does an absent column. Text that is no number is logged and
// leaves the field as it was.
void SkillData::ParseData(const std::map<std::string, std::string>* data) {
    if (!data) return;
    for (const auto& [column, field] : SkillFields()) {
        auto it = data->find(std::string(column));
        if (it == data->end()) continue;
        float v = 0;
        if (DataParse::TryFloat(it->second, v)) this->*field = v;
        else Log::Error("[Skill] Column \"" + std::string(column) + "\" is no number: \"" + it->second + "\"; 0 kept");
    }
}

float SkillData::Column(std::string_view column) const {
    for (const auto& [name, field] : SkillFields())
        if (name == column) return this->*field;
    // An unknown name gives 0, which a caller cannot tell from a column whose value is 0.
    return 0;
}

void BaseEnemyData::ParseData(const DataRow& row) {
    // The unit columns, "id" among them, are read by the base; only the enemy's own ones follow.
    BaseUnitData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("gold_drop", &BaseEnemyData::goldDrop),
        Columns::Column("life", &BaseEnemyData::life),
        Columns::Column("gem_drop", &BaseEnemyData::gemDrop),
        Columns::Column("chance_drop", &BaseEnemyData::chanceDropGem),
        Columns::Column("exp", &BaseEnemyData::expGain));
    Columns::Read(row, kColumns, *this);
}

// The type serves both as cache key and as skill level. After a type change a new list is built
// instead of the old one being altered, so a caller still holding the earlier pointer keeps its
// values.
std::shared_ptr<std::vector<SkillData>> BaseEnemyData::GetSkills() {
    int wanted = static_cast<int>(enemyDataType);
    if (levelCached == wanted && skillsCached) return skillsCached;
    if (levelCached != wanted) {
        skillsCached.reset();
        levelCached = wanted;
    }
    skillsCached = std::make_shared<std::vector<SkillData>>();
    if (!skills) return skillsCached;
    for (const auto& table : *skills) {
        // A null table still takes a place, as a default SkillData, so positions match those in
        // skills.
        skillsCached->push_back(table ? table->GetSkillData(wanted) : SkillData{});
    }
    return skillsCached;
}

// Returns copies from index to the end. With 3 skills, index 1 gives the last two, a negative
// index all three, and 3 or more an empty list.
std::vector<SkillData> BaseEnemyData::GetSKillsFromIndex(int index) {
    auto all = GetSkills();
    std::vector<SkillData> out;
    if (index < 0) index = 0;
    for (size_t i = static_cast<size_t>(index); i < all->size(); ++i) out.push_back((*all)[i]);
    return out;
}

// Negates the value and marks the copy as negative; the item itself stays unchanged.
StatValueItem StatValueItem::Minus() const {
    StatValueItem item(-value, isRatio, type, -value);
    item.isNegative = true;
    return item;
}

StatValueItem StatValueItem::Multiply(float factor) const { return StatValueItem(value * factor, isRatio, type, value); }

void StatItemLocalData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // Must be read before "value", because the next step uses it to decide on the division.
    CSVReader::ParseIntField(row, "is_percent", isPercent);
    // Percents are stored as fractions: 15 with is_percent 1 becomes 0.15. The division waits for
    // a successful parse, so a value that was not read from this row is not divided.
    if (CSVReader::ParseFloatField(row, "value", value) && isPercent >= 1) value /= 100;
    CSVReader::ParseIntField(row, "type", statType);
    CSVReader::ParseIntField(row, "is_apply_base", isApplyBase);
}

StatValueItem StatItemLocalData::GetValue() const {
    return StatValueItem(value, IsRatio(), StatsUtils::GetStatValueType(GetStatType()));
}
