#pragma once
// The archer lines' skills; each reads its per-level columns from its own table.
//   ComboShotSkill          "number_arrow", "damage_percent", "duration", "damage_per_shot": a volley
//                           of arrows at the target (the high elf fires it over "duration", each
//                           arrow "damage_per_shot"; other towers loose it at once at a share).
//   DamageIgnoreAmor        "chance", "resistance_percent": an arrow that ignores armour and adds
//                           that share of the target's resistance.
//   DeadArrowSkill          "chance": shown in the tooltips only.
//   ExplodeArrowSkill       "aoe", "damage": an exploding arrow (magic) on a cool-down.
//   SleepArrowSkill         "duration", "chance": an arrow that puts its target to sleep.
//   TrueshotAuraSkill       "range_bonus_percent", "crit_bonus_percent": the night elf's aura.
//   HunterExplodeArrowSkill "aoe", "rate_pecent", "increase_rate_pecent", "damage_percent".
//   HunterDoubleArrowSkill  "damage_percent": the second archer's share.
//   BleedSkill              "duration", "damage": the elf troops' bleeding strike.
#include "battle/towers/BaseSkill.h"

class ComboShotSkill : public BaseSkill {
public:
    std::vector<float> numberArrow, damagePercent, duration, damagePerShot;
    void ReadSkillData() override;
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class DamageIgnoreAmor : public BaseSkill {
public:
    std::vector<float> chance, resistancePercent;
    void ReadSkillData() override;
    void OnShot(int level, BaseUnit* caster, BaseUnit* target, float& damage, DamageType& type) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class DeadArrowSkill : public BaseSkill {
public:
    std::vector<float> chance;
    void ReadSkillData() override;
    SkillDetailsData GetDetails(int level) override;
};

class ExplodeArrowSkill : public BaseSkill {
public:
    std::vector<float> aoe, damage;
    void ReadSkillData() override;
    // Explodes at the caster's target: "damage" magic damage within "aoe".
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

class SleepArrowSkill : public BaseSkill {
public:
    std::vector<float> duration, sleepChance;
    void ReadSkillData() override;
    void OnHit(int level, BaseUnit* caster, BaseUnit* target, float dealt, DamageType type,
               AttackType attackType) override;
    SkillDetailsData GetDetails(int level) override;
};

class TrueshotAuraSkill : public BaseSkill {
public:
    std::vector<float> rangePercentBonus;
    std::vector<int> critChanceBonus;
    void ReadSkillData() override;
    SkillDetailsData GetDetails(int level) override;
};

class HunterExplodeArrowSkill : public BaseSkill {
public:
    std::vector<float> aoe, ratePercent, increaseRatePercent, damagePercent;
    void ReadSkillData() override;
    float GetRegion(int level) const { return At(aoe, level); }
    float GetRatePercent(int level) const { return At(ratePercent, level); }
    float GetIncreaseRatePercent(int level) const { return At(increaseRatePercent, level); }
    float GetDamagePercent(int level) const { return At(damagePercent, level); }
    // The chance of an explosive shot with `numberActive` other archer towers on the map.
    float Chance(int level, int numberActive) const {
        return GetRatePercent(level) + GetIncreaseRatePercent(level) * float(numberActive);
    }
    bool CheckCanAffect(int level, int numberActive) const;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class HunterDoubleArrowSkill : public BaseSkill {
public:
    std::vector<float> damage_percent;
    void ReadSkillData() override;
    float GetReduceDamagePercent(int level) const { return At(damage_percent, level); }
    // The damage of an arrow of archer `archerIndex`: the second archer's at its share.
    float GetReduceDamage(int level, int archerIndex, float damage) const {
        return level >= 0 && archerIndex != 0 ? damage * GetReduceDamagePercent(level) : damage;
    }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

class BleedSkill : public BaseSkill {
public:
    std::vector<float> duration, damage;
    bool ForTroops() const override { return true; }
    void ReadSkillData() override;
    // A bleeding strike of the casting troop on its target.
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};
