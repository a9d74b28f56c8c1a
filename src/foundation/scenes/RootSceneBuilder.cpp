#include "foundation/scenes/RootSceneBuilder.h"

#include "engine/core/Object.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/LoadingBar.h"
#include "foundation/core/LockScene.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/core/SoundManager.h"

namespace RootSceneBuilder {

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
    for (auto& extra : ExtraObjects()) extra(root);
    engine::Object::Create("EventSystem", root)->AddComponent<NxEventSystemAutoDestroy>();
    engine::Object::Create("SoundManager", root)->AddComponent<SoundManager>();
    engine::Object::Create("BlockDoubleClickLoading", root)->AddComponent<BlockDoubleClickLoading>();
    engine::Object::Create("LoadingBar", root)->AddComponent<LoadingBar>();
    engine::Object::Create("NativeHelper", root)->AddComponent<NativeHelper>();
    engine::Object::Create("Splash", root)->AddComponent<Splash>();
    engine::Object::Create("SceneManager", root)->AddComponent<RootScene>();
}

} // namespace RootSceneBuilder
