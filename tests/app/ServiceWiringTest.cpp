// Every service slot of the game (a std::function or interface whose default does nothing),
// checked after the real start-up as main() runs it, headless: a slot still at its default fails
// the test unless it stands in NotInstalled() below with its reason, and an entry there whose
// slot is installed fails too, so the list only shrinks. The slots are put back to their
// defaults before the start-up, so nothing a test before this one installed is counted.
//
// Not listed: test seams whose default is the real thing (the device clocks, the reachability
// check, the notice of the data service, the table-read observer, the sorting-layer look-up, the
// challenge counters' replacement) and the developer build's cheat hooks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "battle/core/ITournamentModeController.h"
#include "battle/game/GameController.h"
#include "battle/game/WaveController.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroTournamentBuff.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/interface/environments/scenery/SetEnemySkinFromEvent.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "data/gifts/GiftServices.h"
#include "data/hub/BaseData.h"
#include "engine/ui/Text.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/UIModule.h"
#include "foundation/core/FoundationServices.h"
#include "server/analytics/FirebaseTrackingBase.h"
#include "server/analytics/ZQAppsFlyerAnalytics.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/LocalNotificationManager.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/SelectLanguageScene.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/StatsUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/GameData.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "meta/quests/features/RatingService.h"
#include "meta/quests/quest/QuestManager.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "data/heroes/HeroData.h"
#include "data/hub/PlayerUpgradeLevels.h"
#include "foundation/util/RandomUtils.h"
#include "server/http/services/PlayerService.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/title/MainMenuScene.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "server/account/LocalAccountService.h"
#include "server/account/SocialManager.h"
#include "server/account/ZQAchievements.h"
#include "meta/title/BackupRestorePopupScene.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "server/http/services/BackupController.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/user/UserInfo.h"
#include "meta/shop/vip/VipService.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {

// The slots the desktop game leaves at their defaults, each with its reason. Only shrinks.
const std::map<std::string, std::string>& NotInstalled() {
    static const std::map<std::string, std::string> list = {
        {"GameController::vibrate", "a desktop has no vibration motor"},
    };
    return list;
}

struct Slot {
    Slot(std::string n, std::function<bool()> i, std::function<std::string()> id = {})
        : name(std::move(n)), installed(std::move(i)), identity(std::move(id)) {}
    std::string name;
    std::function<bool()> installed;
    // What stands in the slot now (a callable's or an object's type); empty when it cannot be told.
    std::function<std::string()> identity;
};

template <class F>
std::string TypeOf(const F& fn) {
    return fn ? std::string(fn.target_type().name()) : std::string();
}
template <class T>
std::string ObjectType(const T& object) {
    return typeid(object).name();
}

// A slot installed means set, and not to the default it had before the start-up.
template <class F>
bool Replaced(const F& now, const std::type_info& before) {
    return static_cast<bool>(now) && now.target_type() != before;
}

// A static slot whose default is empty: emptied before the start-up.
template <class F>
Slot Empty(std::string name, F& fn) {
    fn = nullptr;
    return {std::move(name), [&fn] { return static_cast<bool>(fn); }, [&fn] { return TypeOf(fn); }};
}
// A static slot whose default is a fallback that cannot be made again: its type is noted the
// first time the slot is listed, which the environment below makes happen before any test of the
// program runs (another test's start-up would otherwise leave the installed type as the "default").
template <class F>
Slot Fallback(std::string name, F& fn) {
    static std::map<std::string, const std::type_info*> defaults;
    const std::type_info* before = defaults.emplace(name, &fn.target_type()).first->second;
    return {std::move(name), [&fn, before] { return Replaced(fn, *before); }, [&fn] { return TypeOf(fn); }};
}

// Every member of a hooks struct is a std::function of the same size: a new member that is not
// listed below fails to build.
constexpr size_t kFn = sizeof(std::function<void()>);

