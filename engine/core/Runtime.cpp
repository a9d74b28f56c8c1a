#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

namespace {

// How many entries ahead a frame pass asks for a component's memory.
constexpr size_t kPhasePrefetch = 6;

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

using detail::GuardHook;
using detail::Lifecycle;

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (!options_.assetsDir.empty()) Resources::SetRoot(options_.assetsDir);
    ddol_ = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    ddol_->loaded_ = true;
    previous_ = detail::g_currentRuntime;
    MakeCurrent(this);
}

Runtime::~Runtime() {
    MakeCurrent(this);
    // Tear everything down with the usual hooks, then free.
    for (auto& s : scenes_)
        for (auto* o : s->GetRootObjects()) Object::Destroy(o);
    for (auto* o : ddol_->GetRootObjects()) Object::Destroy(o);
    FlushDestroyed();
    routines_.KillAll();
    scenes_.clear();
    ddol_.reset();
    if (detail::g_currentRuntime == this) MakeCurrent(previous_);
}

Runtime& Runtime::Get() {
    if (!detail::g_currentRuntime) {
        // A runtime is needed for every object operation; make a headless one on demand so that
        // code used outside the app (tools, tests) never dereferences null.
        static Runtime* fallback = nullptr;
        Console::Error("[Engine] No runtime: creating a headless one");
        fallback = new Runtime();
        MakeCurrent(fallback);
    }
    return *detail::g_currentRuntime;
}

void Runtime::MakeCurrent(Runtime* r) {
    detail::g_currentRuntime = r;
    detail::g_currentTime = r ? &r->time_ : &detail::g_noRuntimeTime;
}

bool Runtime::Step(float realDelta) {
    Runtime* prev = detail::g_currentRuntime;
    MakeCurrent(this);
    stepping_ = true;

    RunHooks(FramePhase::Input);

    // Frame times are taken and summed in double precision, so that long runs keep exact totals
    // (a headless frame is exactly 1/60 s); the per-frame deltas are single precision.
    double dt;
    if (realDelta >= 0) {
        dt = realDelta;
    } else if (options_.headless || options_.fixedFrames) {
        dt = options_.fixedDelta;
    } else {
        double now = MonotonicSeconds();
        dt = lastRealClock_ < 0 ? options_.fixedDelta : now - lastRealClock_;
        lastRealClock_ = now;
    }
    if (!(dt >= 0)) dt = 0;
    // A fixed capture rate replaces the frame's own length for the game's clocks.
    const double frameDt = time_.captureFrameRate > 0 ? 1.0 / time_.captureFrameRate : dt;
    const double clamped = std::min(frameDt, static_cast<double>(time_.maximumDeltaTime));
    const double scaled = clamped * time_.timeScale;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(clamped);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.unscaledTime += clamped;
    time_.realtimeSinceStartup += dt;

    CompleteAsyncLoads();
    RunHooks(FramePhase::Physics);
    RunStarts();

    RunPhase<0>("Update");

    routines_.Tick(Segment::Update, false);
    if (time_.realtimeSinceStartup - routines_.lastSlowTick >= routines_.SlowInterval() - 1e-9) {
        routines_.lastSlowTick = time_.realtimeSinceStartup;
        routines_.Tick(Segment::SlowUpdate, false);
    }

    RunPhase<1>("LateUpdate");

    RunHooks(FramePhase::Render);
    routines_.Tick(Segment::Update, true);
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyed();

    stepping_ = false;
    MakeCurrent(prev ? prev : this);
    return !quit_;
}

template <int Phase>
void Runtime::RunPhase(const char* hook) {
    // The walk reads one flag per entry and calls only what runs. Components made during the
    // pass join after it (they wait for their Start anyway), so the list stays where it is.
    // One guard around the whole walk: a hook that throws is logged and the walk goes on after it.
    ++passDepth_;
    const PhaseEntry* entries = phases_[Phase].data();
    const size_t n = phases_[Phase].size();
    size_t i = 0;
    while (i < n) {
        Component* current = nullptr;
        try {
            for (; i < n; ++i) {
                // The components of a pass lie wherever they were made: their first lines are
                // asked for a few entries ahead, so that a hook seldom waits for its own.
                if (i + kPhasePrefetch < n && entries[i + kPhasePrefetch].run) {
                    const char* ahead = reinterpret_cast<const char*>(entries[i + kPhasePrefetch].c);
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(ahead + 64);
                    __builtin_prefetch(ahead + 128);
                }
                if (!entries[i].run) continue;
                current = entries[i].c;
                if constexpr (Phase == 0) current->Update();
                else current->LateUpdate();
            }
        } catch (...) {
            ++i;
            detail::LogHookException(current, hook);
        }
    }
    if (--passDepth_ == 0)
        for (int k = 0; k < 2; ++k) {
            phases_[k].insert(phases_[k].end(), phasesJoining_[k].begin(), phasesJoining_[k].end());
            phasesJoining_[k].clear();
        }
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Runtime::RunFor(double seconds) {
    double end = time_.realtimeSinceStartup + seconds - 1e-9;
    while (time_.realtimeSinceStartup < end) Step();
}

int Runtime::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(fn))});
    return id;
}

