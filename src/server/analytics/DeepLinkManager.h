#pragma once
// Deep links from the attribution data: a link names one target from a fixed list, kept until
// the world map shows and then opened once.
//
// A link only ever selects a target by its name (or number) from DeepLinkConstants; its text is
// never used as a path, a scene name or an address. A text that names no target opens nothing
// and is logged.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace DeepLink {

enum class DeepLinkConstants {
    none = 0,
    hero_zerovor = 1,
    hero_duvozev = 2,
    hero_elowyn = 3,
    ice_priestess_tower = 4,
    dragoons_tower = 5,
    ancient_of_fire_tower = 6,
    hunters_of_the_moon_tower = 7,
    chest_of_gems = 8,
    chest_of_crystals = 9,
    barrel_of_crystals = 10,
    barrel_of_gems = 11,
    vault_of_gems = 12,
    monthly_gems_and_crystals = 13,
    expert_pack = 14,
    zerovor_hot_deal = 15,
};

// What opening a target does; the default opens the game's screens.
class IDeepLinkScreens {
public:
    virtual ~IDeepLinkScreens() = default;
    virtual bool IsWorldMapActive() = 0;
    virtual bool IsHeroUnlocked(int heroId) = 0;
    virtual void OpenHero(int heroId) = 0;
    virtual void OpenShop(int tab) = 0;
    virtual void OpenInvest() = 0;
    // False when the sale bundle has no record (nothing opens).
    virtual bool OpenSaleBundle(int bundleId) = 0;
};

class DeepLinkManager {
public:
    static DeepLinkManager& Instance();

    void LinkPathToPopup(const std::optional<std::string>& path);
    static DeepLinkConstants GetPath(const std::string& pathDeeplink);
    void GoToTarget(DeepLinkConstants target);

    const std::optional<std::string>& CurrTarget() const { return currTarget_; }
    void SetCurrTarget(std::optional<std::string> t) { currTarget_ = std::move(t); }

    // null restores the game's screens.
    void SetScreens(IDeepLinkScreens* screens) { screens_ = screens; }

private:
    IDeepLinkScreens& Screens();
    std::optional<std::string> currTarget_;
    IDeepLinkScreens* screens_ = nullptr;
};

// The attribution SDK's callback object "AppsFlyerTrackerCallbacks", created at start-up: the
// SDK delivers its answers to it by handler name with one text argument.
class AppsFlyerTrackerCallbacks : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AppsFlyerTrackerCallbacks";
    void Awake() override;
    void Start() override;

    static void didReceiveConversionData(const std::string& conversionData);
    static void onAppOpenAttribution(const std::string& validateResult);
    static void didReceiveConversionDataWithError(const std::string& error);
    static void onAppOpenAttributionFailure(const std::string& error);
    static void onInviteLinkGenerated(const std::string& link);
    static void onOpenStoreLinkGenerated(const std::string& link);
};

} // namespace DeepLink
