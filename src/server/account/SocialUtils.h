#pragma once
// The links that leave the game, and the names of the Facebook app events.
//
// The desktop opens links with its URL opener. The store's details link of a phone
// ("market://...") opens nowhere on a desktop, so the store and more-games links open the
// store's web page of the same application instead; the Facebook app is never installed here,
// so the page and group open on the Facebook web site.
#include <string>

class SocialUtils {
public:
    static constexpr const char* FACEBOOK_PACKAGE_NAME_ANDROID = "com.facebook.katana";
    static constexpr const char* FACEBOOK_PACKAGE_NAME_IOS = "fb://";
    // Settings (their values are the maker's).
    static inline std::string FACEBOOK_FANPAGE_ID = "gatewatchgame";
    static inline std::string FACEBOOK_GROUP_ID = "gatewatchplayers";
    static inline int APPLE_GAME_ID = 0;
    static inline int APPLE_CHINA_GAME_ID = 0;
    static inline std::string APPLICATION_ID = "com.gatewatch.td";
    static inline std::string MORE_GAME_ID = "com.gatewatch.td2";
    static inline std::string FACEBOOK_WEB_ADDRESS = "https://www.facebook.com/";
    static inline std::string STORE_WEB_ADDRESS = "https://play.google.com/store/apps/details?id=";
    // The desktop game's download page (the setting "downloadPage" of settings/app.json): what
    // the store link opens here. Empty: the store's web page.
    static inline std::string DOWNLOAD_PAGE;

    static std::string SHARE_LINK() { return STORE_LINK(); }
    static std::string STORE_LINK() { return "market://details?id=" + APPLICATION_ID; }
    static std::string MORE_GAME_LINK() { return "market://details?id=" + MORE_GAME_ID; }
    static std::string FACEBOOK_FANPAGE_URL() { return "fb://page/" + FACEBOOK_FANPAGE_ID; }
    static std::string FACEBOOK_GROUP_URL() { return "fb://group/" + FACEBOOK_GROUP_ID; }

    // The address a link opens at on this desktop (a store link as the store's web page).
    static std::string DesktopAddress(const std::string& link);

    static bool OpenFacebookFanpage();
    static bool OpenFacebookGroup();
    static bool OpenStoreLink();
    // Facebook's share page for the game's link (the address the store link opens here).
    static std::string FACEBOOK_SHARE_URL();
    static bool OpenFacebookShare();
    static bool OpenMoreGamesLink();
};

struct FacebookConstants {
    static constexpr const char* CompleteTutorial = "FB_COMPLETE_TUTORIAL";
    static constexpr const char* UnlockMapFormat = "FB_UNLOCK_MAP_{0}";
    static constexpr const char* UnlockVip = "FB_UNLOCK_VIP";
    static constexpr const char* DailyReward = "DAILY_REWARD";
    static constexpr const char* UnlockAchievement = "DAILY_REWARD";
    static constexpr const char* ParamVipLevelTag = "VIP_LEVEL";
    static constexpr const char* ParamStageTag = "STAGE";
    static constexpr const char* ParamIsFirstTag = "FIRST";
    static constexpr const char* ParamDayTag = "DAY";
    static constexpr const char* ParamIdTag = "ID";
    static constexpr const char* ParamNameTag = "NAME";
};
