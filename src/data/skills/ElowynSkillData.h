#pragma once
// Skill records of the hero Elowyn (hero type 10).
#include "data/skills/SkillData.h"

// Skill 0: shadows that fight beside the hero.
class ElowynSkillData0 : public SkillRecord<ElowynSkillData0>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> stacks, damage_per_shadows, damage_shadow_types, hp_percent_per_shadows, shadow_times,
        damage_reduce_percents, hp_increase_by_skills, ranges;
    float cooldown() const { return cooldownStats.At(level); }
    float stack() const { return At(stacks); }
    float damage_per_shadow() const { return At(damage_per_shadows); }
    DamageType damage_shadow_type() const { return AtType(damage_shadow_types); }
    float hp_percent_per_shadow() const { return At(hp_percent_per_shadows); }
    float shadow_time() const { return At(shadow_times); }
    float damage_reduce_percent() const { return At(damage_reduce_percents); }
    float hp_increase_by_skill() const { return At(hp_increase_by_skills); }
    float range() const { return At(ranges); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class ElowynSkillData1 : public SkillRecord<ElowynSkillData1> {
public:
    std::vector<float> stacks, damages, time_marks, poison_per_times, damage_bonus_target_percents, regions,
        damage_types, bonus_hp_percents;
    float stack() const { return At(stacks); }
    float damage() const { return At(damages); }
    float time_mark() const { return At(time_marks); }
    float poison_per_time() const { return At(poison_per_times); }
    float damage_bonus_target_percent() const { return At(damage_bonus_target_percents); }
    float region() const { return At(regions); }
    DamageType damage_type() const { return AtType(damage_types); }
    float bonus_hp_percent() const { return At(bonus_hp_percents); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class ElowynSkillData2 : public SkillRecord<ElowynSkillData2> {
public:
    std::vector<float> _rate, _damageBaseOnAttack;
    std::vector<DamageType> _damageType;
    std::vector<float> _critRate;
    float rate() const { return At(_rate); }
    float damageBaseOnAttack() const { return At(_damageBaseOnAttack); }
    DamageType damageType() const { return AtType(_damageType); }
    float critRate() const { return At(_critRate); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class ElowynSkillData3 : public SkillRecord<ElowynSkillData3> {
public:
    std::vector<float> _critChanceBonus, _attackSpeedBonus, _stack;
    float critChanceBonus() const { return At(_critChanceBonus); }
    float attackSpeedBonus() const { return At(_attackSpeedBonus); }
    float stack() const { return At(_stack); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
