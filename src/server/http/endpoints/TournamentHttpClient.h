#pragma once
// The tournament calls. Writes are refused in fake-user mode (with a warning, no call back).
#include <functional>

#include "server/http/core/AbstractHttpClient.h"

class TournamentHttpClient {
public:
    // The tournament service's current season (set by the tournament once it exists; 0 before).
    static std::function<int()> currentSeason;

    void GetConfig(TextCallback callback, bool isShowLoading = false);
    void BuyEnergy(int energy, TextCallback callback, bool isShowLoading = false);
    void BuyMaxEnergy(TextCallback callback, bool isShowLoading = false);
    void GetUnclaimedRankingReward(TextCallback callback, bool isShowLoading = false);
    void GetRanking(int type, TextCallback callback, bool isShowLoading = false);
    void GetPlayerRanking(TextCallback callback, bool isShowLoading = false);
    void StartTournament(TextCallback callback, bool isShowLoading = false);
    // `data` is the play record's JSON object; its "1" (season) is set to the season of the start.
    void UpdateRanking(JsonObject data, TextCallback callback, bool isShowLoading = false);
    void ClaimRankingReward(const std::string& body, TextCallback callback, bool isShowLoading = false);
    void SetVip(int vip, TextCallback callback, bool isShowLoading = false);

    int currentSeasonWhenStartTournament = 0;

private:
    static JsonObject Headers();
    static bool Refused(const char* what);
};