#define GW_STATE_HOOKS(X)                                                                                              \
    X(nowInSeconds) X(isSyncedTimeWithServer) X(spentGem) X(spentCrystal) X(vipChanged) X(languageChanged)             \
    X(postUpdateData) X(logNotEnoughSource) X(logMoneyAchieve) X(logMoneySpend) X(crystalMineUpLevel) X(itemGranted)   \
    X(newDay) X(eventsNewDay) X(postUpgradeCrystalMine) X(autoSaveToCloud) X(realtimeSinceStartup) X(isConnect)        \
    X(randomRuneType) X(readDailyQuests) X(readWeeklyQuests) X(vipFromPoints) X(pointsFromVip) X(sendVipToServer)     \
    X(vipTournamentEnergyNewDay) X(soundUpdateData) X(setCanPlayMusic) X(setUpBatterySave) X(setUpQualityLevel)       \
    X(isLowEndDevice) X(updateCacheHero) X(isAuthenticated) X(loginUserId) X(achievementsInit)                         \
    X(facebookCheckLogAnalytics) X(countryCode) X(currentLanguageCode) X(setCurrentLanguageCode) X(languageReload)    \
    X(getText) X(getItemName) X(showNotifyPopup) X(showRequirePopup) X(goToShop) X(autumnLantern) X(autumnMooncake)   \
    X(valentinesHeart) X(checkOpenTournament) X(eventRecord) X(eventRecordsReplaced) X(addData) X(buyPower)
#define GW_COUNT(n) +1
static_assert(sizeof(StateHooks) == (0 GW_STATE_HOOKS(GW_COUNT)) * kFn, "list every StateHooks member");

#define GW_ROOT_HOOKS(X)                                                                                               \
    X(mainMenuInit) X(questInit) X(isCompleteFirstTutorial) X(currentVip) X(vipValueBonus) X(setFreeTournamentEntries) \
    X(tournamentSetVip) X(logAchievedVip3)
static_assert(sizeof(RootScene::ServiceHooks) == (0 GW_ROOT_HOOKS(GW_COUNT)) * kFn, "list every root hook");

// localNow is the device's clock, a test seam (unset: the device's local time).
#define GW_NOTIFY_HOOKS(X)                                                                                             \
    X(checkIn) X(secondsToFullMine) X(timeFreeOpenRune) X(crystalMineSwitch) X(runeChestSwitch) X(serverNowSeconds)
static_assert(sizeof(LocalNotificationManager::ServiceHooks) == (1 GW_NOTIFY_HOOKS(GW_COUNT)) * kFn,
              "list every notification hook");

// isHeroSkinType, heroOfSkinType and itemTypeName have working defaults (the shipped kinds).
#define GW_TEXT_HOOKS(X) X(limitMaxStarRune) X(refreshRecordNames) X(reportException)
static_assert(sizeof(LocalizeUtils::Hooks) == (3 GW_TEXT_HOOKS(GW_COUNT)) * kFn, "list every text hook");

#define GW_TITLE_HOOKS(X) X(isConnect) X(getRegion) X(silentLogin) X(getPlayerData) X(verifyVersion) X(getConfig)
static_assert(sizeof(TitleNetwork) == (0 GW_TITLE_HOOKS(GW_COUNT)) * kFn, "list every title network hook");

#define GW_END_HOOKS(X)                                                                                                \
    X(LogPassMapNormal) X(LogPassMapHell) X(CheckLogUnlockStage) X(LogStageEnd) X(ReplayMap) X(ReplayCampaign)         \
    X(ReplayTrialHero) X(SelectHero) X(ReplayTournament) X(LogEvent)
static_assert(sizeof(GamePlayUtils::EndGameAnalytics) == (0 GW_END_HOOKS(GW_COUNT)) * kFn, "list every end hook");
static_assert(sizeof(LanguageSettings::Hooks) == 2 * kFn, "list every language hook");
static_assert(sizeof(EventManager::EnemyDeathFlag) == 3 * kFn, "list every death-flag hook");

// The reward kinds that a subsystem above the reward road grants itself.
const std::vector<ItemType>& KindsWithHandlers() {
    static const std::vector<ItemType> kinds = {
        ItemType::TournamentEnergy, ItemType::SILVER_DUST,     ItemType::GOLD_DUST,
        ItemType::RoyalBadge,       ItemType::EventNewYearHeroPiece, ItemType::NewYearWheelTicket,
        ItemType::SnowFlakes,       ItemType::AutumnFestivalLantern, ItemType::AutumnFestivalMooncake,
        ItemType::VALENTINES_HEART};
    return kinds;
}

