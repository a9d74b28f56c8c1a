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

namespace Tournament {

namespace {

// Members of a server record: a missing or null member keeps the default; a member of the wrong
// kind throws, which turns the whole reply into "no record".
template <class T>
void Read(const json& j, const char* key, T& out) {
    if (!j.is_object()) throw std::runtime_error("not an object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    out = it->get<T>();
}

std::map<int, int> IntMap(const json& j) {
    std::map<int, int> out;
    if (j.is_null()) return out;
    if (!j.is_object()) throw std::runtime_error("not a map");
    for (auto& [k, v] : j.items()) out[std::stoi(k)] = v.get<int>();
    return out;
}

std::vector<RewardEntry> Rewards(const json& j) {
    std::vector<RewardEntry> out;
    if (j.is_null()) return out;
    if (!j.is_array()) throw std::runtime_error("not a reward list");
    for (const json& r : j) {
        RewardEntry e;
        Read(r, "0", e.id);
        Read(r, "1", e.type);
        Read(r, "2", e.quantity);
        out.push_back(e);
    }
    return out;
}

std::map<int, std::vector<RewardEntry>> RewardMap(const json& j) {
    std::map<int, std::vector<RewardEntry>> out;
    if (j.is_null()) return out;
    if (!j.is_object()) throw std::runtime_error("not a reward map");
    for (auto& [k, v] : j.items()) out[std::stoi(k)] = Rewards(v);
    return out;
}

json Member(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? json(nullptr) : *it;
}

json ParseText(const std::string& text, std::string* error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() && error) *error = "not JSON";
    return j;
}

} // namespace

Data::BaseItem TournamentConfig::Hero::GetHeroBanned() const {
    return Data::BaseItem(IdHeroBannedCurrent, 1, static_cast<int>(ItemType::TOURNAMENT_HERO_BANNED));
}

int TournamentConfig::GetMapId() const {
    if (!player) return 0;
    int max = BaseData::Instance().configData.TournamentMaxNumberMap;
    return player->map_to_play >= 0 && player->map_to_play < max ? player->map_to_play : 0;
}

std::optional<TournamentConfig> TournamentConfig::Parse(const std::string& text, std::string* error) {
    json j = ParseText(text, error);
    if (j.is_discarded() || j.is_null()) return std::nullopt;
    try {
        if (!j.is_object()) throw std::runtime_error("not an object");
        TournamentConfig c;
        c.raw = j;
        Read(j, "0", c.version);
        if (json s = Member(j, "1"); !s.is_null()) {
            Season season;
            Read(s, "0", season.duration);
            Read(s, "1", season.maintenance_duration);
            Read(s, "2", season.number_per_grand_season);
            season.rewards = RewardMap(Member(s, "3"));
            Read(s, "4", season.tournament_start);
            c.season = season;
        }
        if (json p = Member(j, "2"); !p.is_null()) {
            Player player;
            Read(p, "0", player.required_map);
            Read(p, "1", player.number_lives);
            Read(p, "2", player.max_item_usage);
            Read(p, "3", player.map_to_play);
            c.player = player;
        }
        if (json e = Member(j, "3"); !e.is_null()) {
            Read(e, "0", c.energy.max);
            Read(e, "1", c.energy.usage_per_play);
            Read(e, "2", c.energy.price);
            Read(e, "3", c.energy.reset_duration);
        }
        Read(j, "6", c.current_time);
        if (json s = Member(j, "7"); !s.is_null()) {
            Read(s, "0", c.score.score_per_second_call_wave_early);
            c.score.enemy_score = IntMap(Member(s, "1"));
        }
        if (json g = Member(j, "8"); !g.is_null()) {
            Read(g, "0", c.grandReward.rate);
            c.grandReward.rewards = RewardMap(Member(g, "1"));
        }
        if (json h = Member(j, "9"); !h.is_null()) {
            Hero hero;
            Read(h, "0", hero.IdHeroBannedCurrent);
            Read(h, "1", hero.IdHeroBannedNext);
            c.hero = hero;
        }
        return c;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

void TournamentConfig::SaveData() const { engine::PlayerPrefs::SetString(TOURNAMENT_CONFIG_DATA, raw.dump()); }

std::optional<PlayerRankingData> PlayerRankingData::Parse(const std::string& text, std::string* error) {
    json j = ParseText(text, error);
    if (j.is_discarded()) return std::nullopt;
    try {
        PlayerRankingData d;
        Read(j, "0", d.player_id);
        Read(j, "1", d.player_name);
        Read(j, "2", d.country);
        Read(j, "3", d.language);
        Read(j, "4", d.rank);
        Read(j, "5", d.tournament_energy);
        Read(j, "6", d.elo);
        Read(j, "7", d.isUpdateName);
        Read(j, "8", d.vip);
        return d;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

int TournamentItem::GetSkinId(int heroId) const {
    auto it = used_skin_heroes.find(heroId);
    return it == used_skin_heroes.end() ? 0 : it->second;
}
int TournamentGrandItem::GetSkinId(int heroId) const {
    auto it = used_skin_heroes.find(heroId);
    return it == used_skin_heroes.end() ? 0 : it->second;
}

TournamentItem TournamentItem::FromJson(const json& j) {
    TournamentItem t;
    Read(j, "0", t.order);
    Read(j, "1", t.player_name);
    Read(j, "2", t.country);
    Read(j, "3", t.used_heroes);
    Read(j, "4", t.score);
    Read(j, "5", t.wave);
    Read(j, "6", t.rank);
    t.used_skin_heroes = IntMap(Member(j, "7"));
    return t;
}

TournamentGrandItem TournamentGrandItem::FromJson(const json& j) {
    TournamentGrandItem t;
    Read(j, "0", t.order);
    Read(j, "1", t.player_id);
    Read(j, "2", t.player_name);
    Read(j, "3", t.country);
    Read(j, "4", t.rank);
    Read(j, "5", t.elo);
    Read(j, "6", t.used_heroes);
    t.used_skin_heroes = IntMap(Member(j, "7"));
    return t;
}

std::optional<std::vector<TournamentItem>> ParseItems(const std::string& text, std::string* error) {
    json j = ParseText(text, error);
    if (j.is_discarded()) return std::nullopt;
    try {
        if (!j.is_array()) throw std::runtime_error("not a list");
        std::vector<TournamentItem> out;
        for (const json& r : j) out.push_back(TournamentItem::FromJson(r));
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<std::vector<TournamentGrandItem>> ParseGrandItems(const std::string& text, std::string* error) {
    json j = ParseText(text, error);
    if (j.is_discarded()) return std::nullopt;
    try {
        if (!j.is_array()) throw std::runtime_error("not a list");
        std::vector<TournamentGrandItem> out;
        for (const json& r : j) out.push_back(TournamentGrandItem::FromJson(r));
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<std::vector<TournamentItem>> ParseGroupContent(const std::string& text, std::string* error) {
    json j = ParseText(text, error);
    if (j.is_discarded()) return std::nullopt;
    try {
        if (!j.is_object()) throw std::runtime_error("not an object");
        std::vector<TournamentItem> out;
        json list = Member(j, "1");
        if (!list.is_null() && !list.is_array()) throw std::runtime_error("player_list is not a list");
        if (list.is_array())
            for (const json& r : list) out.push_back(TournamentItem::FromJson(r));
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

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

void TournamentData::InsertData(const IChildrenData* data) {
    const auto* other = dynamic_cast<const TournamentData*>(data);
    if (!other) return;
    _data_version = other->_data_version;
    _season_end_time = other->_season_end_time;
    rank_current = other->rank_current;
    bestScore = other->bestScore;
}

void TournamentData::ToJson(nlohmann::json& out) const {
    out["s"] = _season_end_time;
    out["g"] = _can_receive;
    out["r"] = rank_current;
    out["b"] = bestScore;
}

void TournamentData::FromJson(const nlohmann::json& in) {
    if (in.contains("s") && !in["s"].is_null()) _season_end_time = in["s"].get<int64_t>();
    if (in.contains("r") && !in["r"].is_null()) rank_current = in["r"].get<int32_t>();
    if (in.contains("b") && !in["b"].is_null()) bestScore = in["b"].get<float>();
    // "g" is read but not kept: the claim flag waits for this run's unclaimed query.
    if (in.contains("g") && !in["g"].is_null()) (void)in["g"].get<bool>();
}

// ---- hero buffs ----

std::vector<int> TournamentUserData::GetHeroesIdBuff() const {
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
    int first = draw({kNone, kRoroz, banned, h1, h2});
    int second = draw({kNone, kRoroz, first, banned});
    heroesBuff.clear();
    heroesBuff[first] = TournamentConstants::VALUE_HERO_BUFF;
    heroesBuff[second] = TournamentConstants::VALUE_HERO_BUFF;
}

void TournamentUserData::RandomStatBuff() {
    int current = GetStatBuffType();
    statsBuff.clear();
    std::vector<int> pool;
    for (int t = 0; t <= static_cast<int>(StatType::SKILL_COOLDOWN); ++t)
        if (t != current) pool.push_back(t);
    statsBuff[pool[size_t(RandomUtils::Range(0, int(pool.size())))]] = TournamentConstants::LEVEL_BUFF_START;
}

bool TournamentUserData::CanRandomHeroBuff(int banned) const {
    const TimeManager& clock = TimeManager::Instance();
    if (!clock.IsSyncedTimeWithServer()) return false;
    int heroes = 0, stats = 0;
    for (auto [id, v] : heroesBuff) heroes += v;
    for (auto [t, l] : statsBuff) stats += l;
    return clock.NowInSeconds() > timeResetHeroBuff || heroes < TournamentConstants::NUMBER_HERO_BUFF ||
           stats < TournamentConstants::NUMBER_STAT_BUFF || (heroesBuff.count(banned) && heroesBuff.at(banned) > 0);
}

bool TournamentUserData::CanShowAskRollHero() const { return TimeManager::Instance().NowInSeconds() >= timeCanShowAskRollHero; }
bool TournamentUserData::CanShowAskRollStat() const { return TimeManager::Instance().NowInSeconds() >= timeCanShowAskRollStat; }
void TournamentUserData::SetTimeCanShowAskEndDayRollHero() {
    if (TimeManager::Instance().IsSyncedTimeWithServer()) timeCanShowAskRollHero = TimeManager::Instance().EndTimeOfDaySeconds();
}
void TournamentUserData::SetTimeCanShowAskEndDayRollStat() {
    if (TimeManager::Instance().IsSyncedTimeWithServer()) timeCanShowAskRollStat = TimeManager::Instance().EndTimeOfDaySeconds();
}

void TournamentUserData::InsertData(const IChildrenData* data) {
    const auto* o = dynamic_cast<const TournamentUserData*>(data);
    if (!o) return;
    heroesBuff = o->heroesBuff;
    statsBuff = o->statsBuff;
    timeResetHeroBuff = o->timeResetHeroBuff;
    timeCanShowAskRollHero = o->timeCanShowAskRollHero;
    timeCanShowAskRollStat = o->timeCanShowAskRollStat;
    receiveGift = o->receiveGift;
}

void TournamentUserData::ToJson(nlohmann::json& out) const {
    json h = json::object(), s = json::object();
    for (auto [id, v] : heroesBuff) h[std::to_string(id)] = v;
    for (auto [t, l] : statsBuff) s[std::to_string(t)] = l;
    out["00"] = h;
    out["01"] = s;
    out["02"] = timeResetHeroBuff;
    out["03"] = timeCanShowAskRollHero;
    out["04"] = timeCanShowAskRollStat;
    out["05"] = receiveGift;
}

void TournamentUserData::FromJson(const nlohmann::json& in) {
    heroesBuff = IntMap(Member(in, "00"));
    statsBuff = IntMap(Member(in, "01"));
    Read(in, "02", timeResetHeroBuff);
    Read(in, "03", timeCanShowAskRollHero);
    Read(in, "04", timeCanShowAskRollStat);
    Read(in, "05", receiveGift);
}

} // namespace Tournament
