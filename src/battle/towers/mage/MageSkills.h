#pragma once
// The mage lines' skills; each reads its per-level columns from its own table.
#include "battle/towers/BaseSkill.h"

// "init_damage" ("damage"), "radius" ("range"), "slow_percent", "burn_damage" (% of max health a
// second), "duration".
class BigFireBallSkill : public BaseSkill {
public:
    static constexpr float TIME_FLY = 1.0f;
    std::vector<float> damage, range, duration, slowAmount, burnDamage;
    // The pool id of the ball (template "bigFireBall").
    int bigFireBall = 79;
    void ReadFields(const nlohmann::json& fields) override;
    // `damage` is the ball's initial damage, `range` its radius.
    void ReadSkillData() override;
    // Lobs the big fire ball from the caster's fire point at where the target will be in its
    // flight time: on landing magic area damage; survivors are slowed and burnt for "duration".
    void PlaySkill(int level, BaseUnit* caster) override;
    // Only at walking targets.
    bool CheckCondition(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

#define GW_SILENT_COLUMNS(Col, Percent)                                                              \
    Col(duration, "duration") Col(armorReducedPercent, "armor_reduced_percent")                      \
    Col(resistanceReducedPercent, "resist_reduced_percent")
class SilentSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_SILENT_COLUMNS)
    // The picture under a silenced target (an effect id) and the sound of the silence landing.
    int magicCircle = -1;
    std::string silentSound;
    void ReadFields(const nlohmann::json& fields) override;
    // Only at bosses and casters that are not silenced yet.
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    // The picture of the silence, attached to `target` for `time` seconds.
    void SilentEffect(BaseUnit* target, float time);
    SkillDetailsData GetDetails(int level) override;
};

#define GW_ICE_PRIESTESS_COLUMNS(Col, Percent)                                                       \
    Col(slowTime, "slow_time") Percent(increaseAttackSpeedPercent, "increase_attack_speed_percent")  \
    Col(healthRegen, "health_regen") Col(decreaseArmor, "decrease_armor") Percent(slowPercent, "slow_percent")
class IcePriestessSKill0Data : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_ICE_PRIESTESS_COLUMNS)
    std::string castAudioClip;  // played at the first purchase
    void ReadFields(const nlohmann::json& fields) override;
    float GetTime(int l) const { return At(slowTime, l); }
    float GetIncreaseAttackSpeedPercent(int l) const { return At(increaseAttackSpeedPercent, l); }
    float GetHealthRegen(int l) const { return At(healthRegen, l); }
    float GetDecreaseArmor(int l) const { return At(decreaseArmor, l); }
    float GetSlowPercent(int l) const { return At(slowPercent, l); }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// "point_increment", "explosion_damage", "freeze_time", "damage_type" (whole numbers).
class IcePriestessSKill1Data : public BaseSkill {
public:
    std::vector<float> pointIncrement, explosionDamage, freezeTime;
    std::vector<int> damageType;
    std::string explosionAudioClip;  // played at each burst
    void ReadFields(const nlohmann::json& fields) override;
    void ReadSkillData() override;
    float GetIncreasePoint(int l) const { return At(pointIncrement, l); }
    float GetDamage(int l) const { return At(explosionDamage, l); }
    DamageType GetDamageType(int l) const {
        return l >= 0 && l < int(damageType.size()) ? DamageType(damageType[size_t(l)]) : DamageType::MAGIC;
    }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

#define GW_SPACE_HOLE_COLUMNS(Col, Percent) Col(duration, "duration")
class SpaceHoleSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_SPACE_HOLE_COLUMNS)
};

#define GW_SUMMON_DRAGON_COLUMNS(Col, Percent)                                                       \
    Col(hp, "hp") Col(damage, "damage") Col(armor, "armor") Col(resistance, "resist")                \
    Col(moveSpeed, "move_speed") Col(atkSpeed, "atk_speed") Col(burnDamage, "skill_dps")              \
    Col(skillDuration, "skill_duration") Col(skillCooldown, "skill_cooldown")
class SummonDragonSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_SUMMON_DRAGON_COLUMNS)
};
