#pragma once
// What the player records need of the subsystems around them, behind small replaceable services.
// The static data and the foundation are below the player state, and the records call them
// directly; the services here are
//   - the subsystems above the player state (server, shop, meta game, live events, analytics);
//   - the table sizes and build limits the records are shaped by (StateContent, StateLimits);
//   - the foundation calls whose order and arguments the record tests watch (events, texts,
//     popups, sound, device, localisation package); UseGameServices connects them to the
//     foundation.
// Every service has a default that does nothing (or reads a neutral value), so the records work
// on their own; the subsystems that own the real thing set the fields they provide at start-up.
// StateServices::Reset() puts every default back (tests use it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/hub/LocalDataType.h"

namespace Data {
class BaseItem;
}
class IChildrenData;

// The build's switches and content limits that the records read, each once: its type, its name
// (the same on the build-settings object, which the game's wiring copies them from) and its
// default here.
#define GW_STATE_LIMITS(X)                                                              \
    X(int64_t, timeOfDaySeconds, 86400)                                                 \
    X(int, LimitMaxLevelHero, 0)                                                        \
    X(int, LimitNumberMap, 0)                                                           \
    X(int, LimitNumberVip, 0)                                                           \
    X(int, InitialGem, 0)                                                               \
    X(int, InitialCrystal, 0)                                                           \
    X(int, InitialRuneKey, 0)                                                           \
    X(int, DefaultLanguage, 4) /* zhtw, as the build-settings object is constructed */  \
    /* Rune bag, backups and restores (as the build-settings object is constructed). */ \
    X(int, InitialInventory, 50)                                                        \
    X(int, LimitMaxInventory, 300)                                                      \
    X(int, LimitMaxStarRune, 5)                                                         \
    X(int, LimitMaxEnhanceRune, 15)                                                     \
    X(int, LimitBackUp, 3)                                                              \
    X(int, LimitRestore, 3)

struct StateLimits {
#define GW_STATE_LIMIT(type, name, value) type name = value;
    GW_STATE_LIMITS(GW_STATE_LIMIT)
#undef GW_STATE_LIMIT
    bool IsBuy = false;
};

// Sizes and rows of the static tables that the records are shaped by.
struct StateContent {
    int MaxNumberHero = 0;
    int MaxNumberMap = 0;
    int MaxNumberItem = 0;
    int MaxNumberStarNormal = 0;
    int MaxNumberStarNightmare = 0;
    int MaxNumberStarChallenge = 0;
    int MaxNumberEnemy = 0;
    int MaxNumberArcherTower = 0;
    int MaxNumberBarrackTower = 0;
    int MaxNumberMageTower = 0;
    int MaxNumberGolemTower = 0;
    // Quest counts of the quest configuration.
    int MaxNumberQuest = 0;
    int MaxNumberDailyQuest = 0;
    int MaxNumberWeeklyQuest = 0;

    // The star upgrade trees' tables, as the `LocalDataType` numbers upgradeStarCost takes.
    static constexpr int TowerUpgradeStar = static_cast<int>(LocalDataType::TowerUpgradeStar);
    static constexpr int PowerUpUpgradeStar = static_cast<int>(LocalDataType::PowerUpUpgradeStar);
    static constexpr int TowerUpgradePurpleStar = static_cast<int>(LocalDataType::TowerUpgradePurpleStar);
    // The star cost of `level` in row `index` of tree table `table`: nothing when the row does not
    // exist, -1 when the row has no such level.
    std::function<std::optional<int>(int table, int index, int level)> upgradeStarCost;
    // The prices of the purple-tower unlock rows, by tower kind (row order).
    std::function<std::vector<int>()> purpleTowerUnlockPrices;
    // The enemy ids first met on map `mapIndex`; nothing when the list has no entry for it.
    std::function<std::optional<std::vector<int>>(int mapIndex)> enemiesInMap;
};

// Calls into the subsystems around the player state.
struct StateHooks {
    // The server-synced clock of the foundation; the day, week, offer and mine rules read it
    // through StateClock, and their tests move it.
    std::function<int64_t()> nowInSeconds;         // default: the device's UTC time
    std::function<bool()> isSyncedTimeWithServer;  // default: false

    // Events and notifications.
    std::function<void(int)> spentGem;
    std::function<void(int)> spentCrystal;
    std::function<void()> vipChanged;
    std::function<void()> languageChanged;
    std::function<void()> postUpdateData;  // the "UpdateData" notification

