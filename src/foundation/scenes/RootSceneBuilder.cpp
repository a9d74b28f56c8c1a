/*
 * Assembles the persistent root object of the game and registers the foundation's scenes by name.
 * Build creates the services as children of one root, lets other layers add theirs through
 * ExtraObjects, calls RegisterScenes, and only then adds the splash and the scene manager. The
 * order matters, because later objects rely on earlier ones.
 */
#include "foundation/scenes/RootSceneBuilder.h"

#include "engine/core/Object.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/core/LockScene.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/core/SoundManager.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/popups/SelectLanguageScene.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/scenes/LoadingScene.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "engine/core/Runtime.h"

namespace RootSceneBuilder {

// Callbacks must be in this list before Build runs, since it walks the list once, in the order
// they were added.
std::vector<std::function<void(engine::Object*)>>& ExtraObjects() {
    static std::vector<std::function<void(engine::Object*)>> list;
    return list;
}

void RegisterScenes() {
    constexpr const char* kLoadingScene = "LoadingScene";
    // A "LoadingScene" that the runtime already has is kept; the builder here only fills the gap.
    if (!engine::Runtime::Get().HasScene(kLoadingScene)) NxApplication::RegisterScene(kLoadingScene, &LoadingScene::Build);
    NxApplication::RegisterController<NotifyPopupScene>(SceneNameConstants::NOTIFY_POPUP);
    NxApplication::RegisterController<NotifyRequirePopupScene>(SceneNameConstants::NOTIFY_REQUIRE_POPUP);
    NxApplication::RegisterController<NotifyRequireLargePopupScene>(SceneNameConstants::NotifyRequireLargePopupScene);
    NxApplication::RegisterController<NotifyButtonPopupScene>(SceneNameConstants::NotifyButtonPopupScene);
    NxApplication::RegisterController<RequirePopupScene>(SceneNameConstants::REQUIRE_POPUP);
    NxApplication::RegisterController<RequireLoginIOSPopupScene>(SceneNameConstants::REQUIRE_LOGIN_IOS_POPUP);
    NxApplication::RegisterController<RequireBuyItemScene>(SceneNameConstants::REQUIRE_BUY_ITEM_POPUP);
    NxApplication::RegisterController<RequireChoicePopupScene>(SceneNameConstants::REQUIRE_CHOICE_POPUP);
    Language::SelectLanguageScene::RegisterScenes();
    NxSceneManager::SetNoticePopup([](const std::string& text) { PopUpUtils::ShowNotifyPopup(text); });
}

void Build(engine::Scene&) {
    engine::Object* root = engine::Object::Create(SCENE_NAME);
    // The objects below are created under this root, so keeping it across scene loads keeps them
    // too.
    root->DontDestroyOnLoad();
    root->AddComponent<Invoke::InvokeCallbackUtils>();
    engine::Object::Create("LockScene", root)->AddComponent<LockScene>();
    engine::Object::Create("EventDispatcher", root)->AddComponent<EventDispatcher>();
    // LockScene and the EventDispatcher already exist when these run; the sound, the loading bar
    // and the scene manager do not yet.
    for (auto& extra : ExtraObjects()) extra(root);
    engine::Object::Create("EventSystem", root)->AddComponent<NxEventSystemAutoDestroy>();
    engine::Object::Create("SoundManager", root)->AddComponent<SoundManager>();
    engine::Object::Create("BlockDoubleClickLoading", root)->AddComponent<BlockDoubleClickLoading>();
    engine::Object::Create("LoadingBar", root)->AddComponent<LoadingBar>();
    // The floating texts of every meta screen, kept with the root across scene loads.
    engine::Object::Create("HudTextManager", root)->AddComponent<HudTextManager>();
    engine::Object::Create("NativeHelper", root)->AddComponent<NativeHelper>();
    RegisterScenes();
    engine::Object::Create("Splash", root)->AddComponent<Splash>();
    // The manager comes last: it opens scenes by name, so the names must be registered by now, and
    // its first scene load reads LockScene::Instance for the frame-rate and log switches.
    engine::Object::Create("SceneManager", root)->AddComponent<RootScene>();
}

} // namespace RootSceneBuilder
