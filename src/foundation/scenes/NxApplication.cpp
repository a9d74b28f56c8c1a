/*
 * Loads scenes by name and hands each finished root to the callback that asked for it. LoadLevel
 * stores an entry under the name, makes sure the engine knows a builder for it and starts the
 * load; the NxRoot built with the scene queues a report, and DeliverReports passes it to OnLoaded,
 * which looks the entry up by the root's name. The name stays taken until OnUnloaded erases the
 * entry. Entries, builders and reports are function-local statics shared by these methods; Clear
 * leaves the builders registered.
 */
#include "foundation/scenes/NxApplication.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/SceneHost.h"
#include "foundation/scenes/PlaceholderScene.h"

namespace {
std::map<std::string, NxApplication::RootBuilder>& Builders() {
    static std::map<std::string, NxApplication::RootBuilder> b;
    return b;
}

// The engine scene of a name: its root (named like the scene), what the builder adds, then the
// NxRoot that reports it.
void BuildRoot(const std::string& sceneName, const NxApplication::RootBuilder& build, bool autoDestroy) {
    engine::Object* root = engine::Object::Create(sceneName);
    if (build) build(root);
    // The root component goes on last: its Awake collects the cameras below the root, and those
    // the builder makes have to exist by then.
    if (autoDestroy) root->AddComponent<NxRootAutoDestroy>();
    else root->AddComponent<NxRoot>();
}

struct Report {
    engine::Ref<engine::Object> root;
    bool autoDestroy;
};
std::vector<Report>& Reports() {
    static std::vector<Report> r;
    return r;
}
int& ListenerId() {
    static int id = 0;
    return id;
}
engine::Runtime*& ListenedRuntime() {
    static engine::Runtime* rt = nullptr;
    return rt;
}
int& DeliverDepth() {
    static int d = 0;
    return d;
}
} // namespace

std::map<std::string, NxApplication::Entry>& NxApplication::Entries() {
    static std::map<std::string, Entry> e;
    return e;
}

void NxApplication::RegisterScene(const std::string& sceneName, RootBuilder build) {
    Builders()[sceneName] = std::move(build);
    if (auto* rt = engine::Runtime::Current()) {
        // The scene keeps its own copy of the builder. Without a current runtime nothing is
        // registered here, and EnsureScene does it on the first load.
        auto b = Builders()[sceneName];
        rt->RegisterScene(sceneName, [sceneName, b](engine::Scene&) { BuildRoot(sceneName, b, false); });
    }
}

void NxApplication::EnsureScene(const std::string& sceneName) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.HasScene(sceneName)) return;
    if (sceneName == "NxEmpty") {
        rt.RegisterScene(sceneName, [](engine::Scene&) { BuildRoot("NxEmpty", {}, true); });
        return;
    }
    auto it = Builders().find(sceneName);
    if (it != Builders().end()) {
        auto b = it->second;
        rt.RegisterScene(sceneName, [sceneName, b](engine::Scene&) { BuildRoot(sceneName, b, false); });
        return;
    }
    Log::Info("[Scene] No screen is built for \"" + sceneName + "\" yet; it opens as a placeholder");
    rt.RegisterScene(sceneName, [sceneName](engine::Scene&) {
        BuildRoot(sceneName, [sceneName](engine::Object* root) { root->AddComponent<PlaceholderScene>(sceneName); }, false);
    });
}

bool NxApplication::LoadLevel(const std::string& sceneName, bool isAsync, bool isAdditive, OnLoadedDelegate onLoaded) {
    auto& entries = Entries();
    if (entries.count(sceneName)) {
        Log::Warning("[Scene] Loaded this scene before. Please check again.");
        return false;
    }
    // Stored before the load starts, because the root may report before LoadLevel returns.
    // GamePlay is loaded at once even when isAsync is set, so its entry is marked as not async.
    entries[sceneName] = Entry{std::move(onLoaded), false, isAsync && sceneName != "GamePlay"};
    EnsureScene(sceneName);
    engine::Runtime& rt = engine::Runtime::Get();
    ISceneHost* manager = ISceneHost::Current();
    if (sceneName == "GamePlay") {
        Log::Info("[Scene] Load gameplay scene, destroy all inactive scenes");
        if (manager) {
            manager->DestroyInactiveScenes({});
            manager->HideCamera();
        }
        rt.LoadScene(sceneName, engine::LoadSceneMode::Single);
        DeliverReports();
        return true;
    }
    // While GamePlay is on the current stack or among the popups, the load is additive even if the
    // caller asked for a replacing one.
    bool additive = isAdditive || (manager && manager->IsSceneInAnyStack("GamePlay"));
    auto mode = additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    if (isAsync) {
        ListenForAsyncLoads();
        rt.LoadSceneAsync(sceneName, mode);
    } else {
        rt.LoadScene(sceneName, mode);
    }
    if (manager) manager->ShowCamera();
    DeliverReports();
    return true;
}