// The slots, back at their defaults; read `installed` after the start-up.
std::vector<Slot> SlotsAtDefaults() {
    std::vector<Slot> slots;
    StateServices::Reset();
    auto hooks = std::make_shared<StateHooks>(StateServices::Hooks());
    auto content = std::make_shared<StateContent>(StateServices::Content());
#define GW_STATE_SLOT(n)                                                                                                \
    slots.push_back({"StateHooks::" #n, [hooks] { return Replaced(StateServices::Hooks().n, hooks->n.target_type()); },  \
                     [] { return TypeOf(StateServices::Hooks().n); }});
    GW_STATE_HOOKS(GW_STATE_SLOT)
    slots.push_back({"StateContent::upgradeStarCost", [content] {
                         return Replaced(StateServices::Content().upgradeStarCost, content->upgradeStarCost.target_type());
                     },
                     [] { return TypeOf(StateServices::Content().upgradeStarCost); }});
    slots.push_back({"StateContent::purpleTowerUnlockPrices", [content] {
                         return Replaced(StateServices::Content().purpleTowerUnlockPrices,
                                         content->purpleTowerUnlockPrices.target_type());
                     },
                     [] { return TypeOf(StateServices::Content().purpleTowerUnlockPrices); }});
    slots.push_back({"StateContent::enemiesInMap", [content] {
                         return Replaced(StateServices::Content().enemiesInMap, content->enemiesInMap.target_type());
                     },
                     [] { return TypeOf(StateServices::Content().enemiesInMap); }});

    RootScene::Services() = {};
#define GW_ROOT_SLOT(n)                                                                                                \
    slots.push_back({"RootScene::" #n, [] { return static_cast<bool>(RootScene::Services().n); },                    \
                     [] { return TypeOf(RootScene::Services().n); }});
    GW_ROOT_HOOKS(GW_ROOT_SLOT)
    LocalNotificationManager::Services() = {};
#define GW_NOTIFY_SLOT(n)                                                                                              \
    slots.push_back({"LocalNotificationManager::" #n, [] { return static_cast<bool>(LocalNotificationManager::Services().n); }, \
                     [] { return TypeOf(LocalNotificationManager::Services().n); }});
    GW_NOTIFY_HOOKS(GW_NOTIFY_SLOT)
    LocalizeUtils::ResetHooks();
    auto texts = std::make_shared<LocalizeUtils::Hooks>(LocalizeUtils::GetHooks());
#define GW_TEXT_SLOT(n)                                                                                                \
    slots.push_back({"LocalizeUtils::" #n, [texts] { return Replaced(LocalizeUtils::GetHooks().n, texts->n.target_type()); }, \
                     [] { return TypeOf(LocalizeUtils::GetHooks().n); }});
    GW_TEXT_HOOKS(GW_TEXT_SLOT)
    MainMenuScene::Network() = {};
    auto title = std::make_shared<TitleNetwork>();
#define GW_TITLE_SLOT(n)                                                                                               \
    slots.push_back({"TitleNetwork::" #n, [title] { return Replaced(MainMenuScene::Network().n, title->n.target_type()); }, \
                     [] { return TypeOf(MainMenuScene::Network().n); }});
    GW_TITLE_HOOKS(GW_TITLE_SLOT)
    GamePlayUtils::Analytics() = {};
#define GW_END_SLOT(n)                                                                                                 \
    slots.push_back({"GamePlayUtils::" #n, [] { return static_cast<bool>(GamePlayUtils::Analytics().n); },           \
                     [] { return TypeOf(GamePlayUtils::Analytics().n); }});
    GW_END_HOOKS(GW_END_SLOT)
    LanguageSettings::GetHooks() = {};
    slots.push_back({"LanguageSettings::storeInSettings", [] { return static_cast<bool>(LanguageSettings::GetHooks().storeInSettings); },
                     [] { return TypeOf(LanguageSettings::GetHooks().storeInSettings); }});
    slots.push_back({"LanguageSettings::runDataStep", [] { return static_cast<bool>(LanguageSettings::GetHooks().runDataStep); },
                     [] { return TypeOf(LanguageSettings::GetHooks().runDataStep); }});
    EventManager::enemyDeathFlag = {};
    slots.push_back({"EventManager::enemyDeathFlag", [] {
                         const auto& f = EventManager::enemyDeathFlag;
                         return f.isLive && f.getHadCallEventDead && f.setHadCallEventDead;
                     }});

    // The battle.
    slots.push_back(Empty("engine::ui::Text::onTextSet", engine::ui::Text::onTextSet));
    slots.push_back(Empty("GameController::vibrate", GameController::vibrate));
    slots.push_back(Empty("GameController::disableShowRating", GameController::disableShowRating));
    slots.push_back(Empty("TrialHeroConditionService::logEvent", TrialHeroConditionService::logEvent));
    slots.push_back(Empty("GameController::writeResult", GameController::writeResult));
    slots.push_back(Empty("GameController::resultChoice", GameController::resultChoice));
    slots.push_back(Empty("ITournamentModeController::Factory", ITournamentModeController::Factory));
    slots.push_back(Empty("WaveController::reportToServer", WaveController::reportToServer));
    slots.push_back(Empty("Roroz::EnterTargetState", Roroz::EnterTargetState));
    slots.push_back(Empty("BarrackTower::NearestRallyPoint", BarrackTower::NearestRallyPoint));
    slots.push_back(Empty("BaseHero::LogHeroLevelUp", BaseHero::LogHeroLevelUp));
    slots.push_back(Empty("BaseHero::InterfaceLocked", BaseHero::InterfaceLocked));
    slots.push_back(Empty("TournamentUserDataSource::Source", Unit::TournamentUserDataSource::Source));
    slots.push_back(Empty("SetEnemySkinFromEvent::isOpenEvent", SetEnemySkinFromEvent::isOpenEvent));
    slots.push_back(Empty("GamePlayUtils::selectMapData", GamePlayUtils::selectMapData));
    slots.push_back(Empty("RewardPopupScene::offerBundle", RewardPopupScene::offerBundle));
    slots.push_back(Empty("RewardPopupScene::eventGifts", RewardPopupScene::eventGifts));
    slots.push_back(Empty("RewardPopupScene::eventVideoGifts", RewardPopupScene::eventVideoGifts));
    slots.push_back(Empty("RewardPopupScene::canShowVideo", RewardPopupScene::canShowVideo));
    slots.push_back(Empty("RewardPopupScene::showVideo", RewardPopupScene::showVideo));
    slots.push_back(Empty("GamePlayUtils::checkPlayTournament", GamePlayUtils::checkPlayTournament));
    slots.push_back(Empty("SelectHeroScene::tournamentBannedHero", SelectHeroScene::tournamentBannedHero));
    slots.push_back(Empty("DialogSceneBase::playedBefore", DialogSceneBase::playedBefore));
    // The title screen and the foundation.
    slots.push_back(Empty("MainMenuScene::DataStep", MainMenuScene::DataStep()));
    slots.push_back(Empty("Splash::InitFB", Splash::InitFB()));
    slots.push_back(Empty("StatsUtils::vipHeroUpgradePrice", StatsUtils::vipHeroUpgradePrice));
    slots.push_back(Empty("StatsUtils::vipRespawnTimeReduce", StatsUtils::vipRespawnTimeReduce));
    slots.push_back(Empty("SceneUtils::selectShopTab", SceneUtils::selectShopTab));
    slots.push_back(Empty("LoadingHeroItemUI::heroSource", LoadingHeroItemUI::heroSource));
    slots.push_back(Empty("LoadingBar::chosenHeroes", LoadingBar::chosenHeroes));
    slots.push_back(Empty("ShopScene::CrystalSaleOpen", ShopScene::CrystalSaleOpen()));
    slots.push_back(Empty("ShopScene::SpecialOfferOpen", ShopScene::SpecialOfferOpen()));
    slots.push_back(Empty("RewardUtils::BlackMarketPurchased", RewardUtils::BlackMarketPurchased()));
    // The sales' bundle kinds: emptied here, each registered again by the start-up.
    for (int kind : {86, 87, 88, 89, 90, 91, 99, 100, 101, 102}) RewardUtils::SetEventBundleHandler(static_cast<ItemType>(kind), "", nullptr);
    slots.push_back({"RewardUtils::EventBundleHandler", [] {
                         for (int kind : {86, 87, 88, 89, 90, 91, 99, 100, 101, 102})
                             if (!RewardUtils::HasEventBundleHandler(static_cast<ItemType>(kind))) return false;
                         return true;
                     }});
    slots.push_back(Empty("SelectLanguageScene::playerCountry", Language::SelectLanguageScene::playerCountry));
    slots.push_back(Empty("SelectItemUI::showItem", SelectItemUI::showItem()));
    slots.push_back(Empty("BaseButtonUI::logButtonClick", BaseButtonUI::logButtonClick));
    slots.push_back(Empty("GameData::Source", Data::GameData::Source()));
    slots.push_back(Fallback("SoundManager::musicSetting", SoundManager::musicSetting));
    slots.push_back(Fallback("SoundManager::soundSetting", SoundManager::soundSetting));
    slots.push_back(Fallback("RequireBuyItemScene::giftPrefab", RequireBuyItemScene::giftPrefab));
    slots.push_back(Fallback("RequireBuyItemScene::setItemView", RequireBuyItemScene::setItemView));
    slots.push_back(Fallback("RequireChoicePopupScene::setItemView", RequireChoicePopupScene::setItemView));
    FoundationServices::SetRegion(nullptr);
    slots.push_back({"FoundationServices::Region", [] { return FoundationServices::Region() != nullptr; }, [] {
                         return FoundationServices::Region() ? ObjectType(*FoundationServices::Region()) : std::string();
                     }});
    FoundationServices::SetTextLookup(nullptr);
    slots.push_back({"FoundationServices::Text", [] {
                         return FoundationServices::Text("social/not_autheticate", "\x01") != "\x01";
                     }});
    GiftServices::Set(nullptr);
    slots.push_back({"GiftServices", [] { return typeid(GiftServices::Get()) != typeid(IGiftServices); },
                     [] { return ObjectType(GiftServices::Get()); }});
    // The server layer.
    slots.push_back(Empty("BackupController::onBackupData", BackupController::onBackupData));
    slots.push_back(Empty("RestoreController::onRestoreData", RestoreController::onRestoreData));
    slots.push_back(Empty("BackUpHttpClient::queueEventRecord", BackUpHttpClient::queueEventRecord));
    slots.push_back(Empty("ZQAchievements::OnLoaded", ZQAchievements::OnLoaded));
    // The backup screens' account card (the tournament installs it).
    slots.push_back(Empty("AccountCard::tournamentRank", AccountCard::Services().tournamentRank));
    slots.push_back(Empty("AccountCard::openRename", AccountCard::Services().openRename));
    slots.push_back(Empty("AndroidLoginController::confirm", AndroidLoginController::confirm));
    LocalAccountService::Instance().SetCredentialPrompt(nullptr);
    slots.push_back({"LocalAccountService::credentialPrompt", [] { return LocalAccountService::Instance().HasCredentialPrompt(); }});
    // The world map's live-event hooks.
    slots.push_back(Empty("WorldMapEvents::fetchSchedule", WorldMapEvents::fetchSchedule));
    slots.push_back(Empty("WorldMapEvents::onRestore", WorldMapEvents::onRestore));
    slots.push_back(Empty("WorldMapEvents::updateEventData", WorldMapEvents::updateEventData));
    slots.push_back(Empty("WorldMapEvents::buildButtons", WorldMapEvents::buildButtons));
    slots.push_back(Empty("WorldMapEvents::updateBadges", WorldMapEvents::updateBadges));
    slots.push_back(Empty("WorldMapEvents::showArrivalPopup", WorldMapEvents::showArrivalPopup));
    slots.push_back(Empty("WorldMapEvents::bundleShownRecently", WorldMapEvents::bundleShownRecently));
    slots.push_back(Empty("WorldMapEvents::tournamentBadge", WorldMapEvents::tournamentBadge));
    slots.push_back(Empty("WorldMapEvents::openTournament", WorldMapEvents::openTournament));
    slots.push_back(Empty("RewardUtils::EventsForcedNewDay", RewardUtils::EventsForcedNewDay()));
    for (ItemType kind : {ItemType::BattleOrderBundle, ItemType::BattleOrderSkip, ItemType::ChristmasBundle,
                           ItemType::EventNewYearLunarGift, ItemType::EventNewYearLunarMiniGift, ItemType::NewYearShopBundle,
                           ItemType::GreatWarShopBundle, ItemType::HalloweenShopBundle})
        slots.push_back({"IAPManager::KindDelivery " + RewardUtils::ItemTypeName(kind), [kind] { return Shop::IAPManager::HasKindDelivery(kind); }});
    slots.push_back(Fallback("TournamentHttpClient::currentSeason", TournamentHttpClient::currentSeason));
    // The screens' tutorial hints.
    slots.push_back(Empty("NxSceneManager::onSceneShown", NxSceneManager::onSceneShown));
    // The reward road's and the shop's analytics.
    slots.push_back(Empty("RewardUtils::AnalyticsSink", RewardUtils::AnalyticsSink()));
    slots.push_back(Empty("RewardUtils::HeroLevelSink", RewardUtils::HeroLevelSink()));
    slots.push_back(Empty("ShopService::LogViewItem", ShopService::LogViewItem()));
    slots.push_back(Empty("ShopService::LogEvent", ShopService::LogEvent()));
    // The kinds the live events, the seasonal events and the tournament grant themselves.
    RewardUtils::ClearKindHandlers();
    slots.push_back({"RewardUtils::KindHandler", [] {
                         for (ItemType kind : KindsWithHandlers())
                             if (!RewardUtils::HasKindHandler(kind)) return false;
                         return true;
                     }});
    // The live events' quest sets and their schedule.
    slots.push_back(Empty("LimitedTimeQuestData::rebuild", LimitedTimeQuestData::rebuild));
    slots.push_back(Empty("RefundEventQuestData::rebuild", RefundEventQuestData::rebuild));
    slots.push_back(Empty("OnlineEventData::resetQuestCounts", OnlineEventData::resetQuestCounts));
    slots.push_back(Empty("QuestManager::resetNewDayOnlineCheckIn", QuestManager::resetNewDayOnlineCheckIn));
    slots.push_back(Empty("EventService::onScheduleApplied", EventService::onScheduleApplied));
    // The static data's rune drop rates, the rating prompt's tournament wave.
    slots.push_back(Empty("RandomUtils::runeTypeProvider", RandomUtils::runeTypeProvider));
    slots.push_back(Empty("RatingService::tournamentWave", RatingService::tournamentWave));
    // What the static data and the state read of the player and the build.
    HeroStatCache::SetPlayerData(nullptr);
    slots.push_back({"HeroStatCache::SetPlayerData", [] { return typeid(HeroStatCache::PlayerData()) != typeid(IHeroPlayerData); },
                     [] { return ObjectType(HeroStatCache::PlayerData()); }});
    BaseData::Instance().SetPlayerUpgradeLevels(nullptr);
    slots.push_back({"BaseData::SetPlayerUpgradeLevels",
                     [] { return typeid(BaseData::Instance().PlayerUpgradeLevels()) != typeid(IPlayerUpgradeLevels); },
                     [] { return ObjectType(BaseData::Instance().PlayerUpgradeLevels()); }});
    slots.push_back({"StateServices::SetLimitsSource", [] { return StateServices::HasLimitsSource(); }});
    slots.push_back({"StateServices::SetContentSource", [] { return StateServices::HasContentSource(); }});
    // The account layer: the achievements screen and the sign-in of the screens that need it.
    LocalAccountService::Instance().SetAchievementsScreen(nullptr);
    slots.push_back({"LocalAccountService::SetAchievementsScreen", [] { return LocalAccountService::Instance().HasAchievementsScreen(); }});
    slots.push_back(Fallback("PlayerService::loginController", PlayerService::loginController));
    return slots;
}

class ServiceWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gw_wiring_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::ui::RegisterComponents();
    }
    void TearDown() override {
        MainMenuController::OnReady() = nullptr;
        fs::remove_all(dir);
    }

    // The real start-up until the main menu is ready; `whileRunning` then runs before the quit.
    void Start(const std::function<void(engine::Runtime&)>& whileRunning) {
        Singleton<BaseData>::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.string()));
        engine::ProtectedPrefs::SetSecret("wiring-test-secret");
        AppOptions opt = AppOptions::Parse({"--headless", "--data-dir", dir.string()});
        GameApp app(runtime, opt, nlohmann::json::object());
        bool ready = false;
        MainMenuController::OnReady() = [&] { ready = true; };
        ASSERT_TRUE(app.Start());
        for (int f = 0; f < 900 && !ready; ++f) runtime.Step();
        EXPECT_TRUE(ready) << "the main menu never became ready";
        if (ready) whileRunning(runtime);
        app.Shutdown();
        runtime.NotifyQuit();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    }
    fs::path dir;
};

// Lists the slots once before the first test, so the fallbacks' default types are the shipped ones.
class SlotDefaultsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SlotsAtDefaults(); }
};
[[maybe_unused]] ::testing::Environment* const kSlotDefaults =
    ::testing::AddGlobalTestEnvironment(new SlotDefaultsEnvironment);

} // namespace

