/*
 * Loads skill 2's ratio and stack lists and describes them by level.
 */
#include "data/skills/ThraldinSkillData.h"

void ThraldinSkillData2::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"ratio", &_ratios, true}, {"stack", &_stacks}});
}

std::string ThraldinSkillData2::GetDetails(int type, int level) const {
    // The null entry keeps position 0 taken, so ratio sits at 1 and stack at 2.
    return Details(type, level, {{nullptr, false}, {&_ratios, true}, {&_stacks, false}});
}
