/*
 * Runs delayed and repeating calls from a heap ordered by due time. After and Every add an Entry
 * to a service created on demand, whose Update advances its own clock by TimeManager's delta and
 * runs what has come due. The heap shares ownership of entries while a Handle only watches one, so
 * a handle reads as not running once its entry is gone.
 */
#include "battle/core/effects/EffectTimer.h"

#include <exception>
#include <queue>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"

namespace BattleTimer {

struct Entry {
    double due = 0;
    float interval = 0;
    bool repeating = false;
    bool cancelled = false;
    uint64_t seq = 0;
    engine::Ref<engine::Component> owner;
    std::function<void()> fn;
};

namespace {
struct Later {
    bool operator()(const std::shared_ptr<Entry>& a, const std::shared_ptr<Entry>& b) const {
        // priority_queue puts the greatest element on top, so the comparison is reversed to bring
        // up the earliest. Equal due times run in the order they were queued.
        return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
};

// The service: a component of the running scene, made on first use.
class TimerService : public engine::Component {
public:
    void Update() override {
        now_ += double(TimeManager::Instance().GetDeltaTime());
        ++frame_;
        while (!heap_.empty()) {
            std::shared_ptr<Entry> e = heap_.top();
            if (e->due > now_) break;
            heap_.pop();
            if (e->cancelled || !e->owner) continue;
            if (e->repeating) {
                // Counted from now_, not from the old due time: with an interval of 0.2, a 0.5
                // second frame fires once and the next call is 0.2 later. The entry is changed
                // only while out of the heap, which keeps the heap order valid, and is queued
                // again before the call, so an exception does not end the repetition.
                e->due = now_ + Step(e->interval);
                e->seq = ++seq_;
                heap_.push(e);
            } else {
                e->cancelled = true;
            }
            try {
                e->fn();
            } catch (const std::exception& ex) {
                Log::Exception(ex);
            }
        }
    }
    std::shared_ptr<Entry> Add(engine::Component* owner, float delay, float interval, bool repeating,
                               std::function<void()> fn) {
        auto e = std::make_shared<Entry>();
        e->due = now_ + Step(delay);
        e->interval = interval;
        e->repeating = repeating;
        e->seq = ++seq_;
        e->owner = owner;
        e->fn = std::move(fn);
        heap_.push(e);
        return e;
    }
    size_t Pending() const { return heap_.size(); }

private:
    // A delay of 0 or less waits for the next frame.
    static double Step(float d) { return d > 0 ? double(d) : 1e-9; }
    double now_ = 0;
    uint64_t seq_ = 0;
    uint64_t frame_ = 0;
    std::priority_queue<std::shared_ptr<Entry>, std::vector<std::shared_ptr<Entry>>, Later> heap_;
};

engine::Ref<TimerService>& ServiceRef() {
    static engine::Ref<TimerService> service;
    return service;
}

TimerService* Service() {
    auto& r = ServiceRef();
    // If the previous service was destroyed, the new one starts with an empty heap and its clock
    // at 0; calls waiting in the old one are lost.
    if (!r) r = engine::Object::Create("BattleTimers")->AddComponent<TimerService>();
    return r.Get();
}
} // namespace

bool Handle::IsRunning() const {
    auto e = e_.lock();
    return e && !e->cancelled;
}

void Handle::Stop() {
    if (auto e = e_.lock()) {
        // The heap is not searched: the entry stays there, still counted by Pending, until its due
        // time, when Update drops it.
        e->cancelled = true;
        e->fn = nullptr;
    }
    e_.reset();
}

Handle After(engine::Component* owner, float delay, std::function<void()> fn) {
    if (!owner || !fn) return {};
    return Handle(Service()->Add(owner, delay, 0, false, std::move(fn)));
}

Handle Every(engine::Component* owner, float first, float interval, std::function<void()> fn) {
    if (!owner || !fn) return {};
    return Handle(Service()->Add(owner, first, interval, true, std::move(fn)));
}

void Stop(Handle& handle) { handle.Stop(); }

size_t Pending() {
    auto& r = ServiceRef();
    return r ? r->Pending() : 0;
}

} // namespace BattleTimer
