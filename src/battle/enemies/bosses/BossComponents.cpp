#include "battle/enemies/bosses/BossComponents.h"

#include "battle/enemies/bosses/BossMoggun.h"
#include "battle/enemies/bosses/BossOrc.h"
#include "battle/enemies/bosses/BossYeti.h"
#include "battle/enemies/bosses/Rezovur.h"
#include "battle/enemies/bosses/elora/EloraSkills.h"
#include "battle/enemies/bosses/elora/EnemyElora.h"
#include "battle/enemies/bosses/julius/EnemyKingJuliusEnvironment.h"
#include "battle/enemies/bosses/julius/KingJuliusEnvironmentSkills.h"
#include "battle/enemies/bosses/julius/EnemyKingJulius.h"
#include "battle/enemies/bosses/julius/KingJuliusSkills.h"
#include "battle/enemies/bosses/narazal/EnemyNarazalMother.h"
#include "battle/enemies/bosses/narazal/NarazalMotherSkills.h"
#include "engine/core/Resources.h"

void RegisterBossComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BossMoggun>("BossMoggun");
    ComponentRegistry::Register<BossMoggunSkill0>("BossMoggunSkill0");
    ComponentRegistry::Register<BossMoggunSkill1>("BossMoggunSkill1");
    ComponentRegistry::Register<BossOrc>("BossOrc");
    ComponentRegistry::Register<BossOrcSkill0>("BossOrcSkill0");
    ComponentRegistry::Register<BossOrcSkill1>("BossOrcSkill1");
    ComponentRegistry::Register<BossYeti>("BossYeti");
    ComponentRegistry::Register<BossYetiSkill0>("BossYetiSkill0");
    ComponentRegistry::Register<BossYetiSkill1>("BossYetiSkill1");
    ComponentRegistry::Register<BossYetiSkill2>("BossYetiSkill2");
    ComponentRegistry::Register<EnemyKingJulius>("EnemyKingJulius");
    ComponentRegistry::Register<Skill::EnemyKingJuliusSkill0>("EnemyKingJuliusSkill0");
    ComponentRegistry::Register<Skill::EnemyKingJuliusSkill1>("EnemyKingJuliusSkill1");
    ComponentRegistry::Register<Skill::EnemyKingJuliusSkill2>("EnemyKingJuliusSkill2");
    ComponentRegistry::Register<Skill::EnemyKingJuliusSkill3>("EnemyKingJuliusSkill3");
    ComponentRegistry::Register<Skill::EnemyKingJuliusSkill4>("EnemyKingJuliusSkill4");
    ComponentRegistry::Register<EnemyKingJuliusEnvironment>("EnemyKingJuliusEnvironment");
    ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill0>("KingJuliusEnvironmentKill0");
    ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill1>("KingJuliusEnvironmentKill1");
    ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill2>("KingJuliusEnvironmentKill2");
    ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill3>("KingJuliusEnvironmentKill3");
    ComponentRegistry::Register<Rezovur>("Rezovur");
    ComponentRegistry::Register<EnemyElora>("EnemyElora");
    ComponentRegistry::Register<Skill::EnemyEloraSkill0>("EnemyEloraSkill0");
    ComponentRegistry::Register<Skill::EnemyEloraSkill1>("EnemyEloraSkill1");
    ComponentRegistry::Register<Skill::EnemyEloraSkill2>("EnemyEloraSkill2");
    ComponentRegistry::Register<Skill::EnemyEloraSkill3>("EnemyEloraSkill3");
    ComponentRegistry::Register<EnemyNarazalMother>("EnemyNarazalMother");
    ComponentRegistry::Register<Skill::EnemyNarazalMotherSkill0>("EnemyNarazalMotherSkill0");
    ComponentRegistry::Register<Skill::EnemyNarazalMotherSkill1>("EnemyNarazalMotherSkill1");
}
