/*
 * Answers two separate questions: which heroes the tournament buffs, asked of the installed Source
 * on every call and not kept here, and how much a stat gains at a level, looked up in that stat's
 * own table.
 */
#include "battle/heroes/core/HeroTournamentBuff.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "foundation/core/Log.h"

namespace Unit {

bool TournamentHeroBuff::IsBuffed(int heroId) const {
    return std::find(heroesIdBuff.begin(), heroesIdBuff.end(), heroId) != heroesIdBuff.end();
}

std::optional<TournamentHeroBuff> TournamentUserDataSource::Get() {
    // Calling an empty std::function throws, so a battle with no Source installed must leave here.
    if (!Source) return std::nullopt;
    return Source();
}

namespace {
std::optional<LocalDataType> TableOf(StatType t) {
    using K = LocalDataType;
    switch (t) {
    case StatType::HEALTH: return K::TOURNAMENT_HP_BUFF_STAT;
    case StatType::MOVE_SPEED: return K::TOURNAMENT_MOVESPEED_BUFF_STAT;
    case StatType::ATTACK_SPEED: return K::TOURNAMENT_ATTACKSPEED_BUFF_STAT;
    case StatType::ARMOR: return K::TOURNAMENT_ARMOR_BUFF_STAT;
    case StatType::RESISTANCE: return K::TOURNAMENT_RESISTANCE_BUFF_STAT;
    case StatType::DAMAGE: return K::TOURNAMENT_DAMAGE_BUFF_STAT;
    case StatType::CRIT_RATE: return K::TOURNAMENT_CRITRATE_BUFF_STAT;
    case StatType::CRIT_DAMAGE: return K::TOURNAMENT_CRITDAMAGE_BUFF_STAT;
    case StatType::LIFE_STEAL: return K::TOURNAMENT_LIFESTEAL_BUFF_STAT;
    case StatType::ATTACK_RANGE: return K::TOURNAMENT_ATTACK_RANGE_BUFF_STAT;
    case StatType::HP_REGEN: return K::TOURNAMENT_HP_REGEN_BUFF_STAT;
    case StatType::TIME_RESPAWN: return K::TOURNAMENT_TIME_SPAWN_BUFF_STAT;
    case StatType::SKILL_COOLDOWN: return K::TOURNAMENT_SKILL_COOLDOWN_BUFF_STAT;
    }
    // A stat without a case ends here, and GetStatValue then warns and returns an empty item; a
    // newly buffed stat needs its case above.
    return std::nullopt;
}
} // namespace

StatValueItem TournamentStatLocalDataService::GetStatValue(StatType statType, int level) {
    auto key = TableOf(statType);
    auto& data = BaseData::Instance();
    // The key is tested first because the later tests dereference it. Levels count from 0: a table
    // of 5 rows takes 0 to 4.
    if (!key || !data.HasLocalData(*key) || level < 0 || level >= data.GetNumberFromMap(*key)) {
        Log::Warning("[Tournament] No stat buff for stat " + std::to_string(int(statType)) + " at level " +
                     std::to_string(level));
        return {};
    }
    auto row = data.GetLocalData<StatItemLocalData>(*key, level);
    if (!row) return {};
    StatValueItem item = row->GetValue();
    // Works on the local item: a ratio of 15 becomes 0.15, while a flat 15 stays 15.
    if (item.isRatio) item.value /= 100.0f;
    item.IsApplyBase = row->IsApplyBase();
    return item;
}

} // namespace Unit
