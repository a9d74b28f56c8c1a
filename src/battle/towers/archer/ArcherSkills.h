#pragma once
// The archer lines' skills; each reads its per-level columns from its own table.
#include "battle/towers/BaseSkill.h"

// A volley of arrows at the target: the high elf fires it over "duration", each arrow
// "damage_per_shot"; other towers loose it at once at a share.
#define GW_COMBO_SHOT_COLUMNS(Col, Percent)                                                          \
    Col(numberArrow, "number_arrow") Col(damagePercent, "damage_percent") Col(duration, "duration") \
    Col(damagePerShot, "damage_per_shot")
class ComboShotSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_COMBO_SHOT_COLUMNS)
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// An arrow that ignores armour and adds that share of the target's resistance.
#define GW_IGNORE_ARMOR_COLUMNS(Col, Percent) Col(chance, "chance") Col(resistancePercent, "resistance_percent")
class DamageIgnoreAmor : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_IGNORE_ARMOR_COLUMNS)
    // One draw of 0-99 against the level's chance: the shot is the dead shot.
    bool RollDeadShot(int level) const;
    // The dead shot's damage: the level's share of the target's maximum resistance (never below 0).
    float DeadShotDamage(int level, const BaseUnit* target) const;
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// Shown in the tooltips only.
#define GW_DEAD_ARROW_COLUMNS(Col, Percent) Col(chance, "chance")
class DeadArrowSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_DEAD_ARROW_COLUMNS)
    SkillDetailsData GetDetails(int level) override;
};

// An exploding arrow (magic) on a cool-down.
#define GW_EXPLODE_ARROW_COLUMNS(Col, Percent) Col(aoe, "aoe") Col(damage, "damage")
class ExplodeArrowSkill : public BaseSkill {
public:
    static constexpr float FLIGHT = 0.4f;
    static constexpr float ARCHER_HEIGHT = 0.6f;  // where the barracks' archer looses from
    GW_SKILL_COLUMNS(GW_EXPLODE_ARROW_COLUMNS)
    // Explodes at the caster's target: "damage" magic damage within "aoe".
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};

// An arrow that puts its target to sleep.
#define GW_SLEEP_ARROW_COLUMNS(Col, Percent) Col(duration, "duration") Col(sleepChance, "chance")
class SleepArrowSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_SLEEP_ARROW_COLUMNS)
    // One draw of 0-99 against the level's chance: the shot is a sleeping arrow.
    bool RollSleepShot(int level) const;
    SkillDetailsData GetDetails(int level) override;
};

// The night elf's aura: "range_bonus_percent", "crit_bonus_percent" (whole points).
class TrueshotAuraSkill : public BaseSkill {
public:
    std::vector<float> rangePercentBonus;
    std::vector<int> critChanceBonus;
    void ReadSkillData() override;
    SkillDetailsData GetDetails(int level) override;
};

#define GW_HUNTER_EXPLODE_COLUMNS(Col, Percent)                                                      \
    Col(aoe, "aoe") Percent(ratePercent, "rate_pecent") Percent(increaseRatePercent, "increase_rate_pecent") \
    Percent(damagePercent, "damage_percent")
class HunterExplodeArrowSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_HUNTER_EXPLODE_COLUMNS)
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

// The second archer's share.
#define GW_HUNTER_DOUBLE_COLUMNS(Col, Percent) Percent(damage_percent, "damage_percent")
class HunterDoubleArrowSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_HUNTER_DOUBLE_COLUMNS)
    float GetReduceDamagePercent(int level) const { return At(damage_percent, level); }
    // The damage of an arrow of archer `archerIndex`: the second archer's at its share.
    float GetReduceDamage(int level, int archerIndex, float damage) const {
        return level >= 0 && archerIndex != 0 ? damage * GetReduceDamagePercent(level) : damage;
    }
    SkillDetailsData GetDetails(int level) override;
    SkillUnlockDetailsData GetUnlockDetails() override;
};

// The elf troops' bleeding strike.
#define GW_BLEED_COLUMNS(Col, Percent) Col(duration, "duration") Col(damage, "damage")
class BleedSkill : public BaseSkill {
public:
    GW_SKILL_COLUMNS(GW_BLEED_COLUMNS)
    bool ForTroops() const override { return true; }
    // A bleeding strike of the casting troop on its target.
    void PlaySkill(int level, BaseUnit* caster) override;
    SkillDetailsData GetDetails(int level) override;
};
