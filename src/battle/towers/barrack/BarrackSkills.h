#pragma once
// The barrack's soldier skills. DefenseUpSkill "duration", "armor_bonus": a soldier in a fight
// raises its armour and its resistance by the bonus for the duration (the buff effect `buffEffect`).
// SelfHealingSkill: a soldier that has lost at least "heal_amount" health heals that much.
#include "battle/towers/BaseSkill.h"

class DefenseUpSkill : public BaseSkill {
public:
    std::vector<float> duration, armorAdded;
    int buffEffect = -1;
    bool ForTroops() const override { return true; }
    void ReadFields(const nlohmann::json& fields) override;
    void ReadSkillData() override;
    float ArmorAt(int level) const { return At(armorAdded, level); }
    float DurationAt(int level) const { return At(duration, level); }
    void PlaySkill(int level, BaseUnit* caster) override;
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

// BerserkSkill "duration", "damage_bonus_percent", "atk_speed_bonus_percent",
// "armor_penalty_percent": the casting soldier hits harder and faster and is easier to hurt.
class BerserkSkill : public BaseSkill {
public:
    std::vector<float> damageAmount, speedAmount, armorPenaltyAmount, duration;
    bool ForTroops() const override { return true; }
    void ReadSkillData() override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

// MagicBonusDamageSkill "armor_percent": each soldier hit adds magic damage of that percent of
// the target's maximum armour.
class MagicBonusDamageSkill : public BaseSkill {
public:
    std::vector<float> armorPercent;
    bool ForTroops() const override { return true; }
    void ReadSkillData() override;
    float ArmorPercentAt(int level) const { return At(armorPercent, level); }
    SkillDetailsData GetDetails(int level) override;
};

// AvengeSkillData "life_time", "atk_speed_bonus_percent": a killed dragoon rises once as a soul.
class AvengeSkillData : public BaseSkill {
public:
    static constexpr float SKILL_ANIMATION_TIME = 1.25f;
    static constexpr float DIE_ANIMATION_TIME = 1.0f;
    std::vector<float> lifeTime, atkSpeedBonusPercent;
    bool ForTroops() const override { return true; }
    void ReadSkillData() override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// CritSkilllData "no", "dame_bonus_base_on_enemy_hp", "damage_type": every "no"-th dragoon
// attack is a heavy shot adding that share of the target's maximum health (not on bosses).
class CritSkilllData : public BaseSkill {
public:
    static constexpr float ANIMATION_TIME = 0.84f;
    std::vector<float> noes, dameBonusBaseOnEnemyHp, damageTypes;
    bool ForTroops() const override { return true; }
    void ReadSkillData() override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};
