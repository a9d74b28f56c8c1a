/*
 * Works out the running tournament season from the content and the server's time, and brings a
 * player's stored record up to it. No timer is involved here: Record does the work when it is
 * called, first settling finished seasons, then refilling energy and clearing the bests of an
 * older season. The VIP part adds up points from stored purchases and gift codes and compares them
 * with tables read from disk; the level it stores feeds back into the energy limit. Content is
 * looked up through Section, which answers with an empty object when a part is missing, so the
 * numbers fall back to defaults.
 */
#include "gameserver/routes/TournamentSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "gameserver/routes/RouteSupport.h"

#ifndef GW_ASSETS_DIR
// Without a definition from the build, the tables are looked for relative to the working
// directory.
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver::routes {


namespace tournament {

const json& Section(const ServerContext& ctx, const char* key) {
    static const json empty = json::object();
    const json& t = ctx.content.tournament;
    // The key is tested before t[key], because operator[] on a const json must not be given a key
    // that is absent.
    return t.is_object() && t.contains(key) && t[key].is_object() ? t[key] : empty;
}

Clock SeasonClock(const ServerContext& ctx) {
    const json& season = Section(ctx, "1");
    int64_t start = Num(season, "4", 0), duration = Num(season, "0", 7 * 86400), pause = Num(season, "1", 0);
    int64_t now = ctx.Now();
    Clock c;
    // The first test leaves season 0 up to and including the start second; the second keeps the
    // divisions below from dividing by zero.
    if (now <= start || duration + pause <= 0) return c;
    // A cycle is play time plus pause. With 604800 s of play, 86400 s of pause and 1300000 s since
    // the start, one cycle is over and 608800 s are into the next: season 2, maintenance on, day
    // 7, and 82400 s left of that day.
    int64_t since = now - start, into = since % (duration + pause);
    c.maintenance = into >= duration;
    c.season = static_cast<int>(1 + since / (duration + pause));
    c.day = into / 86400;
    c.dayLeft = 86400 - into % 86400;
    return c;
}

std::pair<int, int> GrandSeason(int season, int back) {
    // Grand seasons are counted from 0 here. Season 6 has index 1 and gives {5, 8}; with back = 1
    // it gives {1, 4}, and going back further stays at {1, 4}.
    int index = std::max(0, (season - 1) / kSeasonsPerGrandSeason - back);
    return {index * kSeasonsPerGrandSeason + 1, index * kSeasonsPerGrandSeason + kSeasonsPerGrandSeason};
}

const json& Tier(const ServerContext& ctx, int tier) {
    static const json empty = json::object();
    const json& groups = Section(ctx, "4");
    std::string key = std::to_string(tier);
    return groups.contains(key) && groups[key].is_object() ? groups[key] : empty;
}
int64_t GroupSize(const ServerContext& ctx, int tier) {
    // The tier's own size comes first, then the server section's, then the default. The floor of 1
    // also covers a zero or negative entry.
    return std::max<int64_t>(1, Num(Tier(ctx, tier), "0", Num(Section(ctx, "server"), "group_size", kDefaultGroupSize)));
}

namespace {

int VipEntries(const ServerContext& ctx, int vip) {
    const json& server = Section(ctx, "server");
    if (!server.contains("vip_energy") || !server["vip_energy"].is_array() || server["vip_energy"].empty()) return 0;
    const json& list = server["vip_energy"];
    // Levels past the end of the list use its last entry: with [0, 1, 2], level 5 gets 2. The
    // empty list is refused above, since size() - 1 would wrap around.
    const json& v = list[std::min<size_t>(size_t(std::max(0, vip)), list.size() - 1)];
    return v.is_number_integer() ? v.get<int>() : 0;
}

// Pays out the seasons of the player that are over: its tier's reward is kept for claiming,
// and a place within the tier's rank-up count raises the player's tier. Each reward is added
// once, and the tier raised with it, so two calls at once pay a season once.
void Settle(ServerContext& ctx, int64_t playerId, int season) {
    for (const TournamentScore& s : ctx.storage->UnsettledScores(playerId, season)) {
        int64_t place = ctx.storage->PlaceInGroup(playerId, s.season);
        if (!ctx.storage->AddReward(playerId, s.season, s.tier, place, ctx.Now())) continue;
        // The new tier is counted from the tier the season was played in, not from the one held
        // now. A place of 0 or a tier without a rank-up count raises nothing, and the top tier
        // stays.
        if (place > 0 && place <= Num(Tier(ctx, s.tier), "1", 0) && s.tier < kKing) ctx.storage->RaiseTier(playerId, s.tier + 1);
    }
}

} // namespace

namespace {

// The shop tables' VIP points per product, and the points each VIP level starts at.
struct VipTables {
    std::map<std::string, int64_t> pointsByProduct;
    // The index is the VIP level, so the order of the table's rows matters.
    std::vector<int64_t> levelStarts;
};

const VipTables& ReadVipTables(const ServerContext& ctx) {
    static std::once_flag once;
    static VipTables t;
    // The tables are read on the first call and kept for the life of the process, so edited files
    // take effect after a restart.
    std::call_once(once, [&] {
        namespace fs = std::filesystem;
        const fs::path tables = fs::path(GW_ASSETS_DIR) / "tables";
        std::error_code ec;
        // The error_code forms end the walk on a failure instead of throwing; a missing folder
        // leaves both tables empty.
        for (auto it = fs::recursive_directory_iterator(tables, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".csv") continue;
            std::ifstream in(it->path());
            std::string line;
            if (!std::getline(in, line)) continue;
            auto head = CsvCells(line);
            // A column that is absent gives head.size(), which the bounds checks below treat as
            // not there.
            auto col = [&](const char* name) { return int(std::find(head.begin(), head.end(), name) - head.begin()); };
            const int product = col("product_id"), points = col("vip_point"), price = col("price");
            const bool levels = it->path().filename() == "vip_price.csv";
            if (!levels && (product >= int(head.size()) || points >= int(head.size()))) continue;
            while (std::getline(in, line)) {
                auto row = CsvCells(line);
                if (levels) {
                    if (price < int(row.size()) && !Trim(row[size_t(price)]).empty())
                        t.levelStarts.push_back(int64_t(std::atof(row[size_t(price)].c_str())));
                    continue;
                }
                if (product >= int(row.size()) || points >= int(row.size())) continue;
                std::string id = Trim(row[size_t(product)]);
                int64_t v = int64_t(std::atof(row[size_t(points)].c_str()));
                // A product listed in several tables counts with its highest value rather than the
                // sum, so the order in which files are visited does not matter.
                if (!id.empty() && v > 0) t.pointsByProduct[id] = std::max(t.pointsByProduct[id], v);
            }
        }
        if (t.levelStarts.empty()) ctx.LogLine("[Server] The VIP price table cannot be read; VIP levels stay as they are");
    });
    return t;
}

} // namespace

int RaiseVipFromGrants(ServerContext& ctx, const Player& p) {
    const VipTables& t = ReadVipTables(ctx);
    int64_t points = 0;
    for (const auto& [product, count] : ctx.storage->CountPurchases(p.id)) {
        auto it = t.pointsByProduct.find(product);
        // Products without VIP points add nothing.
        if (it != t.pointsByProduct.end()) points += it->second * count;
    }
    for (const std::string& code : ctx.storage->ListGiftCodes(p.id))
        for (const json& c : ctx.content.giftCodes) {
            if (!c.is_object() || c.value("code", std::string()) != code || !c.contains("reward")) continue;
            const json& reward = c["reward"];
            if (reward.is_object() && reward.contains("item") && reward["item"].is_array())
                for (const json& item : reward["item"])
                    if (Num(item, "type", -1) == kVipPointItem) points += std::max<int64_t>(0, Num(item, "number", 0));
        }
    int level = 0;
    // The last start that is not above the points wins: with starts 0, 100, 300 and 150 points the
    // level is 1.
    for (size_t i = 0; i < t.levelStarts.size(); ++i)
        if (t.levelStarts[i] <= points) level = int(i);
    if (level <= p.vip) return p.vip;
    // The Player passed in is const and keeps its old level, so callers have to use the returned
    // one.
    if (!ctx.storage->SetVip(p.id, level)) return p.vip;
    return level;
}

int MaxEnergy(const ServerContext& ctx, const Player& p) {
    return static_cast<int>(Num(Section(ctx, "3"), "0", 5)) + VipEntries(ctx, p.vip);
}

TournamentRecord Record(ServerContext& ctx, const Player& p) {
    int maxEnergy = MaxEnergy(ctx, p);
    int64_t reset = Num(Section(ctx, "3"), "3", 86400);
    int season = SeasonClock(ctx).season;
    Settle(ctx, p.id, season);
    // The refill and the new season are written only over the record they were made from: a
    // start or a purchase meanwhile is read again, never written over.
    TournamentRecord t;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto r = ctx.storage->GetTournament(p.id);
        t = r ? *r : TournamentRecord{};
        if (!r) {
            t.playerId = p.id;
            t.energy = maxEnergy;
            t.energyResetAt = ctx.Now();
            t.usedHeroes = "[]";
        } else if (reset > 0 && ctx.Now() - t.energyResetAt >= reset) {
            // max keeps energy above the limit: with a limit of 6, a player at 2 goes to 6 and one
            // at 9 stays at 9.
            t.energy = std::max(t.energy, maxEnergy);
            // The period restarts from now, so several missed periods give a single refill.
            t.energyResetAt = ctx.Now();
        }
        if (t.season != season) {
            t.season = season;
            t.bestScore = 0;
            t.bestWave = 0;
        }
        // An unchanged record needs no write. A failed replace goes round again with a fresh read.
        if ((r && *r == t) || ctx.storage->ReplaceTournament(r, t)) break;
    }
    return t;
}

} // namespace tournament

} // namespace gameserver::routes
