#pragma once
// The mage line: a shooter of magic bolts (the record's magic damage type); its skill
// BigFireBallSkill drops a fireball of "damage" magic damage within "range" of the target.
#include "battle/towers/BaseSkill.h"
#include "battle/towers/common/ShooterTower.h"

class MageTower : public ShooterTower {};

class BigFireBallSkill : public BaseSkill {
public:
    std::vector<float> damage, range;
    void ReadSkillData() override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
