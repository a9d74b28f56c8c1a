#pragma once
// The tournament's season clock, its tiers and groups, and the player's tournament record (energy,
// VIP level from the server's own grants), shared by the tournament's route files and the store's
// and social routes that grant VIP points.
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "gameserver/Storage.h"
#include "gameserver/routes/ServerContext.h"

namespace gameserver::routes {

using json = nlohmann::json;

namespace tournament {

inline constexpr int kKing = 7; // the top RankType
inline constexpr int kSeasonsPerGrandSeason = 4;
inline constexpr int kDefaultGroupSize = 50;
inline constexpr int kDefaultEnergyPurchasesPerDay = 10;
inline constexpr int kVipPointItem = 23; // the item type of VIP points

// A section of the tournament content ({} when it is missing).
const json& Section(const ServerContext& ctx, const char* key);

struct Clock {
    int season = 0;           // 0 before the first season
    bool maintenance = false; // the season's play time is over
    int64_t day = 0;          // whole days since the season began
    int64_t dayLeft = 0;      // seconds until the next of them
};
Clock SeasonClock(const ServerContext& ctx);

// The seasons [first, last] of the grand season that holds `season` (`back` grand seasons earlier).
std::pair<int, int> GrandSeason(int season, int back);

// A tier's section of the groups ({} when it is missing) and its group size (at least 1).
const json& Tier(const ServerContext& ctx, int tier);
int64_t GroupSize(const ServerContext& ctx, int tier);

// The most energy the player holds: the season's entries plus the VIP level's free ones.
int MaxEnergy(const ServerContext& ctx, const Player& p);

// The player's VIP level from what the server itself handed out: the VIP points of the products
// of its sandbox receipts (the shop tables' "vip_point" of each "product_id") and of the VIP-point
// items (type 23) of the gift codes the player claimed, against the VIP price table. The stored
// level is raised to it (never lowered, never taken from a call); returns the level held.
int RaiseVipFromGrants(ServerContext& ctx, const Player& p);

// The player's record as it stands now: its finished seasons settled, energy refilled (the
// season's entries plus the VIP level's free ones) when its reset time has passed.
TournamentRecord Record(ServerContext& ctx, const Player& p);

} // namespace tournament

} // namespace gameserver::routes
