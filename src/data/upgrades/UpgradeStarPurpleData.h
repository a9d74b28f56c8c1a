/*
 * Holds what each purple star adds and answers, for a given purple level, how much of it is
 * bought. As in the star trees, Stars() ties star index, column and field together and the getters
 * go through Bought. The scaling differs: a Share entry is already divided by 100 when it is
 * stored, a Star entry is not, so no getter here divides. The refund and one hero getter test the
 * level through CheckUnlock instead of Bought. The records keep no level, so one record can serve
 * many units.
 */
#pragma once
// The purple trees: five purple stars per UpgradeType, bought with hell stars. One record per tree.
// Percent columns are stored as fractions (15 in the table -> 0.15); plain columns as written.
// Every getter returns 0 below its purple star.
#include <string>
#include <vector>

#include "data/table/IParseData.h"
#include "data/upgrades/StarValues.h"

// The static three-argument ParseData would hide the inherited overload of the same name; the
// using declaration brings it back, so both can be called on a record.
class IUpgradeStarPurpleData : public IParseData {
public:
    // Text of purple star index + 1 from its localised template; empty for any other index.
    virtual std::string GetDescription(int index, const std::string& plainText) const = 0;

    // levelUpgrade is a star number counted from 1, not an index into Stars(): an entry at index 2
    // needs levelUpgrade 3. The test is inclusive, so level 3 unlocks star 3.
    static bool CheckUnlock(int levelCurrent, int levelUpgrade) { return levelCurrent >= levelUpgrade; }
    // 0 when the row has no such column (or its cell is bad, logged); the value, / 100 when isPercent.
    static float ParseData(const DataRow& map, const std::string& key, bool isPercent);
    using IParseData::ParseData;

protected:
    // int(refund × (sellCost − cost)), truncated toward zero, from purple star 3.
    static int Refund(float refund, int level, int cost, int sellCost);
    // The template filled with the values' texts; the empty text for a star without values, and
    // an exception line and the empty text when it cannot be filled.
    static std::string Describe(const std::string& plainText, const std::vector<std::string>& texts);
    // A purple tree has no columns beside its stars.
    void ReadBaseColumns(const DataRow&) {}
};

class UpgradeArcherPurpleData : public StarTreeOf<UpgradeArcherPurpleData, IUpgradeStarPurpleData> {
public:
    // The zero defaults are what the loader relies on for an empty table: it registers a record
    // that was never parsed, and each bonus then comes out as 0.
    float increase_damage_percent = 0, increase_crit_damage_percent = 0, refund_gold_percent = 0,
          increase_attack_speed_percent = 0;
    // None of these has a getter, so the reader must check for purple star 5. All but
    // bonus_attack_speed_time are stored as fractions and must not be divided by 100 again.
    float bonus_damage_rate = 0, bonus_damage_by_resistance_percent = 0, bonus_damage_by_armor_percent = 0,
          bonus_attack_speed_percent = 0, bonus_attack_speed_time = 0;  // purple star 5, raw

