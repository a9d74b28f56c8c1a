#pragma once
// The archer line: a shooter of physical arrows; its skills are ComboShotSkill and
// DamageIgnoreAmor. The elf sentinel barracks (ElfBarrackTower) trains elves that block like
// soldiers and shoot with the record's bow speed while they hold nobody.
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/common/ShooterTower.h"

class ArcherTower : public ShooterTower {};

class ElfBarrackTower : public BarrackTower {
public:
    float bowAttackSpeed = 1.0f;
    void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple) override;

protected:
    void SetupSoldier(Soldier* soldier) override;
};
