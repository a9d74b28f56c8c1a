#include "data/skills/ThraldinSkillData.h"

void ThraldinSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    values = Take("value");
    regions = Take("region");
    times = Take("time");
    ranges = Take("range");
    actives = Take("active");
    time_per_times = Take("time_per_time");
}

void ThraldinSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "ratio", _ratios, true);
    InitValues(rows, "stack", _stacks, false);
}

std::string ThraldinSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 1: return Desc(level, _ratios, true);
    case 2: return Desc(level, _stacks, false);
    default: return "";
    }
}

void ThraldinSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    ratios = Take("ratio");
}