TEST_F(ServiceWiringTest, EverySlotIsInstalledAtStartUpBeyondTheListedExceptions) {
    std::vector<Slot> slots = SlotsAtDefaults();
    std::vector<std::string> missing, stale;
    Start([&](engine::Runtime&) {
        for (const Slot& s : slots) {
            const bool excepted = NotInstalled().count(s.name) > 0;
            const bool installed = s.installed();
            if (!installed && !excepted) missing.push_back(s.name);
            if (installed && excepted) stale.push_back(s.name);
        }
    });
    for (const auto& name : missing) ADD_FAILURE() << name << " is left at its default by the start-up";
    for (const auto& name : stale) ADD_FAILURE() << name << " is installed: take it off the exception list";
    // Every exception names a slot that is checked.
    for (const auto& [name, reason] : NotInstalled()) {
        bool known = false;
        for (const Slot& s : slots) known = known || s.name == name;
        EXPECT_TRUE(known) << name << " (" << reason << ") is not a slot of the list";
    }
}

// The trackers are objects of the first scene for the run: the attribution tracker behind the
// facade, the analytics-service tracker and the push-messaging component beside it.
TEST_F(ServiceWiringTest, TheTrackersLiveOnTheFirstSceneForTheRun) {
    Start([&](engine::Runtime& runtime) {
        EXPECT_TRUE(ZQAppsFlyerAnalytics::instance) << "the attribution tracker registered itself";
        engine::Object* firebase = runtime.FindObjectByName("ZQFirebaseAnalytics");
        ASSERT_TRUE(firebase);
        EXPECT_TRUE(firebase->GetComponent<velmora::bigquery::ZQFirebaseAnalytics>());
        engine::Object* push = runtime.FindObjectByName("ZQFirebasePushNotification");
        ASSERT_TRUE(push);
        EXPECT_TRUE(push->GetComponent<velmora::bigquery::ZQFirebasePushNotification>());
    });
}

