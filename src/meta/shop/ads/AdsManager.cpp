/*
 * Runs one rewarded-video request at a time through shared state: ShowAds stores the callback, the
 * placement and a new request number, then either ends early or hands the placement to a network
 * service. The service reports back through AdCallbackHandle and OnVideoClosed, which both lead to
 * StartResult; that accepts the first outcome and passes it to HandleResult a frame later, where a
 * finished video is counted and the callback answered. lastViewVideo carries the wait between two
 * videos, which the screens read through GetRemainingTimeToViewAds.
 */
#include "meta/shop/ads/AdsManager.h"

#include <exception>
#include <sstream>

#include "engine/core/Routine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/analytics/ZQAppsFlyerAnalytics.h"
#include "state/framework/PlayerRecords.h"
#include "state/records/AnalyticsData.h"
#include "state/user/BaseUser.h"

namespace {

engine::Routine ResultRoutine(AdsManager* self, ShowAdsResult result);
engine::Routine SkipAfterClose(AdsManager* self, int request);

} // namespace

void AdsManager::Awake() { Instance = this; }

void AdsManager::Start() { Initialize(); }

void AdsManager::OnDestroy() {
    EventManager::OnNewDay.Remove(EventManager::NoParamEvent::Handler::Bind(this, &AdsManager::HandleOnNewDay));
    // A manager made after this one may already have taken Instance, so it is cleared just when it
    // still points here.
    if (Instance == this) Instance = nullptr;
}

void AdsManager::OnApplicationPause(bool paused) {
    // GetAdsService gives null until Initialize has finished, and the cast passes null through, so
    // an earlier pause is ignored.
    if (auto* c = dynamic_cast<NetworkCService*>(GetAdsService(AdsType::NETWORK_C))) c->HandleOnApplicationPause(paused);
}

// The cast before the division keeps the fraction: 1500 ms gives 1.5. The wait between videos is a
// single second, too short to measure in whole seconds.
double AdsManager::Now() const { return static_cast<double>(TimeManager::ToMiliseconds(TimeManager::Instance().Now())) / 1000.0; }

AdsData& AdsManager::Data() { return PlayerRecords::Get<AdsData>(RecordSlot::AdsData); }

