#pragma once
// The golem lines' skills; each reads its per-level columns from its own table.
#include "battle/towers/BaseSkill.h"
#include "engine/core/Math.h"

// The magnetic golem's slam: a shock wave around the tower reaching "range"; the enemies it hits
// deal less damage for a while (the tower applies the weaken).
#define GW_GROUND_SMASH_COLUMNS(Col, Percent)                                                        \
    Col(damage, "damage") Col(range, "range") Col(weakenTime, "duration") Percent(weakenAmount, "weaken_percent")
class GroundSmashSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_GROUND_SMASH_COLUMNS)
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    bool IgnoresSilence() const override { return true; }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// Every spike hit slows ("slow_percent": 30 = 30 %; the tower applies it).
#define GW_SLOW_PASSIVE_COLUMNS(Col, Percent) Col(slowTime, "duration") Col(slowAmount, "slow_percent")
class SlowPassiveSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_SLOW_PASSIVE_COLUMNS)
    SkillDetailsData GetDetails(int level) override;
};

// The next rock poisons what it hits.
#define GW_POISON_ROCK_COLUMNS(Col, Percent) Col(poisonTime, "duration") Col(damage, "dps")
class PoisonRockSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_POISON_ROCK_COLUMNS)
    // A poisoned rock at the target in place of the tower's next one.
    void PlaySkill(int level, BaseUnit* caster) override;
    bool IgnoresSilence() const override { return true; }
    SkillDetailsData GetDetails(int level) override;
};

// Walking trees.
#define GW_SEED_THROW_COLUMNS(Col, Percent)                                                          \
    Col(damage, "damage") Col(radius, "radius") Col(slowPercent, "slow_percent") Col(slowDuration, "slow_duration")
class SeedThrowSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_SEED_THROW_COLUMNS)
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

// Fire golems from the minion table, one row per level.
#define GW_FIRE_MINION_COLUMNS(Col, Percent) Col(maxMinion, "max_minion")
class AncientOfFireSkill0Data : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_FIRE_MINION_COLUMNS)
    std::string minionTable = "golem_minion";
    void ReadFields(const nlohmann::json& fields) override;
    int MaxMinion(int level) const { return int(At(maxMinion, level)); }
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// A volley of meteors leaving lava.
#define GW_METEOR_COLUMNS(Col, Percent)                                                              \
    Col(explosiveDamage, "explosive_damage") Col(region, "region") Col(lavaLifeTime, "lava_life_time")   \
    Percent(slowPercent, "slow_percent") Percent(ignitePercent, "ignite_percent") Col(igniteTime, "ignite_time") \
    Col(delayStartSpawn, "delay_start_spawn") Col(delay, "delay") Col(maxLava, "max_lava")              \
    Col(damageType, "damage_type")
class AncientOfFireSkill1Data : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_METEOR_COLUMNS)
    // Where meteors come from: `distance` world units back along `angle` degrees from where they
    // land (template "angle", "distance"), mirrored for landing points left of the centre.
    float angle = 70, distance = 8;
    void ReadFields(const nlohmann::json& fields) override;
    engine::Vec3 GetStartPoint(engine::Vec3 destination) const;
    void PlaySkill(int level, BaseUnit* caster) override;
    bool IgnoresSilence() const override { return true; }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