// The player's VIP level follows the points that purchases add, by the shipped VIP table.
TEST_F(ServiceWiringTest, VipPointsOfAPurchaseRaiseTheLevelByTheTable) {
    Start([&](engine::Runtime&) {
        auto& hub = BaseData::Instance();
        ASSERT_TRUE(hub.HasLocalData(LocalDataType::ShopCrystal));
        auto pack = hub.GetLocalData<ShopItemData>(LocalDataType::ShopCrystal, 2);
        ASSERT_TRUE(pack && pack->vipPoint > 0);
        Money& money = BaseUser::Instance().MoneyData();
        ASSERT_EQ(money.VipCurrent(), 0.0f);
        int changes = 0;
        EventManager::NoParamEvent::Handler onVip([&] { ++changes; });
        EventManager::OnNewVipChange.Add(onVip);
        struct Case {
            float points;  // the points after the purchase
            float level;   // the level the table gives them
        } cases[] = {{pack->vipPoint, 1}, {299, 1}, {300, 2}, {30000, 15}, {1e9f, 15}};
        for (const Case& c : cases) {
            money.SetVipPoint(c.points);
            EXPECT_EQ(money.VipCurrent(), c.level) << c.points << " points";
        }
        EXPECT_EQ(changes, 3) << "a new level is announced once";
        EventManager::OnNewVipChange.Remove(onVip);
        // A level given without points (from the server) takes the points of that level.
        money.SetVip(0);
        money.vipPoint = 0;
        money.SetVipFromServer(3);
        EXPECT_EQ(money.VipPoint(), 600.0f);
    });
}

