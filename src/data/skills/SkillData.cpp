/*
 * Turns skill table rows into per-level lists and answers values, cooldowns and description texts
 * from them. Records with their own table fill their lists through InitColumns, which sends each
 * column to the matching InitValues; records on the generic table parse it into dataParse first
 * and then copy columns out through Take. Two level countings meet here: ISkillData::At and AtType
 * use the record's 0-based level, while Entry, the detail texts and GetCooldownForHeroRoom count
 * from 1. Parsing has to come first, since At gives 0 for a list that is still empty.
 */
#include "data/skills/SkillData.h"

#include <cmath>

#include "data/table/CSVReader.h"
#include "data/table/DataParse.h"
#include "data/heroes/HeroStatLimits.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/FormatUtils.h"

namespace {
// One float cell: the value, or 0 with a tagged error line when the cell is no number.
float ReadFloatCell(const DataRow& row, const std::string& tag, const std::string& cell) {
    float v = 0;
    if (!DataParse::TryFloat(cell, v)) {
        CSVReader::LogBadCell(row, tag, "not a number, read as 0");
        // Returns a plain 0 instead of v, so the result does not depend on what a failed TryFloat
        // leaves in v.
        return 0;
    }
    return v;
}

// Entry level - 1 of a list, or nothing when the level is outside it.
const float* Entry(const std::vector<float>& list, int level) {
    // With 5 entries, levels 1 to 5 pass; level 0 must stop here, or it would read index -1.
    if (level < 1 || level > static_cast<int>(list.size())) return nullptr;
    return &list[level - 1];
}
} // namespace

// ---- CooldownStats ----

CooldownStats::CooldownStats(const std::vector<DataRow>& rows) {
    cooldowns_ = ISkillData::ParseFloatFiled(rows, "cooldown", false);
    baseCooldowns = cooldowns_;
}

CooldownStats::CooldownStats(const SkillAllLevelData& table) {
    if (const auto* list = table.Get("cooldown")) {
        baseCooldowns = *list;
        cooldowns_ = *list;
    }
}

// Starts from baseCooldowns, not from the current values, so repeated calls do not compound: a
// base of 10 with 0.2 gives 8 however often it runs. The loop stops at the shorter list because
// the cooldowns setter can install one of another length; entries past that point keep their
// value.
void CooldownStats::ApplyStats(float reductionPercent) {
    for (size_t i = 0; i < cooldowns_.size() && i < baseCooldowns.size(); ++i)
        cooldowns_[i] = HeroStatLimits::ClampSkillCooldownTime((1.0f - reductionPercent) * baseCooldowns[i]);
}

float CooldownStats::GetCooldownForHeroRoom(int level) const { return At(GetLevel(level)); }

float CooldownStats::At(int index) const {
    if (index < 0 || index >= static_cast<int>(cooldowns_.size())) return 0;
    return cooldowns_[index];
}

// ---- ISkillData ----

std::string ISkillData::GetDetails(int, int) const { return ""; }

// Appends to values without clearing it, so filling the same list twice doubles its entries. A row
// without the column adds nothing, and the rows after it move up one entry. With isPercent a cell
// of 25 is stored as 0.25.
void ISkillData::InitValues(const std::vector<DataRow>& rows, const std::string& tag, std::vector<float>& values,
                            bool isPercent) {
    for (const auto& row : rows) {
        const std::string* cell = row.Find(tag);
        if (!cell) continue;
        float v = ReadFloatCell(row, tag, *cell);
        values.push_back(isPercent ? v / 100.0f : v);
    }
}

// The unnamed flag is ignored: whole numbers are stored unscaled even for a column marked as
// percent.
void ISkillData::InitValues(const std::vector<DataRow>& rows, const std::string& tag, std::vector<int>& values,
                            bool) {
    for (const auto& row : rows) {
        const std::string* cell = row.Find(tag);
        if (!cell) continue;
        int v = 0;
        if (!DataParse::TryInt(*cell, v)) {
            CSVReader::LogBadCell(row, tag, "not a whole number, read as 0");
            v = 0;
        }
        values.push_back(v);
    }
}

// Unlike the number overloads, this one falls back without logging the cell.
void ISkillData::InitValues(const std::vector<DataRow>& rows, const std::string& tag, std::vector<DamageType>& values) {
    for (const auto& row : rows) {
        const std::string* cell = row.Find(tag);
        if (!cell) continue;
        int v = 0;
        values.push_back(DataParse::TryInt(*cell, v) ? static_cast<DamageType>(v) : DamageType::PHYSICS);
    }
}

std::vector<float> ISkillData::ParseFloatFiled(const std::vector<DataRow>& rows, const std::string& tag,
                                               bool isPercent) {
    std::vector<float> values;
    InitValues(rows, tag, values, isPercent);
    return values;
}

// Reads at the record's own 0-based level, so a skill not learned (-1) answers 0 rather than its
// first entry.
float ISkillData::At(const std::vector<float>& values) const {
    if (level < 0 || level >= static_cast<int>(values.size())) return 0;
    return values[level];
}

DamageType ISkillData::AtType(const std::vector<DamageType>& values) const {
    if (level < 0 || level >= static_cast<int>(values.size())) return DamageType::PHYSICS;
    return values[level];
}

