/*
 * Connects the platform's rewarded-video network to the ads manager and runs the offerwall on the
 * same network. A video's events are translated into manager calls: a reward or a failure becomes
 * a result, and a close goes to OnVideoClosed, where the manager decides whether it was a skip.
 * The offerwall makes a round trip: OfferwallManager finds the network C service and opens the
 * wall, its closing triggers a credit query, and the report comes back to OfferwallManager to be
 * granted as crystals. Both paths depend on an initialised AdsManager, which owns the service.
 */
#include "meta/shop/ads/AdsServices.h"

#include <exception>

#include "engine/platform/RewardedVideo.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/GameUtils.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::platform::OfferwallEvent;
using engine::platform::RewardedVideo;
using engine::platform::VideoEvent;

// ---- network C: the platform's rewarded-video network ----

void NetworkCService::Initialize() {
    // The flag belongs to this object, so services built again by a new manager initialise the
    // network again.
    if (initialized_) return;
    initialized_ = true;
    Log::Info("[Ads] Init network C");
    // The account id names the player to the network; the application key is the network's
    // setting (the desktop's network takes none).
    const std::string userId = BaseUser::Instance().UserInfoData().token_id;
    RewardedVideo::Network().Initialize({}, userId);
}

bool NetworkCService::CanShowAds(AdsPlacementType type) {
    // The promo placement is refused whatever the network has; for other placements the answer is
    // the network's availability and does not depend on the placement.
    if (type == AdsPlacementType::IAP_PROMO) return false;
    return RewardedVideo::Network().IsVideoAvailable();
}

void NetworkCService::ShowAds(AdsPlacementType type) {
    Log::Info("[Ads] Show rewarded video: " + AdsManager::GetPlacementString(type));
    if (!CanShowAds(type)) {
        Log::Info("[Ads] Rewarded video cannot be shown");
        return;
    }
    // Each show takes a new number and its event handler keeps a copy. If show 1 reports its close
    // after show 2 has begun, 1 no longer equals showSerial_ and the event is dropped, so it
    // cannot end the newer request.
    const int serial = ++showSerial_;
    RewardedVideo::Network().ShowVideo(AdsManager::GetPlacementString(type), [this, serial](VideoEvent e) {
        AdsManager* m = AdsManager::Instance;
        // The manager is tested first because it owns this service: showSerial_ is read only while
        // a manager exists.
        if (!m || serial != showSerial_) return;
        switch (e) {
        case VideoEvent::Rewarded:
            Log::Info("[Ads] Rewarded video: reward received");
            m->AdCallbackHandle(ShowAdsResult::FINISHED);
            break;
        // A close is not an outcome by itself. After a reward it just ends the loading cover and
        // restarts the wait; without one the manager gives the reward report a short grace time.
        case VideoEvent::Closed: m->OnVideoClosed(); break;
        case VideoEvent::ShowFailed:
            Log::Info("[Ads] Rewarded video: show failed");
            m->AdCallbackHandle(ShowAdsResult::FAILED);
            break;
        case VideoEvent::Opened: Log::Info("[Ads] Rewarded video opened"); break;
        }
    });
}

void NetworkCService::HandleOnApplicationPause(bool paused) {
    RewardedVideo::Network().SetPaused(paused);
    Log::Info(std::string("[Ads] Application pause: ") + (paused ? "true" : "false"));
}

void NetworkCService::ShowOfferwall(OfferWallPlacementType type) {
    auto& network = RewardedVideo::Network();
    // An unavailable wall is reported as failed, so the player gets a notice and the loading cover
    // is removed.
    if (!network.IsOfferwallAvailable()) {
        Log::Info("[Ads] Offerwall not available");
        OfferwallManager::Instance().HandleCallOfferwall(ShowOfferwallResult::FAILED);
        return;
    }
    network.ShowOfferwall(OfferwallManager::GetPlacementString(type), [](OfferwallEvent e) {
        switch (e) {
        case OfferwallEvent::ShowFailed: OfferwallManager::Instance().HandleCallOfferwall(ShowOfferwallResult::FAILED); break;
        // Closing the wall leads through OnCloseOW to GetOWCredits, which is how credits earned
        // inside it are collected.
        case OfferwallEvent::Closed: OfferwallManager::Instance().OnCloseOW(); break;
        case OfferwallEvent::Opened: Log::Info("[Ads] Offerwall opened"); break;
        }
    });
}

