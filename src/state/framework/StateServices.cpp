#include "state/framework/StateServices.h"

#include <memory>

namespace {

StateLimits& LimitsStorage() {
    static StateLimits limits;
    return limits;
}
StateContent& ContentStorage() {
    static StateContent content;
    return content;
}
StateHooks& HooksStorage() {
    static StateHooks hooks;
    return hooks;
}

StateHooks DefaultHooks() {
    StateHooks h;
    h.spentGem = [](int) {};
    h.spentCrystal = [](int) {};
    h.vipChanged = [] {};
    h.languageChanged = [] {};
    h.postUpdateData = [] {};
    h.analyticsSetGem = [](float) {};
    h.analyticsSetCrystal = [](float) {};
    h.analyticsSetKey = [](float) {};
    h.analyticsSetAncientCoin = [](int64_t) {};
    h.logNotEnoughSource = [](const std::string&, int) {};
    h.vipFromPoints = [](float) { return 0; };
    h.pointsFromVip = [](int) { return 0.0f; };
    h.sendVipToServer = [](int) {};
    h.soundUpdateData = [] {};
    h.setCanPlayMusic = [](bool) {};
    h.setUpBatterySave = [](bool) {};
    h.setUpQualityLevel = [](int) {};
    h.isLowEndDevice = [] { return false; };
    h.updateCacheHero = [](int) {};
    h.isAuthenticated = [] { return false; };
    h.loginUserId = [] { return std::string(); };
    h.achievementsInit = [] {};
    h.facebookCheckLogAnalytics = [] {};
    h.countryCode = [] { return std::string(); };
    // Until the localisation package is wired, this remembers the code it was given.
    auto code = std::make_shared<std::string>();
    h.currentLanguageCode = [code] { return *code; };
    h.setCurrentLanguageCode = [code](const std::string& c) { *code = c; };
    h.languageReload = [] {};
    h.getText = [](const std::string& key) { return key; };
    h.getItemName = [](const Data::BaseItem&, bool) { return std::string(); };
    h.showNotifyPopup = [](const std::string&) {};
    h.showRequirePopup = [](const std::string&, std::function<void(bool)>) {};
    h.goToShop = [](int) {};
    h.checkUnlockTowerPurple = [](int) { return false; };
    h.autumnLantern = [] { return 0; };
    h.autumnMooncake = [] { return 0; };
    h.valentinesHeart = [] { return 0; };
    h.checkOpenTournament = {}; // empty: the tutorial record asks the progress record (map 2 passed)
    h.heroSkinSelected = [](int) { return 0; };
    h.setHeroSkinSelected = [](int, int) {};
    h.addHeroSkin = [](int, int) {};
    h.checkHeroSkinOwner = [](int, int) { return false; };
    h.eventRecord = [](int) -> IChildrenData* { return nullptr; };
    h.eventRecordsReplaced = [] {};
    return h;
}

StateContent DefaultContent() {
    StateContent c;
    c.upgradeStarCost = [](int, int, int) -> std::optional<int> { return std::nullopt; };
    c.purpleTowerUnlockPrices = [] { return std::vector<int>(); };
    c.enemiesInMap = [](int) -> std::optional<std::vector<int>> { return std::nullopt; };
    return c;
}

struct Init {
    Init() {
        HooksStorage() = DefaultHooks();
        ContentStorage() = DefaultContent();
    }
};
const Init& EnsureInit() {
    static Init init;
    return init;
}

} // namespace

static std::function<void(StateLimits&)>& LimitsSource() {
    static std::function<void(StateLimits&)> source;
    return source;
}
static std::function<void(StateContent&)>& ContentSource() {
    static std::function<void(StateContent&)> source;
    return source;
}

StateLimits& StateServices::Limits() {
    EnsureInit();
    if (LimitsSource()) LimitsSource()(LimitsStorage());
    return LimitsStorage();
}
StateContent& StateServices::Content() {
    EnsureInit();
    if (ContentSource()) ContentSource()(ContentStorage());
    return ContentStorage();
}
void StateServices::SetLimitsSource(std::function<void(StateLimits&)> source) { LimitsSource() = std::move(source); }
void StateServices::SetContentSource(std::function<void(StateContent&)> source) { ContentSource() = std::move(source); }
StateHooks& StateServices::Hooks() {
    EnsureInit();
    return HooksStorage();
}
void StateServices::Reset() {
    EnsureInit();
    LimitsSource() = nullptr;
    ContentSource() = nullptr;
    LimitsStorage() = StateLimits();
    ContentStorage() = DefaultContent();
    HooksStorage() = DefaultHooks();
}
