/*
 * Looks up the skill's range when it wakes, and on its boss's stop runs the base cleanup before
 * dropping its own work.
 */
#include "battle/enemies/bosses/BossSkill.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/bosses/BossKit.h"

namespace Boss {

void BossSkill::Awake() { rangeUnit = FindRange(this, rangeName); }

void BossSkill::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
    StopAllRoutines();
}

}  // namespace Boss
