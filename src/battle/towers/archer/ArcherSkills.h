#pragma once
// Archer skills. ComboShotSkill: a volley of "number_arrow" extra arrows at the target, each of
// "damage_percent" of a normal arrow. DamageIgnoreAmor: each arrow ignores armour (a direct hit)
// with the chance "chance" percent.
#include "battle/towers/BaseSkill.h"

class ComboShotSkill : public BaseSkill {
public:
    std::vector<float> numberArrow, damagePercent;
    void ReadSkillData() override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class DamageIgnoreAmor : public BaseSkill {
public:
    std::vector<float> chance;
    void ReadSkillData() override;
    void OnShot(int level, BaseUnit* caster, BaseUnit* target, float& damage, DamageType& type) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
