#pragma once
// The tournament's stat buff as a battle sees it: the player's tournament record names the
// buffed heroes, the buffed stat and the buff level (the tournament installs `Source`), and the
// buff tables give the value of a stat at a level. Outside tournaments, or before the tournament
// has installed its record, no hero is buffed.
#include <functional>
#include <optional>
#include <vector>

#include "data/units/BaseUnitData.h"
#include "foundation/util/StatsUtils.h"

namespace Unit {

struct TournamentHeroBuff {
    std::vector<int> heroesIdBuff;
    StatType statBuffType = StatType::HEALTH;
    int statBuffLevel = 0;
    bool IsBuffed(int heroId) const;
};

class TournamentUserDataSource {
public:
    // The player's tournament record (GetHeroesIdBuff, GetStatBuffType, GetStatBuffLevel).
    static inline std::function<std::optional<TournamentHeroBuff>()> Source;
    static std::optional<TournamentHeroBuff> Get();
};

class TournamentStatLocalDataService {
public:
    // The buff of `statType` at `level` (row `level` of that stat's table); ratio rows are read
    // as shares (the table holds whole percent). An empty item when the table or row is missing.
    static StatValueItem GetStatValue(StatType statType, int level);
};

} // namespace Unit