std::string ISkillData::Desc(int level, const std::vector<float>& values, bool isPercent) {
    return DescriptionUtils::GetSkillValueDesc(level, values, isPercent);
}

// The negative check must precede the size_t conversion, which would turn -1 into a huge index.
// Here level is counted from 1 and handed on to Desc; it is not the record's member of the same
// name.
std::string ISkillData::Details(int type, int level, std::initializer_list<DetailLine> lines) {
    if (type < 0 || size_t(type) >= lines.size()) return "";
    const DetailLine& line = *(lines.begin() + type);
    return line.values ? Desc(level, *line.values, line.isPercent) : "";
}

void ISkillData::DivideBy100(std::vector<float>& values) {
    for (float& v : values) v /= 100.0f;
}

// ---- generic-table records ----

std::string GenericSkillData::GetDetails(int type, int level) const {
    if (!dataParse) return "";
    return SkillAllLevel::GetDetailsFrom(*dataParse, type, level);
}

bool GenericSkillData::ParseGeneric(const std::vector<DataRow>& rows) {
    if (rows.empty()) return false;
    // Makes a new table instead of refilling the old one: a member-wise clone shares the dataParse
    // pointer, so it keeps its table when this record parses again.
    dataParse = std::make_shared<SkillAllLevelData>();
    dataParse->ParseData(rows);
    return true;
}

std::vector<float> GenericSkillData::Take(const std::string& column) const {
    if (!dataParse) return {};
    const auto* list = dataParse->Get(column);
    return list ? *list : std::vector<float>{};
}

namespace SkillAllLevel {

float GetValueFloat(int level, const std::vector<float>* list) {
    if (!list) return 0;
    const float* v = Entry(*list, level);
    return v ? *v : 0;
}

std::string GetDetailsFrom(const SkillAllLevelData& table, int index, int level) {
    auto value = [&](const char* column) { return DescriptionUtils::GetSkillValueDesc(level, table.Get(column), false); };
    switch (index) {
    case 0: return value("value");
    case 1: return value("ratio");
    case 2: return value("time1");
    case 3: return value("time");
    case 4:
        return DescriptionUtils::GetSkillDPSDesc(level, table.Get("time"), table.Get("value_per_time"),
                                                 table.Get("time_per_time"));
    case 5: return value("ratio1");
    case 6: return value("max_value");
    case 7: return value("time_per_time");
    case 8: return value("value1");
    case 9: return value("stack");
    // A difference of two columns, so it needs numbers rather than texts: time1 of 5 and time of 3
    // give 2. A missing column counts as 0.
    case 10:
        return FormatUtils::ToString(GetValueFloat(level, table.Get("time1")) - GetValueFloat(level, table.Get("time")));
    default: return "";
    }
}

#define GW_LIST_TEXT(Name, column) \
    std::string Name(const SkillAllLevelData& table, int level) { \
        return DescriptionUtils::GetSkillValueDesc(level, table.Get(column), false); \
    }
GW_LIST_TEXT(GetValueFormat, "value")
GW_LIST_TEXT(GetValue1Format, "value1")
GW_LIST_TEXT(GetMaxValueFormat, "max_value")
GW_LIST_TEXT(GetRatioFormat, "ratio")
GW_LIST_TEXT(GetRatio1Format, "ratio1")
GW_LIST_TEXT(GetTimeFormat, "time")
GW_LIST_TEXT(GetTime1Format, "time1")
GW_LIST_TEXT(GetTimePerTimeFormat, "time_per_time")
#undef GW_LIST_TEXT

} // namespace SkillAllLevel

// The pointer type held in the variant picks the InitValues overload. The last branch can use
// std::get because only the damage type alternative is left there.
void ISkillData::InitColumns(const std::vector<DataRow>& rows, const std::vector<Column>& columns) {
    for (const Column& c : columns) {
        if (auto* f = std::get_if<std::vector<float>*>(&c.values)) InitValues(rows, c.tag, **f, c.isPercent);
        else if (auto* i = std::get_if<std::vector<int>*>(&c.values)) InitValues(rows, c.tag, **i, c.isPercent);
        else InitValues(rows, c.tag, *std::get<std::vector<DamageType>*>(c.values));
    }
}

// Assigns each list, so parsing again replaces the old entries where InitColumns would append to
// them. A column missing from the table leaves its list empty.
void GenericSkillData::TakeColumns(const std::vector<std::pair<const char*, std::vector<float>*>>& columns) const {
    for (const auto& [column, values] : columns) *values = Take(column);
}

// "cooldown" is not among these columns; GenericCooldownSkillRecord reads it into its
// CooldownStats before calling this.
void GenericSkillLevels::TakeLevels() {
    TakeColumns({{"value", &values}, {"value1", &values1}, {"max_value", &max_values},
        {"value_per_time", &value_per_times}, {"time_per_time", &time_per_times}, {"ratio", &ratios},
        {"ratio1", &ratios1}, {"region", &regions}, {"region1", &regions1}, {"time", &times}, {"time1", &times1},
        {"range", &ranges}, {"stack", &stacks}, {"active", &actives}, {"damage_type", &damage_types}});
}
