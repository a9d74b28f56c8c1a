/*
 * Builds the persistent root object and hangs the game's shared services under it, one child per
 * service, with the callback component on the root itself. Registered extra builders run in the
 * middle of that sequence and receive the root as their argument.
 */
#include "foundation/RootSceneBuilder.h"

#include "engine/core/Object.h"
#include "foundation/BlockDoubleClickLoading.h"
#include "foundation/DeviceUtils.h"
#include "foundation/EventDispatcher.h"
#include "foundation/InvokeCallbackUtils.h"
#include "foundation/LoadingBar.h"
#include "foundation/LockScene.h"
#include "foundation/NxApplication.h"
#include "foundation/NxSceneManager.h"
#include "foundation/SoundManager.h"

namespace RootSceneBuilder {

// The list is created on first call, so other files can register builders even during static
// initialisation. Entries must be in place before Build, which walks the list once.
std::vector<std::function<void(engine::Object*)>>& ExtraObjects() {
    static std::vector<std::function<void(engine::Object*)>> list;
    return list;
}

void Build(engine::Scene&) {
    engine::Object* root = engine::Object::Create(SCENE_NAME);
    root->DontDestroyOnLoad();
    root->AddComponent<Invoke::InvokeCallbackUtils>();
    engine::Object::Create("LockScene", root)->AddComponent<LockScene>();
    engine::Object::Create("EventDispatcher", root)->AddComponent<EventDispatcher>();
    // Extras run once the EventDispatcher object exists, but before sound, loading bar and scene
    // manager are created.
    for (auto& extra : ExtraObjects()) extra(root);
    engine::Object::Create("EventSystem", root)->AddComponent<NxEventSystemAutoDestroy>();
    engine::Object::Create("SoundManager", root)->AddComponent<SoundManager>();
    engine::Object::Create("BlockDoubleClickLoading", root)->AddComponent<BlockDoubleClickLoading>();
    engine::Object::Create("LoadingBar", root)->AddComponent<LoadingBar>();
    engine::Object::Create("NativeHelper", root)->AddComponent<NativeHelper>();
    engine::Object::Create("SceneManager", root)->AddComponent<NxSceneManager>();
}

} // namespace RootSceneBuilder
