/*
 * Formats Facebook events as console warnings, printed only when tracking is enabled and isTest is
 * set. The named helpers choose an event name, turn their arguments into text parameters and go
 * through the map form of LogEvent, while LogPurchase makes the same two checks itself and also
 * returns its parameters.
 */
#include "server/analytics/FacebookTrackingBase.h"

#include "engine/core/Console.h"

namespace {
// The map is sorted, so the pairs come out in key order whatever order the caller wrote them in,
// as in "ID=7, NAME=x".
std::string Text(const std::map<std::string, std::string>& parameters) {
    std::string out;
    for (const auto& [k, v] : parameters) out += (out.empty() ? "" : ", ") + k + "=" + v;
    return out;
}
// std::to_string gives six decimals, so 4.5 arrives as "4.500000" and leaves as "4.5". The decimal
// point stops the trimming of zeros, so 10 becomes "10." and then "10", not "1".
std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

void FacebookTrackingBase::LogEvent(const std::string& eventName, const Parameters& parameters, std::optional<float>) {
    if (!isEnable()) return;
    if (isTest) engine::Console::Warning("[Facebook] - " + eventName + " - parameter : " + Text(parameters));
}

void FacebookTrackingBase::LogEvent(const std::string& eventName, const std::string& description, const std::string& value,
                                    std::optional<float>) {
    if (!isEnable()) return;
    if (isTest)
        engine::Console::Warning("[Facebook] - " + eventName + " - description : " + description + " - value : " + value);
}

FacebookTrackingBase::Parameters FacebookTrackingBase::LogPurchase(float value, const std::string& currency,
                                                                   const std::string& storeSpecificId,
                                                                   std::optional<Parameters> parameters) {
    Parameters p = parameters ? *parameters : Parameters{};
    // When disabled, the caller's parameters come back unchanged, without the "id" entry. When
    // enabled, the store id replaces any "id" already there.
    if (!isEnable()) return p;
    p["id"] = storeSpecificId;
    if (isTest)
        engine::Console::Warning("[Facebook] - Purchase :" + storeSpecificId + " - value : " + Number(value) +
                                 " - currency :" + currency);
    return p;
}

void FacebookTrackingBase::LogCompleteFirstTutorial() { LogEvent("FB_COMPLETE_TUTORIAL", Parameters{}); }

void FacebookTrackingBase::LogUnlockVip(int vip) { LogEvent("FB_UNLOCK_VIP", Parameters{{"VIP_LEVEL", std::to_string(vip)}}); }

// The difficulty is part of the event name and the stage a parameter: difficulty 2, stage 5 logs
// "FB_UNLOCK_MAP_2" with STAGE=5.
void FacebookTrackingBase::LogPlayMap(int difficulty, int stage, bool isFirst) {
    LogEvent("FB_UNLOCK_MAP_" + std::to_string(difficulty),
             Parameters{{"STAGE", std::to_string(stage)}, {"FIRST", isFirst ? "True" : "False"}});
}

void FacebookTrackingBase::LogReceivedDailyReward(int day) { LogEvent("DAILY_REWARD", Parameters{{"DAY", std::to_string(day)}}); }

void FacebookTrackingBase::UnlockAchievement(const std::string& achievementId, const std::string& achievementName) {
    LogEvent("DAILY_REWARD", Parameters{{"ID", achievementId}, {"NAME", achievementName}});
}
