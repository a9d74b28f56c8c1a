#include "meta/quests/tutorial/TutorialWiring.h"

#include "engine/core/Resources.h"
#include "foundation/scenes/NxApplication.h"
#include "meta/quests/tutorial/MapEvent0.h"
#include "meta/quests/tutorial/TutorialScene.h"

namespace TutorialWiring {

void RegisterScenes() {
    NxApplication::RegisterController<Tutorial::TutorialScene>(Tutorial::TutorialScene::SCENE_NAME);
    NxApplication::RegisterController<Tutorial::BlockPanelScene>(Tutorial::BlockPanelScene::SCENE_NAME);
}

void RegisterComponents() { engine::ComponentRegistry::Register<Tutorial::MapEvent0>("MapEvent0"); }

void Install() {
    RegisterComponents();
    RegisterScenes();
}

} // namespace TutorialWiring
