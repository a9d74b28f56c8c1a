#pragma once
// The barrack's soldier skills. DefenseUpSkill: passive armour for every soldier ("armor").
// SelfHealingSkill: a soldier that has lost at least "heal_amount" health heals that much.
#include "battle/towers/BaseSkill.h"

class DefenseUpSkill : public BaseSkill {
public:
    std::vector<float> armor;
    void ReadSkillData() override;
    float ArmorAt(int level) const { return level >= 0 && level < int(armor.size()) ? armor[size_t(level)] : 0; }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class SelfHealingSkill : public BaseSkill {
public:
    std::vector<float> healAmount;
    bool ForTroops() const override { return true; }
    void ReadSkillData() override;
    float HealAt(int level) const {
        return level >= 0 && level < int(healAmount.size()) ? healAmount[size_t(level)] : 0;
    }
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
