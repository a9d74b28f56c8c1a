/*
 * Turns link text from attribution data into the opening of one game screen. Awake registers a
 * handler for each SDK message, and two of those handlers take a link out of JSON and pass it to
 * LinkPathToPopup. That method stores the cleaned text and, if the world map is active, resolves
 * it with GetPath and hands the target to GoToTarget, which clears the stored text and opens the
 * screen through IDeepLinkScreens. The other handlers only print what they receive.
 */
#include "server/analytics/DeepLinkManager.h"

#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Console.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace DeepLink {
namespace {

// The position of a name is its DeepLinkConstants value, because GetPath casts the index:
// "expert_pack" sits at 14. A new target needs an entry here in the same position, a larger array,
// a higher upper bound in GetPath and a case in GoToTarget.
constexpr std::array<const char*, 16> kNames = {
    "none",          "hero_zerovor",      "hero_duvozev",       "hero_elowyn",       "ice_priestess_tower",
    "dragoons_tower", "ancient_of_fire_tower", "hunters_of_the_moon_tower", "chest_of_gems", "chest_of_crystals",
    "barrel_of_crystals", "barrel_of_gems", "vault_of_gems", "monthly_gems_and_crystals", "expert_pack",
    "zerovor_hot_deal",
};

// The default screens. The scene manager is fetched anew on each use and may be null; the world
// map then counts as inactive, which leaves a link stored instead of opened.
class GameScreens : public IDeepLinkScreens {
public:
    bool IsWorldMapActive() override {
        NxSceneManager* m = NxSceneManager::Instance();
        return m && m->IsSceneActive("WorldMap");
    }
    bool IsHeroUnlocked(int heroId) override { return BaseUser::Instance().InfoData().CheckUnlockHero(heroId); }
    void OpenHero(int heroId) override {
        if (NxSceneManager* m = NxSceneManager::Instance())
            m->AddScreen("HeroScene", heroId, [](const std::any&) { TimeManager::Instance().SetTimeCountCurrent(); });
    }
    void OpenShop(int tab) override { SceneUtils::GoToShop(tab); }
    void OpenInvest() override {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp("RequireBuyInvestScene", {}, {}, {}, false, 1);
    }
    bool OpenSaleBundle(int bundleId) override {
        auto all = BaseData::Instance().GetAllLocalData<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
        if (!all) return false;
        // Null entries are skipped. The result tells whether a record with this id was found.
        for (const auto& b : *all) {
            if (b && b->Id() == bundleId) {
                if (NxSceneManager* m = NxSceneManager::Instance()) m->AddScreen("ShopSalebundleScene", b);
                return true;
            }
        }
        return false;
    }
};

void Print(const std::string& line) { engine::Console::Info(line); }

} // namespace

DeepLinkManager& DeepLinkManager::Instance() {
    static DeepLinkManager manager;
    return manager;
}

// The replacement set through SetScreens is a borrowed pointer, so it must stay alive until
// another one or null is set.
IDeepLinkScreens& DeepLinkManager::Screens() {
    static GameScreens game;
    return screens_ ? *screens_ : game;
}

// Names are compared exactly, including case. A number counts only if the whole text is one from 1
// to 15: "6" gives ancient_of_fire_tower, while "6x", "0" and "16" give none.
DeepLinkConstants DeepLinkManager::GetPath(const std::string& text) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<DeepLinkConstants>(i);
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && n >= 1 && n <= 15)
        return static_cast<DeepLinkConstants>(n);
    return DeepLinkConstants::none;
}

void DeepLinkManager::LinkPathToPopup(const std::optional<std::string>& path) {
    if (!path || path->empty()) return;
    std::string clean;
    // Slashes are removed, not treated as separators: "/expert_pack" becomes "expert_pack", but
    // "a/b" becomes "ab".
    for (char c : *path)
        if (c != '\\' && c != '/') clean += c;
    currTarget_ = clean;
    Print("pathDeeplink: " + clean);
    // Away from the world map the method stops here, with the text left in currTarget_ to be tried
    // again later.
    if (!Screens().IsWorldMapActive()) return;
    DeepLinkConstants target = GetPath(clean);
    if (target == DeepLinkConstants::none) {
        Log::Info("[DeepLink] The link names no screen of the game; nothing opened");
        return;
    }
    GoToTarget(target);
}

