#include "GameApp.h"

#include "engine/core/Engine.h"
#include "foundation/RandomUtils.h"
#include "foundation/RootSceneBuilder.h"

namespace {
// The first scene: its scene manager loads "LoadingScene" (the overlay) and opens "MainMenu".
constexpr const char* kFirstScene = RootSceneBuilder::SCENE_NAME;
} // namespace

bool GameApp::Start() {
    if (options_.seed) {
        RandomUtils::Seed(*options_.seed);
        engine::Console::Info("[App] Random seed " + std::to_string(*options_.seed));
    }
    runtime_.RegisterScene(kFirstScene, RootSceneBuilder::Build);
    if (!runtime_.LoadScene(kFirstScene)) return false;
    engine::Console::Info(std::string("[App] Started ") + (options_.headless ? "headless" : "in a window"));
    return true;
}

bool GameApp::WantsQuit() const { return runtime_.quitRequested(); }

void GameApp::Shutdown() {}
