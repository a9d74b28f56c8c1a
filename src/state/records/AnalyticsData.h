#pragma once
// Counters kept for analytics reports and a few quest and screen features: lifetime totals of
// each currency earned and spent, sessions, days played, rewarded videos, maps started, the start
// of play, battles won in a row without a hero dying, and first-time flags. Stored under
// "analytics_data"; it stays with the device. Some members are written but not read back (they
// start every run at their default).
#include <cstdint>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class AnalyticsData : public DataRecord<AnalyticsData> {
public:
    AnalyticsData() : DataRecord(std::string(PlayerPrefsConstants::ANALYTICS_DATA)) {}

    // Balances last seen (not saved).
    float Gem = 0, Crystal = 0, KeyOpenRune = 0;
    int64_t AncientCoin = 0;
    // Saved and read back.
    float GemEarned = 0, GemUse = 0;         // "0", "1"
    float CrystalEarned = 0, CrystalUse = 0; // "00", "01"
    float KeyEarned = 0, KeySpent = 0;       // "03", "04"
    int32_t checkPlayedGame = 0;             // "05"
    int32_t PassMapHeroNotDeads = 0;         // "9"
    int64_t SessionNumber = 0;               // "12"
    int32_t NumberClickRewardVideo = 0;      // "13"
    int32_t NumberWatchRewardVideo = 0;      // "14"
    int32_t NumberDayPlay = 0;               // "15"
    int64_t EndDayPlayedSeconds = 0;         // "16"
    int32_t LogTextureFormat = 0;            // "17"
    int64_t AncientCoinEarned = 0;           // "18"
    int64_t AncientCoinUse = 0;              // "19"
    int64_t StartMapCount = 0;               // "20"
    int64_t StartGameTime = 0;               // "21"
    // Saved, not read back.
    bool firstOpenIAP = false;           // "2"
    bool firstOpenTournament = false;    // "3"
    int32_t numberPlayTournament = 0;    // "4"
    int32_t numberSelectTournament = 0;  // "5"
    bool firstUseGemUpLevelHero = false; // "6"
    float timeUserOnline = 0;            // "10"
    int32_t numberMapCurrent = 0;        // "11"

    // Currency hooks: the new balance against the one last seen.
    void SetGem(float gem);
    void SetCrystal(float crystal);
    void SetKey(float key);
    void SetAncientCoin(int64_t value);

    void AddSessionNumber(int64_t number) { SessionNumber += number; }
    void AddNumberWatchAdsReward(int v) { NumberWatchRewardVideo += v; }
    void AddNumberClickAdsReward(int v) { NumberClickRewardVideo += v; }
    void AddTimeOnlineGame(float time) { timeUserOnline += time; }
    float GetTimeOnlineGame() const { return timeUserOnline; }
    // Counts a day of play once per day of the synced clock.
    void CheckAndSetDailyDay();
    void SetStartMapCount(int64_t value) {
        if (value != StartMapCount) StartMapCount = value;
    }
    bool CheckFirstOpenIAP() const { return firstOpenIAP; }
    void SetFirstOpenIAP() { firstOpenIAP = true; }
    bool CheckTournamentFirstOpen() const { return firstOpenTournament; }
    void SetTournamentFirstOpen() { firstOpenTournament = true; }
    bool CheckseGemUplevelHeroFirstOpen() const { return firstUseGemUpLevelHero; }
    void SetUseGemUplevelHeroFirstOpen() { firstUseGemUpLevelHero = true; }
    bool CheckPlayedGame() const { return checkPlayedGame > 0; }
    void SetPlayedGame(int playedGame) { checkPlayedGame = playedGame; }
    bool CanLogTextureFormat() const { return LogTextureFormat == 0; }
    void SetLogTextureFormat() { LogTextureFormat = 1; }
    int GetNumberMapCurrent() const { return numberMapCurrent; }
    void SetNumberMapCurrent(int idMap) { numberMapCurrent = idMap; }

    void InitData() override {}
    void InsertData(const IChildrenData* data) override;
    // Re-seeds the currency totals so that earned - spent = balance.
    void RefreshData() override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};
