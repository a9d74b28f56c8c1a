/*
 * Offers two kinds of operation: named events, and typed setters for user properties. A setter
 * picks its name from BasePropertyNames, turns its number into text and calls SetUserProperty, so
 * the property names stay in one place. Everything that produces output meets in the private
 * Print, which reads isTest at each call. Apart from that switch the tracker holds no state, so it
 * needs no set-up call and no order between calls.
 */
#pragma once
// The analytics-service tracker and its user-property names. It reaches no analytics service on
// the desktop: in test mode each operation prints its line as a console warning, otherwise it
// does nothing. The tracker lives on the first scene for the run (SocialStartup), beside the
// attribution tracker; the game reports through the facade (ZQAnalytics), not through it.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace velmora::bigquery {

// The user-property names of the analytics-service tracker.
struct BasePropertyNames {
    // These strings are the property names as they appear in the output. Renaming a constant is
    // harmless to readers of that output, but changing its text gives them a different property.
    static constexpr const char* LEVEL = "level";
    static constexpr const char* SESSION_PLAY = "session_play";
    static constexpr const char* DAY_PLAY = "number_day_play";
    static constexpr const char* VIRTURAL_MONEY_ACHIEVE = "money_achieve";
    static constexpr const char* VIRTURAL_MONEY_SPEND = "money_spend";
    // This name and the spend one below end in an underscore because they are prefixes: the setter
    // appends the money type to them. The plain names above are used as they stand.
    static constexpr const char* CUSTOM_MONEY_ACHIEVE = "money_achieve_";
    static constexpr const char* CUSTOM_MONEY_SPEND = "money_spend_";
    static constexpr const char* HERO_ACHIEVE = "hero_achieve";
    static constexpr const char* REWARD_VIDEO_ADS_WATCH = "reward_video_watch";
    static constexpr const char* REWARD_VIDEO_ADS_CLICK = "reward_video_click";
    static constexpr const char* INTERSTITIAL_ADS_WATCH = "interstitial_watch";
    static constexpr const char* INTERSTITIAL_ADS_CLICK = "interstitial_click";
    static constexpr const char* VIP = "vip";
    static constexpr const char* STAGE = "stage";
    static constexpr const char* IAP_COUNT = "iap_count";
    static constexpr const char* RANK = "rank";
};

// The base of the analytics-service tracker (abstract: only ZQFirebaseAnalytics is made).
class FirebaseTrackingBase : public engine::Component {
public:
    using Custom = std::map<std::string, std::string>;
    // Off by default, which keeps the tracker silent. It is read anew for each line, so a change
    // takes effect from the next event on.
    bool isTest = false;  // a setting of the tracker