void NxApplication::OnLoaded(engine::Object* root) {
    if (!root) return;
    auto& entries = Entries();
    auto it = entries.find(root->name());
    if (it == entries.end()) return;
    it->second.reported = true;
    // Called through a copy: the callback may unload this very name, which erases the entry and
    // the function stored in it.
    auto cb = it->second.onLoaded;
    if (cb) cb(root);
}

void NxApplication::OnUnloaded(engine::Object* root) {
    if (root) OnUnloaded(root->name());
}

void NxApplication::OnUnloaded(const std::string& sceneName) { Entries().erase(sceneName); }

bool NxApplication::HasEntry(const std::string& sceneName) { return Entries().count(sceneName) > 0; }

bool NxApplication::IsPending(const std::string& sceneName) {
    auto it = Entries().find(sceneName);
    return it != Entries().end() && !it->second.reported;
}

void NxApplication::Clear() {
    Entries().clear();
    Reports().clear();
    // The id belongs to the runtime it was got from, so the listener is removed only while that
    // runtime is still the current one.
    if (engine::Runtime* rt = engine::Runtime::Current(); rt && rt == ListenedRuntime() && ListenerId())
        rt->RemoveSceneLoadedListener(ListenerId());
    ListenedRuntime() = nullptr;
    ListenerId() = 0;
}

void NxApplication::ListenForAsyncLoads() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (ListenedRuntime() == &rt && ListenerId()) return;
    ListenedRuntime() = &rt;
    ListenerId() = rt.AddSceneLoadedListener([](engine::Scene& scene, engine::LoadSceneMode) {
        // Only loads that complete in the frame loop are delivered from here; a load asked for
        // at once is delivered by LoadLevel when the engine's load has returned.
        auto it = Entries().find(scene.name());
        if (it != Entries().end() && it->second.async) DeliverReports();
    });
}

void NxApplication::QueueReport(engine::Object* root, bool autoDestroy) { Reports().push_back({root, autoDestroy}); }

void NxApplication::DeliverReports() {
    // A LoadLevel called from a scene callback therefore returns before its own callback has run;
    // the loop below takes that report next.
    if (DeliverDepth() > 0) return; // the outer delivery takes the new ones too
    ++DeliverDepth();
    while (!Reports().empty()) {
        // Copied and taken off the queue before the callback runs, since the callback can queue
        // more reports or clear the queue.
        Report r = Reports().front();
        Reports().erase(Reports().begin());
        engine::Object* root = r.root.Get();
        if (!root || root->destroyPending()) continue;
        // Kept because the callback may rename or destroy the root, and the entry is filed under
        // the old name.
        std::string name = root->name();
        OnLoaded(root); // may load other scenes, which can destroy this root
        if (r.autoDestroy) {
            OnUnloaded(name);
            if (engine::Object* o = r.root.Get()) engine::Object::Destroy(o);
        }
    }
    --DeliverDepth();
}

// ---- Roots ----

std::vector<engine::Camera*> NxRoot::cameras() const {
    std::vector<engine::Camera*> out;
    for (auto& c : m_Cameras) out.push_back(c.Get());
    return out;
}

void NxRoot::Awake() {
    if (m_Cameras.empty())
        for (engine::Camera* c : gameObject()->GetComponentsInChildren<engine::Camera>(true)) m_Cameras.push_back(c);
    if (PreventLoadCallBack || !ISceneHost::Current()) return;
    for (auto& ref : m_Cameras) {
        engine::Camera* c = ref.Get();
        if (!c) continue;
        // The scene's own clear setting is saved before it is overwritten; SetCameras puts it back
        // for a scene opened at level 0.
        AllCameraClearFlags[c] = int(c->clearFlags());
        c->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    }
    NxApplication::QueueReport(gameObject(), autoDestroy_);
}

void NxRootAutoDestroy::Awake() {
    // Set before the base Awake, which copies the flag into the queued report.
    autoDestroy_ = true;
    NxRoot::Awake();
}

engine::Ref<NxEventSystemAutoDestroy> NxEventSystemAutoDestroy::instance;

void NxEventSystemAutoDestroy::Awake() {
    if (NxEventSystemAutoDestroy* old = instance.Get(); old && old != this) {
        // The old system is switched off first, so it is inactive even if its destruction
        // completes later.
        old->gameObject()->SetActive(false);
        engine::Object::Destroy(old->gameObject());
    }
    instance = this;
    gameObject()->DontDestroyOnLoad();
    engine::ui::EventSystem::Awake();
}