void NetworkCService::GetOfferwallCredits() {
    auto& network = RewardedVideo::Network();
    if (!network.IsOfferwallAvailable()) {
        Log::Info("[Ads] Offerwall not available for credits");
        return;
    }
    // A null report means the query failed; it is logged without a notice to the player.
    network.GetOfferwallCredits([](const std::map<std::string, int>* report) {
        if (!report) {
            Log::Info("[Ads] Get offerwall credits failed");
            return;
        }
        OfferwallManager::Instance().GetOWCreditsCallbackHandle(report);
    });
}

// ---- offerwall ----

OfferwallManager& OfferwallManager::Instance() {
    // Built on first use and kept until the program ends, so the callbacks above can reach it
    // without capturing anything.
    static OfferwallManager m;
    return m;
}

std::string OfferwallManager::GetPlacementString(OfferWallPlacementType type) {
    switch (type) {
    case OfferWallPlacementType::WORLD_MAP: return WORLD_MAP;
    case OfferWallPlacementType::SHOP: return SHOP;
    default: return "DefaultOfferWall";
    }
}

NetworkCService* OfferwallManager::CheckService() {
    if (!AdsManager::Instance) return nullptr;
    // Gives null when there is no manager, when it is not initialised, or when the service at
    // network C's index is of another kind. Callers then do nothing.
    return dynamic_cast<NetworkCService*>(AdsManager::Instance->GetAdsService(AdsType::NETWORK_C));
}

void OfferwallManager::ShowOfferwall(OfferWallPlacementType type) {
    try {
        if (!GlobalFunction::IsConnect(false)) {
            HandleCallOfferwall(ShowOfferwallResult::NO_INTERNET_CONNECT);
            return;
        }
        if (auto* s = CheckService()) s->ShowOfferwall(type);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Ads] ") + e.what());
    }
}

void OfferwallManager::HandleCallOfferwall(ShowOfferwallResult result) {
    try {
        // The cover is removed for each result, before any popup is shown. SUCCESSED has no
        // notice.
        if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
        if (result == ShowOfferwallResult::FAILED)
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/offerwall_show_failed"));
        else if (result == ShowOfferwallResult::NO_INTERNET_CONNECT)
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/connect_internet"));
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Ads] ") + e.what());
    }
}

void OfferwallManager::GetOWCredits() {
    if (!GlobalFunction::IsConnect(false)) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/connect_internet"));
        return;
    }
    if (auto* s = CheckService()) s->GetOfferwallCredits();
}

void OfferwallManager::GetOWCreditsCallbackHandle(const std::map<std::string, int>* data) {
    if (!data) return;
    auto it = data->find("credits");
    // A report without the "credits" entry counts as 0, and the test below drops zero and negative
    // amounts, so neither a grant nor a popup follows.
    const int credits = it == data->end() ? 0 : it->second;
    Log::Info("addCrystals: " + std::to_string(credits));
    if (credits < 1) return;
    // The item granted and the item shown are built separately and must carry the same values: 50
    // credits give a quantity of 50 crystals in both. The grant comes first, so it does not wait
    // for the popup.
    const Data::BaseItem item(0, credits, static_cast<int>(ItemType::Crystal));
    RewardUtils::AddData(item, true, "offerwall_gift", "0", false);
    PopUpUtils::ShowGiftPopup(RewardGiftPopupData({LocalData::GiftItem(0, credits, ItemType::Crystal)},
                                                  LocalizeUtils::GetText("popup/get_reward_offerwall_desc"), ""));
}
