#pragma once
// Scenes by name. NxApplication remembers, per scene name, the callback that wants the scene's
// root object, asks the engine to load the scene and hands the root over when the root reports
// itself. A scene's root object carries the scene's name. NxRoot is the component on every
// scene root that reports it and prepares the scene's cameras.
//
// Screens and popups are built in code: RegisterController<T>(name) registers an engine scene
// that makes the root, the controller (which builds its widgets in its creation hook) and the
// NxRoot, in that order. A name that nobody registered loads a placeholder screen that says so
// and can be closed, so that navigation never dead-ends.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
}

class NxApplication {
public:
    using OnLoadedDelegate = std::function<void(engine::Object* root)>;

    // Requests the load. A name whose entry still exists is refused with a warning and its
    // callback is never called. Returns whether the request was taken.
    static bool LoadLevel(const std::string& sceneName, bool isAsync, bool isAdditive, OnLoadedDelegate onLoaded);
    // Called by a root when it is created.
    static void OnLoaded(engine::Object* root);
    // Frees the root's name for another load.
    static void OnUnloaded(engine::Object* root);
    static void OnUnloaded(const std::string& sceneName);
    // True while a load of the name has been requested and the name not unloaded since.
    static bool HasEntry(const std::string& sceneName);
    // True while a load of the name has been requested and its root has not reported yet.
    static bool IsPending(const std::string& sceneName);
    // Forgets every entry (a new runtime, tests).
    static void Clear();
    // Roots report themselves once the engine has finished building their scene: a root made
    // during a build is queued, and the queue is delivered when the load returns (or, for a
    // load that completes on a later frame, when the engine announces the loaded scene). A load
    // asked for from a report therefore never runs inside another scene's build.
    static void QueueReport(engine::Object* root, bool autoDestroy);
    static void DeliverReports();

    // Scene builders: `build` runs on the new root before the NxRoot is added.
    using RootBuilder = std::function<void(engine::Object* root)>;
    static void RegisterScene(const std::string& sceneName, RootBuilder build);
    template <class T>
    static void RegisterController(const std::string& sceneName) {
        RegisterScene(sceneName, [](engine::Object* root) { root->AddComponent<T>(); });
    }
    // Registers each controller under its own SCENE_NAME, in the order given.
    template <class... Controllers>
    static void RegisterControllers() {
        (RegisterController<Controllers>(Controllers::SCENE_NAME), ...);
    }
    // Registers a placeholder screen for the name when the runtime has no scene of that name.
    static void EnsureScene(const std::string& sceneName);

private:
    struct Entry {
        OnLoadedDelegate onLoaded;
        bool reported = false;
        bool async = false;
    };
    static void ListenForAsyncLoads();
    static std::map<std::string, Entry>& Entries();
};

class NxRoot : public engine::Component {
public:
    bool PreventLoadCallBack = false;
    std::vector<engine::Ref<engine::Camera>> m_Cameras;
    engine::Ref<engine::ui::EventSystem> m_EventSystem;
    // The clear setting each camera had in its scene.
    std::map<const engine::Camera*, int> AllCameraClearFlags;

    std::vector<engine::Camera*> cameras() const;
    engine::ui::EventSystem* eventSystem() const { return m_EventSystem.Get(); }

    void Awake() override;

protected:
    bool autoDestroy_ = false;
};

// A root that reports itself and removes itself at once (the empty transition scene "NxEmpty").
class NxRootAutoDestroy : public NxRoot {
public:
    void Awake() override;
};

// Keeps exactly one input event system alive across loads: the newest one stays.
class NxEventSystemAutoDestroy : public engine::ui::EventSystem {
public:
    static engine::Ref<NxEventSystemAutoDestroy> instance;
    void Awake() override;
};
