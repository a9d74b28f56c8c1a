/*
 * Builds named events with text values and passes them through Send to the SDK object given at
 * construction. Init hands over the settings, starts the SDK and reports the session. In test mode
 * the session, tutorial, pass-map, first-tournament and VIP 3 methods write a log warning in place
 * of their event; the other methods don't read that switch. BaseTracking finds the tracker through
 * the static instance and caches it.
 */
#include "server/analytics/ZQAppsFlyerAnalytics.h"

#include "engine/crypto/Crypto.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"

ZQAppsFlyerAnalytics* ZQAppsFlyerAnalytics::instance = nullptr;

namespace {
// Replaces the first {0} only; text without one comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    if (auto p = text.find("{0}"); p != std::string::npos) text.replace(p, 3, value);
    return text;
}
} // namespace

// The SDK pointer is borrowed: it is never deleted here and must outlive the tracker. The first
// tracker made becomes the shared instance, and later ones leave it in place.
ZQAppsFlyerAnalytics::ZQAppsFlyerAnalytics(engine::platform::IAttributionSdk* sdk) : sdk_(sdk) {
    if (!instance) instance = this;
}

ZQAppsFlyerAnalytics::~ZQAppsFlyerAnalytics() {
    // A tracker that isn't the shared one leaves the pointer alone. Once the shared one is gone,
    // the pointer stays null until another tracker is constructed.
    if (instance == this) instance = nullptr;
}

std::string ZQAppsFlyerAnalytics::Pseudonym(const std::string& id) {
    // The hash has 64 hex digits, of which the first 32 are kept. The same id always gives the
    // same text, so events of one account can be matched; changing the prefix or the length would
    // break the match with events already sent.
    return engine::crypto::ToHexLower(engine::crypto::Sha256("gatewatch-account:" + id)).substr(0, 32);
}

void ZQAppsFlyerAnalytics::Send(const std::string& name, const Values* values) {
    // A null SDK drops the event silently, so callers need no check. Null values mean an event
    // with a name only.
    if (sdk_) sdk_->SendEvent(name, values);
}

void ZQAppsFlyerAnalytics::Init() {
    // Without an SDK the session event is skipped as well.
    if (!sdk_) return;
    // The key, the optional sender id and the application id are set before the SDK's own Init,
    // and the session event follows last, when the set-up is done.
    sdk_->SetDeveloperKey(appsflyerDevKey);
    if (!senderId.empty()) sdk_->EnableUninstallTracking(senderId);
    sdk_->SetAppId(applicationId);
    sdk_->Init(appsflyerDevKey, "AppsFlyerTrackerCallbacks");
    // The desktop has no push messaging: there is no token event to subscribe to.
    StartSession();
}

void ZQAppsFlyerAnalytics::StartSession() {
    int n = engine::PlayerPrefs::GetInt("af_session", 0) + 1;
    if (isTest) {
        Log::Warning(Format("[Appsflyer] Log SessionEvent - countSession : {0}", std::to_string(n)));
        return;
    }
    Values v{{"af_count", std::to_string(n)}};
    Send("af_session", &v);
}

void ZQAppsFlyerAnalytics::ComnpleteTutorial() {
    // Returning the log call leaves the method in one statement, so Send isn't reached in test
    // mode.
    if (isTest) return Log::Warning("[Appsflyer] Log TutorialCompleteEvent");
    Send("af_tutorial_complete", nullptr);
}
void ZQAppsFlyerAnalytics::SkipFirstTutorial() {
    if (isTest) return Log::Warning("[Appsflyer] Log TutorialSkipEvent");
    Send("af_tutorial_skip", nullptr);
}
void ZQAppsFlyerAnalytics::LogPassMapNormal(int level) {
    if (isTest) return Log::Warning(Format("[Appsflyer] Log LogPassMapNormal: {0}", std::to_string(level)));
    // The level goes into the event name, where the constant holds {0}, and not into a value, so
    // each level is an event of its own.
    Send(Format(AppsflyerConstants::PASS_MAP_NORMAL, std::to_string(level)), nullptr);
}
void ZQAppsFlyerAnalytics::LogPassMapHell(int level) {
    if (isTest) return Log::Warning(Format("[Appsflyer] Log LogPassMapHell: {0}", std::to_string(level)));
    Send(Format(AppsflyerConstants::PASS_MAP_HELL, std::to_string(level)), nullptr);
}
void ZQAppsFlyerAnalytics::LogFirstTournament() {
    if (isTest) return Log::Warning("[Appsflyer] Log FIRST_TOURNAMENT");
    Send(AppsflyerConstants::FIRST_TOURNAMENT, nullptr);
}
void ZQAppsFlyerAnalytics::LogAchievedVip3() {
    if (isTest) return Log::Warning("[Appsflyer] Log ACHIEVED_VIP_3");
    Send(AppsflyerConstants::ACHIEVED_VIP_3, nullptr);
}

