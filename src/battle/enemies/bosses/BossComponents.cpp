#include "battle/enemies/bosses/BossComponents.h"

#include "battle/core/RegisterWithSkills.h"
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
    RegisterWithSkills<BossMoggun, BossMoggunSkill0, BossMoggunSkill1>("BossMoggun");
    RegisterWithSkills<BossOrc, BossOrcSkill0, BossOrcSkill1>("BossOrc");
    RegisterWithSkills<BossYeti, BossYetiSkill0, BossYetiSkill1, BossYetiSkill2>("BossYeti");
    RegisterWithSkills<EnemyKingJulius, Skill::EnemyKingJuliusSkill0, Skill::EnemyKingJuliusSkill1,
                       Skill::EnemyKingJuliusSkill2, Skill::EnemyKingJuliusSkill3, Skill::EnemyKingJuliusSkill4>(
        "EnemyKingJulius");
    // The environment's skills carry names of their own.
    engine::ComponentRegistry::Register<EnemyKingJuliusEnvironment>("EnemyKingJuliusEnvironment");
    engine::ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill0>("KingJuliusEnvironmentKill0");
    engine::ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill1>("KingJuliusEnvironmentKill1");
    engine::ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill2>("KingJuliusEnvironmentKill2");
    engine::ComponentRegistry::Register<Skill::KingJuliusEnvironmentKill3>("KingJuliusEnvironmentKill3");
    RegisterWithSkills<EnemyElora, Skill::EnemyEloraSkill0, Skill::EnemyEloraSkill1, Skill::EnemyEloraSkill2,
                       Skill::EnemyEloraSkill3>("EnemyElora");
    engine::ComponentRegistry::Register<Rezovur>("Rezovur");
    RegisterWithSkills<EnemyNarazalMother, Skill::EnemyNarazalMotherSkill0, Skill::EnemyNarazalMotherSkill1>(
        "EnemyNarazalMother");
}
