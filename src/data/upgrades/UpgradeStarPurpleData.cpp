#include "data/upgrades/UpgradeStarPurpleData.h"

#include <cmath>

#include "data/table/CSVReader.h"
#include "data/table/DataText.h"
#include "foundation/core/Log.h"

float IUpgradeStarPurpleData::ParseData(const DataRow& map, const std::string& key, bool isPercent) {
    float value = 0;
    CSVReader::ParseFloatField(map, key, value);
    return isPercent ? value / 100 : value;
}

int IUpgradeStarPurpleData::Refund(float refund, int level, int cost, int sellCost) {
    if (!CheckUnlock(level, 3)) return 0;
    return static_cast<int>(std::trunc(refund * static_cast<float>(sellCost - cost)));
}

std::string IUpgradeStarPurpleData::Describe(const std::string& plainText, const std::vector<double>& values) {
    std::vector<std::string> args;
    for (double v : values) args.push_back(DataText::FloatText(v));
    auto text = DataText::Format(plainText, args);
    if (!text) {
        Log::Exception("[Upgrade] Format exception: the template does not fit its values: " + plainText);
        return "";
    }
    return *text;
}

namespace {
double P(float fraction) { return static_cast<double>(fraction) * 100.0; }
} // namespace

void UpgradeArcherPurpleData::ParseData(const DataRow& r) {
    increase_damage_percent = IUpgradeStarPurpleData::ParseData(r, "increase_damage_percent", true);
    increase_crit_damage_percent = IUpgradeStarPurpleData::ParseData(r, "increase_crit_damage_percent", true);
    refund_gold_percent = IUpgradeStarPurpleData::ParseData(r, "refund_gold_percent", true);
    increase_attack_speed_percent = IUpgradeStarPurpleData::ParseData(r, "increase_attack_speed_percent", true);
    bonus_damage_rate = IUpgradeStarPurpleData::ParseData(r, "bonus_damage_rate", true);
    bonus_damage_by_resistance_percent = IUpgradeStarPurpleData::ParseData(r, "bonus_damage_by_resistance_percent", true);
    bonus_damage_by_armor_percent = IUpgradeStarPurpleData::ParseData(r, "bonus_damage_by_armor_percent", true);
    bonus_attack_speed_percent = IUpgradeStarPurpleData::ParseData(r, "bonus_attack_speed_percent", true);
    bonus_attack_speed_time = IUpgradeStarPurpleData::ParseData(r, "bonus_attack_speed_time", false);
}

std::string UpgradeArcherPurpleData::GetDescription(int index, const std::string& t) const {
    switch (index) {
    case 0: return Describe(t, {P(increase_damage_percent)});
    case 1: return Describe(t, {P(increase_crit_damage_percent)});
    case 2: return Describe(t, {P(refund_gold_percent)});
    case 3: return Describe(t, {P(increase_attack_speed_percent)});
    case 4:
        return Describe(t, {P(bonus_damage_rate), P(bonus_damage_by_armor_percent), P(bonus_damage_by_resistance_percent),
                            P(bonus_attack_speed_percent), bonus_attack_speed_time});
    default: return "";
    }
}

void UpgradeBarrackPurpleData::ParseData(const DataRow& r) {
    increase_attack_speed_percent = IUpgradeStarPurpleData::ParseData(r, "increase_attack_speed_percent", true);
    increase_health_percent = IUpgradeStarPurpleData::ParseData(r, "increase_health_percent", true);
    refund_gold_percent = IUpgradeStarPurpleData::ParseData(r, "refund_gold_percent", true);
    increase_damage_percent = IUpgradeStarPurpleData::ParseData(r, "increase_damage_percent", true);
    attack_rate_percent = IUpgradeStarPurpleData::ParseData(r, "attack_rate_percent", true);
    stun_time = IUpgradeStarPurpleData::ParseData(r, "stun_time", false);
    bonus_damage_from_stun_percent = IUpgradeStarPurpleData::ParseData(r, "bonus_damage_from_stun_percent", true);
}

std::string UpgradeBarrackPurpleData::GetDescription(int index, const std::string& t) const {
    switch (index) {
    case 0: return Describe(t, {P(increase_attack_speed_percent)});
    case 1: return Describe(t, {P(increase_health_percent)});
    case 2: return Describe(t, {P(refund_gold_percent)});
    case 3: return Describe(t, {P(increase_damage_percent)});
    case 4: return Describe(t, {P(attack_rate_percent), stun_time, P(bonus_damage_from_stun_percent)});
    default: return "";
    }
}

