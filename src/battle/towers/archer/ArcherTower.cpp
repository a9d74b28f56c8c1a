#include "battle/towers/archer/ArcherTower.h"

#include "battle/towers/barrack/Soldier.h"
#include "data/towers/TowerData.h"

void ElfBarrackTower::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    BarrackTower::InitBaseTowerData(data, lu, lp);
    if (auto* elf = dynamic_cast<ElfSentinelTowerData*>(data); elf && elf->RangedAttackSpeed() > 0)
        bowAttackSpeed = elf->RangedAttackSpeed();
}

void ElfBarrackTower::SetupSoldier(Soldier* soldier) {
    BarrackTower::SetupSoldier(soldier);
    soldier->canShoot = true;
    soldier->shootInterval = bowAttackSpeed;
}
