/*
 * Hands the tutorial's classes to three registries at start-up: popups to NxApplication, map
 * scripts to the component registry, and the new-enemy cards to the StartGame event. Install runs
 * them all and adds the screen tutorials, which the separate steps leave out.
 */
#include "meta/quests/tutorial/TutorialWiring.h"

#include "battle/interface/hud/UIManager.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/NxApplication.h"
#include "meta/quests/tutorial/MapEvent0.h"
#include "meta/quests/tutorial/MapEvent7.h"
#include "meta/quests/tutorial/MapEvent9.h"
#include "meta/quests/tutorial/NewEnemyController.h"
#include "meta/quests/tutorial/NewTowerScene.h"
#include "meta/quests/tutorial/ScreenTutorials.h"
#include "meta/quests/tutorial/TutorialScene.h"

namespace TutorialWiring {

namespace {
// Every battle's HUD gets its new-enemy cards as the battle starts.
void AttachNewEnemyCards() {
    // The HUD is looked up when the event fires, not when the hook is installed, so installing
    // needs no HUD yet. If there is none at that moment, nothing is attached.
    if (auto* ui = UIManager::Instance()) Tutorial::NewEnemyController::AttachTo(ui->gameObject());
}
} // namespace

// Each popup is registered under its class's own SCENE_NAME, so changing that constant changes the
// name here too.
void RegisterScenes() {
    NxApplication::RegisterController<Tutorial::TutorialScene>(Tutorial::TutorialScene::SCENE_NAME);
    NxApplication::RegisterController<Tutorial::BlockPanelScene>(Tutorial::BlockPanelScene::SCENE_NAME);
    NxApplication::RegisterController<Tutorial::NewEnemyScene>(Tutorial::NewEnemyScene::SCENE_NAME);
    NxApplication::RegisterController<Tutorial::NewTowerScene>(Tutorial::NewTowerScene::SCENE_NAME);
}

// These names are plain strings, not derived from the classes: after renaming a class, keep its
// string as it is, or the map templates' name no longer finds it.
void RegisterComponents() {
    engine::ComponentRegistry::Register<Tutorial::MapEvent0>("MapEvent0");
    engine::ComponentRegistry::Register<Tutorial::MapEvent1>("MapEvent1");
    engine::ComponentRegistry::Register<Tutorial::MapEvent2>("MapEvent2");
    engine::ComponentRegistry::Register<Tutorial::MapEvent3>("MapEvent3");
    engine::ComponentRegistry::Register<Tutorial::MapEvent4>("MapEvent4");
    engine::ComponentRegistry::Register<Tutorial::MapEvent7>("MapEvent7");
    engine::ComponentRegistry::Register<Tutorial::MapEvent9>("MapEvent9");
}

void InstallBattleHooks() {
    AddOnce(EventManager::StartGame, EventManager::NoParamEvent::Handler(&AttachNewEnemyCards));
}

void Install() {
    RegisterComponents();
    RegisterScenes();
    InstallBattleHooks();
    Tutorial::InstallScreenTutorials();
}

} // namespace TutorialWiring
