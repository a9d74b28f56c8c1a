#include "GameApp.h"

#include "engine/core/Engine.h"
#include "gameserver/GameServer.h"
#include "server/http/services/OnlineStartup.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/StateServices.h"

namespace {
// The first scene: its scene manager loads "LoadingScene" (the overlay) and opens "MainMenu".
constexpr const char* kFirstScene = RootSceneBuilder::SCENE_NAME;
} // namespace

bool GameApp::Start() {
    if (options_.seed) {
        RandomUtils::Seed(*options_.seed);
        engine::Console::Info("[App] Random seed " + std::to_string(*options_.seed));
    }
    // The save queue lives on the first scene's kept object, so it flushes on real time, on pause
    // and on quit for the whole run.
    RootSceneBuilder::ExtraObjects().push_back(
        [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
    // Online: the game server given with --server, else the one built in (loopback, data dir).
    std::string server = options_.server.empty() ? gameserver::StartEmbedded(options_.dataDir, engine::Resources::Root()) : options_.server;
    RootSceneBuilder::ExtraObjects().push_back([server](engine::Object* root) { OnlineStartup::Attach(root, server); });
    runtime_.RegisterScene(kFirstScene, RootSceneBuilder::Build);
    StateServices::UseGameServices();
    if (!runtime_.LoadScene(kFirstScene)) return false;
    engine::Console::Info(std::string("[App] Started ") + (options_.headless ? "headless" : "in a window"));
    return true;
}

bool GameApp::WantsQuit() const { return runtime_.quitRequested(); }

void GameApp::Shutdown() {
    OnlineStartup::Shutdown();
    gameserver::StopEmbedded();
}