void UpgradeMagePurpleData::ParseData(const DataRow& r) {
    increase_attack_speed_percent = IUpgradeStarPurpleData::ParseData(r, "increase_attack_speed_percent", true);
    increase_attack_range_percent = IUpgradeStarPurpleData::ParseData(r, "increase_attack_range_percent", true);
    refund_gold_percent = IUpgradeStarPurpleData::ParseData(r, "refund_gold_percent", true);
    increase_damage_percent = IUpgradeStarPurpleData::ParseData(r, "increase_damage_percent", true);
    attack_stack = IUpgradeStarPurpleData::ParseData(r, "attack_stack", false);
    attack_damage_aoe = IUpgradeStarPurpleData::ParseData(r, "attack_damage_aoe", false);
    slow_percent = IUpgradeStarPurpleData::ParseData(r, "slow_percent", true);
    slow_time = IUpgradeStarPurpleData::ParseData(r, "slow_time", false);
    damage_region = IUpgradeStarPurpleData::ParseData(r, "damage_region", false);
}

std::string UpgradeMagePurpleData::GetDescription(int index, const std::string& t) const {
    switch (index) {
    case 0: return Describe(t, {P(increase_attack_speed_percent)});
    case 1: return Describe(t, {P(increase_attack_range_percent)});
    case 2: return Describe(t, {P(refund_gold_percent)});
    case 3: return Describe(t, {P(increase_damage_percent)});
    case 4: return Describe(t, {attack_stack, attack_damage_aoe, P(slow_percent), slow_time});
    default: return "";
    }
}

void UpgradeGolemPurpleData::ParseData(const DataRow& r) {
    increase_damage_percent = IUpgradeStarPurpleData::ParseData(r, "increase_damage_percent", true);
    increase_crit_rate_percent = IUpgradeStarPurpleData::ParseData(r, "increase_crit_rate_percent", true);
    refund_gold_percent = IUpgradeStarPurpleData::ParseData(r, "refund_gold_percent", true);
    ignore_armor_target_pervent = IUpgradeStarPurpleData::ParseData(r, "ignore_armor_target_pervent", true);
    increase_attack_speed_percent = IUpgradeStarPurpleData::ParseData(r, "increase_attack_speed_percent", true);
    attack_speed_stack = IUpgradeStarPurpleData::ParseData(r, "attack_speed_stack", false);
    increase_attack_speed_time = IUpgradeStarPurpleData::ParseData(r, "increase_attack_speed_time", false);
}

std::string UpgradeGolemPurpleData::GetDescription(int index, const std::string& t) const {
    switch (index) {
    case 0: return Describe(t, {P(increase_damage_percent)});
    case 1: return Describe(t, {P(increase_crit_rate_percent)});
    case 2: return Describe(t, {P(refund_gold_percent)});
    case 3: return Describe(t, {P(ignore_armor_target_pervent)});
    case 4: return Describe(t, {P(increase_attack_speed_percent), attack_speed_stack, increase_attack_speed_time});
    default: return "";
    }
}

void UpgradeHeroPurpleData::ParseData(const DataRow& r) {
    increase_move_speed_percent = IUpgradeStarPurpleData::ParseData(r, "increase_move_speed_percent", true);
    increase_crit_rate_percent = IUpgradeStarPurpleData::ParseData(r, "increase_crit_rate_percent", true);
    increase_crit_damage_percent = IUpgradeStarPurpleData::ParseData(r, "increase_crit_damage_percent", true);
    decrease_time_debuff_time = IUpgradeStarPurpleData::ParseData(r, "decrease_time_debuff_time", false);
    bonus_damage_ignore_armor_percent = IUpgradeStarPurpleData::ParseData(r, "bonus_damage_ignore_armor_percent", true);
    bonus_damage_ignore_resistance_percent =
        IUpgradeStarPurpleData::ParseData(r, "bonus_damage_ignore_resistance_percent", true);
    reduce_take_damage_percent = IUpgradeStarPurpleData::ParseData(r, "reduce_take_damage_percent", true);
    anti_debuff_time = IUpgradeStarPurpleData::ParseData(r, "anti_debuff_time", false);
}

std::string UpgradeHeroPurpleData::GetDescription(int index, const std::string& t) const {
    switch (index) {
    case 0: return Describe(t, {P(increase_move_speed_percent)});
    case 1: return Describe(t, {P(increase_crit_rate_percent), P(increase_crit_damage_percent)});
    case 2: return Describe(t, {decrease_time_debuff_time});
    case 3: return Describe(t, {P(bonus_damage_ignore_armor_percent)});
    case 4: return Describe(t, {P(reduce_take_damage_percent), anti_debuff_time});
    default: return "";
    }
}