    static constexpr auto Stars() {
        using namespace StarValues;
        // Share or Star decides the stored unit, so changing one for the other makes the field a
        // hundred times larger or smaller. The order of entries need not follow the fields: armor
        // stands before resistance here and after it in the declaration.
        return List(Share(0, "increase_damage_percent", &UpgradeArcherPurpleData::increase_damage_percent),
                    Share(1, "increase_crit_damage_percent", &UpgradeArcherPurpleData::increase_crit_damage_percent),
                    Share(2, "refund_gold_percent", &UpgradeArcherPurpleData::refund_gold_percent),
                    Share(3, "increase_attack_speed_percent", &UpgradeArcherPurpleData::increase_attack_speed_percent),
                    Share(4, "bonus_damage_rate", &UpgradeArcherPurpleData::bonus_damage_rate),
                    Share(4, "bonus_damage_by_armor_percent", &UpgradeArcherPurpleData::bonus_damage_by_armor_percent),
                    Share(4, "bonus_damage_by_resistance_percent", &UpgradeArcherPurpleData::bonus_damage_by_resistance_percent),
                    Share(4, "bonus_attack_speed_percent", &UpgradeArcherPurpleData::bonus_attack_speed_percent),
                    Star(4, "bonus_attack_speed_time", &UpgradeArcherPurpleData::bonus_attack_speed_time));
    }
    // With 15 in the table this gives 0.15 from lp 1 and 0 at lp 0. The star trees' getters divide
    // at this point; here it would shrink the bonus a second time.
    float GetDamageBonusPercent(int lp) const { return Bought<&Record::increase_damage_percent>(lp); }
    float GetIncreaseCritDamagePercent(int lp) const { return Bought<&Record::increase_crit_damage_percent>(lp); }
    // Passes the bare field because Refund checks the level itself. Purple star 3 is therefore
    // written in two places, as index 2 in Stars() and as 3 inside Refund, and moving the refund
    // to another star means changing both.
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetAttackSpeedPercent(int lp) const { return Bought<&Record::increase_attack_speed_percent>(lp); }
};

class UpgradeBarrackPurpleData : public StarTreeOf<UpgradeBarrackPurpleData, IUpgradeStarPurpleData> {
public:
    // The same kinds of bonus as in the archer tree can sit at other stars: attack speed is star 1
    // here and star 4 there.
    float increase_attack_speed_percent = 0, increase_health_percent = 0, refund_gold_percent = 0,
          increase_damage_percent = 0;
    // Without getters, so the level check is the reader's. stun_time keeps the table's number, its
    // two neighbours are fractions.
    float attack_rate_percent = 0, stun_time = 0, bonus_damage_from_stun_percent = 0;  // purple star 5

    static constexpr auto Stars() {
        using namespace StarValues;
        // stun_time is a Star entry between two Share entries; taken as a Share, 2 in the table
        // would be stored as 0.02.
        return List(Share(0, "increase_attack_speed_percent", &UpgradeBarrackPurpleData::increase_attack_speed_percent),
                    Share(1, "increase_health_percent", &UpgradeBarrackPurpleData::increase_health_percent),
                    Share(2, "refund_gold_percent", &UpgradeBarrackPurpleData::refund_gold_percent),
                    Share(3, "increase_damage_percent", &UpgradeBarrackPurpleData::increase_damage_percent),
                    Share(4, "attack_rate_percent", &UpgradeBarrackPurpleData::attack_rate_percent),
                    Star(4, "stun_time", &UpgradeBarrackPurpleData::stun_time),
                    Share(4, "bonus_damage_from_stun_percent", &UpgradeBarrackPurpleData::bonus_damage_from_stun_percent));
    }
    float GetIncreaseAttackSpeedPercent(int lp) const { return Bought<&Record::increase_attack_speed_percent>(lp); }
    float GetIncreaseHealthPercent(int lp) const { return Bought<&Record::increase_health_percent>(lp); }
    // At lp 2 the result is 0 whatever the prices; from lp 3 the fraction applies to sellCost -
    // cost, so a sellCost below cost gives a negative or zero result.
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetIncreaseDamagePercent(int lp) const { return Bought<&Record::increase_damage_percent>(lp); }
};

class UpgradeMagePurpleData : public StarTreeOf<UpgradeMagePurpleData, IUpgradeStarPurpleData> {
public:
    // The four values behind the getters, all fractions after parsing.
    float increase_attack_speed_percent = 0, increase_attack_range_percent = 0, refund_gold_percent = 0,
          increase_damage_percent = 0;
    // Read without a level check. Only slow_percent is a fraction; the other four keep the table's
    // numbers.
    float attack_stack = 0, attack_damage_aoe = 0, slow_percent = 0, slow_time = 0, damage_region = 0;  // star 5

