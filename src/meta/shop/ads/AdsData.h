#pragma once
// The saved record of the rewarded videos ("ads_data"): the videos finished today per placement
// (limited by the daily-limit table), the videos finished in all, and the pending step of the
// reward-video ladder (earned, not yet granted).
#include <cstdint>
#include <map>
#include <optional>

#include "data/gifts/AdsLimitData.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class AdsRewardVideoData : public IChildrenData {
public:
    bool canReceived = false; // "1": a ladder step was earned and not yet granted
    int32_t receiveIndex = -1; // "2": that step's reward-video type, -1 when none

    void SetCanReceive(bool canReceive, int index) {
        canReceived = canReceive;
        receiveIndex = index;
    }
    bool IsCanReceive() const { return canReceived; }
    int ReceiveType() const { return receiveIndex; }
    bool CheckCanReceiveByIndex(int index) const { return receiveIndex < index; }
    int GetReveceiIndex() const { return receiveIndex; }

    void InitData() override { SetCanReceive(false, -1); }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class AdsData : public DataRecord<AdsData> {
public:
    static constexpr int PLACEMENT_COUNT = 12;

    // A new record counts every placement from 0 (as InitData leaves it).
    AdsData() : DataRecord(std::string(PlayerPrefsConstants::ADS_DATA)) {
        for (int p = 0; p < PLACEMENT_COUNT; ++p) _currAdsInDay[p] = 0;
    }

    AdsRewardVideoData& RewardVideo() { return rewardVideo; }
    std::map<int, int>& CurrAdsInDay() { return _currAdsInDay; }
    int AdsCountInDay() const { return _adsCountInDay; }
    void SetAdsCountInDay(int v) { _adsCountInDay = v; }
    // The limits of the daily-limit table (read on first use; a placement without a row has none).
    const std::map<int, int>& LimitAdsInDay() const;

    bool CanWatchAds(AdsPlacementType placement) const;
    int GetCurrAdsInDay(AdsPlacementType placement) const;
    int GetLimitAdsInDay(AdsPlacementType placement) const;
    // A finished video: the count in all, and today's count of a placement that has an entry.
    void CountAdsInDay(AdsPlacementType placement);
    // Forgets the limits read from the table (tests that change it).
    void ReloadLimits() { _limitAdsInDay.reset(); }

    void InitData() override;
    void InsertData(const IChildrenData* data) override;
    // The new day: every placement's count back to 0; the ladder's pending step is kept.
    void RefreshData() override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;

    AdsRewardVideoData rewardVideo;  // "0"
    std::map<int, int> _currAdsInDay; // "1"
    int32_t _adsCountInDay = 0;       // "2"

private:
    mutable std::optional<std::map<int, int>> _limitAdsInDay;
};
