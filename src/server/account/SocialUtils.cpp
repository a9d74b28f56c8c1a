/*
 * Turns the game's store and Facebook links into addresses a desktop can open and passes them to
 * the URL opener, whose result the Open methods return. Store links are rewritten to the store's
 * web page. A non-empty DOWNLOAD_PAGE takes the place of the game's own store address, for opening
 * and for sharing alike.
 */
#include "server/account/SocialUtils.h"

#include <cctype>

#include "engine/platform/DeviceServices.h"
#include "engine/platform/SocialPlatform.h"

std::string SocialUtils::DesktopAddress(const std::string& link) {
    const std::string market = "market://details?id=";
    // Searching from position 0 makes this a prefix test; the rest of the link, such as
    // com.gatewatch.td, is kept as the id.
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
std::string SocialUtils::FACEBOOK_SHARE_URL() {
    const std::string link = DOWNLOAD_PAGE.empty() ? DesktopAddress(SHARE_LINK()) : DOWNLOAD_PAGE;
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type keeps bytes above 127 positive, as isalnum and the hex index need. For
    // example ':' is 0x3A and becomes %3A.
    for (unsigned char c : link) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') encoded += char(c);
        else encoded += {'%', hex[c >> 4], hex[c & 15]};
    }
    return FACEBOOK_WEB_ADDRESS + "sharer/sharer.php?u=" + encoded;
}
bool SocialUtils::OpenFacebookShare() { return engine::platform::UrlOpener::Open(FACEBOOK_SHARE_URL()); }
bool SocialUtils::OpenMoreGamesLink() { return engine::platform::UrlOpener::Open(DesktopAddress(MORE_GAME_LINK())); }
