/*
 * Ties the names written in templates to the C++ component types of the towers, their figures, the
 * troops and the skills. Register makes one registry call per name and keeps no state of its own.
 * It has to run before a template that uses one of these names is built. The headers above are
 * needed because each type is passed as a template argument.
 */
#include "battle/towers/common/TowerComponents.h"

#include "battle/towers/archer/Archer.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "battle/towers/barrack/DragoonSkills.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/Mage.h"
#include "battle/towers/mage/MageDragon.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Resources.h"

// To add a component, include its header and give it a line here. The string and the type are
// independent: the compiler checks the type, but a misspelt string compiles and leaves the
// template's name without a match. No string appears twice, so no line here competes with another
// for a name.
void TowerComponents::Register() {
    using engine::ComponentRegistry;
    // The shared base ShooterTower has no entry; the concrete lines are what a template names.
    ComponentRegistry::Register<ArcherTower>("ArcherTower");
    ComponentRegistry::Register<HighElfTower>("HighElfTower");
    ComponentRegistry::Register<NightElfTower>("NightElfTower");
    ComponentRegistry::Register<HunterOfTheMoonArcherTower>("HunterOfTheMoonArcherTower");
    ComponentRegistry::Register<WatchTower>("WatchTower");
    // Figures are registered apart from their towers because they sit on child objects:
    // ShotFigure::Awake looks for its tower on the parent. TowerFigure is not listed, since
    // TowerFigure::Attach adds it in code.
    ComponentRegistry::Register<Archer>("Archer");
    ComponentRegistry::Register<HunterMoonArcher>("HunterMoonArcher");
    ComponentRegistry::Register<Mage>("Mage");
    ComponentRegistry::Register<IcePriestessMage>("IcePriestessMage");
    ComponentRegistry::Register<VoodooMaster>("VoodooMaster");
    ComponentRegistry::Register<DrStrange>("DrStrange");
    ComponentRegistry::Register<MageTower>("MageTower");
    ComponentRegistry::Register<IcePriestessMageTower>("IcePriestessMageTower");
    ComponentRegistry::Register<DruidTemple>("DruidTemple");
    ComponentRegistry::Register<FireMasterTemple>("FireMasterTemple");
    ComponentRegistry::Register<MageDragon>("MageDragon");
    ComponentRegistry::Register<GolemTower>("GolemTower");
    ComponentRegistry::Register<AncientOfFireGolemTower>("AncientOfFireGolemTower");
    ComponentRegistry::Register<MagneticGolemTower>("MagneticGolemTower");
    ComponentRegistry::Register<TreeGolemTower>("TreeGolemTower");
    ComponentRegistry::Register<GolemMinion>("GolemMinion");
    ComponentRegistry::Register<TreeMinion>("TreeMinion");
    ComponentRegistry::Register<BarrackTower>("BarrackTower");
    ComponentRegistry::Register<ElfBarrackTower>("ElfBarrackTower");
    // A second name for the type registered just above: templates saying ElfBarrackTower or
    // ElfSentinelTower both get an ElfBarrackTower, so a change to that class reaches both.
    ComponentRegistry::Register<ElfBarrackTower>("ElfSentinelTower");
    ComponentRegistry::Register<Soldier>("Soldier");
    ComponentRegistry::Register<RangedSoldier>("RangedSoldier");
    ComponentRegistry::Register<DragoonSoldier>("DragoonSoldier");
    ComponentRegistry::Register<DragoonSoul>("DragoonSoul");
    ComponentRegistry::Register<SkeletonWarrior>("SkeletonWarrior");
    ComponentRegistry::Register<SkeletonGiant>("SkeletonGiant");
    ComponentRegistry::Register<ElfWarrior>("ElfWarrior");
    // Skills are components too, named in templates like the towers. The spelling of these strings
    // is part of the template format, so renaming a class must leave its string alone unless the
    // templates change with it.
    ComponentRegistry::Register<ComboShotSkill>("ComboShotSkill");
    ComponentRegistry::Register<DamageIgnoreAmor>("DamageIgnoreAmor");
    ComponentRegistry::Register<DeadArrowSkill>("DeadArrowSkill");
    ComponentRegistry::Register<ExplodeArrowSkill>("ExplodeArrowSkill");
    ComponentRegistry::Register<SleepArrowSkill>("SleepArrowSkill");
    ComponentRegistry::Register<TrueshotAuraSkill>("TrueshotAuraSkill");
    ComponentRegistry::Register<HunterExplodeArrowSkill>("HunterExplodeArrowSkill");
    ComponentRegistry::Register<HunterDoubleArrowSkill>("HunterDoubleArrowSkill");
    ComponentRegistry::Register<BleedSkill>("BleedSkill");
    ComponentRegistry::Register<BigFireBallSkill>("BigFireBallSkill");
    ComponentRegistry::Register<SilentSkill>("SilentSkill");
    // The Data types are separate components from the skills of similar name. Mind the capital K:
    // IcePriestessSKill0Data goes with that spelling, while IcePriestessSkill0 below has a small
    // one.
    ComponentRegistry::Register<IcePriestessSKill0Data>("IcePriestessSKill0Data");
    ComponentRegistry::Register<IcePriestessSKill1Data>("IcePriestessSKill1Data");
    ComponentRegistry::Register<IcePriestessSkill0>("IcePriestessSkill0");
    ComponentRegistry::Register<IcePriestessSkill1>("IcePriestessSkill1");
    ComponentRegistry::Register<SpaceHoleSkill>("SpaceHoleSkill");
    ComponentRegistry::Register<SummonDragonSkill>("SummonDragonSkill");
    ComponentRegistry::Register<GroundSmashSkill>("GroundSmashSkill");
    ComponentRegistry::Register<SlowPassiveSkill>("SlowPassiveSkill");
    ComponentRegistry::Register<PoisonRockSkill>("PoisonRockSkill");
    ComponentRegistry::Register<SeedThrowSkill>("SeedThrowSkill");
    ComponentRegistry::Register<AncientOfFireSkill0Data>("AncientOfFireSkill0Data");
    ComponentRegistry::Register<AncientOfFireSkill1Data>("AncientOfFireSkill1Data");
    ComponentRegistry::Register<DefenseUpSkill>("DefenseUpSkill");
    ComponentRegistry::Register<SelfHealingSkill>("SelfHealingSkill");
    ComponentRegistry::Register<BerserkSkill>("BerserkSkill");
    ComponentRegistry::Register<MagicBonusDamageSkill>("MagicBonusDamageSkill");
    ComponentRegistry::Register<AvengeSkillData>("AvengeSkillData");
    // Spelt with three l in both type and string; CritSkill on the next line is another component.
    ComponentRegistry::Register<CritSkilllData>("CritSkilllData");
    ComponentRegistry::Register<CritSkill>("CritSkill");
    ComponentRegistry::Register<AvengeSkill>("AvengeSkill");
    ComponentRegistry::Register<ZerovorSoulSkill>("ZerovorSoulSkill");
}
