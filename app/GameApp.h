#pragma once
// Wires the engine modules and the game together for one run: the window (when not headless),
// the random seed, the first scene.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "AppOptions.h"
#include "engine/core/Runtime.h"

class GameApp {
public:
    GameApp(engine::Runtime& runtime, const AppOptions& options, const nlohmann::json& settings)
        : runtime_(runtime), options_(options), settings_(settings) {}
    // Opens the window (when asked for), registers the scenes and loads the first one.
    bool Start();
    bool WantsQuit() const;
    void Shutdown();

    // Told the name of each installer of the start-up right after it ran, in order (the wiring
    // test reads which installer set which service slot).
    static inline std::function<void(const std::string& installer)> onInstalled;

private:
    engine::Runtime& runtime_;
    AppOptions options_;
    nlohmann::json settings_;
};
