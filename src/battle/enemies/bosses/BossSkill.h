#pragma once
// BossSkill: the base of a boss's skills. Its range lies on the named child of the skill's
// object (field "range"), found when the skill wakes; whatever the skill has running (delayed
// calls, routines) stops with its boss.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/core/Handle.h"

class RangeUnit;

namespace Boss {

class BossSkill : public WithTemplateFields<BossSkill, Skill::BaseSkillEnemy> {
public:
    std::string rangeName;
    engine::Ref<RangeUnit> rangeUnit;

    auto TemplateFields() { return std::forward_as_tuple("range", rangeName); }
    void Awake() override;
    void OnOwnerStop() override;
};

}  // namespace Boss
