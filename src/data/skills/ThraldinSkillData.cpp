#include "data/skills/ThraldinSkillData.h"

void ThraldinSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    TakeColumns({{"value", &values}, {"region", &regions}, {"time", &times}, {"range", &ranges},
        {"active", &actives}, {"time_per_time", &time_per_times}});
}

void ThraldinSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitColumns(rows, {{"ratio", &_ratios, true}, {"stack", &_stacks}});
}

std::string ThraldinSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{nullptr, false}, {&_ratios, true}, {&_stacks, false}});
}

void ThraldinSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    ratios = Take("ratio");
}
