/*
 * Reads the tournament tables and registers each result with the BaseData singleton under its own
 * key. The stat buffs and the costs go through ReadAndSetData with a different record type for
 * each group, while the gifts take a separate reader. Paths are taken from the public members when
 * LoadData runs, so a changed path must be set before that call.
 */
#include "data/tournament/TournamentDataLoader.h"

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/units/BaseUnitData.h"

// The body is visible in this source file only, so a call from another one needs an explicit
// instantiation here.
template <class T>
void TournamentDataLoader::ReadAndSetData(const std::string& path, LocalDataType key) {
    BaseData::Instance().SetLocalData(CSVReader::ReadAndParseData<T>(path), key);
}

void TournamentDataLoader::LoadData() {
    using K = LocalDataType;
    // Each row ties a path to its key, so a new buff table of the same record type needs only its
    // path member, its key and a row here.
    const std::pair<const std::string*, K> stats[] = {
        {&hpBuffStat, K::TOURNAMENT_HP_BUFF_STAT},
        {&moveSpeedBuffStat, K::TOURNAMENT_MOVESPEED_BUFF_STAT},
        {&attackSpeedBuffStat, K::TOURNAMENT_ATTACKSPEED_BUFF_STAT},
        {&armorBuffStat, K::TOURNAMENT_ARMOR_BUFF_STAT},
        {&resistanceBuffStat, K::TOURNAMENT_RESISTANCE_BUFF_STAT},
        {&damageBuffStat, K::TOURNAMENT_DAMAGE_BUFF_STAT},
        {&critRateBuffStat, K::TOURNAMENT_CRITRATE_BUFF_STAT},
        {&critDamageBuffStat, K::TOURNAMENT_CRITDAMAGE_BUFF_STAT},
        {&lifeStealBuffStat, K::TOURNAMENT_LIFESTEAL_BUFF_STAT},
        {&attackRangeBuffStat, K::TOURNAMENT_ATTACK_RANGE_BUFF_STAT},
        {&hpRegenBuffStat, K::TOURNAMENT_HP_REGEN_BUFF_STAT},
        {&timeRespawnBuffStat, K::TOURNAMENT_TIME_SPAWN_BUFF_STAT},
        {&skillCooldownBuffStat, K::TOURNAMENT_SKILL_COOLDOWN_BUFF_STAT},
    };
    for (const auto& [path, key] : stats) ReadAndSetData<StatItemLocalData>(*path, key);
    ReadAndSetData<BaseItemData>(rollHeroCost, K::TOURNAMENT_ROLL_HERO_COST);
    ReadAndSetData<BaseItemData>(rollStatCost, K::TOURNAMENT_ROLL_STAT_COST);
    ReadAndSetData<BaseItemData>(upgradeStatCost, K::TOURNAMENT_UPGRADE_STAT_COST);
    // This reader takes the table's text and two column names instead of a path, so it cannot go
    // through ReadAndSetData.
    BaseData::Instance().SetLocalData(
        CSVReader::ReadItemLocalData<GiftItemLocalData>(CSVReader::ReadAsset(tournamentGift), "item_id", "item_type"),
        K::TOURNAMENT_GIFT_NEW_MECHANIC);
}