void AdsManager::Initialize() {
    if (isInit) return;
    Log::Info("[Ads] Init ads");
    try {
        // Starts with one second already elapsed, so the screens' test for more than one second
        // passes almost at once for the first video.
        lastViewVideo = Now() - 1.0;
        if (adsConfig.config.empty()) adsConfig = AdsConfig{};
        services_.clear();
        services_.resize(adsConfig.config.size());
        // The position in the config becomes the position in services_. ShowAds tries the services
        // in this order, while GetAdsService uses the type's number as the index; the two agree
        // for the default 0, 1, 2, where network C sits at index 2.
        for (size_t i = 0; i < adsConfig.config.size(); ++i) {
            const int type = adsConfig.config[i];
            if (type == static_cast<int>(AdsType::NETWORK_C)) services_[i] = std::make_unique<NetworkCService>();
            else if (type == static_cast<int>(AdsType::NETWORK_B)) services_[i] = std::make_unique<NetworkBService>();
            else services_[i] = std::make_unique<NetworkAService>();
            services_[i]->Initialize();
        }
        auto h = EventManager::NoParamEvent::Handler::Bind(this, &AdsManager::HandleOnNewDay);
        AddOnce(EventManager::OnNewDay, h);
        // Set last: if a service throws, isInit stays false and a later call clears services_ and
        // builds them again.
        isInit = true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void AdsManager::ShowAds(AdsPlacementType placement, std::function<void(bool)> callback) {
    try {
        callback_ = std::move(callback);
        placement_ = placement;
        // The request state is reset before the first check, because StartResult does nothing
        // while answered_ is still true from the previous request. The new number also makes a
        // skip timer of the older request miss.
        ++request_;
        rewardedThisRequest_ = false;
        answered_ = false;
        if (!GlobalFunction::IsConnect(false)) {
            StartResult(ShowAdsResult::NO_INTERNET_CONNECT);
            return;
        }
        if (!Data().CanWatchAds(placement)) {
            StartResult(ShowAdsResult::MAX_ADS_PER_DAY);
            return;
        }
        IAdsService* chosen = nullptr;
        if (placement == AdsPlacementType::IAP_PROMO) {
            chosen = services_.empty() ? nullptr : services_[0].get();
        } else {
            // The config order is the priority: the first service that can show this placement
            // wins. With 0, 1, 2, networks A and B answer false, so the choice falls to network C.
            for (auto& s : services_)
                if (s && s->CanShowAds(placement)) {
                    chosen = s.get();
                    break;
                }
        }
        if (!chosen) {
            Log::Warning("[Ads] Ads not found");
            StartResult(ShowAdsResult::FAILED);
            return;
        }
        // Puts the mark 15 seconds ahead, so the elapsed time is negative while the video runs:
        // started at 100, the mark is 115 and at 103 the elapsed time is -12. A close or a result
        // moves the mark back to the present.
        lastViewVideo = Now() + 15.0;
        if (auto* m = NxSceneManager::Instance()) m->ShowLoading(0.9f, 15.0f, true);
        adsServiceCurrent = chosen;
        chosen->ShowAds(placement);
        BaseUser::Instance().AnalyticData().AddNumberClickAdsReward(1);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Ads] ") + e.what());
    }
}

bool AdsManager::IsCanShowAds(AdsPlacementType type) {
    try {
        if (!isInit || services_.empty() || !Data().CanWatchAds(type)) return false;
        for (auto& s : services_)
            if (s && s->CanShowAds(type)) return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    return false;
}

// The result is the time elapsed since the mark, so it grows: callers wait for it to exceed 1. It
// is negative while a video started by ShowAds is still open in its first 15 seconds.
double AdsManager::GetRemainingTimeToViewAds() const { return Now() - lastViewVideo; }

void AdsManager::RequestAds() {
    try {
        for (auto& s : services_)
            if (s) s->RequestAds();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void AdsManager::AdCallbackHandle(ShowAdsResult result) {
    // Noted before StartResult so that a close arriving afterwards starts no skip timer.
    if (result == ShowAdsResult::FINISHED) rewardedThisRequest_ = true;
    StartResult(result);
}

void AdsManager::OnVideoClosed() {
    OnCloseAds();
    // The close may come before the reward report, so the skip is delayed. If the reward arrives
    // 0.3 s after the close, the request is answered as finished and the check at 0.5 s finds
    // nothing to do. The number is passed by value to tell this request from a newer one.
    if (!answered_ && !rewardedThisRequest_) StartRoutine(SkipAfterClose(this, request_));
}

void AdsManager::SkipIfUnanswered(int request) {
    if (request == request_ && !answered_ && !rewardedThisRequest_) StartResult(ShowAdsResult::SKIPPED);
}

void AdsManager::OnCloseAds() {
    try {
        lastViewVideo = Now();
        if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Ads] ") + e.what());
    }
}

IAdsService* AdsManager::GetAdsService(AdsType adsType) const {
    const int i = static_cast<int>(adsType);
    if (!isInit || i < 0 || i >= static_cast<int>(services_.size())) return nullptr;
    return services_[static_cast<size_t>(i)].get();
}

std::string AdsManager::GetPlacementString(AdsPlacementType type) {
    switch (type) {
    case AdsPlacementType::REWARD_END_GAME: return REWARD_END_GAME;
    case AdsPlacementType::BUY_TOURNAMENT_ENERGY: return BUY_TOURNAMENT_ENERGY;
    case AdsPlacementType::SPEED_UP_UPGRADE_MINE: return UPGRADE_MINE;
    case AdsPlacementType::DOUBLE_REWARD_MINE: return BONUS_MINE;
    case AdsPlacementType::IAP_PROMO: return "promoplacement";
    case AdsPlacementType::CHECK_IN: return DAILY_X2;
    case AdsPlacementType::CAMPAIGN: return START_GAME;
    default: return DAILY_GIFT;
    }
}

std::string AdsManager::NoticeKey(ShowAdsResult result) {
    switch (result) {
    case ShowAdsResult::FAILED: return "popup/no_video";
    case ShowAdsResult::SKIPPED: return "popup/skip_video";
    case ShowAdsResult::MAX_ADS_PER_DAY: return "popup/max_ads_per_day";
    case ShowAdsResult::NO_INTERNET_CONNECT: return "social/connect_internet";
    default: return {};
    }
}

void AdsManager::StartResult(ShowAdsResult result) {
    // A request is answered once: a later outcome of the same video (a close after its reward,
    // a second report) changes nothing.
    if (answered_) return;
    // Set before the routine starts, since HandleResult runs a frame later and a second report
    // could arrive in between.
    answered_ = true;
    StartRoutine(ResultRoutine(this, result));
}

void AdsManager::HandleResult(ShowAdsResult result) {
    try {
        lastViewVideo = Now();
        if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
        if (result == ShowAdsResult::FINISHED) {
            // A finished video alone uses up the placement's daily limit; failed and skipped ones
            // do not. The count comes before the callback, because callbacks such as the
            // campaign's read the day's numbers.
            Data().CountAdsInDay(placement_);
            const int count = engine::PlayerPrefs::Get<int>("reward_video_count", 0);
            engine::PlayerPrefs::Set<int>("reward_video_count", count + 1);
            BaseUser::Instance().AnalyticData().AddNumberWatchAdsReward(1);
            // The day's count of finished videos, then the network's completion.
            if (ZQAppsFlyerAnalytics* tracker = ZQAppsFlyerAnalytics::instance) tracker->RewardedComplete(Data().AdsCountInDay());
            if (ZQAnalytics::Instance) {
                // The type is passed by address and null stands for no service, so the -1 does not
                // reach the analytics.
                const int adsType = adsServiceCurrent ? static_cast<int>(adsServiceCurrent->GetAdsType()) : -1;
                ZQAnalytics::Instance->LogRewardedVideo(static_cast<int>(placement_), adsServiceCurrent ? &adsType : nullptr);
            }
        }
        if (callback_) {
            // The callback is moved out and the members are cleared before the call, so that a
            // callback which starts another ShowAds keeps the new request's callback and service.
            auto cb = std::move(callback_);
            callback_ = nullptr;
            adsServiceCurrent = nullptr;
            cb(result == ShowAdsResult::FINISHED);
        }
        const std::string key = NoticeKey(result);
        if (!key.empty()) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key));
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Ads] ") + e.what());
    }
}

void AdsManager::HandleOnNewDay() {
    try {
        AdsData& d = Data();
        // The refresh comes first, so both the logged counts and the queued save hold the new
        // day's state.
        d.RefreshData();
        std::ostringstream line;
        line << "curr ads in day: {";
        for (const auto& [p, n] : d.CurrAdsInDay()) line << p << ": " << n << ", ";
        line << "}";
        Log::Info(line.str());
        d.AddStackSaveData();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

namespace {

engine::Routine ResultRoutine(AdsManager* self, ShowAdsResult result) {
    // Even an outcome known at once, such as no connection, waits a frame, so ShowAds returns to
    // its caller before the callback runs.
    co_await engine::NextFrame{};
    self->HandleResult(result);
}

engine::Routine SkipAfterClose(AdsManager* self, int request) {
    co_await engine::WaitForSecondsRealtime{AdsManager::CLOSE_GRACE_SECONDS};
    self->SkipIfUnanswered(request);
}

} // namespace
