#include "battle/enemies/EnemyComponents.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseFlyEnemy.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossComponents.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "battle/enemies/ordinary/OrcSkill0.h"
#include "battle/enemies/ordinary/RangedEnemies.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIModule.h"

void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    // Enemy templates draw with sprite renderers.
    if (!ComponentRegistry::Has("SpriteRenderer")) engine::ui::RegisterComponents();
    // Ranged enemies watch through a trigger circle.
    engine::RegisterPhysicsComponents();
    ComponentRegistry::Register<BaseEnemy>("BaseEnemy");
    ComponentRegistry::Register<BaseFlyEnemy>("BaseFlyEnemy");
    ComponentRegistry::Register<BaseRangedEnemy>("BaseRangedEnemy");
    ComponentRegistry::Register<Skill::BaseSkillEnemy>("BaseSkillEnemy");
    ComponentRegistry::Register<EnemyOrc>("EnemyOrc");
    ComponentRegistry::Register<OrcSkill0>("OrcSkill0");
    ComponentRegistry::Register<WargRider>("WargRider");
    ComponentRegistry::Register<EnemyBow>("EnemyBow");
    ComponentRegistry::Register<EnemyGoblinCuthrow>("EnemyGoblinCuthrow");
    RegisterBossComponents();
}
