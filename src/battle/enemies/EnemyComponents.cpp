/*
 * Fills the component registry with the enemy types, tying a name string to the class that is made
 * for it. The renderer and physics components that enemies rely on are seen to first, then come
 * the base classes, the ordinary enemies with their skills, and a few skills for boss templates.
 * The bosses' own registration closes the list. In this list the key repeats the class name
 * without its namespace.
 */
#include "battle/enemies/EnemyComponents.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseFlyEnemy.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/ordinary/Corrupted.h"
#include "battle/enemies/bosses/BossComponents.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "battle/enemies/ordinary/Grando.h"
#include "battle/enemies/ordinary/Harpy.h"
#include "battle/enemies/ordinary/MeleeEnemies.h"
#include "battle/enemies/ordinary/OrcSkill0.h"
#include "battle/enemies/ordinary/RangedEnemies.h"
#include "battle/enemies/ordinary/ShootingEnemies.h"
#include "battle/enemies/ordinary/Spiders.h"
#include "battle/enemies/ordinary/TrollsAndWargs.h"
#include "battle/enemies/skills/GrandoSummonSkills.h"
#include "battle/enemies/skills/MinibossSpiderSkills.h"
#include "battle/enemies/skills/SoulBindSkill.h"
#include "battle/enemies/skills/SummonWargSkill.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIModule.h"

// Run this before enemy templates are turned into objects, since they name their components by
// these strings. The renderer registration sits behind a Has test, so a program that has already
// registered SpriteRenderer does not repeat it.
void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    // Enemy templates draw with sprite renderers.
    if (!ComponentRegistry::Has("SpriteRenderer")) engine::ui::RegisterComponents();
    // Ranged enemies watch through a trigger circle.
    engine::RegisterPhysicsComponents();
    // The base classes are registered for use on their own as well. EnemySpawner::Make also adds a
    // plain BaseEnemy, but by type in code, so that path does not depend on this key.
    ComponentRegistry::Register<BaseEnemy>("BaseEnemy");
    ComponentRegistry::Register<BaseFlyEnemy>("BaseFlyEnemy");
    ComponentRegistry::Register<BaseRangedEnemy>("BaseRangedEnemy");
    // Used as it is, this component is a skill that only cools down: its RecordFields() is empty,
    // OnRecord() does nothing and PlaySkill() just starts the cooldown.
    ComponentRegistry::Register<Skill::BaseSkillEnemy>("BaseSkillEnemy");
    // Melee kinds.
    ComponentRegistry::Register<EnemyGoblin>("EnemyGoblin");
    ComponentRegistry::Register<EnemyOrc>("EnemyOrc");
    // An enemy and its skill are separate components, so each needs a key of its own. Registering
    // the enemy does not bring its skill along.
    ComponentRegistry::Register<OrcSkill0>("OrcSkill0");
    ComponentRegistry::Register<EnemyDarkwings>("EnemyDarkwings");
    ComponentRegistry::Register<EnemyCorruptedCentaur>("EnemyCorruptedCentaur");
    ComponentRegistry::Register<EnemyCorruptedCentaurSkill0>("EnemyCorruptedCentaurSkill0");
    ComponentRegistry::Register<EnemyTroll>("EnemyTroll");
    ComponentRegistry::Register<EnemyTrollSkill0>("EnemyTrollSkill0");
    // Spelled with a small t, unlike IceTrollRanger further down. The class can be renamed freely,
    // but the string has to stay the one the templates use.
    ComponentRegistry::Register<Icetroll>("Icetroll");
    ComponentRegistry::Register<EnemyWarg>("EnemyWarg");
    ComponentRegistry::Register<EnemyWargSkill0>("EnemyWargSkill0");
    ComponentRegistry::Register<EnemyHarpy>("EnemyHarpy");
    ComponentRegistry::Register<EnemyHarpySkill0>("EnemyHarpySkill0");
    ComponentRegistry::Register<EnemyCorruptedEnt>("EnemyCorruptedEnt");
    ComponentRegistry::Register<EnemyCorruptedEntSkill0>("EnemyCorruptedEntSkill0");
    // Spiders.
    ComponentRegistry::Register<EnemyRedSpider>("EnemyRedSpider");
    ComponentRegistry::Register<EnemyRedSpiderSkill0>("EnemyRedSpiderSkill0");
    ComponentRegistry::Register<EnemyGreenSpider>("EnemyGreenSpider");
    ComponentRegistry::Register<EnemyGreenSpiderSkill0>("EnemyGreenSpiderSkill0");
    ComponentRegistry::Register<EnemyBabySpider>("EnemyBabySpider");
    ComponentRegistry::Register<EnemyMinibossSpider>("EnemyMinibossSpider");
    // One enemy can have several skills, and each is a class with its own key; a further skill
    // needs its own line here.
    ComponentRegistry::Register<EnemyMinibossSpiderSkill0>("EnemyMinibossSpiderSkill0");
    ComponentRegistry::Register<EnemyMinibossSpiderSkill1>("EnemyMinibossSpiderSkill1");
    // Shooters.
    ComponentRegistry::Register<WargRider>("WargRider");
    ComponentRegistry::Register<EnemyBow>("EnemyBow");
    ComponentRegistry::Register<EnemyGoblinCuthrow>("EnemyGoblinCuthrow");
    // Some keys carry no Enemy prefix, as here and with WargRider and IceTrollRanger. Take a key
    // from this list rather than building it from a pattern.
    ComponentRegistry::Register<OrcShaman>("OrcShaman");
    ComponentRegistry::Register<EnemyMage>("EnemyMage");
    ComponentRegistry::Register<IceTrollRanger>("IceTrollRanger");
    ComponentRegistry::Register<EnemyWyvernRider>("EnemyWyvernRider");
    ComponentRegistry::Register<EnemyCorruptedDryad>("EnemyCorruptedDryad");
    ComponentRegistry::Register<EnemyCorruptedDryadSkill0>("EnemyCorruptedDryadSkill0");
    // Grando.
    ComponentRegistry::Register<EnemyGrandoArcher>("EnemyGrandoArcher");
    ComponentRegistry::Register<EnemyGrandoArcherSkill0>("EnemyGrandoArcherSkill0");
    ComponentRegistry::Register<EnemyGrandoDruid>("EnemyGrandoDruid");
    ComponentRegistry::Register<EnemyGrandoDruidSkill0>("EnemyGrandoDruidSkill0");
    ComponentRegistry::Register<EnemyGrandoGeneral>("EnemyGrandoGeneral");
    ComponentRegistry::Register<EnemyGrandoGeneralSkill0>("EnemyGrandoGeneralSkill0");
    ComponentRegistry::Register<EnemyGrandoDeathBehaviour>("EnemyGrandoDeathBehaviour");
    // Skills that boss templates carry.
    ComponentRegistry::Register<SummonWargSkill>("SummonWargSkill");
    // These skills are registered here and not left to RegisterBossComponents(), so look in both
    // places when tracing a boss template's component.
    ComponentRegistry::Register<SoulBindSkill>("SoulBindSkill");
    ComponentRegistry::Register<EnemyKingJuliusSkill5>("EnemyKingJuliusSkill5");
    ComponentRegistry::Register<EnemyNarazalMotherSkill2>("EnemyNarazalMotherSkill2");
    // Called from here so that one call to RegisterEnemyComponents() covers ordinary enemies and
    // bosses alike.
    RegisterBossComponents();
}
