#pragma once
// The game as main() starts it, headless, on a data folder of the test: started up to its ready
// main menu, and stopped as a quitting player stops it (the store written and closed). What a
// test empties between runs (the singletons a run fills) stays the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"

class HeadlessGame {
public:
    // False, with the step that failed, when the store does not open or the menu is not ready
    // within 900 frames.
    bool Start(const std::filesystem::path& dataDir, const std::string& secret) {
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(ro);
        if (!engine::PlayerPrefs::Open(dataDir.string())) {
            ADD_FAILURE() << "the preference store at " << dataDir << " does not open";
            return false;
        }
        engine::ProtectedPrefs::SetSecret(secret);
        app = std::make_unique<GameApp>(*runtime, AppOptions::Parse({"--headless", "--data-dir", dataDir.string()}),
                                        nlohmann::json::object());
        bool ready = false;
        MainMenuController::OnReady() = [&ready] { ready = true; };
        if (!app->Start()) {
            ADD_FAILURE() << "the game does not start";
            return false;
        }
        for (int f = 0; f < 900 && !ready; ++f) runtime->Step();
        MainMenuController::OnReady() = nullptr;
        if (!ready) ADD_FAILURE() << "the main menu is not ready";
        return ready;
    }

    void Stop() {
        app->Shutdown();
        runtime->NotifyQuit();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    }

    // Declared in this order so that the game goes before the runtime it runs on.
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameApp> app;
};
