#pragma once
// The objects of the battle scene "GamePlay": the controller with its wave runner, the pools of
// heroes, enemies, towers, bullets and effects, the battle camera, the battlefield's ground and
// roads, the range circle and the selection marker, and the HUD canvas: the read-outs (lives,
// gold, wave), the pause and speed buttons, the hero portraits with their skill buttons, the
// item bag with its five items, the tower ring menu, the wave preview and the selected unit's
// panel. Every widget has a name, so a test finds it by path ("GamePlay/HUD/BtnPause"). The
// scene's screen starts the battle with GameController::PlayGame.
#include <functional>

#include "engine/core/Object.h"

class GameController;

class BattleScene {
public:
    static constexpr int HERO_BUTTONS = 3;
    static constexpr int ITEM_COUNT = 5;
    // Registers the battle's component types for object templates (once per run is enough).
    static void RegisterComponents();
    // Builds the scene objects under a new root and returns the controller (not started).
    static GameController* Build(int heroButtons = HERO_BUTTONS);
    // The same under a given root.
    static GameController* BuildUnder(engine::Object* root, int heroButtons = HERO_BUTTONS);
    // Extra parts of the HUD that builds with developer tools add; empty in every other build.
    static inline std::function<void(engine::Object* hud)> extendHud;
};
