#pragma once
// The base of a Facebook app-event tracker. Nothing derives from it or calls it: the game's
// Facebook events go through the Facebook service. It acts only when its trust source is the
// client SDK, and then, with no SDK on the desktop, prints its events in test mode.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"

enum class SourceLogFacebook { AppsflyerPostback = 0, FacebookClientSDK = 1 };

class FacebookTrackingBase : public engine::Component {
public:
    using Parameters = std::map<std::string, std::string>;
    bool isTest = false;
    bool enableAutoLogAppEvent = false;
    bool enableAdvertiserIDCollection = true;
    SourceLogFacebook trustSource = SourceLogFacebook::AppsflyerPostback;

    SourceLogFacebook TrustSource() const { return trustSource; }
    bool isEnable() const { return trustSource == SourceLogFacebook::FacebookClientSDK; }

    void LogEvent(const std::string& eventName, const Parameters& parameters, std::optional<float> valueToSum = {});
    void LogEvent(const std::string& eventName, const std::string& description, const std::string& value,
                  std::optional<float> valueToSum = {});
    // Adds "id" = storeSpecificId to the parameters (a new map when none is given).
    Parameters LogPurchase(float value, const std::string& currency, const std::string& storeSpecificId,
                           std::optional<Parameters> parameters = {});
    void LogCompleteFirstTutorial();
    void LogUnlockVip(int vip);
    void LogPlayMap(int difficulty, int stage, bool isFirst);
    void LogReceivedDailyReward(int day);
    void UnlockAchievement(const std::string& achievementId, const std::string& achievementName);

protected:
    FacebookTrackingBase() = default;
};
