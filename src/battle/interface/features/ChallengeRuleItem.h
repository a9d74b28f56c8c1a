#pragma once
// One line of the challenge rules popup: the condition's text, whether it holds now, its kind.
#include <string>

#include "data/quests/ChallengeData.h"

struct ChallengeRuleItem {
    std::string details;
    bool isPass = false;
    ChallengeConditionType type = ChallengeConditionType::NONE;
};
