#include "GameApp.h"

#ifdef GW_DEVTOOLS
#include "battle/interface/devtools/cheats/DevTools.h"
#endif

#include <cmath>

#include "data/hub/BaseData.h"
#include "data/shop/VipData.h"
#include "engine/core/Engine.h"
#include "foundation/events/LocalNotificationManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/GameUtils.h"
#include "foundation/widgets/GameData.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "gameserver/GameServer.h"
#include "server/account/SocialStartup.h"
#include "server/account/SocialUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/http/services/OnlineStartup.h"
#include "meta/title/TitleNetworkOnline.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "MainMenuController.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/MetaScenes.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/shop/ShopWiring.h"
#include "meta/quests/quest/QuestWiring.h"
#include "liveops/events/EventsWiring.h"
#include "liveops/seasonal/SeasonalWiring.h"
#include "liveops/seasonal/sales/SalesWiring.h"
#include "liveops/tournament/TournamentWiring.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "meta/worldmap/WorldmapSelectMapData.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "server/http/services/BackupController.h"
#include "server/http/services/PlayerService.h"
#include "state/framework/AutoSaveData.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/framework/StateServices.h"
#include "battle/game/WaveController.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/BattleWiring.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/StatsUtils.h"
#include "meta/heroroom/UpgradeManager.h"
#include "server/ServerWiring.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/BackUpHttpClient.h"

namespace {
// The first scene: its scene manager loads "LoadingScene" (the overlay) and opens "MainMenu".
constexpr const char* kFirstScene = RootSceneBuilder::SCENE_NAME;
} // namespace

namespace {
// What the root scene's reactions read of the player state and the static data.
void WireCurrencyBar() {
    Data::GameData::Source() = []() -> std::optional<Data::GameData::Currencies> {
        auto& user = BaseUser::Instance();
        const Money& m = user.MoneyData();
        Data::GameData::Currencies c;
        c.gem = m.gem;
        c.crystal = m.crystal;
        c.runeKeyNumber = m.runeKeyNumber;
        c.vipPoint = m.VipPoint();
        c.star = m.star;
        c.nightmareStar = m.nightmare_star;
        c.hellStar = m.hell_star;
        c.maxStar = m.MaxStar;
        c.ancientCoin = m.AncientCoin();
        for (const auto& item : user.InfoData().Items) c.powerUps.push_back(item.Quantity);
        return c;
    };
}

void WireRootServices() {
    auto& s = RootScene::Services();
    s.isCompleteFirstTutorial = [] { return BaseUser::Instance().TutorialData().IsCompletFirstTutorial(); };
    s.currentVip = [] { return static_cast<int>(std::nearbyint(BaseUser::Instance().MoneyData().VipCurrent())); };
}
// The foundation's own texts (its notices, the clock's formats) in the current language.
class LocalizedTexts : public ITextLookup {
public:
    std::optional<std::string> GetText(const std::string& key) override {
        std::string text = LocalizeUtils::GetText(key);
        if (text.empty() || text == key) return std::nullopt;
        return text;
    }
};

// The calls that cross from one branch of the layers to another (the battle to the server and
// the analytics, the foundation to the title screen's data step), and the VIP bonuses of the
// foundation's stats.
void WireAcrossLayers() {
    static LocalizedTexts texts;
    FoundationServices::SetTextLookup(&texts);
    WaveController::reportToServer = [](const std::string& text) {
        if (GameClient* client = GameClient::Instance) client->backUpClient().LogExceptionToServer(text);
    };
    BaseHero::LogHeroLevelUp = [](int level, const std::string& character) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogHeroLevelUp(level, character);
    };
    // A new language reads every table and the saved state again, then the star trees. The
    // records the quests and the open screens hold are new objects then: what is queued is
    // written first (nothing the player did is read back older), and everything that keeps a
    // record is bound again, as after a restore of the saved state.
    LanguageSettings::GetHooks().runDataStep = [] {
        AutoSaveData::CheckAndSaveData();
        if (MainMenuController* m = MainMenuController::Instance()) m->Init();
        UpgradeManager& upgrades = UpgradeManager::Instance();
        upgrades.ReadUpgradeData();
        upgrades.ApplyUpgrade();
        EventManager::RestoreData();
        if (QuestManager::HasInstance()) {
            QuestManager& quests = QuestManager::Instance();
            quests.ReadQuestEventData();
            quests.UpdateEventQuestData();
        }
    };
    StatsUtils::vipHeroUpgradePrice = [](float price) {
        auto& bonus = RootScene::Services().vipValueBonus;
        return bonus ? bonus(price, static_cast<int>(VipBuffType::ReduceUpgradeHero)) : price;
    };
}

