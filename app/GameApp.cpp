#include "GameApp.h"

#include "engine/core/Engine.h"
#include "foundation/RandomUtils.h"

namespace {
// The first scene until the scene framework takes over start-up.
constexpr const char* kFirstScene = "LoadingScene";
} // namespace

bool GameApp::Start() {
    if (options_.seed) {
        RandomUtils::Seed(*options_.seed);
        engine::Console::Info("[App] Random seed " + std::to_string(*options_.seed));
    }
    runtime_.RegisterScene(kFirstScene, [](engine::Scene&) { engine::Object::Create(kFirstScene); });
    if (!runtime_.LoadScene(kFirstScene)) return false;
    engine::Console::Info(std::string("[App] Started ") + (options_.headless ? "headless" : "in a window"));
    return true;
}

bool GameApp::WantsQuit() const { return runtime_.quitRequested(); }

void GameApp::Shutdown() {}