void DeepLinkManager::GoToTarget(DeepLinkConstants target) {
    // Cleared before anything opens, so the link is spent even if the target shows nothing.
    // LinkPathToPopup ignores an empty text, so passing this value back to it does nothing.
    currTarget_ = std::string();
    IDeepLinkScreens& s = Screens();
    switch (target) {
        case DeepLinkConstants::hero_zerovor:
        case DeepLinkConstants::hero_duvozev:
        case DeepLinkConstants::hero_elowyn: {
            // The hero ids run against the order of the targets: hero_zerovor is 12, hero_duvozev
            // 11 and hero_elowyn 10. A hero that is already unlocked opens no screen.
            int hero = target == DeepLinkConstants::hero_zerovor ? 12 : target == DeepLinkConstants::hero_duvozev ? 11 : 10;
            if (!s.IsHeroUnlocked(hero)) s.OpenHero(hero);
            break;
        }
        case DeepLinkConstants::ice_priestess_tower:
        case DeepLinkConstants::dragoons_tower:
        case DeepLinkConstants::ancient_of_fire_tower:
        // Links to single shop items lead to the tab, not the item: towers to tab 6, gems to 0 and
        // crystals to 1.
        case DeepLinkConstants::hunters_of_the_moon_tower: s.OpenShop(6); break;
        case DeepLinkConstants::chest_of_gems:
        case DeepLinkConstants::barrel_of_gems:
        case DeepLinkConstants::vault_of_gems: s.OpenShop(0); break;
        case DeepLinkConstants::chest_of_crystals:
        case DeepLinkConstants::barrel_of_crystals: s.OpenShop(1); break;
        case DeepLinkConstants::monthly_gems_and_crystals: s.OpenInvest(); break;
        // The result is not used; a bundle without a record simply opens nothing.
        case DeepLinkConstants::expert_pack: s.OpenSaleBundle(1); break;
        case DeepLinkConstants::zerovor_hot_deal: s.OpenSaleBundle(16); break;
        case DeepLinkConstants::none: break;
    }
}

void AppsFlyerTrackerCallbacks::didReceiveConversionData(const std::string& data) {
    Print("AppsFlyerTrackerCallbacks:: got conversion data = " + data);
    auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) return;
    // Only a real JSON true counts; a missing field or the text "true" is taken as not the first
    // launch, and the link is then ignored.
    bool first = j.contains("is_first_launch") && j["is_first_launch"].is_boolean() && j["is_first_launch"].get<bool>();
    std::string dp = j.contains("af_dp") && j["af_dp"].is_string() ? j["af_dp"].get<std::string>() : std::string();
    if (!first || dp.empty()) return;
    // Keeps what follows the last slash: in "x/y/expert_pack" the slash is at 3, so the text from
    // 4 on is "expert_pack". Without a slash the whole text is used, and a trailing slash leaves
    // an empty text that opens nothing.
    std::string last = dp.substr(dp.rfind('/') == std::string::npos ? 0 : dp.rfind('/') + 1);
    Print(last);
    DeepLinkManager::Instance().LinkPathToPopup(last);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& data) {
    Print("AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = " + data);
    auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) return;
    // The path goes on whole; LinkPathToPopup takes out its slashes.
    if (j.contains("path") && j["path"].is_string()) DeepLinkManager::Instance().LinkPathToPopup(j["path"].get<std::string>());
}

void AppsFlyerTrackerCallbacks::didReceiveConversionDataWithError(const std::string& e) {
    Print("AppsFlyerTrackerCallbacks:: got conversion data error = " + e);
}
void AppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string& e) {
    Print("AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = " + e);
}
void AppsFlyerTrackerCallbacks::onInviteLinkGenerated(const std::string& l) {
    Print("AppsFlyerTrackerCallbacks:: generated userInviteLink " + l);
}
void AppsFlyerTrackerCallbacks::onOpenStoreLinkGenerated(const std::string& l) {
    Print("onOpenStoreLinkGenerated:: generated store link " + l);
}

void AppsFlyerTrackerCallbacks::Awake() {
    using Handler = void (*)(const std::string&);
    const std::pair<const char*, Handler> handlers[] = {
        {"didReceiveConversionData", &didReceiveConversionData},
        {"onAppOpenAttribution", &onAppOpenAttribution},
        {"didReceiveConversionDataWithError", &didReceiveConversionDataWithError},
        {"onAppOpenAttributionFailure", &onAppOpenAttributionFailure},
        {"onInviteLinkGenerated", &onInviteLinkGenerated},
        {"onOpenStoreLinkGenerated", &onOpenStoreLinkGenerated},
    };
    for (const auto& [name, handler] : handlers)
        OnMessage(name, [handler](const std::any& a) {
            // A message holding anything but a string yields null here and reaches the handler as
            // empty text, which the JSON handlers reject as not being an object.
            const auto* text = std::any_cast<std::string>(&a);
            handler(text ? *text : std::string());
        });
}

void AppsFlyerTrackerCallbacks::Start() { Print("AppsFlyerTrackerCallbacks on Start"); }

} // namespace DeepLink
