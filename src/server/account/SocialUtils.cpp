#include "server/account/SocialUtils.h"

#include "engine/platform/DeviceServices.h"
#include "engine/platform/SocialPlatform.h"

std::string SocialUtils::DesktopAddress(const std::string& link) {
    const std::string market = "market://details?id=";
    if (link.rfind(market, 0) == 0) return STORE_WEB_ADDRESS + link.substr(market.size());
    return link;
}

namespace {
bool OpenFacebook(const std::string& appUrl, const std::string& id) {
    if (engine::platform::DeviceServices::IsPackageInstalled(SocialUtils::FACEBOOK_PACKAGE_NAME_ANDROID))
        return engine::platform::UrlOpener::Open(appUrl);
    return engine::platform::UrlOpener::Open(SocialUtils::FACEBOOK_WEB_ADDRESS + id);
}
} // namespace

bool SocialUtils::OpenFacebookFanpage() { return OpenFacebook(FACEBOOK_FANPAGE_URL(), FACEBOOK_FANPAGE_ID); }
bool SocialUtils::OpenFacebookGroup() { return OpenFacebook(FACEBOOK_GROUP_URL(), FACEBOOK_GROUP_ID); }
bool SocialUtils::OpenStoreLink() {
    return engine::platform::UrlOpener::Open(DOWNLOAD_PAGE.empty() ? DesktopAddress(STORE_LINK()) : DOWNLOAD_PAGE);
}
bool SocialUtils::OpenMoreGamesLink() { return engine::platform::UrlOpener::Open(DesktopAddress(MORE_GAME_LINK())); }