    static constexpr auto Stars() {
        using namespace StarValues;
        // damage_region has kUnshown where the others have a star index, so its entry still names
        // a column and a field but ties them to no numbered star.
        return List(Share(0, "increase_attack_speed_percent", &UpgradeMagePurpleData::increase_attack_speed_percent),
                    Share(1, "increase_attack_range_percent", &UpgradeMagePurpleData::increase_attack_range_percent),
                    Share(2, "refund_gold_percent", &UpgradeMagePurpleData::refund_gold_percent),
                    Share(3, "increase_damage_percent", &UpgradeMagePurpleData::increase_damage_percent),
                    Star(4, "attack_stack", &UpgradeMagePurpleData::attack_stack),
                    Star(4, "attack_damage_aoe", &UpgradeMagePurpleData::attack_damage_aoe),
                    Share(4, "slow_percent", &UpgradeMagePurpleData::slow_percent),
                    Star(4, "slow_time", &UpgradeMagePurpleData::slow_time),
                    Star(kUnshown, "damage_region", &UpgradeMagePurpleData::damage_region));
    }
    float GetIncreaseAttackSpeedPercent(int lp) const { return Bought<&Record::increase_attack_speed_percent>(lp); }
    // With 20 in the table, lp 1 gives 0 and lp 2 gives 0.2.
    float GetIncreaseAttackRangePercent(int lp) const { return Bought<&Record::increase_attack_range_percent>(lp); }
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    float GetIncreaseDamagePercent(int lp) const { return Bought<&Record::increase_damage_percent>(lp); }
};

class UpgradeGolemPurpleData : public StarTreeOf<UpgradeGolemPurpleData, IUpgradeStarPurpleData> {
public:
    float increase_damage_percent = 0, increase_crit_rate_percent = 0, refund_gold_percent = 0,
          ignore_armor_target_pervent = 0;
    // Only increase_attack_speed_percent is a fraction; the stack and time values stay as written
    // in the table. No getter guards them.
    float increase_attack_speed_percent = 0, attack_speed_stack = 0, increase_attack_speed_time = 0;  // star 5

    static constexpr auto Stars() {
        using namespace StarValues;
        // The key strings are matched against the table's header, so they have to keep its exact
        // spelling. A field can be renamed alone, as only the member pointer refers to it.
        return List(Share(0, "increase_damage_percent", &UpgradeGolemPurpleData::increase_damage_percent),
                    Share(1, "increase_crit_rate_percent", &UpgradeGolemPurpleData::increase_crit_rate_percent),
                    Share(2, "refund_gold_percent", &UpgradeGolemPurpleData::refund_gold_percent),
                    Share(3, "ignore_armor_target_pervent", &UpgradeGolemPurpleData::ignore_armor_target_pervent),
                    Share(4, "increase_attack_speed_percent", &UpgradeGolemPurpleData::increase_attack_speed_percent),
                    Star(4, "attack_speed_stack", &UpgradeGolemPurpleData::attack_speed_stack),
                    Star(4, "increase_attack_speed_time", &UpgradeGolemPurpleData::increase_attack_speed_time));
    }
    float GetIncreaseDamagePercent(int lp) const { return Bought<&Record::increase_damage_percent>(lp); }
    float GetIncreaseCritRatePercent(int lp) const { return Bought<&Record::increase_crit_rate_percent>(lp); }
    int GetRefundGold(int lp, int cost, int sellCost) const { return Refund(refund_gold_percent, lp, cost, sellCost); }
    // Gated by index 3, so 25 in the table gives 0 at lp 3 and 0.25 at lp 4.
    float GetIgnoreArmorTargetPercent(int lp) const { return Bought<&Record::ignore_armor_target_pervent>(lp); }
};

