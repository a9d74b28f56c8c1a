/*
 * Parses and describes Zelos's skills 0 and 3, which take part of their values from the generic
 * table and the rest straight from the rows. ParseGeneric goes first; if it fails, the rest of the
 * parse is skipped.
 */
#include "data/skills/ZelosSkillData.h"

void ZelosSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    // "ratio" and "ratio1" are shares of the table's percent; the generic table holds them so too.
    for (const char* column : {"ratio", "ratio1"}) {
        // Looked up with find, so a table without the column is passed over. The lists are divided
        // in place before TakeLevels, so 25 is already 0.25 by then.
        auto it = dataParse->lists.find(column);
        if (it != dataParse->lists.end()) DivideBy100(it->second);
    }
    TakeLevels();
    InitValues(rows, "cooldown_reduction_per_hit", cooldown_reduction_per_hits, false);
}

std::string ZelosSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, times, false);
    case 1: {
        std::vector<float> totals;
        // Total over the full time: a value of 10 per 2 over a time of 6 gives 10 / 2 * 6 = 30. A
        // step of 0 gives 0 instead of a division by zero, and the shortest list sets the length.
        for (size_t i = 0; i < value_per_times.size() && i < time_per_times.size() && i < times.size(); ++i)
            totals.push_back(time_per_times[i] == 0 ? 0 : value_per_times[i] / time_per_times[i] * times[i]);
        return Desc(level, totals, false);
    }
    case 2: return Desc(level, ratios1, true);
    case 3: return Desc(level, ratios, true);
    case 4: return Desc(level, cooldown_reduction_per_hits, false);
    default: return "";
    }
}

void ZelosSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    values = Take("value");
    InitColumns(rows, {{"max_stacks", &max_stacks},
        {"atk_bonus_from_hp_percent", &attackBonusesFromHpPercent, true}});
}

std::string ZelosSkillData3::GetDetails(int type, int level) const {
    return Details(type, level, {{&values, false}, {&attackBonusesFromHpPercent, true}, {&max_stacks, false}});
}
