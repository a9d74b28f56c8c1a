#include "battle/towers/common/TowerComponents.h"

#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/golem/GolemTower.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Resources.h"

void TowerComponents::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ArcherTower>("ArcherTower");
    ComponentRegistry::Register<MageTower>("MageTower");
    ComponentRegistry::Register<GolemTower>("GolemTower");
    ComponentRegistry::Register<BarrackTower>("BarrackTower");
    ComponentRegistry::Register<ElfBarrackTower>("ElfBarrackTower");
    ComponentRegistry::Register<Soldier>("Soldier");
    ComponentRegistry::Register<ComboShotSkill>("ComboShotSkill");
    ComponentRegistry::Register<DamageIgnoreAmor>("DamageIgnoreAmor");
    ComponentRegistry::Register<BigFireBallSkill>("BigFireBallSkill");
    ComponentRegistry::Register<GroundSmashSkill>("GroundSmashSkill");
    ComponentRegistry::Register<DefenseUpSkill>("DefenseUpSkill");
    ComponentRegistry::Register<SelfHealingSkill>("SelfHealingSkill");
}
