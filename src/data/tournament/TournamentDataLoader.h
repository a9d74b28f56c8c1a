#pragma once
// The tournament tables: the stat buffs a hero can roll (keys 90 to 99 and 103 to 105), the
// roll and upgrade costs (100 to 102) and the season gifts (106).
#include <string>

#include "data/hub/DataLoader.h"
#include "data/hub/LocalDataType.h"

class TournamentDataLoader : public DataLoader {
public:
    static std::string Table(const char* name) { return std::string("tables/tournament/") + name; }
    std::string hpBuffStat = Table("hp_buff"), moveSpeedBuffStat = Table("move_speed_buff"),
                attackSpeedBuffStat = Table("attack_speed_buff"), armorBuffStat = Table("armor_buff"),
                resistanceBuffStat = Table("resistance_buff"), damageBuffStat = Table("damage_buff"),
                critRateBuffStat = Table("crit_rate_buff"), critDamageBuffStat = Table("crit_damage_buff"),
                lifeStealBuffStat = Table("life_steal_buff"), attackRangeBuffStat = Table("attack_range_buff"),
                hpRegenBuffStat = Table("hp_regen_buff"), timeRespawnBuffStat = Table("time_respawn_buff"),
                skillCooldownBuffStat = Table("skill_cooldown_buff");
    std::string rollHeroCost = Table("roll_hero_cost"), rollStatCost = Table("roll_stat_cost"),
                upgradeStatCost = Table("upgrade_stat_cost"), tournamentGift = Table("tournament_gift");
    void LoadData() override;
    // One T per row, registered under the key.
    template <class T>
    static void ReadAndSetData(const std::string& path, LocalDataType key);
};
