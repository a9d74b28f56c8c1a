/*
 * Stores a callback returning the given seconds, or clears it for zero.
 */
#include "VipHook.h"

#include "foundation/util/StatsUtils.h"

void SetVipRespawnReduce(float seconds) {
    if (seconds == 0) StatsUtils::vipRespawnTimeReduce = nullptr;
    else StatsUtils::vipRespawnTimeReduce = [seconds] { return seconds; };
}
