/*
 * Reads Doda's four skill records from the generic table. ParseGeneric takes the rows first;
 * TakeColumns then ties column names to the member lists. Records 0 and 1 also build their
 * cooldowns from dataParse between these two steps.
 */
#include "data/skills/DodaSkillData.h"

void DodaSkillData0::ParseData(const std::vector<DataRow>& rows) {
    // The early return comes before dataParse is dereferenced; after a false result neither
    // cooldownStats nor the column lists are assigned here.
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    TakeColumns({{"value", &values}, {"value1", &values1}, {"ratio", &ratios}, {"region", &regions},
        {"region1", &regions1}, {"time", &times}, {"time1", &times1}, {"range", &ranges},
        {"value_per_time", &value_per_times}, {"damage_type", &damage_types}});
}

void DodaSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    TakeColumns({{"value", &values}, {"value1", &values1}, {"region", &regions}, {"region1", &regions1},
        {"time", &times}, {"time1", &times1}, {"max_value", &maxValues}, {"damage_type", &damage_types}});
}

void DodaSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    // "ratio" and "ratio1" are two separate columns with a list each, as are "value" and "value1".
    TakeColumns({{"ratio", &ratios}, {"ratio1", &ratios1}, {"value", &values}, {"value1", &values1},
        {"region", &regions}});
}

void DodaSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    TakeColumns({{"stack", &stacks}, {"ratio", &ratios}, {"time", &times}});
}
