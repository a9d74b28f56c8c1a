#pragma once
// The tournament's records: the server's configuration, the replies of the tournament calls,
// the result of a tournament battle, and the player's two saved records (the standing kept on
// this device under "tournament_config_local", the hero buffs under "tournament_user_data").
// Server records carry short member names ("0", "1", ...); a reply that does not fit gives no
// record (the caller logs it), never a half-filled one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/core/Constants.h"
#include "state/framework/BaseItem.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

namespace Tournament {

using json = nlohmann::json;

enum class RankType { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4, Elite = 5, Master = 6, King = 7, None = 8 };

// The game's tournament constants, with the limits of a player's tournament name.
struct TournamentConstants : ::TournamentConstants {
    static constexpr int TOURNAMENT_NAME_MIN_LENGTH = 4;
    static constexpr int TOURNAMENT_NAME_MAX_LENGTH = 20;
};

// Preference keys written directly.
inline constexpr const char* TOURNAMENT_CONFIG_DATA = "tournament_config_data";
inline constexpr const char* TOURNAMENT_FIRSTOPEN_DATA = "tournament_firstopen_data";
inline constexpr const char* PLAYER_VIP_CURRENT = "player_vip_current";
inline constexpr const char* CHECK_FORCE_UPDATE_VIP = "check_force_update_vip";

struct RewardEntry {
    int id = 0, type = 0, quantity = 0;
    Data::BaseItem Item() const { return Data::BaseItem(id, quantity, type); }
};

// The server's tournament configuration. `raw` keeps the whole text as it came (members this
// client does not read included), which is what the cache writes back.
struct TournamentConfig {
    json raw = json::object();
    int version = 0;
    struct Season {
        int duration = 0, maintenance_duration = 0, number_per_grand_season = 0;
        std::map<int, std::vector<RewardEntry>> rewards;
        int64_t tournament_start = 0;
    };
    std::optional<Season> season;
    struct Player {
        int required_map = 0, number_lives = 0, max_item_usage = 0, map_to_play = 0;
    };
    std::optional<Player> player;
    struct Energy {
        int max = 0, usage_per_play = 0, price = 0, reset_duration = 0;
    } energy;
    int64_t current_time = 0;
    struct Score {
        int score_per_second_call_wave_early = 0;
        std::map<int, int> enemy_score;
    } score;
    struct GrandReward {
        std::vector<int> rate;
        std::map<int, std::vector<RewardEntry>> rewards;
    } grandReward;
    struct Hero {
        int IdHeroBannedCurrent = -1, IdHeroBannedNext = -1;
        Data::BaseItem GetHeroBanned() const;
    };
    std::optional<Hero> hero;

    // `map_to_play` when below the static configuration's TournamentMaxNumberMap, else 0.
    int GetMapId() const;
    // Nothing for a text that is not a configuration (`error` says why); JSON null is no record
    // and no error.
    static std::optional<TournamentConfig> Parse(const std::string& text, std::string* error);
    // Writes the record under "tournament_config_data".
    void SaveData() const;
};

struct PlayerRankingData {
    std::string player_id, player_name, country, language;
    int rank = 0, tournament_energy = 0, vip = 0;
    int64_t elo = 0;
    bool isUpdateName = false;
    static std::optional<PlayerRankingData> Parse(const std::string& text, std::string* error);
};

struct TournamentItem {
    int64_t order = 0;
    std::string player_name, country;
    std::vector<int> used_heroes;
    int score = 0, wave = 0, rank = 0;
    std::map<int, int> used_skin_heroes;
    int GetSkinId(int heroId) const;
    RankType GetRankType() const { return static_cast<RankType>(rank); }
    static TournamentItem FromJson(const json& j);
};

struct TournamentGrandItem {
    int64_t order = 0;
    std::string player_id, player_name, country;
    int rank = 0;
    int64_t elo = 0;
    std::vector<int> used_heroes;
    std::map<int, int> used_skin_heroes;
    int GetSkinId(int heroId) const;
    static TournamentGrandItem FromJson(const json& j);
};

// Reading a ranking reply: nothing (with `error`) for a text that is not such a list.
std::optional<std::vector<TournamentItem>> ParseItems(const std::string& text, std::string* error);
std::optional<std::vector<TournamentGrandItem>> ParseGrandItems(const std::string& text, std::string* error);
// The group reply: "1" the player list, "2" the energy (not used).
std::optional<std::vector<TournamentItem>> ParseGroupContent(const std::string& text, std::string* error);

// The result of a tournament battle, sent by "tournament/update-ranking". `ticket` is the battle
// ticket the server gave at "tournament/start"; the server accepts one result per ticket.
class GamePlayData {
public:
    int season = 1, wave = 0, time_call_wave_early = 0, play_time = 0;
    std::map<int, int> monster_killed;
    std::vector<int> used_heroes;
    std::map<int, int> used_skin_heroes;
    std::string ticket;
    // Not sent.
    bool IsRequestUpdate = false;
    float Score = 0, BestScore = 0;
    int EnemyKill = 0, Gem = 0;

