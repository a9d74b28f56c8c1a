#include "battle/enemies/bosses/BossSkill.h"

#include <nlohmann/json.hpp>

#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/bosses/BossKit.h"

namespace Boss {

void BossSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkillEnemy::ReadFields(fields);
    if (auto it = fields.find("range"); it != fields.end() && it->is_string()) rangeName = it->get<std::string>();
}

void BossSkill::Awake() { rangeUnit = FindRange(this, rangeName); }

void BossSkill::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
    StopAllRoutines();
}

}  // namespace Boss