void ZQAppsFlyerAnalytics::CreateRole(const std::string& token_id) {
    // The account id is sent only as its pseudonym, never as it was passed in.
    Values v{{"af_token_id", Pseudonym(token_id)}};
    Send("af_create_role", &v);
}
void ZQAppsFlyerAnalytics::Login() { Send("af_login", nullptr); }
void ZQAppsFlyerAnalytics::StartNormalMap(int map) {
    Log::Info("[AppsFly] push event start map: " + std::to_string(map));
    Values v{{"af_map", std::to_string(map)}};
    Send("map_start_normal", &v);
}
void ZQAppsFlyerAnalytics::StartNightmareMap(int map) {
    Values v{{"af_map", std::to_string(map)}};
    Send("af_map_start_nightmare", &v);
}
void ZQAppsFlyerAnalytics::StartHellMap(int map) {
    // The map number is stored under "map" here, while the normal and nightmare events use
    // "af_map".
    Values v{{"map", std::to_string(map)}};
    Send("af_map_start_hell", &v);
}
void ZQAppsFlyerAnalytics::StartTournament() {
    Values v{{"af_count", std::to_string(engine::PlayerPrefs::GetInt("af_tournament_start", 0))}};
    Send("af_tournament_start", &v);
}
void ZQAppsFlyerAnalytics::RewardedComplete(int count) {
    Values v{{"count", std::to_string(count)}};
    Send("af_rewarded_completion", &v);
}
void ZQAppsFlyerAnalytics::RewardedComplete(const int* adsType, int mapIdCurrent) {
    // Null means no ad service took part, so nothing is sent.
    if (!adsType) return;
    std::string name;
    switch (static_cast<TrackedAdsType>(*adsType)) {
        case TrackedAdsType::UNITY_ADS: name = "unity_ad_complete"; break;
        case TrackedAdsType::ADMOB: name = "admob_ad_complete"; break;
        case TrackedAdsType::IRON_SOURCE: name = "iron_source_ad_complete"; break;
        // An unknown service returns before both sends, so the common event isn't counted for it
        // either.
        default: Log::Error("[Appsflyer] App not implement"); return;
    }
    // The map id is raised by one: a current id of 4 is sent as "5".
    Values v{{"af_count", "1"}, {"af_map", std::to_string(mapIdCurrent + 1)}};
    Send(name, &v);
    // Each completed ad gives two events with the same values, one for its service and one common
    // to the services. Adding both up would count the ad twice.
    Send("reward_ad_complete", &v);
}
void ZQAppsFlyerAnalytics::PurChase(const std::string& revenue, const std::string& currency, const std::string& quantity,
                                    const std::string& itemName, const std::string& receipId) {
    Values v{{"af_revenue", revenue}, {"af_currency", currency}, {"af_quantity", quantity}, {"af_item_name", itemName},
             {"af_receipt_id", receipId}};
    Send("af_purchase", &v);
}
void ZQAppsFlyerAnalytics::LoginFacebook(bool success) {
    Values v{{"fb_login_success", success ? "True" : "False"}};
    Send("fb_login", &v);
}
void ZQAppsFlyerAnalytics::CheckAndUpdateLoyalUser(int numberBuyIap, int rewardVideoCount) {
    // Either condition is enough: 10 videos without a purchase send the event, 9 don't, and a
    // single purchase does at once. Nothing records that it was sent, so each qualifying call
    // sends it.
    if (numberBuyIap >= 1 || rewardVideoCount >= 10) Send("10_ads_or_1_iap", nullptr);
}

void BaseTracking::Init() {
    if (auto* a = Appsflyer()) a->Init();
}

ZQAppsFlyerAnalytics* BaseTracking::Appsflyer() {
    // Looked up on first use and again as long as it is null, so a tracker made later is still
    // found. Once cached, the pointer isn't checked again, so whoever destroys the tracker must
    // clear it, as ZQAnalytics::OnDestroy does.
    if (!appsflyer) appsflyer = ZQAppsFlyerAnalytics::instance;
    return appsflyer;
}