// The one purple tree without a refund: its third star shortens debuffs instead, so Refund is not
// used here.
class UpgradeHeroPurpleData : public StarTreeOf<UpgradeHeroPurpleData, IUpgradeStarPurpleData> {
public:
    // The two time fields keep the table's numbers; the other six are fractions.
    float increase_move_speed_percent = 0, increase_crit_rate_percent = 0, increase_crit_damage_percent = 0,
          decrease_time_debuff_time = 0, bonus_damage_ignore_armor_percent = 0,
          bonus_damage_ignore_resistance_percent = 0, reduce_take_damage_percent = 0, anti_debuff_time = 0;

    static constexpr auto Stars() {
        using namespace StarValues;
        // Index 1 appears twice, so purple star 2 raises crit rate and crit damage together. The
        // resistance entry carries kUnshown instead of an index, which is why its getter names the
        // star itself.
        return List(Share(0, "increase_move_speed_percent", &UpgradeHeroPurpleData::increase_move_speed_percent),
                    Share(1, "increase_crit_rate_percent", &UpgradeHeroPurpleData::increase_crit_rate_percent),
                    Share(1, "increase_crit_damage_percent", &UpgradeHeroPurpleData::increase_crit_damage_percent),
                    Star(2, "decrease_time_debuff_time", &UpgradeHeroPurpleData::decrease_time_debuff_time),
                    Share(3, "bonus_damage_ignore_armor_percent", &UpgradeHeroPurpleData::bonus_damage_ignore_armor_percent),
                    Share(kUnshown, "bonus_damage_ignore_resistance_percent", &UpgradeHeroPurpleData::bonus_damage_ignore_resistance_percent),
                    Share(4, "reduce_take_damage_percent", &UpgradeHeroPurpleData::reduce_take_damage_percent),
                    Star(4, "anti_debuff_time", &UpgradeHeroPurpleData::anti_debuff_time));
    }
    float GetIncreaseMoveSpeedPercent(int lp) const { return Bought<&Record::increase_move_speed_percent>(lp); }
    float GetIncreaseCritRatePercent(int lp) const { return Bought<&Record::increase_crit_rate_percent>(lp); }
    float GetIncreaseCritDamagePercent(int lp) const { return Bought<&Record::increase_crit_damage_percent>(lp); }
    // A plain number, not a fraction: 1.5 in the table stays 1.5 from lp 3.
    float GetDecreaseDebuffTime(int lp) const { return Bought<&Record::decrease_time_debuff_time>(lp); }
    float GetIgnoreArmorPercent(int lp) const { return Bought<&Record::bonus_damage_ignore_armor_percent>(lp); }
    // Tests the level by hand, as the field's entry has no star index for Bought to go by. The 4
    // must stay in step with index 3 of the armor entry if both are to unlock together: at lp 3
    // each gives 0, at lp 4 each gives its fraction.
    float GetIgnoreResistancePercent(int lp) const {
        return CheckUnlock(lp, 4) ? bonus_damage_ignore_resistance_percent : 0;
    }
    // Comes with the same star as GetAntiDebuffTime, but this one is a fraction and that one a
    // plain number.
    float GetReduceDamageTaken(int lp) const { return Bought<&Record::reduce_take_damage_percent>(lp); }
    float GetAntiDebuffTime(int lp) const { return Bought<&Record::anti_debuff_time>(lp); }
    // Asked by the hero stat cache; this tree has no such stars.
    float GetHealthBonus(int) const { return 0; }
    // Armor and resistance are asked separately here, while UpgradeHeroData answers both with one
    // getter. These also take the purple level alone, without the hero's level.
    float GetResistanceBonus(int) const { return 0; }
    float GetArmorBonus(int) const { return 0; }
    float GetMoveSpeedFastBonus(int) const { return 0; }
    float GetDamageBonus(int) const { return 0; }
    float GetAttackSpeedBonus(int) const { return 0; }
    float GetAttackRangeBonus(int) const { return 0; }
    float GetTimeReviveBonus(int) const { return 0; }
    float GetRegenRateBonus(int) const { return 0; }
    float GetLifeStealBonus(int) const { return 0; }
};
