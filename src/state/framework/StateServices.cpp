/*
 * Holds the limits, content and hooks through which the player state reaches the rest of the
 * program. Each accessor first makes sure the defaults are in place, then returns a reference to
 * the one stored object. Limits and content can also have a source, a callback that refreshes the
 * stored object on each access; hooks have none and keep what was assigned to them. Reset()
 * removes the sources and puts the defaults back.
 */
#include "state/framework/StateServices.h"

#include <chrono>
#include <memory>

namespace {

// The one stored value of each kind: the limits, the content and the hooks.
template <class T>
T& Storage() {
    // One object per type T, built on first use, so it does not depend on the order in which
    // static objects of different sources are initialised.
    static T value;
    return value;
}

StateHooks DefaultHooks() {
    StateHooks h;
    h.nowInSeconds = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
    h.isSyncedTimeWithServer = [] { return false; };
    h.spentGem = [](int) {};
    h.spentCrystal = [](int) {};
    h.vipChanged = [] {};
    h.languageChanged = [] {};
    h.postUpdateData = [] {};
    h.logNotEnoughSource = [](const std::string&, int) {};
    h.logMoneyAchieve = [](const std::string&, int64_t) {};
    h.logMoneySpend = [](const std::string&, int64_t) {};
    h.crystalMineUpLevel = [](int, const std::string&) {};
    h.itemGranted = [](const Data::BaseItem&, const std::string&, const std::string&) {};
    h.newDay = [] {};
    h.eventsNewDay = [] {};
    h.postUpgradeCrystalMine = [](int) {};
    h.autoSaveToCloud = [](const std::string&) {};
    // The start moment is captured when the defaults are built, so the count begins at first use
    // of the services and starts again after Reset(). The steady clock keeps it from jumping when
    // the system time is changed.
    h.realtimeSinceStartup = [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    };
    h.isConnect = [] { return false; };
    h.randomRuneType = [] { return 0; };
    h.readDailyQuests = [] {};
    h.readWeeklyQuests = [] {};
    h.vipTournamentEnergyNewDay = [] { return 0; };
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
    // Getter and setter hold the same shared string, so a code that was set is read back, also
    // through copies of the hooks. Reset() builds a new, empty one.
    h.currentLanguageCode = [code] { return *code; };
    h.setCurrentLanguageCode = [code](const std::string& c) { *code = c; };
    h.languageReload = [] {};
    h.getText = [](const std::string& key) { return key; };
    h.getItemName = [](const Data::BaseItem&, bool) { return std::string(); };
    h.showNotifyPopup = [](const std::string&) {};
    h.showRequirePopup = [](const std::string&, std::function<void(bool)>) {};
    h.goToShop = [](int) {};
    h.autumnLantern = [] { return 0; };
    h.autumnMooncake = [] { return 0; };
    h.valentinesHeart = [] { return 0; };
    h.checkOpenTournament = {}; // empty: the tutorial record asks the progress record (map 2 passed)
    h.eventRecord = [](int) -> IChildrenData* { return nullptr; };
    h.eventRecordsReplaced = [] {};
    return h;
}

StateContent DefaultContent() {
    StateContent c;
    // nullopt reports that no cost is known, which a caller can tell apart from a cost of 0;
    // enemiesInMap likewise separates an unknown map from one with an empty list.
    c.upgradeStarCost = [](int, int, int) -> std::optional<int> { return std::nullopt; };
    c.purpleTowerUnlockPrices = [] { return std::vector<int>(); };
    c.enemiesInMap = [](int) -> std::optional<std::vector<int>> { return std::nullopt; };
    return c;
}

struct Init {
    // The limits are not assigned here: their static object is already default-constructed.
    Init() {
        Storage<StateHooks>() = DefaultHooks();
        Storage<StateContent>() = DefaultContent();
    }
};
// The local static runs Init once, on the first call. Later calls change nothing, so hooks
// assigned by the program are not overwritten by the defaults.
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
    // The source writes into the stored object on every call, so a field it fills loses a value
    // set by hand at the next access. It must work on the object it is given: calling Limits()
    // from inside it would recurse without end. Content() follows the same pattern.
    if (LimitsSource()) LimitsSource()(Storage<StateLimits>());
    return Storage<StateLimits>();
}
StateContent& StateServices::Content() {
    EnsureInit();
    if (ContentSource()) ContentSource()(Storage<StateContent>());
    return Storage<StateContent>();
}
// Only stores the callback; it first runs at the next Limits() call. An empty function removes the
// source and leaves the last values in place.
void StateServices::SetLimitsSource(std::function<void(StateLimits&)> source) { LimitsSource() = std::move(source); }
void StateServices::SetContentSource(std::function<void(StateContent&)> source) { ContentSource() = std::move(source); }
bool StateServices::HasLimitsSource() { return static_cast<bool>(LimitsSource()); }
bool StateServices::HasContentSource() { return static_cast<bool>(ContentSource()); }
StateHooks& StateServices::Hooks() {
    EnsureInit();
    return Storage<StateHooks>();
}
void StateServices::Reset() {
    EnsureInit();
    LimitsSource() = nullptr;
    ContentSource() = nullptr;
    // The stored objects are assigned in place, so references obtained earlier stay valid and show
    // the defaults. The sources are dropped as well, since a remaining one would fill the limits
    // or content again at the next access.
    Storage<StateLimits>() = StateLimits();
    Storage<StateContent>() = DefaultContent();
    Storage<StateHooks>() = DefaultHooks();
}