    // Values are passed on as given: an empty id or property is still printed, with nothing after
    // the label.
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& name, const std::string& property);
    void LogEvent(const std::string& eventName);
    // The setters hold no running value. The caller passes the current total, not the change since
    // the last call, and each call prints its own line, even for an unchanged number.
    void SetProperty_Level(int value) { SetUserProperty(BasePropertyNames::LEVEL, std::to_string(value)); }
    void SetProperty_SessionPlay(int value) { SetUserProperty(BasePropertyNames::SESSION_PLAY, std::to_string(value)); }
    void SetProperty_DayPlay(int value) { SetUserProperty(BasePropertyNames::DAY_PLAY, std::to_string(value)); }
    void SetProperty_HeroAchieve(int value) { SetUserProperty(BasePropertyNames::HERO_ACHIEVE, std::to_string(value)); }
    void SetProperty_RewardAdsWatchCount(int value) {
        SetUserProperty(BasePropertyNames::REWARD_VIDEO_ADS_WATCH, std::to_string(value));
    }
    void SetProperty_RewardAdsClickCount(int value) {
        SetUserProperty(BasePropertyNames::REWARD_VIDEO_ADS_CLICK, std::to_string(value));
    }
    void SetProperty_InterstitialAdsWatchCount(int value) {
        SetUserProperty(BasePropertyNames::INTERSTITIAL_ADS_WATCH, std::to_string(value));
    }
    void SetProperty_InterstitialAdsClickCount(int value) {
        SetUserProperty(BasePropertyNames::INTERSTITIAL_ADS_CLICK, std::to_string(value));
    }
    void SetProperty_Vip(int value) { SetUserProperty(BasePropertyNames::VIP, std::to_string(value)); }
    // The highest stage goes out under the plain name "stage", so readers of the output must not
    // take it for the stage being played.
    void SetProperty_StageHighest(int value) { SetUserProperty(BasePropertyNames::STAGE, std::to_string(value)); }
    void SetProperty_IAPCount(int value) { SetUserProperty(BasePropertyNames::IAP_COUNT, std::to_string(value)); }
    // Money totals are 64-bit, unlike the int counters above, so sums beyond about 2.1 billion
    // keep their value on the way into text.
    void SetProperty_VirturalMoneyAchieve(int64_t total) {
        SetUserProperty(BasePropertyNames::VIRTURAL_MONEY_ACHIEVE, std::to_string(total));
    }
    void SetProperty_VirturalMoneySpend(int64_t total) {
        SetUserProperty(BasePropertyNames::VIRTURAL_MONEY_SPEND, std::to_string(total));
    }
    // The money type becomes part of the property name: "gold" with 50 sets "money_achieve_gold"
    // to "50". An empty type would leave the bare prefix as the name. Each type is thus a property
    // of its own.
    void SetProperty_CustomMoneyAchieve(const std::string& moneyType, int64_t count) {
        SetUserProperty(BasePropertyNames::CUSTOM_MONEY_ACHIEVE + moneyType, std::to_string(count));
    }
    // Built like the achieve setter but with the spend prefix, so one money type has two
    // independent properties, one for each direction.
    void SetProperty_CustomMoneySpend(const std::string& moneyType, int64_t count) {
        SetUserProperty(BasePropertyNames::CUSTOM_MONEY_SPEND + moneyType, std::to_string(count));
    }
    // The default argument lets callers leave out the extra values; an empty map stands for none.
    void TabToPlay(const Custom& custom = {});
    void UnlockStage(const std::string& stageId, const Custom& custom = {});
    void ButtonClick(const std::string& buttonCategory, const std::string& buttonName, const std::string& buttonId);
    // The three resource operations take the same parameter list, five of them strings. The
    // compiler can't notice swapped strings, so callers must watch the order.
    void EarnResource(const std::string& itemCategory, const std::string& itemBranch, const std::string& itemId, float value,
                      const std::string& source, const std::string& sourceId);
    void SpendResource(const std::string& itemCategory, const std::string& itemBranch, const std::string& itemId,
                       float value, const std::string& source, const std::string& sourceId);
    void BuyResource(const std::string& itemCategory, const std::string& itemBranch, const std::string& itemId, float value,
                     const std::string& source, const std::string& sourceId);
    void StageStart(const std::string& stage, const Custom& custom = {});
    void StageEnd(const std::string& stage, bool win, const Custom& custom = {});
    void LevelUp(const std::string& level, const std::string& character, const Custom& custom = {});
    void UserLogin(const std::string& method, const std::string& id, const Custom& custom = {});
    void SignUp(const std::string& method, const std::string& id, const Custom& custom = {});
    void ViewItem(const std::string& productId, const std::string& name, const std::string& category);
    void PresentItem(const std::string& productId, const std::string& name, const std::string& category);
    void TutorialBegin(const std::string& custom);
    void TutorialComplete(const std::string& custom);
    void TutorialSkip(const std::string& custom);
    void FirstTutorialStart(const std::string& custom);
    void FirstTutorialEnd(const std::string& custom);
    void UnlockAchievement(const std::string& achievementId, const Custom& custom = {});
    void LogPassMapNormal(int mapLevel);
    void LogPassMapHell(int mapLevel);
    void LogFirstTournament();
    // This and the next call have empty bodies: they print nothing even in test mode, and
    // switching collection off here does not change isTest.
    void SetAnalyticsCollectionEnabled(bool) {}
    void SetCurrentScreen(const std::string&, const std::string&) {}

protected:
    // Protected, so code outside the class family can't create the base by itself, while a derived
    // class gets its default constructor from it.
    FirebaseTrackingBase() = default;

private:
    // Private, so a derived class reports through the public operations and can't print a line of
    // its own. It is const because it reads the switch and changes nothing.
    void Print(const std::string& line) const;
};

// The analytics-service tracker of the game (adds nothing to its base).
class ZQFirebaseAnalytics : public FirebaseTrackingBase {};

// The push-messaging component: empty (the desktop has no push messaging).
class ZQFirebasePushNotification : public engine::Component {};

} // namespace velmora::bigquery
