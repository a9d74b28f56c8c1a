#pragma once
// The one entry through which every feature shows a rewarded video: ShowAds(placement, callback)
// checks the connection and the placement's daily limit, picks a network service that can show
// a video, covers the screen while it runs and answers the callback (one frame after the outcome
// is known) with true only when the video was watched to its reward. The notices of an offline
// device, a reached limit, a failed or skipped video are shown here, not by the feature.
//
// A scene object of the root scene: Instance is set when it is created, it initialises when it
// starts and lives as long as the root scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "meta/shop/ads/AdsData.h"
#include "meta/shop/ads/AdsServices.h"

struct AdsConfig {
    std::vector<int> config{0, 1, 2};
};

class AdsManager : public engine::Component {
public:
    static constexpr const char* REWARD_END_GAME = "endGame";
    static constexpr const char* DAILY_GIFT = "rewardedVideo";
    static constexpr const char* BUY_TOURNAMENT_ENERGY = "tournamentEnergy";
    static constexpr const char* UPGRADE_MINE = "mineUpgrade";
    static constexpr const char* BONUS_MINE = "mineBonus";
    static constexpr const char* DAILY_X2 = "dailyX2";
    static constexpr const char* START_GAME = "startGame";
    static constexpr double VIEW_ADS_INTERVAL = 1.0;
    // How long a closed video waits for its reward report before it counts as skipped.
    static constexpr float CLOSE_GRACE_SECONDS = 0.5f;

    static inline AdsManager* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The network is told of every pause and resume.
    void OnApplicationPause(bool paused) override;

    void Initialize();
    void ShowAds(AdsPlacementType placement, std::function<void(bool)> callback);
    bool IsCanShowAds(AdsPlacementType type);
    double GetRemainingTimeToViewAds() const;
    void RequestAds();
    void SetFirstReloadAds(bool value) { FirstReloadAds = value; }
    bool IsFirstReloadAds() const { return FirstReloadAds; }
    bool IsInitialize() const { return isInit; }
    static AdsData& Data();
    // A service reports an outcome.
    void AdCallbackHandle(ShowAdsResult result);
    // A service reports that the video screen was closed.
    void OnCloseAds();
    IAdsService* GetAdsService(AdsType adsType) const;
    static std::string GetPlacementString(AdsPlacementType type);
    // The text key of a result's notice; empty for FINISHED.
    static std::string NoticeKey(ShowAdsResult result);

    // The network closed the video screen: a video closed without its reward report (within
    // CLOSE_GRACE_SECONDS) ends as skipped.
    void OnVideoClosed();
    // The answer of the request (the result routine's step, one frame after the outcome).
    void HandleResult(ShowAdsResult result);
    void SkipIfUnanswered(int request);

    bool FirstReloadAds = false;
    AdsConfig adsConfig;

private:
    void StartResult(ShowAdsResult result);
    void HandleOnNewDay();
    double Now() const;

    std::function<void(bool)> callback_;
    AdsPlacementType placement_ = AdsPlacementType::REWARD_END_GAME;
    IAdsService* adsServiceCurrent = nullptr;
    double lastViewVideo = 0;
    std::vector<std::unique_ptr<IAdsService>> services_;
    bool isInit = false;
    // Each request's number: an outcome of an older request never answers a newer one.
    int request_ = 0;
    bool rewardedThisRequest_ = false;
    bool answered_ = true;

    friend class NetworkCService;
};
