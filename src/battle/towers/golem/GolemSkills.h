#pragma once
// The golem lines' skills; each reads its per-level columns from its own table.
//   GroundSmashSkill        "damage", "range", "duration", "weaken_percent": a slam around the
//                           tower; the enemies hit deal less damage for a while.
//   SlowPassiveSkill        "duration", "slow_percent" (30 = 30 %): every spike slows.
//   PoisonRockSkill         "duration", "dps": the next rock poisons what it hits.
//   SeedThrowSkill          "damage", "radius", "slow_percent", "slow_duration": walking trees.
//   AncientOfFireSkill0Data "max_minion": fire golems from the minion table, one row per level.
//   AncientOfFireSkill1Data "explosive_damage", "region", "lava_life_time", "slow_percent",
//                           "ignite_percent", "ignite_time", "delay_start_spawn", "delay",
//                           "max_lava", "damage_type": a volley of meteors leaving lava.
#include "battle/towers/BaseSkill.h"

class GroundSmashSkill : public BaseSkill {
public:
    std::vector<float> damage, range, weakenAmount, weakenTime;
    void ReadSkillData() override;
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    bool IgnoresSilence() const override { return true; }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class SlowPassiveSkill : public BaseSkill {
public:
    std::vector<float> slowTime, slowAmount;
    void ReadSkillData() override;
    void OnHit(int level, BaseUnit* caster, BaseUnit* target, float dealt, DamageType type,
               AttackType attackType) override;
    SkillDetailsData GetDetails(int level) override;
};

class PoisonRockSkill : public BaseSkill {
public:
    std::vector<float> poisonTime, damage;
    void ReadSkillData() override;
    // A poisoned rock at the target in place of the tower's next one.
    void PlaySkill(int level, BaseUnit* caster) override;
    bool IgnoresSilence() const override { return true; }
    SkillDetailsData GetDetails(int level) override;
};

class SeedThrowSkill : public BaseSkill {
public:
    std::vector<float> damage, radius, slowPercent, slowDuration;
    void ReadSkillData() override;
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

class AncientOfFireSkill0Data : public BaseSkill {
public:
    std::vector<float> maxMinion;
    std::string minionTable = "golem_minion";
    void ReadFields(const nlohmann::json& fields) override;
    void ReadSkillData() override;
    int MaxMinion(int level) const { return int(At(maxMinion, level)); }
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class AncientOfFireSkill1Data : public BaseSkill {
public:
    std::vector<float> explosiveDamage, region, lavaLifeTime, slowPercent, ignitePercent, igniteTime,
        delayStartSpawn, delay, maxLava, damageType;
    void ReadSkillData() override;
    void PlaySkill(int level, BaseUnit* caster) override;
    bool IgnoresSilence() const override { return true; }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