    // Analytics tracker.
    std::function<void(const std::string& source, int id)> logNotEnoughSource;
    std::function<void(const std::string& money, int64_t total)> logMoneyAchieve;
    std::function<void(const std::string& money, int64_t total)> logMoneySpend;
    std::function<void(int level, const std::string& source)> crystalMineUpLevel;
    // An item granted into the player records, for the resource analytics.
    std::function<void(const Data::BaseItem& item, const std::string& source, const std::string& sourceId)> itemGranted;

    // The new-day event, the daily parts of the live-event records (their own roll-over), the
    // crystal-mine level event, and a cloud backup of the whole state (throttled by the client).
    std::function<void()> newDay;
    std::function<void()> eventsNewDay;
    std::function<void(int level)> postUpgradeCrystalMine;
    std::function<void(const std::string& reason)> autoSaveToCloud;
    // The real running time of the process in seconds (never below 0).
    std::function<float()> realtimeSinceStartup;
    // Internet reachability (no popup).
    std::function<bool()> isConnect;
    // A rune kind drawn by the kind rates.
    std::function<int()> randomRuneType;
    // The quest logic re-reads the daily or weekly quests and binds them to the record's items.
    std::function<void()> readDailyQuests;
    std::function<void()> readWeeklyQuests;

    // VIP table.
    std::function<int(float vipPoint)> vipFromPoints;
    std::function<float(int vip)> pointsFromVip;
    // Sends the VIP level to the server (the reply sets "check_force_update_vip").
    std::function<void(int vip)> sendVipToServer;
    // The VIP bonus of kind BonusTournamentEnergyNewDay on 0, rounded: free tournament entries a day.
    std::function<int()> vipTournamentEnergyNewDay;

    // Sound, device, heroes.
    std::function<void()> soundUpdateData;
    std::function<void(bool)> setCanPlayMusic;
    std::function<void(bool)> setUpBatterySave;
    std::function<void(int)> setUpQualityLevel;
    std::function<bool()> isLowEndDevice;
    std::function<void(int heroId)> updateCacheHero;

    // Account and social.
    std::function<bool()> isAuthenticated;
    std::function<std::string()> loginUserId;
    std::function<void()> achievementsInit;
    std::function<void()> facebookCheckLogAnalytics;
    std::function<std::string()> countryCode;

    // Localisation package and texts.
    std::function<std::string()> currentLanguageCode;
    std::function<void(const std::string&)> setCurrentLanguageCode;
    std::function<void()> languageReload;  // clear cached texts, refresh them, rebuild descriptions
    std::function<std::string(const std::string& key)> getText;
    std::function<std::string(const Data::BaseItem& item, bool withQuantity)> getItemName;

    // The shop's one road of granting and spending (a spend is the grant of the negated item),
    // and its leave to buy a battle item; the shop installs both at start-up.
    std::function<void(const Data::BaseItem& item, bool isSaveData, const std::string& source,
                       const std::string& sourceId, bool isPurchase)>
        addData;
    std::function<void(int itemId, float price, std::function<void(bool)> answer)> buyPower;

    // Popups and shop.
    std::function<void(const std::string& text)> showNotifyPopup;
    std::function<void(const std::string& question, std::function<void(bool)> answer)> showRequirePopup;
    std::function<void(int tab)> goToShop;

    // Event currencies (the autumn festival and Valentines records).
    std::function<int()> autumnLantern;
    std::function<int()> autumnMooncake;
    std::function<int()> valentinesHeart;

    // Tournament open (map 2 has stars by default).
    std::function<bool()> checkOpenTournament;

    // Live events: the record serving an event type (nothing by default), and the drop of that
    // map after a restore.
    std::function<IChildrenData*(int eventType)> eventRecord;
    std::function<void()> eventRecordsReplaced;
};

class StateServices {
public:
    static StateLimits& Limits();
    static StateContent& Content();
    static StateHooks& Hooks();
    // Every service back to its default.
    static void Reset();

    // Where the limits and the table sizes come from once the game runs: each is called to fill
    // the values before they are read (empty: the stored values stand, as tests set them).
    static void SetLimitsSource(std::function<void(StateLimits&)> source);
    static void SetContentSource(std::function<void(StateContent&)> source);
    static bool HasLimitsSource();
    static bool HasContentSource();

    // Connects the services to the game's foundation, static data and build settings (the clock,
    // the event bus, the texts, the notice popup, the tables). Called once at start-up.
    static void UseGameServices();
};

// Shop tabs the currency record opens.
namespace ShopTab {
inline constexpr int Gem = 0;
inline constexpr int Crystal = 1;
} // namespace ShopTab
