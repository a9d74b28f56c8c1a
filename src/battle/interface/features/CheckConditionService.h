#pragma once
// The counters of what a challenge battle used (towers of each kind, items, heroes, lives), that
// the challenge rules are tested against at the end.
#include <functional>
#include <optional>

#include "data/quests/ChallengeData.h"

class CheckConditionService {
public:
    // The battle's counters; none when the battle keeps none.
    static inline std::function<std::optional<MapDataUse>()> provider;
    static bool GetConditionData(MapDataUse& out) {
        if (!provider) return false;
        auto d = provider();
        if (!d) return false;
        out = *d;
        return true;
    }
};