void Runtime::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(FramePhase phase) {
    // The hooks of this phase as they stand now: those added by a hook wait for the next run.
    size_t n = 0;
    for (auto& h : hooks_) n += h.phase == phase;
    if (n == 0) return;
    // A phase has a few hooks: their list sits on the stack (no allocation four times a frame)
    // unless there are many.
    using Fn = std::shared_ptr<const std::function<void()>>;
    constexpr size_t kOnStack = 8;
    Fn onStack[kOnStack];
    std::vector<Fn> onHeap;
    Fn* run = onStack;
    if (n > kOnStack) {
        onHeap.resize(n);
        run = onHeap.data();
    }
    size_t k = 0;
    for (auto& h : hooks_)
        if (h.phase == phase) run[k++] = h.fn;
    for (size_t i = 0; i < k; ++i) {
        try {
            (*run[i])();
        } catch (const std::exception& e) {
            Console::Exception(std::string("[Engine] Exception in a frame hook: ") + e.what());
        }
    }
    // Let go in list order: a hook removed meanwhile is freed here, first come first.
    for (size_t i = 0; i < k; ++i) run[i].reset();
}

void Runtime::RunStarts() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        SyncFrameHooks(c);
        GuardHook(c, "Start", [&] { c->Start(); });
    }
}

void Runtime::SetApplicationPause(bool paused) {
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && !c->destroyPending_ && c->awoken_)
            GuardHook(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Runtime::NotifyQuit() {
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && !c->destroyPending_ && c->awoken_)
            GuardHook(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Runtime::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

Scene* Runtime::sceneForNewObjects() {
    if (building_) return building_;
    if (active_) return active_;
    auto s = std::make_unique<Scene>("Untitled", nextSceneHandle_++);
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return active_;
}

Scene* Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Console::Error("[Scene] No scene named \"" + name + "\"");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) {
            for (auto* o : s->GetRootObjects()) Object::Destroy(o);
            s->loaded_ = false;
        }
        active_ = nullptr;
        time_.timeSinceLevelLoadBase = time_.time;
    }
    auto scene = std::make_unique<Scene>(name, nextSceneHandle_++);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = raw;
    Build(*raw, name);
    if (!stepping_) FlushDestroyed();
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(*raw, mode);
    return raw;
}

void Runtime::Build(Scene& scene, const std::string& name) {
    Scene* prevBuilding = building_;
    building_ = &scene;
    try {
        builders_[name](scene);
    } catch (const std::exception& e) {
        Console::Exception("[Scene] Exception while building \"" + name + "\": " + e.what());
    }
    building_ = prevBuilding;
    scene.loaded_ = true;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Console::Error("[Scene] No scene named \"" + name + "\"");
        op->Complete(false);
        return op;
    }
    pendingLoads_.push_back({op, mode, time_.frameCount});
    return op;
}

void Runtime::CompleteAsyncLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    for (auto& p : pendingLoads_) (p.frame < time_.frameCount ? due : later).push_back(p);
    pendingLoads_ = std::move(later);
    for (auto& p : due) {
        Scene* s = LoadScene(p.op->sceneName, p.mode);
        p.op->Complete(s != nullptr);
    }
}

bool Runtime::UnloadScene(const std::string& name) {
    for (auto& s : scenes_) {
        if (s->name_ != name || !s->loaded_) continue;
        for (auto* o : s->GetRootObjects()) Object::Destroy(o);
        s->loaded_ = false;
        if (active_ == s.get()) {
            active_ = nullptr;
            for (auto& other : scenes_)
                if (other->loaded_) {
                    active_ = other.get();
                    break;
                }
        }
        if (!stepping_) FlushDestroyed();
        return true;
    }
    return false;
}

Scene* Runtime::GetSceneByName(const std::string& name) const {
    if (name == ddol_->name()) return ddol_.get();
    for (auto& s : scenes_)
        if (s->name_ == name && s->loaded_) return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

int Runtime::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn) {
    int id = nextListenerId_++;
    sceneLoaded_[id] = std::move(fn);
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) { sceneLoaded_.erase(id); }

namespace {
void Collect(Object* o, bool includeInactive, std::vector<Object*>& out) {
    if (o->destroyPending()) return;
    if (!includeInactive && !o->activeInHierarchy()) return;
    out.push_back(o);
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), includeInactive, out);
}
} // namespace

