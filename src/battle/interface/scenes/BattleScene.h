#pragma once
// The objects of the battle scene "GamePlay": the controller with its wave runner, the pools of
// heroes, enemies, towers, bullets and effects, the HUD with its hero buttons, the start-wave
// buttons, the camera and the item bag button. The scene's screen starts the battle with
// GameController::PlayGame.
#include <functional>

#include "engine/core/Object.h"

class GameController;

class BattleScene {
public:
    // Registers the battle's component types for object templates (once per run is enough).
    static void RegisterComponents();
    // Builds the scene objects under a new root and returns the controller (not started).
    static GameController* Build(int heroButtons = 3);
    // Extra parts of the HUD that builds with developer tools add; empty in every other build.
    static inline std::function<void(engine::Object* hud)> extendHud;
};
