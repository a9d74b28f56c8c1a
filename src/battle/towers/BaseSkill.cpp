/*
 * Loads a skill's per-level values from its table and formats them for display. EnsureData is the
 * guarded entry: it calls the virtual ReadSkillData, which fills rows_, and then caches the
 * prices. Derived kinds take their own columns from rows_, so the base read has to come first.
 * Details and UnlockDetails write into the members info and unlockInfo and return copies, as
 * numbers for one level or as text for all levels.
 */
#include "battle/towers/BaseSkill.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/towers/TowerSkillTables.h"
#include "data/table/CSVReader.h"
#include "foundation/core/Log.h"

void BaseSkill::ReadFields(const nlohmann::json& fields) {
    if (auto it = fields.find("myType"); it != fields.end() && it->is_number_integer()) {
        int t = it->get<int>();
        // An integer outside 0 to 2 becomes PASSIVE, while a missing or non-integer value keeps
        // the current type.
        myType = t >= 0 && t <= 2 ? SKILL_TYPE(t) : SKILL_TYPE::PASSIVE;
    }
    TemplateReads::Read(fields, "trigger", trigger, "icon", icon, "skillData", skillData);
}

SkillDetailsData BaseSkill::GetDetails(int) { return info; }

SkillUnlockDetailsData BaseSkill::GetUnlockDetails() { return unlockInfo; }

void BaseSkill::PlaySkill(int, BaseUnit*) {}

std::vector<float> BaseSkill::Column(const std::string& key) const {
    std::vector<float> out(MAX_LEVEL, 0.0f);
    for (size_t i = 0; i < rows_.size() && i < out.size(); ++i) CSVReader::ParseFloatField(rows_[i], key, out[i]);
    return out;
}

void BaseSkill::ReadColumns(std::initializer_list<LevelColumn> columns) {
    // The qualified call matters: the ReadSkillData that GW_SKILL_COLUMNS generates calls this
    // method, so a virtual call here would recurse without end.
    BaseSkill::ReadSkillData();
    for (const LevelColumn& c : columns) *c.field = c.percent ? ColumnPercent(c.key) : Column(c.key);
}

SkillDetailsData BaseSkill::Details(int level, std::initializer_list<const std::vector<float>*> params) {
    float* slots[] = {&info.param0, &info.param1, &info.param2, &info.param3, &info.param4, &info.param5};
    size_t i = 0;
    for (const std::vector<float>* v : params) {
        if (i == std::size(slots)) break;
        // A null entry still uses up its slot: {a, null, c} sets param0 and param2 and leaves
        // param1 as it was. Entries past the sixth are dropped.
        if (v) *slots[i] = At(*v, level);
        ++i;
    }
    return info;
}

SkillUnlockDetailsData BaseSkill::UnlockDetails(std::initializer_list<UnlockParam> params) {
    std::string* slots[] = {&unlockInfo.param0, &unlockInfo.param1, &unlockInfo.param2,
                            &unlockInfo.param3, &unlockInfo.param4, &unlockInfo.param5};
    size_t i = 0;
    for (const UnlockParam& p : params) {
        if (i == std::size(slots)) break;
        if (p.values) *slots[i] = GetUnlockDetails(*p.values, p.isPercent);
        ++i;
    }
    return unlockInfo;
}

std::vector<float> BaseSkill::ColumnOr(const std::string& key, const std::string& fallback) const {
    // Only the first row is asked. With no rows the fallback is chosen, and Column then gives
    // zeroes.
    bool has = !rows_.empty() && rows_[0].Has(key);
    return Column(has ? key : fallback);
}

void BaseSkill::ReadSkillData() {
    if (price.size() != MAX_LEVEL) price.assign(MAX_LEVEL, 0);
    if (cooldown.size() != MAX_LEVEL) cooldown.assign(MAX_LEVEL, 0.0f);
    // Set before the early return, so that EnsureData does not retry a skill without a table. An
    // override has to reach this base read, or EnsureData would read again on each call.
    read_ = true;
    rows_.clear();
    if (skillData.empty()) return;
    // The table as the data step read it, else the file itself.
    if (auto table = TowerSkillTables::Find(skillData)) {
        rows_ = table->rows();
    } else {
        rows_ = CSVReader::ReadAsset(skillData);
        if (rows_.size() < size_t(MAX_LEVEL))
            Log::Error("[TowerSkill] table " + skillData + " has " + std::to_string(rows_.size()) +
                       " level rows, expected 3");
    }
    for (size_t i = 0; i < rows_.size() && i < size_t(MAX_LEVEL); ++i) {
        CSVReader::ParseFloatField(rows_[i], "cooldown", cooldown[i]);
        CSVReader::ParseIntField(rows_[i], "price", price[i]);
    }
}

void BaseSkill::ReadPriceCached(const std::vector<int>& prices) {
    // The first non-empty list stays: after {100, 200, 300} a later {80, 160, 240} is ignored, but
    // a cached empty list can still be replaced.
    if (!priceCached || (priceCached->empty() && !prices.empty())) priceCached = prices;
}

void BaseSkill::SetPriceFromCached() {
    if (priceCached) price = *priceCached;
}

void BaseSkill::EnsureData() {
    if (read_) return;
    ReadSkillData();
    // The prices the data step cached at its first read of the table, else this read's.
    auto table = TowerSkillTables::Find(skillData);
    ReadPriceCached(table && table->pricesCached() ? *table->pricesCached() : price);
}

namespace {
// Rounding matters because a float fraction can fall just short: 0.29f times 100 is about
// 28.999999, which a bare cast would cut to 28.
std::string PercentText(double v) { return std::to_string(int64_t(std::nearbyint(v * 100))); }

std::string FloatText(float v) {
    // The shortest ordinary decimal form: 1.5, 2, 0.25.
    char buf[32];
    // Plain digits only: 20 is "20", never "2e+01".
    for (int digits = 1; digits <= 9; ++digits) {
        // Tries one more digit until the text reads back as the same float: 0.25 gives "0.2", then
        // "0.25". Values that need an exponent at every length, such as 1e10, fall through to the
        // last format.
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v && !std::strchr(buf, 'e')) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

template <class T, class F>
std::string Join(const std::vector<T>& values, F text) {
    if (values.empty()) return "";
    // Compares the raw values, not their texts, so percents of 0.101, 0.102 and 0.103 still print
    // as "10/10/10". Two equal values are not merged either: {5, 5} gives "5/5".
    if (values.size() >= 3 && values[0] == values[1] && values[1] == values[2]) return text(values[0]);
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += "/";
        out += text(values[i]);
    }
    return out;
}
} // namespace

std::string BaseSkill::GetUnlockDetails(const std::vector<float>& values, bool isPercent) {
    return Join(values, [&](float v) { return isPercent ? PercentText(double(v)) : FloatText(v); });
}

std::string BaseSkill::GetUnlockDetails(const std::vector<int>& values, bool isPercent) {
    return Join(values, [&](int v) { return isPercent ? PercentText(double(v)) : std::to_string(v); });
}
