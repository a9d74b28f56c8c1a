#pragma once
// OrcSkill0: the orc's rage. Below 80 % of its health, while it fights, the orc switches to its
// enraged look and for `time` seconds hits harder, attacks more often and walks faster (`ratio`
// percent faster); then it calms down. The switch clip calls ReadySkill() when the change is done.
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseSkillEnemy.h"

class EnemyOrc;

class OrcSkill0 : public WithTemplateFields<OrcSkill0, Skill::BaseSkillEnemy> {
public:
    float bonusMaxDamage = 0, bonusMinDamage = 0, bonusAtkSpeed = 0, bonusMoveSpeed = 0;
    float maxDamage = 0, minDamage = 0, attackSpeed = 0;
    float ratioSpeed = 0.67f, ratioDamage = 0.5f;

    auto TemplateFields() { return std::forward_as_tuple("ratioSpeed", ratioSpeed, "ratioDamage", ratioDamage); }
    void Awake() override;
    void SetData(const SkillData& record) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void OnOwnerStop() override;
    void ReadySkill();
    void Expire();
    bool IsRaging() const { return raging_; }

private:
    EnemyOrc* Orc() const;
    void TakeBackBonus();
    bool raging_ = false;
    bool ratioRead_ = false;
};
