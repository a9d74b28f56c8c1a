#pragma once
// The engine runtime: scenes, objects, time, routines and the frame loop. One runtime is current
// at a time (the app makes one; each test makes its own).
//
// One frame, in this order:
//   1. Input hooks
//   2. Time (scaled, unscaled, real)
//   3. Scene loads that complete this frame
//   4. Physics hooks
//   5. Start of components that have not started, then Update
//   6. Routines (the Update segment; the SlowUpdate segment when its step is due)
//   7. LateUpdate
//   8. Render hooks
//   9. End-of-frame routines
//  10. Deferred destruction
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Runtime;
namespace detail {
// The current runtime (see Runtime::Current), read on every frame step of every unit.
inline Runtime* g_currentRuntime = nullptr;
} // namespace detail

enum class FramePhase { Input, Physics, Render, EndOfFrame };

struct RuntimeOptions {
    bool headless = true;
    double fixedDelta = 1.0 / 60.0; // used when headless or `fixedFrames`
    std::string assetsDir;           // empty: keep the resource root as it is
    // A windowed run whose frames are all `fixedDelta` long, as headless ones are, whatever the
    // wall clock says: a windowed test then plays the same frames on a busy machine as on an idle one.
    bool fixedFrames = false;
};

class SceneLoadOperation : public AsyncOperation {
public:
    std::string sceneName;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static Runtime* Current() { return detail::g_currentRuntime; }

    bool headless() const { return options_.headless; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Runs one frame. `realDelta` < 0 means: headless fixed step, or the real elapsed time in a
    // window. Returns false once Quit() was asked for.
    bool Step(float realDelta = -1);
    void RunFrames(int frames);
    // Runs frames until `seconds` of real (unscaled) time have passed.
    void RunFor(double seconds);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Frame hooks of other engine modules (input, physics, rendering).
    int AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(int id);

    // Application focus: calls OnApplicationPause on every component.
    void SetApplicationPause(bool paused);
    void NotifyQuit();

    // Scenes by name.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads at once. Single replaces every loaded scene (objects kept across loads survive).
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes on a later frame.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* activeScene() const { return active_; }
    // True while a scene's builder runs (objects made now belong to that scene).
    bool isBuildingScene() const { return building_ != nullptr; }
    std::vector<Scene*> loadedScenes() const;
    Scene* dontDestroyScene() { return ddol_.get(); }
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn);
    void RemoveSceneLoadedListener(int id);

    // Look-ups over every loaded scene.
    std::vector<Object*> FindObjectsWithTag(const std::string& tag) const; // active only
    Object* FindObjectWithTag(const std::string& tag) const;
    Object* FindObjectByName(const std::string& name) const;             // active only
    std::vector<Object*> AllObjects(bool includeInactive) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Object* o : AllObjects(includeInactive))
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Object* o : AllObjects(includeInactive))
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // Destroys everything queued, and what the destroy hooks queue in turn, until nothing is
    // left (at most kMaxDestroyRounds rounds; the rest waits for the next frame, with a line).
    void FlushDestroyed();
    size_t componentCount() const { return live_.size() - liveHoles_; }
    static constexpr int kMaxDestroyRounds = 1000;

private:
    friend class Object;
    friend class Component;
    friend struct detail::Lifecycle;
    // Used by Object, Component and the lifecycle steps.
    Scene* sceneForNewObjects();
    void Track(Component* c);
    // Brings the per-frame lists up to date with `c`'s flags.
    void SyncFrameHooks(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);

    void RunHooks(FramePhase phase);
    void RunStarts();
    void Build(Scene& scene, const std::string& name);
    void FlushRound();
    void Untrack(Component* c);
    void CompactLive();
    void CompleteAsyncLoads();
    // Makes `r` (or none) current, with its time.
    static void MakeCurrent(Runtime* r);

    RuntimeOptions options_;
    Runtime* previous_ = nullptr;
    TimeState time_;
    RoutineScheduler routines_;
    bool quit_ = false;
    bool stepping_ = false;
    double lastRealClock_ = -1;
    // Shared, so that a phase's run holds the hooks it began with (one that is removed meanwhile
    // still runs this time, and lives until it returns) without copying their functions.
    struct Hook { int id; FramePhase phase; std::shared_ptr<const std::function<void()>> fn; };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> ddol_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextSceneHandle_ = 1;
    struct PendingLoad { std::shared_ptr<SceneLoadOperation> op; LoadSceneMode mode; int64_t frame; };
    std::vector<PendingLoad> pendingLoads_;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> sceneLoaded_;
    int nextListenerId_ = 1;

    std::vector<Component*> live_;        // every component, in creation order (null: freed this flush)
    size_t liveHoles_ = 0;
    // Per frame phase (Update, LateUpdate), the components whose type has that hook, in creation
    // order, each with the flag the pass reads: started, enabled, active and not being destroyed.
    struct PhaseEntry {
        Component* c;
        bool run;
    };
    std::vector<PhaseEntry> phases_[2];
    // Joined while a pass walks its list (which must not move meanwhile); appended after it.
    std::vector<PhaseEntry> phasesJoining_[2];
    size_t phaseHoles_[2] = {0, 0};
    int passDepth_ = 0;
    PhaseEntry& PhaseAt(int phase, int32_t slot);
    template <int Phase>
    void RunPhase(const char* hook);
    std::vector<Component*> startQueue_;  // enabled components waiting for Start
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool flushing_ = false;
};

} // namespace engine