std::vector<Object*> Runtime::AllObjects(bool includeInactive) const {
    std::vector<Object*> out;
    for (auto& s : scenes_)
        if (s->loaded_)
            for (auto* r : s->GetRootObjects()) Collect(r, includeInactive, out);
    for (auto* r : ddol_->GetRootObjects()) Collect(r, includeInactive, out);
    return out;
}

std::vector<Object*> Runtime::FindObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (auto* o : AllObjects(false))
        if (o->tag() == tag) out.push_back(o);
    return out;
}

Object* Runtime::FindObjectWithTag(const std::string& tag) const {
    for (auto* o : AllObjects(false))
        if (o->tag() == tag) return o;
    return nullptr;
}

Object* Runtime::FindObjectByName(const std::string& name) const {
    for (auto* o : AllObjects(false))
        if (o->name() == name) return o;
    return nullptr;
}

namespace {
bool RunsFrameHooks(const Component* c, bool started, bool enabledHookRan, bool destroyPending) {
    return started && enabledHookRan && !destroyPending && c->gameObject() && !c->gameObject()->destroyPending();
}
} // namespace

void Runtime::Track(Component* c) {
    if (!c) return;
    c->runtime_ = this;
    c->liveSlot_ = static_cast<int32_t>(live_.size());
    live_.push_back(c);
    const bool run = RunsFrameHooks(c, c->started_, c->enabledHookRan_, c->destroyPending_);
    for (int k = 0; k < 2; ++k) {
        if (!(c->phases_ & (1 << k))) continue;
        c->phaseSlot_[k] = static_cast<int32_t>(phases_[k].size() + phasesJoining_[k].size());
        (passDepth_ > 0 ? phasesJoining_[k] : phases_[k]).push_back({c, run});
    }
}

Runtime::PhaseEntry& Runtime::PhaseAt(int phase, int32_t slot) {
    const size_t at = static_cast<size_t>(slot);
    auto& list = phases_[phase];
    return at < list.size() ? list[at] : phasesJoining_[phase][at - list.size()];
}

void Runtime::SyncFrameHooks(Component* c) {
    const bool run =
        c->liveSlot_ >= 0 && RunsFrameHooks(c, c->started_, c->enabledHookRan_, c->destroyPending_);
    for (int k = 0; k < 2; ++k)
        if (c->phaseSlot_[k] >= 0) PhaseAt(k, c->phaseSlot_[k]).run = run;
}

void Runtime::Untrack(Component* c) {
    if (c->liveSlot_ < 0) return;
    live_[static_cast<size_t>(c->liveSlot_)] = nullptr;
    c->liveSlot_ = -1;
    ++liveHoles_;
    for (int k = 0; k < 2; ++k) {
        if (c->phaseSlot_[k] < 0) continue;
        PhaseAt(k, c->phaseSlot_[k]) = {nullptr, false};
        c->phaseSlot_[k] = -1;
        ++phaseHoles_[k];
    }
}

void Runtime::CompactLive() {
    // Every walk of these lists skips the holes, so a list is closed up only once a quarter of
    // it is holes: a frame that frees a few components does not walk every live one.
    if (liveHoles_ != 0 && liveHoles_ * 4 >= live_.size()) {
        size_t out = 0;
        for (Component* c : live_) {
            if (!c) continue;
            c->liveSlot_ = static_cast<int32_t>(out);
            live_[out++] = c;
        }
        live_.resize(out);
        liveHoles_ = 0;
    }
    // Not while a pass walks a list (a flush asked from inside an Update): the next flush does it.
    for (int k = 0; k < 2 && passDepth_ == 0; ++k) {
        if (phaseHoles_[k] == 0 || phaseHoles_[k] * 4 < phases_[k].size()) continue;
        auto& list = phases_[k];
        size_t out = 0;
        for (const PhaseEntry& e : list) {
            if (!e.c) continue;
            e.c->phaseSlot_[k] = static_cast<int32_t>(out);
            list[out++] = e;
        }
        list.resize(out);
        phaseHoles_[k] = 0;
    }
}

void Runtime::QueueStart(Component* c) {
    if (c) startQueue_.push_back(c);
}

void Runtime::QueueDestroy(Object* o) {
    o->ForEachInTree([this](Object* x) {
        x->destroyPending_ = true;
        for (auto& c : x->components_) SyncFrameHooks(c.get());
    });
    o->queuedForDestroy_ = true;
    destroyQueue_.push_back(o); // freed at the end of this frame (or of the next one, outside the loop)
}

void Runtime::QueueDestroy(Component* c) {
    c->destroyPending_ = true;
    if (c->object_) ++c->object_->componentsVersion_;
    SyncFrameHooks(c);
    componentDestroyQueue_.push_back(c);
}

