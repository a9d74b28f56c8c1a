#pragma once
// The ad network services behind the ads manager, one per network kind, and the offerwall.
// Networks A and B are not present in this build (they never have a video); network C is the
// platform's rewarded-video network (engine/platform/RewardedVideo.h), which on a desktop has
// none either.
#include <map>
#include <string>

#include "data/gifts/AdsLimitData.h"
#include "engine/core/Component.h"

enum class AdsType : int { NETWORK_A = 0, NETWORK_B = 1, NETWORK_C = 2 };

enum class ShowAdsResult : int { FAILED = 0, SKIPPED = 1, FINISHED = 2, MAX_ADS_PER_DAY = 3, NO_INTERNET_CONNECT = 4 };

enum class OfferWallPlacementType : int { WORLD_MAP = 0, SHOP = 1 };
enum class ShowOfferwallResult : int { FAILED = 0, SUCCESSED = 1, NO_INTERNET_CONNECT = 2 };

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual void Initialize() = 0;
    virtual void RequestAds() = 0;
    virtual AdsType GetAdsType() const = 0;
    virtual bool CanShowAds(AdsPlacementType type) = 0;
    virtual void ShowAds(AdsPlacementType type) = 0;
};

// A network this build has no SDK for: it never has a video to show.
template <AdsType Type>
class AbsentAdsService : public IAdsService {
public:
    void Initialize() override {}
    void RequestAds() override {}
    AdsType GetAdsType() const override { return Type; }
    bool CanShowAds(AdsPlacementType) override { return false; }
    void ShowAds(AdsPlacementType) override {}
};

class NetworkAService : public AbsentAdsService<AdsType::NETWORK_A> {
public:
    bool CheckIsReady(AdsPlacementType) const { return false; }
};

class NetworkBService : public AbsentAdsService<AdsType::NETWORK_B> {};

class NetworkCService : public IAdsService {
public:
    void Initialize() override;
    void RequestAds() override {}
    AdsType GetAdsType() const override { return AdsType::NETWORK_C; }
    bool CanShowAds(AdsPlacementType type) override;
    void ShowAds(AdsPlacementType type) override;
    void ShowOfferwall(OfferWallPlacementType type);
    void GetOfferwallCredits();
    void HandleOnApplicationPause(bool paused);

private:
    // The video shown now; its events that come after the next show are dropped.
    int showSerial_ = 0;
    bool initialized_ = false;
};

// The offerwall: opened from the world map and the shop; its credits are granted as crystals.
class OfferwallManager {
public:
    static constexpr const char* WORLD_MAP = "world_map";
    static constexpr const char* SHOP = "shop";
    static OfferwallManager& Instance();

    void ShowOfferwall(OfferWallPlacementType type);
    void GetOWCredits();
    // A credit report: its "credits" above 0 are granted as crystals, with the gift popup.
    void GetOWCreditsCallbackHandle(const std::map<std::string, int>* data);
    void HandleCallOfferwall(ShowOfferwallResult result);
    void OnCloseOW() { GetOWCredits(); }
    static std::string GetPlacementString(OfferWallPlacementType type);

private:
    // The ads manager's offerwall network, looked up at each use: the manager (and its services)
    // may have been made again since the last one.
    NetworkCService* CheckService();
};
