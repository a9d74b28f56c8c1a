/*
 * Registers the hero room's screen controllers with NxApplication, SummonScene under its own
 * SCENE_NAME and the others by their type alone, and then installs the guide recorder, all from a
 * single Register call.
 */
#include "meta/heroroom/HeroRoomScenes.h"

#include "foundation/scenes/NxApplication.h"
#include "meta/heroroom/EncyclopediaScene.h"
#include "meta/heroroom/GuideRecorder.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/SummonScene.h"
#include "meta/heroroom/runes/screens/SelectRuneScene.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"

namespace HeroRoomScenes {
void Register() {
    NxApplication::RegisterControllers<HeroScene, EncyclopediaScene, SelectedRuneScene>();
    NxApplication::RegisterController<SummonScene>(SummonScene::SCENE_NAME);
    NxApplication::RegisterControllers<SelectRuneScene>();
    GuideRecorder::Install();
}
} // namespace HeroRoomScenes
