#pragma once
// The purple trees: five purple stars per UpgradeType, bought with hell stars. One record per tree.
// Percent columns are stored as fractions (15 in the table -> 0.15); plain columns as written.
// Every getter returns 0 below its purple star.
#include <string>
#include <vector>

#include "data/table/IParseData.h"

class IUpgradeStarPurpleData : public IParseData {
public:
    // Text of purple star index + 1 from its localised template; empty for any other index.
    virtual std::string GetDescription(int index, const std::string& plainText) const = 0;

    static bool CheckUnlock(int levelCurrent, int levelUpgrade) { return levelCurrent >= levelUpgrade; }
    // 0 when the row has no such column (or its cell is bad, logged); the value, / 100 when isPercent.
    static float ParseData(const DataRow& map, const std::string& key, bool isPercent);
    using IParseData::ParseData;

protected:
    // int(refund × (sellCost − cost)), truncated toward zero, from purple star 3.
    static int Refund(float refund, int level, int cost, int sellCost);
    // The template filled with the values; an exception line and the empty text when it cannot be.
    static std::string Describe(const std::string& plainText, const std::vector<double>& values);
};

class UpgradeArcherPurpleData : public IUpgradeStarPurpleData {
public:
    float increase_damage_percent = 0, increase_crit_damage_percent = 0, refund_gold_percent = 0,
          increase_attack_speed_percent = 0;
    float bonus_damage_rate = 0, bonus_damage_by_resistance_percent = 0, bonus_damage_by_armor_percent = 0,
          bonus_attack_speed_percent = 0, bonus_attack_speed_time = 0;  // purple star 5, raw

    void ParseData(const DataRow& row) override;
    float GetDamageBonusPercent(int lp) const { return CheckUnlock(lp, 1) ? increase_damage_percent : 0; }
    float GetIncreaseCritDamagePercent(int lp) const { return CheckUnlock(lp, 2) ? increase_crit_damage_percent : 0; }
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetAttackSpeedPercent(int lp) const { return CheckUnlock(lp, 4) ? increase_attack_speed_percent : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeBarrackPurpleData : public IUpgradeStarPurpleData {
public:
    float increase_attack_speed_percent = 0, increase_health_percent = 0, refund_gold_percent = 0,
          increase_damage_percent = 0;
    float attack_rate_percent = 0, stun_time = 0, bonus_damage_from_stun_percent = 0;  // purple star 5

    void ParseData(const DataRow& row) override;
    float GetIncreaseAttackSpeedPercent(int lp) const { return CheckUnlock(lp, 1) ? increase_attack_speed_percent : 0; }
    float GetIncreaseHealthPercent(int lp) const { return CheckUnlock(lp, 2) ? increase_health_percent : 0; }
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetIncreaseDamagePercent(int lp) const { return CheckUnlock(lp, 4) ? increase_damage_percent : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeMagePurpleData : public IUpgradeStarPurpleData {
public:
    float increase_attack_speed_percent = 0, increase_attack_range_percent = 0, refund_gold_percent = 0,
          increase_damage_percent = 0;
    float attack_stack = 0, attack_damage_aoe = 0, slow_percent = 0, slow_time = 0, damage_region = 0;  // star 5

    void ParseData(const DataRow& row) override;
    float GetIncreaseAttackSpeedPercent(int lp) const { return CheckUnlock(lp, 1) ? increase_attack_speed_percent : 0; }
    float GetIncreaseAttackRangePercent(int lp) const { return CheckUnlock(lp, 2) ? increase_attack_range_percent : 0; }
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetIncreaseDamagePercent(int lp) const { return CheckUnlock(lp, 4) ? increase_damage_percent : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeGolemPurpleData : public IUpgradeStarPurpleData {
public:
    float increase_damage_percent = 0, increase_crit_rate_percent = 0, refund_gold_percent = 0,
          ignore_armor_target_pervent = 0;
    float increase_attack_speed_percent = 0, attack_speed_stack = 0, increase_attack_speed_time = 0;  // star 5

    void ParseData(const DataRow& row) override;
    float GetIncreaseDamagePercent(int lp) const { return CheckUnlock(lp, 1) ? increase_damage_percent : 0; }
    float GetIncreaseCritRatePercent(int lp) const { return CheckUnlock(lp, 2) ? increase_crit_rate_percent : 0; }
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetIgnoreArmorTargetPercent(int lp) const { return CheckUnlock(lp, 4) ? ignore_armor_target_pervent : 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};

class UpgradeHeroPurpleData : public IUpgradeStarPurpleData {
public:
    float increase_move_speed_percent = 0, increase_crit_rate_percent = 0, increase_crit_damage_percent = 0,
          decrease_time_debuff_time = 0, bonus_damage_ignore_armor_percent = 0,
          bonus_damage_ignore_resistance_percent = 0, reduce_take_damage_percent = 0, anti_debuff_time = 0;

    void ParseData(const DataRow& row) override;
    float GetIncreaseMoveSpeedPercent(int lp) const { return CheckUnlock(lp, 1) ? increase_move_speed_percent : 0; }
    float GetIncreaseCritRatePercent(int lp) const { return CheckUnlock(lp, 2) ? increase_crit_rate_percent : 0; }
    float GetIncreaseCritDamagePercent(int lp) const { return CheckUnlock(lp, 2) ? increase_crit_damage_percent : 0; }
    float GetDecreaseDebuffTime(int lp) const { return CheckUnlock(lp, 3) ? decrease_time_debuff_time : 0; }
    float GetIgnoreArmorPercent(int lp) const { return CheckUnlock(lp, 4) ? bonus_damage_ignore_armor_percent : 0; }
    float GetIgnoreResistancePercent(int lp) const {
        return CheckUnlock(lp, 4) ? bonus_damage_ignore_resistance_percent : 0;
    }
    float GetReduceDamageTaken(int lp) const { return CheckUnlock(lp, 5) ? reduce_take_damage_percent : 0; }
    float GetAntiDebuffTime(int lp) const { return CheckUnlock(lp, 5) ? anti_debuff_time : 0; }
    // Asked by the hero stat cache; this tree has no such stars.
    float GetHealthBonus(int) const { return 0; }
    float GetResistanceBonus(int) const { return 0; }
    float GetArmorBonus(int) const { return 0; }
    float GetMoveSpeedFastBonus(int) const { return 0; }
    float GetDamageBonus(int) const { return 0; }
    float GetAttackSpeedBonus(int) const { return 0; }
    float GetAttackRangeBonus(int) const { return 0; }
    float GetTimeReviveBonus(int) const { return 0; }
    float GetRegenRateBonus(int) const { return 0; }
    float GetLifeStealBonus(int) const { return 0; }
    std::string GetDescription(int index, const std::string& plainText) const override;
};
