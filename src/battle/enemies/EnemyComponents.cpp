#include "battle/enemies/EnemyComponents.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseFlyEnemy.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "battle/enemies/ordinary/OrcSkill0.h"
#include "engine/core/Resources.h"

void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseEnemy>("BaseEnemy");
    ComponentRegistry::Register<BaseFlyEnemy>("BaseFlyEnemy");
    ComponentRegistry::Register<BaseRangedEnemy>("BaseRangedEnemy");
    ComponentRegistry::Register<Skill::BaseSkillEnemy>("BaseSkillEnemy");
    ComponentRegistry::Register<EnemyOrc>("EnemyOrc");
    ComponentRegistry::Register<OrcSkill0>("OrcSkill0");
}
