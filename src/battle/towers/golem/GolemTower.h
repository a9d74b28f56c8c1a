#pragma once
// The golem line: a shooter of boulders that splash the record's "damage_range" around the
// target; its skill GroundSmashSkill strikes every enemy within "range" of the tower for
// "damage".
#include "battle/towers/BaseSkill.h"
#include "battle/towers/common/ShooterTower.h"

class GolemTower : public ShooterTower {};

class GroundSmashSkill : public BaseSkill {
public:
    std::vector<float> damage, range;
    void ReadSkillData() override;
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