    void SetSeason(int v) { season = v < 2 ? 1 : v; }
    void SetWave(int v) { wave = v < 1 ? 0 : v; }
    void SetCallWaveEarlyTime(int v) { time_call_wave_early = v < 1 ? 0 : v; }
    void SetPlayTime(int v) { play_time = v < 1 ? 0 : v; }
    void SetScore(float v) { Score = v < 1 ? 0 : v; }
    void SetBestScore(float v) { BestScore = v < 1 ? 0 : v; }
    void SetGem(int v) { Gem = v; }
    json ToJson() const;
};

// The player's rows of the last ranking replies (memory only).
struct TournamentPlayerData {
    std::optional<PlayerRankingData> playerData;
    std::optional<TournamentItem> groupData, seasonData;
    std::optional<TournamentGrandItem> grandSeasonData;
    // The estimated place of a player who is not in a returned list.
    static int64_t GetFakeOrder(int64_t scoreCurrent, int64_t scoreLate, int64_t orderLate);
};

// The player's tournament standing on this device ("tournament_config_local").
class TournamentData : public DataRecord<TournamentData> {
public:
    TournamentData() : DataRecord(std::string(PlayerPrefsConstants::TOURNAMENT_LOCAL_DATA)) {}
    int64_t _season_end_time = 0; // "s"
    bool _can_receive = false;    // "g": written, never taken over on load
    int32_t rank_current = 0;     // "r"
    float bestScore = 0;          // "b"
    int32_t _data_version = 0;    // not saved
    int32_t Energy = 0;           // not saved

    int DataVersion() const { return _data_version; }
    void SetDataVersion(int v) { _data_version = v; }
    void ResetVersionData() { _data_version = 0; }
    int64_t SeasonEndTime() const { return _season_end_time; }
    void SetSeasonEndtime(int64_t t);
    bool CanReceive() const { return _can_receive; }
    void SetCanReceived(bool on) { _can_receive = on; }
    int RankCurrent() const { return rank_current; }
    float BestScore() const { return bestScore; }
    TournamentPlayerData& PlayerData() { return playerData_; }

    void InitData() override {
        _season_end_time = 0;
        _data_version = 0;
    }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;

private:
    TournamentPlayerData playerData_;
};

// The season's hero buffs ("tournament_user_data", also member "04" of the cloud body).
class TournamentUserData : public DataRecord<TournamentUserData> {
public:
    TournamentUserData() : DataRecord(std::string(PlayerPrefsConstants::TOURNAMENT_USER_DATA)) {}
    std::map<int, int32_t> heroesBuff; // "00": hero id -> VALUE_HERO_BUFF
    std::map<int, int32_t> statsBuff;  // "01": StatType -> level
    int64_t timeResetHeroBuff = 0;     // "02"
    int64_t timeCanShowAskRollHero = 0; // "03"
    int64_t timeCanShowAskRollStat = 0; // "04"
    int32_t receiveGift = 0;           // "05"

    std::vector<int> GetHeroesIdBuff() const;
    std::vector<Data::BaseItem> GetHeroesBuff() const;
    int GetStatBuffType() const;
    int GetStatBuffLevel() const;
    std::optional<Data::BaseItem> GetStatBuffItem() const;
    void SetStat(int type, int level);
    // Rolls when due (see CanRandomHeroBuff); the draws come from RandomUtils.
    void RandomHeroBuff(int heroIdBanned);
    void RandomStatBuff();
    bool CanRandomHeroBuff(int heroBannedId) const;
    bool CanShowAskRollHero() const;
    bool CanShowAskRollStat() const;
    void SetTimeCanShowAskEndDayRollHero();
    void SetTimeCanShowAskEndDayRollStat();

    void InitData() override {}
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

} // namespace Tournament
