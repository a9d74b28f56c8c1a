#include "data/skills/DodaSkillData.h"

void DodaSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    values = Take("value");
    values1 = Take("value1");
    ratios = Take("ratio");
    regions = Take("region");
    regions1 = Take("region1");
    times = Take("time");
    times1 = Take("time1");
    ranges = Take("range");
    value_per_times = Take("value_per_time");
    damage_types = Take("damage_type");
}

void DodaSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    values = Take("value");
    values1 = Take("value1");
    regions = Take("region");
    regions1 = Take("region1");
    times = Take("time");
    times1 = Take("time1");
    maxValues = Take("max_value");
    damage_types = Take("damage_type");
}

void DodaSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    ratios = Take("ratio");
    ratios1 = Take("ratio1");
    values = Take("value");
    values1 = Take("value1");
    regions = Take("region");
}

void DodaSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    stacks = Take("stack");
    ratios = Take("ratio");
    times = Take("time");
}