void Runtime::FlushDestroyed() {
    if (flushing_) return; // asked from a destroy hook: the running flush takes it
    flushing_ = true;
    // Destruction can queue more destruction (an OnDestroy that destroys another object): go on
    // until nothing is left, unless hooks keep destroying forever.
    int rounds = 0;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        if (rounds++ == kMaxDestroyRounds) {
            Console::Error("[Engine] Destroy hooks keep destroying: " +
                           std::to_string(destroyQueue_.size() + componentDestroyQueue_.size()) +
                           " destroys left for the next frame after " + std::to_string(kMaxDestroyRounds) +
                           " rounds");
            break;
        }
        FlushRound();
    }
    CompactLive();
    flushing_ = false;
    // Scenes that were unloaded and are now empty are forgotten.
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        return !s->loaded_ && s->roots_.empty() && s.get() != active_ && s.get() != building_;
    });
}

void Runtime::FlushRound() {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();

    // Components removed on their own; one whose object is being destroyed goes with it.
    std::vector<Component*> singles;
    for (Component* c : comps) {
        if (c->object_->destroyPending_ || c->destroyHooksRan_) continue;
        Lifecycle::Destroy(c);
        singles.push_back(c);
    }

    // Whole objects: a child queued with (or before) an ancestor goes once, with the ancestor.
    std::vector<Object*> tops;
    for (Object* o : objects) {
        bool under = false;
        for (Object* p = o->parent_; p && !under; p = p->parent_) under = p->queuedForDestroy_;
        if (under || o->topOfFlush_) continue;
        o->topOfFlush_ = true;
        tops.push_back(o);
    }
    for (Object* o : tops) {
        // Disable first (children after parents), then destroy.
        o->ForEachInTree([](Object* x) {
            x->beingDestroyed_ = true;
            x->activeInHierarchy_ = false;
            for (size_t i = 0; i < x->components_.size(); ++i) Lifecycle::Deactivate(x->components_[i].get());
        });
        o->ForEachInTree([](Object* x) {
            for (size_t i = 0; i < x->components_.size(); ++i) Lifecycle::Destroy(x->components_[i].get());
        });
    }
    // What the hooks made under a dying object (a child, a component) goes with it, with hooks of
    // its own; it never reaches an update.
    for (int pass = 0;; ++pass) {
        bool more = false;
        for (Object* o : tops)
            o->ForEachInTree([&more](Object* x) {
                x->destroyPending_ = true;
                x->beingDestroyed_ = true;
                x->activeInHierarchy_ = false;
                for (size_t i = 0; i < x->components_.size(); ++i) {
                    Component* c = x->components_[i].get();
                    if (c->destroyHooksRan_) continue;
                    Lifecycle::Destroy(c);
                    more = true;
                }
            });
        if (!more) break;
        if (pass == kMaxDestroyRounds) {
            Console::Error("[Engine] Destroy hooks keep adding to a dying object; the rest is freed without hooks");
            break;
        }
    }

    // Nothing freed below stays in a runtime list.
    for (Component* c : singles) Untrack(c);
    for (Object* o : tops) {
        o->freeNow_ = true;
        o->ForEachInTree([this](Object* x) {
            for (auto& c : x->components_) Untrack(c.get());
        });
    }
    auto freed = [](const Component* c) { return c->liveSlot_ < 0; };
    std::erase_if(startQueue_, freed);
    std::erase_if(componentDestroyQueue_, freed);
    std::erase_if(destroyQueue_, [](const Object* q) {
        for (const Object* p = q; p; p = p->parent_)
            if (p->freeNow_) return true;
        return false;
    });

    // Free single components.
    for (Component* c : singles) {
        Object* owner = c->object_;
        std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        ++owner->componentsVersion_;
    }
    // Free objects: each list that loses members is compacted once.
    std::vector<Object*> parents;
    std::vector<Scene*> scenes;
    for (Object* o : tops) {
        if (Object* p = o->parent_) {
            if (!p->childrenDirty_) parents.push_back(p);
            p->childrenDirty_ = true;
        } else if (Scene* s = o->scene_) {
            if (!s->rootsDirty_) scenes.push_back(s);
            s->rootsDirty_ = true;
        }
    }
    std::vector<std::unique_ptr<Object>> grave;
    grave.reserve(tops.size());
    auto compact = [&grave](std::vector<std::unique_ptr<Object>>& list) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->freeNow_) grave.push_back(std::move(list[i]));
            else list[out++] = std::move(list[i]);
        }
        list.resize(out);
    };
    for (Object* p : parents) {
        p->childrenDirty_ = false;
        compact(p->children_);
    }
    for (Scene* s : scenes) {
        s->rootsDirty_ = false;
        compact(s->roots_);
    }
    grave.clear();
}

} // namespace engine