// The end of a battle and its replays report to the analytics facade (while it exists).
void WireBattleAnalytics() {
    auto& a = GamePlayUtils::Analytics();
    a.LogPassMapNormal = [](int n) { if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogPassMapNormal(n); };
    a.LogPassMapHell = [](int n) { if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogPassMapHell(n); };
    a.CheckLogUnlockStage = [](int map, int before, int after) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->CheckLogUnlockStage(map, before, after);
    };
    a.LogStageEnd = [](int map, Data::DifficultyType d, bool win, int star) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogStageEnd(map, d, win, star);
    };
    a.ReplayMap = [](Data::GameMode m, Data::DifficultyType d, int map) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->ReplayMap(m, d, map);
    };
    a.ReplayCampaign = [](Data::GameMode m, Data::DifficultyType d, int map, int state) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->ReplayCampaign(m, d, map, state);
    };
    a.ReplayTrialHero = [](int map, int hero, int state) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->ReplayTrialHero(map, hero, state);
    };
    a.SelectHero = [](int hero, Data::GameMode m, Data::DifficultyType d) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->SelectHero(hero, m, d);
    };
    a.ReplayTournament = [](int wave, int state) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->ReplayTournament(wave, state);
    };
    a.LogEvent = [](const std::string& name) {
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LogEvent(name);
    };
}
} // namespace

namespace {
void Installed(const char* installer) {
    if (GameApp::onInstalled) GameApp::onInstalled(installer);
}
} // namespace

