#pragma once
// The mage lines' skills; each reads its per-level columns from its own table.
//   BigFireBallSkill       "init_damage" ("damage"), "radius" ("range"), "slow_percent",
//                          "burn_damage" (% of max health a second), "duration".
//   SilentSkill            "duration", "armor_reduced_percent", "resist_reduced_percent".
//   IcePriestessSKill0Data "slow_time", "increase_attack_speed_percent", "health_regen",
//                          "decrease_armor", "slow_percent".
//   IcePriestessSKill1Data "point_increment", "explosion_damage", "freeze_time", "damage_type".
//   SpaceHoleSkill         "duration".
//   SummonDragonSkill      "hp", "damage", "armor", "resist", "move_speed", "atk_speed",
//                          "skill_dps", "skill_duration", "skill_cooldown".
#include "battle/towers/BaseSkill.h"

class BigFireBallSkill : public BaseSkill {
public:
    std::vector<float> damage, range, duration, slowAmount, burnDamage;
    // `damage` is the ball's initial damage, `range` its radius.
    void ReadSkillData() override;
    // Lands on the target: magic area damage; survivors are slowed and burnt for "duration".
    void PlaySkill(int level, BaseUnit* caster) override;
    // Only at walking targets.
    bool CheckCondition(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class SilentSkill : public BaseSkill {
public:
    std::vector<float> duration, armorReducedPercent, resistanceReducedPercent;
    void ReadSkillData() override;
    // Only at bosses and casters that are not silenced yet.
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

class IcePriestessSKill0Data : public BaseSkill {
public:
    std::vector<float> slowTime, increaseAttackSpeedPercent, healthRegen, decreaseArmor, slowPercent;
    void ReadSkillData() override;
    float GetTime(int l) const { return At(slowTime, l); }
    float GetIncreaseAttackSpeedPercent(int l) const { return At(increaseAttackSpeedPercent, l); }
    float GetHealthRegen(int l) const { return At(healthRegen, l); }
    float GetDecreaseArmor(int l) const { return At(decreaseArmor, l); }
    float GetSlowPercent(int l) const { return At(slowPercent, l); }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class IcePriestessSKill1Data : public BaseSkill {
public:
    std::vector<float> pointIncrement, explosionDamage, freezeTime;
    std::vector<int> damageType;
    void ReadSkillData() override;
    float GetIncreasePoint(int l) const { return At(pointIncrement, l); }
    float GetDamage(int l) const { return At(explosionDamage, l); }
    DamageType GetDamageType(int l) const {
        return l >= 0 && l < int(damageType.size()) ? DamageType(damageType[size_t(l)]) : DamageType::MAGIC;
    }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class SpaceHoleSkill : public BaseSkill {
public:
    std::vector<float> duration;
    void ReadSkillData() override;
};

class SummonDragonSkill : public BaseSkill {
public:
    std::vector<float> hp, damage, armor, resistance, moveSpeed, atkSpeed, burnDamage, skillDuration, skillCooldown;
    void ReadSkillData() override;
};