TEST_F(ServiceWiringTest, TheFirstTapToPlayAllowsTheReminders) {
    Start([&](engine::Runtime&) {
        auto* reminders = LocalNotificationManager::Instance();
        ASSERT_TRUE(reminders);
        EXPECT_FALSE(reminders->CanPushNotification);
        auto* title = dynamic_cast<MainMenuScene*>(NxSceneManager::Instance()->GetController("MainMenu"));
        ASSERT_TRUE(title);
        title->PlayGame();
        EXPECT_TRUE(reminders->CanPushNotification);
    });
}

namespace {
// Slots that several installers build up on purpose, each wrapping the one installed before it
// (every live event adds its world-map button and its refresh to the map's hooks).
const std::map<std::string, std::string>& Composed() {
    static const std::map<std::string, std::string> list = {
        {"WorldMapEvents::buildButtons", "each event adds its button to the ones before"},
        {"WorldMapEvents::updateBadges", "each event refreshes its button after the ones before"},
        {"WorldMapEvents::updateEventData", "each event runs its day check after the ones before"},
        {"EventService::onScheduleApplied", "each event refreshes after the ones before"},
        {"WorldMapEvents::showArrivalPopup", "each event answers for its own steps of the arrival chain"},
        {"RootScene::questInit", "the seasonal events start counting once the quests are read"},
    };
    return list;
}
} // namespace

