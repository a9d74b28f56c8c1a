#pragma once
// The game as main() starts it, in a real window (the windowed child of a test under Xvfb):
// a game server of the test on loopback, the data folder under `dir`, and the steps a player
// takes: press a named control, wait for a screen, keep a screenshot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "gameserver/GameServer.h"
#include "meta/title/MainMenuScene.h"

namespace gamewindow {

namespace fs = std::filesystem;

inline engine::Object* FindByName(engine::Object* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    for (engine::Object* c : o->children())
        if (engine::Object* f = FindByName(c, name)) return f;
    return nullptr;
}

inline std::string TextOf(engine::Object* o) {
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : std::string();
}

class GameWindow {
public:
    // Starts the server and the game on the data folder dir/"data" (kept between two runs of
    // the same dir, so that a second run is the game started again).
    // `beforeStart` runs on the open preference store, before the game reads it.
    bool Start(const fs::path& dir, const std::function<void()>& beforeStart = {}, int width = 1280, int height = 720) {
        dir_ = dir;
        std::string error;
        if (!settings_.Load(gameserver::DefaultSettingsPath(), error) || !content_.Load(gameserver::DefaultContentDir(), error)) {
            ADD_FAILURE() << error;
            return false;
        }
        auto storage = gameserver::OpenStorage((dir / "server.sqlite").string(), error);
        if (!storage) {
            ADD_FAILURE() << error;
            return false;
        }
        gameserver::ServerOptions so;
        if (serverStart > 0) {
            // The server's clock runs from `serverStart` as the test runs; the game takes its time
            // from the server, so the walk meets the same season and events on any day it runs.
            const auto started = std::chrono::steady_clock::now();
            const int64_t from = serverStart;
            so.clock = [started, from] {
                return from + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
            };
        }
        server_ = std::make_unique<gameserver::GameServer>(settings_, content_, std::move(storage), so);
        if (!server_->Start()) return false;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        engine::RuntimeOptions ro;
        ro.headless = false;
        ro.fixedFrames = true;  // the same frames on a busy machine as on an idle one
        ro.assetsDir = GW_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(ro);
        display = engine::Display::Open(*runtime, {width, height, "gatewatch", false, false, true});
        if (!display) return false;
        if (!engine::PlayerPrefs::Open((dir / "data").string())) return false;
        engine::ProtectedPrefs::SetSecret("game-window-secret");
        if (beforeStart) beforeStart();
        AppOptions opt = AppOptions::Parse({"--data-dir", (dir / "data").string(), "--server", server_->BaseUrl()});
        app = std::make_unique<GameApp>(*runtime, opt, nlohmann::json::object());
        ready_ = false;
        MainMenuController::OnReady() = [this] { ready_ = true; };
        if (!app->Start()) return false;
        if (!RunUntil([&] { return ready_; })) return false;
        mgr = NxSceneManager::Instance();
        return mgr != nullptr;
    }
    void Stop() {
        MainMenuController::OnReady() = nullptr;
        if (app) app->Shutdown();
        if (runtime) runtime->NotifyQuit();
        engine::PlayerPrefs::Close();
    }

    // When above 0, the moment (seconds since 1970, UTC) the server's clock starts at; else the
    // server keeps the system clock. Set before Start.
    int64_t serverStart = 0;

    bool RunUntil(const std::function<bool()>& done, int frames = 1800) {
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            runtime->Step();
        }
        return done();
    }
    void Settle() {
        RunUntil([&] { return !mgr->IsBusy(); }, 600);
        runtime->RunFrames(3);
    }
    engine::Object* Widget(const std::string& scene, const std::string& name) { return FindByName(mgr->GetRoot(scene), name); }
    std::string Text(const std::string& scene, const std::string& name) { return TextOf(Widget(scene, name)); }
    bool Press(const std::string& scene, const std::string& name) {
        engine::Object* o = Widget(scene, name);
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        const bool pressed = b && o->activeInHierarchy() && b->Press();
        Settle();
        return pressed;
    }
    bool Shown(const std::string& scene) {
        return RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy() && !mgr->IsShowLoading(); });
    }
    bool Closed(const std::string& scene) { return RunUntil([&] { return !mgr->IsSceneActive(scene) && !mgr->IsBusy(); }); }
    // The title screen, its tap, the world map with every arrival popup put away.
    bool ToWorldMap() {
        if (!RunUntil([&] {
                auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
                return title && title->readyGo.Get() && title->readyGo->activeSelf();
            }))
            return false;
        if (!Press("MainMenu", "ReadyGo")) return false;
        if (!RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); })) return false;
        ClearPopups();
        return true;
    }
    bool ClearPopups() {
        runtime->RunFrames(60);
        mgr->CloseAllPopUp();
        return RunUntil([&] { return mgr->PopUpStack().empty() && !mgr->IsBusy(); });
    }
    // Waits for the fades of a popup, then keeps the screen as dir/file.
    void Shot(const std::string& file) {
        runtime->RunFrames(70);
        shots.push_back(file);
        EXPECT_TRUE(display->SaveScreenshot((dir_ / file).string())) << file;
    }
    const gameserver::ServerSettings& ServerSettings() const { return settings_; }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<GameApp> app;
    NxSceneManager* mgr = nullptr;
    std::vector<std::string> shots;

private:
    fs::path dir_;
    gameserver::ServerSettings settings_;
    gameserver::ServerContent content_;
    std::unique_ptr<gameserver::GameServer> server_;
    bool ready_ = false;
};

} // namespace gamewindow
