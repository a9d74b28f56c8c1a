#pragma once
// The tournament's one service: the server's configuration and the season clock derived from it,
// the nine tournament calls turned into records, the saved standing and the energy gate in front
// of a tournament battle.
//
// The season clock: the tournament clock is the synced clock minus the difference taken at the
// last configuration reply (so it reads the server's clock). Season k (from 1) covers
// [tournament_start + (k-1)·P, tournament_start + k·P) with P = duration + maintenance_duration:
// `duration` seconds of play, then maintenance. Without a configuration (or with P <= 0) there
// is no running season: season 0 and maintenance.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "foundation/core/Singleton.h"
#include "liveops/tournament/TournamentRecords.h"

namespace Tournament {

class TournamentService : public Singleton<TournamentService> {
public:
    using CodeCallback = std::function<void(int code)>;
    using FlagCallback = std::function<void(bool ok)>;
    using PlayCallback = std::function<void(PopupCallbackType)>;
    using ClaimReply = std::map<int, std::vector<RewardEntry>>;

    // ---- configuration and season clock ----
    TournamentConfig& Config();
    bool HasConfig() const { return config_.has_value(); }
    void GetConfig(std::function<void(int code, bool running)> callback);
    // The configuration reply (what GetConfig does with the server's answer).
    void HandleConfigReply(const std::string& text, int code, const std::function<void(int, bool)>& callback);
    void SetConfig(std::optional<TournamentConfig> config);
    std::optional<TournamentConfig> LoadConfigData() const;
    void SetDeltaCurrentTime(int64_t time);
    int64_t Delta() const { return deltaTournamentWithServer; }
    int GetCurrentSeason() const;
    int64_t GetTimeCanPlayCurrentSeason() const;
    int64_t GetTimeEndCurrentSeason() const;
    bool CheckDuringMaintenance() const;
    void SetSeasonCache(int season) { seasonCache = season; }
    bool CheckNewSeason() const { return seasonCache != GetCurrentSeason(); }
    // Whether a tournament action may go ahead: no maintenance, the season of the opening.
    bool SeasonGuard() const { return !CheckDuringMaintenance() && seasonCache == GetCurrentSeason(); }
    int GetHeroIdBanned() const;
    // The season number shown to the player: 1 to 4 within its grand season.
    static int ShownSeason(int season);

    // ---- the server calls ----
    void GetPlayerRankingData(CodeCallback callback, bool isShowLoading);
    void GetRanking(int type, std::function<void(const std::string* text)> callback);
    void StartGame(CodeCallback callback, bool isShowLoading);
    void UpdateRanking(GamePlayData data, CodeCallback callback, bool isShowLoading);
    void BuyEnergy(int energy, FlagCallback callback, bool isShowLoading);
    void BuyMaxEnergy(FlagCallback callback, bool isShowLoading);
    void GetUnclaimedRankingReward(std::function<void(std::optional<std::vector<int>>)> callback);
    void ClaimRankingReward(const std::string& body, std::function<void(std::optional<ClaimReply>)> callback);
    void SetVip(int vip, FlagCallback callback, bool isShowLoading);

    // ---- the saved standing and energy ----
    TournamentData& Data() { return data_; }
    void LoadData();
    // The energy gate: Play when the battle may start (through hero selection when asked), Quit
    // when the player gave up or a purchase failed.
    void CheckPlayTournament(PlayCallback playCall, bool isShowSelectHero);
    void GoToSelectHeroScene(PlayCallback playCall);
    // The gem road's last step once the server sold the energy: the price taken through the
    // reward road, then a full bar counted. False, with the energy unchanged, when the gems no
    // longer cover the price.
    bool UpdateBuyEnergy(int price);

    // ---- entry ----
    // The third campaign map has a star.
    bool CheckOpenTournament() const;
    void CheckOpenTournament(FlagCallback callback);

    // The best result of this run whose upload has not succeeded yet.
    std::optional<GamePlayData> gameplayData;
    int seasonCache = 0;
    int64_t deltaTournamentWithServer = 0;
    // The ticket of the last "tournament/start" (sent with the result).
    std::string ticket;
    // The result code of the last refused start (the server's message key "server_message/<code>").
    int lastServerCode = 0;

    // Clears everything held for the run (tests, a restore).
    void Reset();

private:
    friend class Singleton<TournamentService>;
    TournamentService() = default;
    void BuyWithGems(PlayCallback playCall, bool isShowSelectHero);
    void AfterEnergy(PlayCallback playCall, bool isShowSelectHero);

    std::optional<TournamentConfig> config_;
    TournamentConfig empty_;
    TournamentData data_;
};

} // namespace Tournament