bool GameApp::Start() {
    GameUtils::SetDataDir(options_.dataDir);
    if (options_.seed) {
        RandomUtils::Seed(*options_.seed);
        engine::Console::Info("[App] Random seed " + std::to_string(*options_.seed));
    }
    // The save queue lives on the first scene's kept object, so it flushes on real time, on pause
    // and on quit for the whole run.
    // This run's long-lived objects of the later layers (a second start in one process, as tests
    // make, must not add them twice).
    RootSceneBuilder::ExtraObjects().clear();
    RootSceneBuilder::ExtraObjects().push_back(
        [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
    // The title screen's data step (tables, saved state, hero stats) behind the loading bar.
    RootSceneBuilder::ExtraObjects().push_back(
        [](engine::Object* root) { engine::Object::Create("MainMenuController", root)->AddComponent<MainMenuController>(); });
    // Reminders while the game is in the background (scheduled once the player has tapped to play).
    RootSceneBuilder::ExtraObjects().push_back([](engine::Object* root) {
        engine::Object::Create("LocalNotificationManager", root)->AddComponent<LocalNotificationManager>();
    });
    WireRootServices();
    Installed("WireRootServices");
    WireCurrencyBar();
    Installed("WireCurrencyBar");
    WireAcrossLayers();
    Installed("WireAcrossLayers");
    ServerWiring::Install();
    Installed("ServerWiring");
    BattleWiring::Install();
    Installed("BattleWiring");
    // Granting, spending, VIP numbers, the store and the gift popups.
    ShopWiring::Install();
    Installed("ShopWiring");
    // The quests: read at the end of the data step, re-read after resets and restores.
    QuestWiring::Install();
    Installed("QuestWiring");
    // The live events: their records, quest sets, schedule, hub and world-map hooks.
    EventsWiring::Install();
    Installed("EventsWiring");
    // The seasonal events: their records, currencies, windows and world-map buttons.
    SeasonalWiring::Install();
    Installed("SeasonalWiring");
    // The sales events: the black market, the bundle sales, the offers and their shop switches.
    SalesWiring::Install();
    Installed("SalesWiring");
    // The tournament: its record, battle scoring, hero buffs and screens.
    TournamentWiring::Install();
    Installed("TournamentWiring");
    // The daily calendar, crystal mine, hero trial, gift codes, comments, rating, challenge rules.
    FeaturesWiring::Install();
    Installed("FeaturesWiring");
    // The tutorial: its pointer overlay and the first map's script.
    TutorialWiring::Install();
    Installed("TutorialWiring");
    // Online: the game server given with --server, else the one built in (loopback, data dir).
    std::string server = options_.server.empty() ? gameserver::StartEmbedded(options_.dataDir, engine::Resources::Root()) : options_.server;
    RootSceneBuilder::ExtraObjects().push_back([server](engine::Object* root) { OnlineStartup::Attach(root, server); });
    RootSceneBuilder::ExtraObjects().push_back([dir = options_.dataDir, link = options_.deepLink](engine::Object* root) { SocialStartup::Attach(root, dir, link); });
    // The title screen, the world map and the hero room, by name. The title screen's first data
    // step of a run is the stepped one above; a title screen opened again runs it whole.
    MetaScenes::Register();
    Installed("MetaScenes");
    // The battle screen and its popups; a replay after the battle returns to the map's choice.
    GamePlayScene::Register();
    GamePlayUtils::selectMapData = [](int mapId, Data::GameMode mode, Data::DifficultyType difficulty) {
        return std::any(WorldmapSelectMapData{mapId, mode, difficulty});
    };
    Installed("GamePlayScene");
    WireBattleAnalytics();
    Installed("WireBattleAnalytics");
    // A returning player's "I played before" in the story dialogs: sign in, then restore.
    DialogSceneBase::playedBefore = [] {
        PlayerService::Instance().CheckShowPopupLogin([](bool signedIn) {
            if (signedIn) RestoreController::Instance().Restore({});
        }, true);
    };
    // The title screen's network steps go through the game client attached above.
    TitleNetworkOnline::Install();
    Installed("TitleNetworkOnline");
    // Where an update (and the store link) sends the player on the desktop.
    if (settings_.contains("downloadPage") && settings_["downloadPage"].is_string()) {
        const std::string page = settings_["downloadPage"].get<std::string>();
        if (page.rfind("https://", 0) == 0) SocialUtils::DOWNLOAD_PAGE = page;
        else engine::Console::Error("[App] \"downloadPage\" in settings/app.json is no https address; the store page is used");
    }
#ifdef GW_DEVTOOLS
    DevTools::Install();  // a developer build: the battle HUD gets its cheat panel
#endif
    static bool firstTaken;
    firstTaken = false;
    MainMenuScene::DataStep() = [](std::function<void()> stepDone) {
        // The quests are read once the tables and the saved state are.
        auto done = [stepDone] {
            if (auto& quests = RootScene::Services().questInit) quests();
            if (stepDone) stepDone();
        };
        MainMenuController* m = MainMenuController::Instance();
        if (!m) {
            MainMenuScene::DefaultDataStep();
            done();
        } else if (!firstTaken && !m->ready()) {
            firstTaken = true;
            auto previous = MainMenuController::OnReady();
            MainMenuController::OnReady() = [previous, done] {
                if (previous) previous();
                done();
            };
        } else if (!firstTaken) {
            firstTaken = true;
            done();
        } else {
            m->Init();
            done();
        }
    };
    Installed("GameApp");
    runtime_.RegisterScene(kFirstScene, RootSceneBuilder::Build);
    StateServices::UseGameServices();
    Installed("StateServices::UseGameServices");
    if (!runtime_.LoadScene(kFirstScene)) return false;
    Installed("the first scene");
    engine::Console::Info(std::string("[App] Started ") + (options_.headless ? "headless" : "in a window"));
    return true;
}

bool GameApp::WantsQuit() const { return runtime_.quitRequested(); }

void GameApp::Shutdown() {
    OnlineStartup::Shutdown();
    gameserver::StopEmbedded();
}
