#pragma once
// The barrack's soldier skills; each reads its per-level columns from its own table.
#include <string>
#include <vector>

#include "battle/towers/BaseSkill.h"
#include "engine/core/Math.h"

// A soldier in a fight raises its armour and its resistance by the bonus for the duration (the
// buff effect `buffEffect`).
#define GW_DEFENSE_UP_COLUMNS(Col, Percent) Col(duration, "duration") Col(armorAdded, "armor_bonus")
class DefenseUpSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_DEFENSE_UP_COLUMNS)
    int buffEffect = -1;
    std::string sound;  // played on every cast
    bool ForTroops() const override { return true; }
    void ReadFields(const nlohmann::json& fields) override;
    float ArmorAt(int level) const { return At(armorAdded, level); }
    float DurationAt(int level) const { return At(duration, level); }
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// A soldier that has lost at least "heal_amount" health heals that much, with the heal effect
// `healEffect` at its feet and `healSound`.
#define GW_SELF_HEALING_COLUMNS(Col, Percent) Col(healAmount, "heal_amount")
class SelfHealingSkill : public BaseSkill {
public:
    static constexpr engine::Vec3 SELF_HEALING_OFFSET{0, 0, -0.01f};
    GW_SKILL_COLUMNS(GW_SELF_HEALING_COLUMNS)
    int healEffect = -1;
    std::string healSound;
    bool ForTroops() const override { return true; }
    void ReadFields(const nlohmann::json& fields) override;
    float HealAt(int level) const {
        return level >= 0 && level < int(healAmount.size()) ? healAmount[size_t(level)] : 0;
    }
    bool CheckCondition(int level, BaseUnit* caster) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// The casting soldier hits harder and faster and is easier to hurt: the rage effect `myEffect`
// (a BerserkEffect) with one of `sound`.
#define GW_BERSERK_COLUMNS(Col, Percent)                                                             \
    Col(duration, "duration") Percent(damageAmount, "damage_bonus_percent")                          \
    Percent(speedAmount, "atk_speed_bonus_percent") Percent(armorPenaltyAmount, "armor_penalty_percent")
class BerserkSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_BERSERK_COLUMNS)
    int myEffect = -1;
    std::vector<std::string> sound;
    bool ForTroops() const override { return true; }
    void ReadFields(const nlohmann::json& fields) override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

// Each soldier hit adds magic damage of that percent of the target's maximum armour.
#define GW_MAGIC_BONUS_COLUMNS(Col, Percent) Col(armorPercent, "armor_percent")
class MagicBonusDamageSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_MAGIC_BONUS_COLUMNS)
    bool ForTroops() const override { return true; }
    float ArmorPercentAt(int level) const { return At(armorPercent, level); }
    SkillDetailsData GetDetails(int level) override;
};

// A killed dragoon rises once as a soul.
#define GW_AVENGE_COLUMNS(Col, Percent) \
    Col(lifeTime, "life_time") Percent(atkSpeedBonusPercent, "atk_speed_bonus_percent")
class AvengeSkillData : public BaseSkill {
public:
    static constexpr float SKILL_ANIMATION_TIME = 1.25f;
    static constexpr float DIE_ANIMATION_TIME = 1.0f;
    GW_SKILL_COLUMNS(GW_AVENGE_COLUMNS)
    // The two forms' animator controllers, the rise's sound, the soul's melee hits and the deaths.
    std::string soldierAnimator, soulAnimator, castSkillSound;
    std::vector<std::string> attackSounds, dieSounds;
    bool ForTroops() const override { return true; }
    void ReadFields(const nlohmann::json& fields) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// Every "no"-th dragoon attack is a heavy shot adding that share of the target's maximum health
// (not on bosses).
#define GW_CRIT_COLUMNS(Col, Percent)                                                                \
    Col(noes, "no") Percent(dameBonusBaseOnEnemyHp, "dame_bonus_base_on_enemy_hp") Col(damageTypes, "damage_type")
class CritSkilllData : public BaseSkill {
public:
    static constexpr float ANIMATION_TIME = 0.84f;
    GW_SKILL_COLUMNS(GW_CRIT_COLUMNS)
    std::string castSkillSound;  // played as the crit is cast
    bool ForTroops() const override { return true; }
    void ReadFields(const nlohmann::json& fields) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
