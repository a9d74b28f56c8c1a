/*
 * Turns the tournament server's JSON replies into typed records, writes the battle result as JSON,
 * and keeps, rolls and saves the player's standing and hero buffs. Each public parse goes through
 * ParseReply, which catches what the readers throw; below it ReadInOrder hands each field to Read,
 * and Read picks a Value overload by the field's type. The two saved records each have a member
 * list used for copying and writing, while loading is done member by member. Buff rolls read the
 * present buffs before replacing them, because the draws exclude the old ones.
 */
#include "liveops/tournament/TournamentRecords.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/hub/BaseData.h"
#include "data/heroes/HeroData.h"
#include "data/items/ItemType.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"
#include "state/framework/SavedMembers.h"

namespace Tournament {

namespace {

// Members of a server record: a missing or null member keeps the default; a member of the wrong
// kind throws, which turns the whole reply into "no record".
std::map<int, int> IntMap(const json& j) {
    std::map<int, int> out;
    if (j.is_null()) return out;
    if (!j.is_object()) throw std::runtime_error("not a map");
    // std::stoi throws on a key that is not a number, and get<int> on a null or a text, so one bad
    // entry drops the whole map and not just itself.
    for (auto& [k, v] : j.items()) out[std::stoi(k)] = v.get<int>();
    return out;
}

template <class T>
void Read(const json& j, const char* key, T& out);

// A value of a member: a number, a text or a list as it stands; a map keyed by integers as an
// object; reward lists and reward maps as the server writes them.
template <class T>
void Value(const json& v, T& out) {
    out = v.get<T>();
}
void Value(const json& v, std::map<int, int>& out) { out = IntMap(v); }
void Value(const json& v, RewardEntry& out);
void Value(const json& v, std::vector<RewardEntry>& out) {
    if (v.is_null()) return;
    if (!v.is_array()) throw std::runtime_error("not a reward list");
    for (const json& r : v) Value(r, out.emplace_back());
}
void Value(const json& v, std::map<int, std::vector<RewardEntry>>& out) {
    if (!v.is_object()) throw std::runtime_error("not a reward map");
    // A null under a key still makes an entry: {"1": null} gives key 1 with no rewards.
    for (auto& [k, r] : v.items()) {
        std::vector<RewardEntry> list;
        Value(r, list);
        out[std::stoi(k)] = std::move(list);
    }
}

// Overloads of Value must be declared above this template. For standard containers the call below
// finds just those declared by now; a map overload added further down would lose to the generic
// one, whose get<T>() expects another JSON shape for maps with integer keys.
template <class T>
void Read(const json& j, const char* key, T& out) {
    if (!j.is_object()) throw std::runtime_error("not an object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    Value(*it, out);
}

// The members of a server record named by their place: "0", "1", ... in the order given.
template <class... T>
void ReadInOrder(const json& j, T&... fields) {
    // The comma fold runs left to right, so the first field reads "0", the second "1" and so on.
    // Putting a field in the middle of a call shifts the names of all that follow it.
    int index = 0;
    (Read(j, std::to_string(index++).c_str(), fields), ...);
}

void Value(const json& v, RewardEntry& out) { ReadInOrder(v, out.id, out.type, out.quantity); }

json Member(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? json(nullptr) : *it;
}

// A member that is a record of its own: nothing when absent or null.
template <class T, class... F>
std::optional<T> Nested(const json& j, const char* key, F T::*... fields) {
    // A member that is present but not an object gets past the null check and makes ReadInOrder
    // throw, which rejects the whole reply. An empty object gives a record with its defaults.
    json m = Member(j, key);
    if (m.is_null()) return std::nullopt;
    T out;
    ReadInOrder(m, (out.*fields)...);
    return out;
}

json ParseText(const std::string& text, std::string* error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() && error) *error = "not JSON";
    return j;
}

// A server reply read by `read`: nothing (with `error`) for a text that is not JSON or does not
// fit, which `read` says by throwing.
template <class T, class F>
std::optional<T> ParseReply(const std::string& text, std::string* error, F read) {
    json j = ParseText(text, error);
    if (j.is_discarded()) return std::nullopt;
    try {
        // `read` may return the record or an optional of it. An empty optional passes through with
        // `error` untouched, which is how a null configuration is told from a broken one.
        return read(j);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

template <class T>
std::vector<T> ListOf(const json& j) {
    if (!j.is_array()) throw std::runtime_error("not a list");
    std::vector<T> out;
    // One row that does not fit throws out of the loop, so a list is taken whole or not at all.
    for (const json& r : j) out.push_back(T::FromJson(r));
    return out;
}

int SkinOf(const std::map<int, int>& skins, int heroId) {
    auto it = skins.find(heroId);
    return it == skins.end() ? 0 : it->second;
}

} // namespace

Data::BaseItem TournamentConfig::Hero::GetHeroBanned() const {
    return Data::BaseItem(IdHeroBannedCurrent, 1, static_cast<int>(ItemType::TOURNAMENT_HERO_BANNED));
}

// Also 0 without a player section or for a negative map. With a limit of 10, maps 0 to 9 pass and
// 10 gives 0.
int TournamentConfig::GetMapId() const {
    if (!player) return 0;
    int max = BaseData::Instance().configData.TournamentMaxNumberMap;
    return player->map_to_play >= 0 && player->map_to_play < max ? player->map_to_play : 0;
}

std::optional<TournamentConfig> TournamentConfig::Parse(const std::string& text, std::string* error) {
    return ParseReply<TournamentConfig>(text, error, [](const json& j) -> std::optional<TournamentConfig> {
        if (j.is_null()) return std::nullopt;
        if (!j.is_object()) throw std::runtime_error("not an object");
        TournamentConfig c;
        c.raw = j;
        Read(j, "0", c.version);
        // season, player and hero stay empty when the server leaves them out, so their users must
        // test for that. energy, score and grandReward are plain members and keep their defaults
        // instead.
        c.season = Nested(j, "1", &Season::duration, &Season::maintenance_duration, &Season::number_per_grand_season,
                          &Season::rewards, &Season::tournament_start);
        c.player = Nested(j, "2", &Player::required_map, &Player::number_lives, &Player::max_item_usage, &Player::map_to_play);
        if (auto e = Nested(j, "3", &Energy::max, &Energy::usage_per_play, &Energy::price, &Energy::reset_duration)) c.energy = *e;
        Read(j, "6", c.current_time);
        if (auto s = Nested(j, "7", &Score::score_per_second_call_wave_early, &Score::enemy_score)) c.score = *s;
        if (auto g = Nested(j, "8", &GrandReward::rate, &GrandReward::rewards)) c.grandReward = *g;
        c.hero = Nested(j, "9", &Hero::IdHeroBannedCurrent, &Hero::IdHeroBannedNext);
        return c;
    });
}

void TournamentConfig::SaveData() const { engine::PlayerPrefs::SetString(TOURNAMENT_CONFIG_DATA, raw.dump()); }

std::optional<PlayerRankingData> PlayerRankingData::Parse(const std::string& text, std::string* error) {
    return ParseReply<PlayerRankingData>(text, error, [](const json& j) {
        PlayerRankingData d;
        // This is the server's order, not the order of declaration: rank is "4", elo "6" and vip
        // "8". A null reply is an error here, since Read refuses anything but an object.
        ReadInOrder(j, d.player_id, d.player_name, d.country, d.language, d.rank, d.tournament_energy, d.elo, d.isUpdateName, d.vip);
        return d;
    });
}

int TournamentItem::GetSkinId(int heroId) const { return SkinOf(used_skin_heroes, heroId); }
int TournamentGrandItem::GetSkinId(int heroId) const { return SkinOf(used_skin_heroes, heroId); }

TournamentItem TournamentItem::FromJson(const json& j) {
    TournamentItem t;
    // The numbering differs from the grand ranking's: "3" is the hero list here and the country
    // there.
    ReadInOrder(j, t.order, t.player_name, t.country, t.used_heroes, t.score, t.wave, t.rank, t.used_skin_heroes);
    return t;
}

TournamentGrandItem TournamentGrandItem::FromJson(const json& j) {
    TournamentGrandItem t;
    ReadInOrder(j, t.order, t.player_id, t.player_name, t.country, t.rank, t.elo, t.used_heroes, t.used_skin_heroes);
    return t;
}

std::optional<std::vector<TournamentItem>> ParseItems(const std::string& text, std::string* error) {
    return ParseReply<std::vector<TournamentItem>>(text, error, ListOf<TournamentItem>);
}

std::optional<std::vector<TournamentGrandItem>> ParseGrandItems(const std::string& text, std::string* error) {
    return ParseReply<std::vector<TournamentGrandItem>>(text, error, ListOf<TournamentGrandItem>);
}

std::optional<std::vector<TournamentItem>> ParseGroupContent(const std::string& text, std::string* error) {
    return ParseReply<std::vector<TournamentItem>>(text, error, [](const json& j) {
        if (!j.is_object()) throw std::runtime_error("not an object");
        // A group with an absent or null player list gives an empty list and no error; a "1" of
        // another kind is refused.
        json list = Member(j, "1");
        if (!list.is_null() && !list.is_array()) throw std::runtime_error("player_list is not a list");
        return list.is_array() ? ListOf<TournamentItem>(list) : std::vector<TournamentItem>{};
    });
}

// Map keys become decimal text because JSON object keys are strings. Kill counts below 1 are left
// out, so 2 kills of monster 4 and 0 of monster 9 are sent as {"4": 2}; skins are sent as they
// stand. Without a ticket, "8" is absent.
json GamePlayData::ToJson() const {
    json kills = json::object(), skins = json::object();
    for (auto [id, n] : monster_killed)
        if (n >= 1) kills[std::to_string(id)] = n;
    for (auto [id, s] : used_skin_heroes) skins[std::to_string(id)] = s;
    json j = {{"1", season}, {"2", wave}, {"3", time_call_wave_early}, {"4", kills},
              {"5", play_time}, {"6", used_heroes}, {"7", skins}};
    if (!ticket.empty()) j["8"] = ticket;
    return j;
}

// Estimates a place as one and a half times the last listed place, plus the score gap, plus a
// random draw of up to 5% of the gap. Scores 900 and 1000 with last place 200 give 300 + 100 + a
// draw from 0 to 5, so 400 to 405. A score of 0 gets a fixed far place, and a gap of zero or less
// adds no draw.
int64_t TournamentPlayerData::GetFakeOrder(int64_t scoreCurrent, int64_t scoreLate, int64_t orderLate) {
    if (scoreCurrent == 0) return 9999999999LL;
    float d = float(scoreLate - scoreCurrent);
    float draw = d * 0.05f > 0 ? RandomUtils::Range(0.0f, d * 0.05f) : 0.0f;
    return static_cast<int64_t>(std::nearbyint(float(orderLate) * 1.5f + d + draw));
}

void TournamentData::SetSeasonEndtime(int64_t t) {
    _season_end_time = t;
    Log::Info("[Tournament] Time end season: " + std::to_string(t));
}

namespace {
using SavedMembers::Member;
// The standing on this device; "g" is written for the server's eyes only (see FromJson).
const auto kStanding = SavedMembers::List(Member("s", &TournamentData::_season_end_time),
                                          Member("g", &TournamentData::_can_receive, SavedMembers::WriteOnly),
                                          Member("r", &TournamentData::rank_current), Member("b", &TournamentData::bestScore));
// The hero buffs. The two maps are written and read by hand (keys as decimal text); the record
// is read with the rules of a server record.
const auto kBuffs = SavedMembers::List(Member("00", &TournamentUserData::heroesBuff, SavedMembers::kCopies),
                                       Member("01", &TournamentUserData::statsBuff, SavedMembers::kCopies),
                                       Member("02", &TournamentUserData::timeResetHeroBuff),
                                       Member("03", &TournamentUserData::timeCanShowAskRollHero),
                                       Member("04", &TournamentUserData::timeCanShowAskRollStat),
                                       Member("05", &TournamentUserData::receiveGift));
} // namespace

// _data_version is not in the member list, so it is copied by hand, and the cast relies on
// CopyFrom having accepted `data`.
void TournamentData::InsertData(const IChildrenData* data) {
    if (SavedMembers::CopyFrom(data, kStanding, *this)) _data_version = static_cast<const TournamentData*>(data)->_data_version;
}

void TournamentData::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kStanding, out); }

void TournamentData::FromJson(const nlohmann::json& in) {
    if (in.contains("s") && !in["s"].is_null()) _season_end_time = in["s"].get<int64_t>();
    if (in.contains("r") && !in["r"].is_null()) rank_current = in["r"].get<int32_t>();
    if (in.contains("b") && !in["b"].is_null()) bestScore = in["b"].get<float>();
    // "g" is read but not kept: the claim flag waits for this run's unclaimed query.
    if (in.contains("g") && !in["g"].is_null()) (void)in["g"].get<bool>();
}

// ---- hero buffs ----

std::vector<int> TournamentUserData::GetHeroesIdBuff() const {
    // Ascending by hero id, since std::map keeps its keys sorted; RandomHeroBuff takes the first
    // two as the present pair.
    std::vector<int> out;
    for (auto [id, v] : heroesBuff)
        if (v > 0) out.push_back(id);
    return out;
}

std::vector<Data::BaseItem> TournamentUserData::GetHeroesBuff() const {
    std::vector<Data::BaseItem> out;
    for (int id : GetHeroesIdBuff()) out.emplace_back(id, 1, static_cast<int>(ItemType::TOURNAMENT_HERO_BUFF));
    return out;
}

int TournamentUserData::GetStatBuffType() const {
    int type = static_cast<int>(StatType::HEALTH);
    // The last stat with a level wins here, while GetStatBuffLevel takes the first. The two agree
    // as long as one stat holds a level, which RandomStatBuff sees to by clearing the map before
    // it fills one entry.
    for (auto [t, level] : statsBuff)
        if (level >= 1) type = t;
    return type;
}

int TournamentUserData::GetStatBuffLevel() const {
    for (auto [t, level] : statsBuff)
        if (level >= 1) return level;
    return 0;
}

std::optional<Data::BaseItem> TournamentUserData::GetStatBuffItem() const {
    for (auto [t, level] : statsBuff)
        if (level > 0) return Data::BaseItem(t, level, t);
    return std::nullopt;
}

void TournamentUserData::SetStat(int type, int level) { statsBuff[type] = level; }

void TournamentUserData::RandomHeroBuff(int banned) {
    constexpr int kNone = static_cast<int>(HeroType::None), kRoroz = static_cast<int>(HeroType::Roroz);
    std::vector<int> current = GetHeroesIdBuff();
    int h1 = current.size() > 0 ? current[0] : kNone, h2 = current.size() > 1 ? current[1] : kNone;
    auto draw = [](const std::vector<int>& excluded) {
        std::vector<int> pool;
        for (int h = 0; h < kNone; ++h)
            if (std::find(excluded.begin(), excluded.end(), h) == excluded.end()) pool.push_back(h);
        return pool.empty() ? kNone : pool[size_t(RandomUtils::Range(0, int(pool.size())))];
    };
    // The first draw avoids both present heroes, the second just the new first one, so an old hero
    // may come back. With 2 and 5 buffed and 7 banned (none of them Roroz), the first cannot be 2,
    // 5 or 7; if it is 3, the second may still be 2 or 5.
    int first = draw({kNone, kRoroz, banned, h1, h2});
    int second = draw({kNone, kRoroz, first, banned});
    heroesBuff.clear();
    heroesBuff[first] = TournamentConstants::VALUE_HERO_BUFF;
    heroesBuff[second] = TournamentConstants::VALUE_HERO_BUFF;
}

void TournamentUserData::RandomStatBuff() {
    // Read before clear(), or the present stat could be drawn again. With no stat active this is
    // HEALTH, so a first roll picks among the others.
    int current = GetStatBuffType();
    statsBuff.clear();
    std::vector<int> pool;
    for (int t = 0; t <= static_cast<int>(StatType::SKILL_COOLDOWN); ++t)
        if (t != current) pool.push_back(t);
    statsBuff[pool[size_t(RandomUtils::Range(0, int(pool.size())))]] = TournamentConstants::LEVEL_BUFF_START;
}

bool TournamentUserData::CanRandomHeroBuff(int banned) const {
    const TimeManager& clock = TimeManager::Instance();
    // Without server time the reset moment cannot be judged, so no roll is due, even with empty
    // buffs.
    if (!clock.IsSyncedTimeWithServer()) return false;
    int heroes = 0, stats = 0;
    for (auto [id, v] : heroesBuff) heroes += v;
    for (auto [t, l] : statsBuff) stats += l;
    // A roll is due past the reset time, when the summed hero values or stat levels fall short of
    // the set numbers, or when the banned hero is among the buffed ones. count() comes before
    // at(), which throws for a missing key.
    return clock.NowInSeconds() > timeResetHeroBuff || heroes < TournamentConstants::NUMBER_HERO_BUFF ||
           stats < TournamentConstants::NUMBER_STAT_BUFF || (heroesBuff.count(banned) && heroesBuff.at(banned) > 0);
}

bool TournamentUserData::CanShowAskRollHero() const { return TimeManager::Instance().NowInSeconds() >= timeCanShowAskRollHero; }
bool TournamentUserData::CanShowAskRollStat() const { return TimeManager::Instance().NowInSeconds() >= timeCanShowAskRollStat; }
// Puts the question off until the day ends. On an unsynced clock the old time stays as it is.
void TournamentUserData::SetTimeCanShowAskEndDayRollHero() {
    if (TimeManager::Instance().IsSyncedTimeWithServer()) timeCanShowAskRollHero = TimeManager::Instance().EndTimeOfDaySeconds();
}
void TournamentUserData::SetTimeCanShowAskEndDayRollStat() {
    if (TimeManager::Instance().IsSyncedTimeWithServer()) timeCanShowAskRollStat = TimeManager::Instance().EndTimeOfDaySeconds();
}

void TournamentUserData::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kBuffs, *this); }

void TournamentUserData::ToJson(nlohmann::json& out) const {
    // Built by hand because nlohmann::json turns a map with integer keys into an array of pairs,
    // which IntMap would refuse on load.
    json h = json::object(), s = json::object();
    for (auto [id, v] : heroesBuff) h[std::to_string(id)] = v;
    for (auto [t, l] : statsBuff) s[std::to_string(t)] = l;
    out["00"] = h;
    out["01"] = s;
    SavedMembers::Write(*this, kBuffs, out);
}

void TournamentUserData::FromJson(const nlohmann::json& in) {
    // Member gives null for an absent map and IntMap makes that an empty one, so an absent map
    // clears the buffs, while the plain members below keep their value when absent. A member of
    // the wrong kind throws to the caller.
    heroesBuff = IntMap(Member(in, "00"));
    statsBuff = IntMap(Member(in, "01"));
    Read(in, "02", timeResetHeroBuff);
    Read(in, "03", timeCanShowAskRollHero);
    Read(in, "04", timeCanShowAskRollStat);
    Read(in, "05", receiveGift);
}

} // namespace Tournament