// Each slot has one installer: the start-up tells after each of its installers what it set, and a
// slot that two of them set is named with both, the later one being the one that stands.
TEST_F(ServiceWiringTest, EverySlotHasOneInstaller) {
    std::vector<Slot> slots = SlotsAtDefaults();
    std::vector<std::string> standing(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) standing[i] = slots[i].identity ? slots[i].identity() : std::string();
    std::map<std::string, std::vector<std::string>> setBy;
    auto note = [&](const std::string& installer) {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].identity) continue;
            const std::string now = slots[i].identity();
            if (now == standing[i]) continue;
            standing[i] = now;
            setBy[slots[i].name].push_back(installer);
        }
    };
    GameApp::onInstalled = note;
    Start([&](engine::Runtime&) { note("the data step"); });
    GameApp::onInstalled = nullptr;
    for (const auto& [name, installers] : setBy) {
        if (installers.size() < 2 || Composed().count(name)) continue;
        std::string all;
        for (const auto& i : installers) all += (all.empty() ? "" : ", then ") + i;
        ADD_FAILURE() << name << " is installed by " << all << ": " << installers.back() << " stands; keep one installer";
    }
    for (const auto& [name, why] : Composed()) EXPECT_GE(setBy[name].size(), 1u) << name << " (" << why << ") is never installed";
}

// The VIP numbers of the state come from the VIP table as the shop reads it: the shop's
// installer is the one that stands.
TEST_F(ServiceWiringTest, TheVipHooksAreTheShopsAndAgreeWithTheVipScreen) {
    Start([&](engine::Runtime&) {
        StateHooks& h = StateServices::Hooks();
        for (float points : {0.0f, 299.0f, 300.0f, 30000.0f})
            EXPECT_EQ(h.vipFromPoints(points), int(VipService::Instance().GetVip(points))) << points;
        for (int vip : {0, 3, 15, 40}) EXPECT_EQ(h.pointsFromVip(vip), VipService::Instance().GetVipPoint(float(vip))) << vip;
    });
}

// A player whose saved account is a named one that this device has not signed in is asked to sign
// in when a screen needs the server account; the device's guest goes on without a question.
TEST_F(ServiceWiringTest, AScreenThatNeedsTheAccountAsksANamedAccountToSignIn) {
    Start([&](engine::Runtime& runtime) {
        NxSceneManager* mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        UserInfo& info = BaseUser::Instance().UserInfoData();
        struct Case {
            const char* what;
            int provider;
            std::string token;
            bool asked;
        } cases[] = {{"the device's guest", 0, info.token_id, false}, {"a named account", 1, "someone-else", true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            info.auth_provider = c.provider;
            info.token_id = c.token;
            auto called = std::make_shared<bool>(false);
            PlayerService::Instance().CheckShowPopupLogin([called](bool) { *called = true; }, true);
            // The popup may open some frames after the call (a busy machine loads it later).
            for (int f = 0; f < 600 && (mgr->IsBusy() || (!c.asked && !*called) ||
                                        (c.asked && !mgr->IsSceneActive("RequirePopupScene")));
                 ++f)
                runtime.Step();
            runtime.RunFrames(3);
            EXPECT_EQ(mgr->IsSceneActive("RequirePopupScene"), c.asked);
            EXPECT_EQ(*called, !c.asked) << (c.asked ? "nothing goes on before the answer" : "the guest goes on");
            mgr->CloseAllPopUp();
            for (int f = 0; f < 120 && mgr->IsBusy(); ++f) runtime.Step();
        }
    });
}
