#pragma once
// The tracking back-ends behind the analytics facade. Only the attribution tracker sends
// anything; the analytics-service base prints its events in test mode.
//
// The attribution SDK of a phone does not exist on the desktop: the tracker's SDK is the game's
// own event uploader (AnalyticsUploader), which sends the events in batches to our game server
// and keeps them in a file under the data folder while offline.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/SocialPlatform.h"

namespace AppsflyerConstants {
inline constexpr const char* PASS_MAP_NORMAL = "af_pass_map_{0}_normal";
inline constexpr const char* PASS_MAP_HELL = "af_pass_map_{0}_hell";
inline constexpr const char* FIRST_TOURNAMENT = "af_first_tournament";
inline constexpr const char* ACHIEVED_VIP_3 = "af_achieved_vip_3";
} // namespace AppsflyerConstants

// The ad networks (UNITY_ADS 0, ADMOB 1, IRON_SOURCE 2).
enum class TrackedAdsType { UNITY_ADS = 0, ADMOB = 1, IRON_SOURCE = 2 };

class ZQAppsFlyerAnalytics {
public:
    using Values = std::map<std::string, std::string>;
    // The first tracker registers itself; later ones do not replace it.
    static ZQAppsFlyerAnalytics* instance;

    explicit ZQAppsFlyerAnalytics(engine::platform::IAttributionSdk* sdk);
    ~ZQAppsFlyerAnalytics();

    bool isTest = false;
    std::string appsflyerDevKey = "gwDesktopDevKey0000000";
    std::string senderId;
    std::string appIdIos;
    std::string applicationId = "com.gatewatch.td";

    void Init();

    // The base's events (in test mode they print a line and send nothing).
    void StartSession();
    void ComnpleteTutorial();
    void SkipFirstTutorial();
    void LogPassMapNormal(int mapLevel);
    void LogPassMapHell(int mapLevel);
    void LogFirstTournament();
    void LogAchievedVip3();

    // The tracker's own events (always sent).
    // The account id goes out only as a pseudonym (a hash of it), never as it is: a guest's id is
    // also its sign-in secret.
    void CreateRole(const std::string& token_id);
    void Login();
    void StartNormalMap(int map);
    void StartNightmareMap(int map);
    void StartHellMap(int map);
    void StartTournament();
    void RewardedComplete(int count);
    // `adsType` null: no ad service.
    void RewardedComplete(const int* adsType, int mapIdCurrent);
    void PurChase(const std::string& revenue, const std::string& currency, const std::string& quantity,
                  const std::string& itemName, const std::string& receipId);
    void LoginFacebook(bool success);
    void CheckAndUpdateLoyalUser(int numberBuyIap, int rewardVideoCount);

    static std::string Pseudonym(const std::string& id);

private:
    void Send(const std::string& name, const Values* values);
    engine::platform::IAttributionSdk* sdk_;
};

// The holder of the tracker reference of the facade.
class BaseTracking {
public:
    virtual ~BaseTracking() = default;
    virtual void Init();
    ZQAppsFlyerAnalytics* Appsflyer();

protected:
    ZQAppsFlyerAnalytics* appsflyer = nullptr;
};
