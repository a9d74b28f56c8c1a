/*
 * Runs delayed and repeated callbacks for owner components by counting down scaled frame time.
 * Requests with a delay become queued commands; FrameStep applies them to the table, then advances
 * the actions of the busy entries and calls those that are due. Callbacks can therefore ask for or
 * cancel calls while the lists are walked, since only the queue changes. The table keeps its
 * entries, the index from owner to place and the sorted list of busy places in step with each
 * other.
 */
#include "foundation/time/InvokeCallbackUtils.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_map>

#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"

namespace Invoke {

void CallbackAction::Run() { Log::Guarded(callback, "[Invoke] Unknown exception in a scheduled call"); }

bool DoOnceAction::Update(double deltaTime) {
    // A callback bound to an object that is gone counts as no callback.
    if (!callback.IsAlive()) return true;
    // Fires on the first step that brings the time to zero or below: a delay of 0.05 with steps of
    // 0.02 fires on the third.
    currentTime -= deltaTime;
    if (currentTime > 0) return false;
    Run();
    return true;
}

bool RepeatAction::Update(double deltaTime) {
    if (!callback.IsAlive()) return true;
    currentTime -= deltaTime;
    if (currentTime > 0) return false;
    // Starts again from the full interval and drops any overshoot, so a long frame makes one call
    // and not a burst.
    currentTime = interval;
    Run();
    return false;
}

InvokeTable::Entry* InvokeTable::Find(engine::Component* owner, bool create) {
    if (!owner) return nullptr;
    // The key is the owner's life token, not its address: it still sorts after the owner is gone,
    // and a new component at a reused address is not taken for the old one.
    std::weak_ptr<char> key = owner->LifeToken();
    auto it = index_.find(key);
    if (it != index_.end()) return &entries_[it->second];
    if (!create) return nullptr;
    index_.emplace(key, entries_.size());
    // Adding may move the whole vector, so an Entry pointer from an earlier Find must not be kept
    // across this.
    entries_.push_back(Entry{Caller(owner), {}});
    return &entries_.back();
}

void InvokeTable::MarkBusy(Entry& e) {
    if (e.listed) return;
    e.listed = true;
    // The entry must be an element of entries_, as its place comes from its address. The list
    // stays sorted: place 5 goes into {0, 3, 7} between 3 and 7.
    const auto place = uint32_t(&e - entries_.data());
    // Owners that ask again after a pause are usually the latest ones: look from the back.
    auto it = busy_.end();
    while (it != busy_.begin() && *(it - 1) > place) --it;
    busy_.insert(it, place);
}

// Moves the surviving entries down in their order. Places shift (with A, B, C and B gone, C moves
// from 2 to 1), so the index and the busy list, which both hold places, are rebuilt.
void InvokeTable::Compact() {
    size_t out = 0;
    bool removed = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].owner) {
            removed = true;
            continue;
        }
        if (out != i) entries_[out] = std::move(entries_[i]);
        ++out;
    }
    if (!removed) return;
    entries_.resize(out);
    index_.clear();
    busy_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        index_.emplace(entries_[i].owner->LifeToken(), i);
        if (entries_[i].listed) busy_.push_back(uint32_t(i));
    }
}

size_t InvokeTable::PendingCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.actions.size();
    return n;
}

namespace {
void RemoveSame(std::vector<std::unique_ptr<CallbackAction>>& list, const InvokeCallback& cb) {
    // Walks from the back, so that erasing does not shift the elements still to be looked at.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->callback == cb) list.erase(list.begin() + long(i));
}
} // namespace

ManageInvokeCommand* AddCommand::DoCommand(InvokeTable& invokes) {
    engine::Component* owner = action->caller.Get();
    if (!owner) return this; // destroyed since it was asked for
    auto* entry = invokes.Find(owner, true);
    // Must come before the action is moved into the list: it reads the action's callback, and run
    // later it would remove the new action as well.
    RemoveSame(entry->actions, action->callback);
    entry->actions.push_back(std::move(action));
    invokes.MarkBusy(*entry);
    return this;
}

ManageInvokeCommand* CancelAllCommand::DoCommand(InvokeTable& invokes) {
    // The emptied entry stays among the busy ones until the next walk in FrameStep takes it off.
    if (auto* entry = invokes.Find(caller.Get(), false)) entry->actions.clear();
    return this;
}

ManageInvokeCommand* CancelOneCommand::DoCommand(InvokeTable& invokes) {
    if (auto* entry = invokes.Find(caller.Get(), false)) RemoveSame(entry->actions, callback);
    return this;
}

InvokeCallbackUtils* InvokeCallbackUtils::Instance = nullptr;

void InvokeCallbackUtils::Awake() {
    // The first scheduler to wake stays the instance; a second one neither replaces it nor clears
    // it when destroyed.
    if (!Instance) Instance = this;
}

void InvokeCallbackUtils::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InvokeCallbackUtils::Invoke(const Caller& caller, const InvokeCallback& method, float time) {
    if (!method || !caller) return;
    // Without a delay the callback runs here, before Invoke returns. It skips the queue, so a
    // pending call with the same callback is not replaced.
    if (time <= 0) {
        if (!method.IsAlive()) return;
        Log::Guarded(method, "[Invoke] Unknown exception in a scheduled call");
        return;
    }
    commands_.push_back(std::make_unique<AddCommand>(std::make_unique<DoOnceAction>(caller, method, time)));
}

void InvokeCallbackUtils::InvokeRepeating(const Caller& caller, const InvokeCallback& method, float time,
                                          float repeatRate) {
    if (!method || !caller) return;
    commands_.push_back(
        std::make_unique<AddCommand>(std::make_unique<RepeatAction>(caller, method, time, repeatRate)));
}

void InvokeCallbackUtils::CancelInvoke(const Caller& caller) {
    if (!caller) return;
    commands_.push_back(std::make_unique<CancelAllCommand>(caller));
}

void InvokeCallbackUtils::CancelInvoke(const Caller& caller, const InvokeCallback& method) {
    if (!caller || !method) return;
    commands_.push_back(std::make_unique<CancelOneCommand>(caller, method));
}

void InvokeCallbackUtils::ManageInvokeList() {
    // The order matters: a cancel followed by an add in the same frame leaves the new call
    // pending, the reverse leaves none.
    for (size_t i = 0; i < commands_.size(); ++i) commands_[i]->DoCommand(invokes_);
    commands_.clear();
}

void InvokeCallbackUtils::FrameStep() {
    ManageInvokeList();
    // Read after the commands are applied, and a call added just now is already charged this
    // frame's time.
    const double delta = TimeManager::Instance().GetDeltaTime();
    bool anyDestroyed = false;
    auto& entries = invokes_.entries();
    // Only the entries with actions take part in a step, in entry order; every 64th step looks
    // whether the owners of the idle ones are gone (for their entries to go with them).
    static thread_local uint32_t steps = 0;
    if ((++steps & 63u) == 0)
        for (auto& entry : entries)
            if (!entry.listed && !entry.owner) anyDestroyed = true;
    auto& busy = invokes_.busy();
    // Packs the busy list in place: keep never passes b, so no place is overwritten before it is
    // read, and the order is kept.
    size_t keep = 0;
    for (size_t b = 0; b < busy.size(); ++b) {
        auto& entry = entries[busy[b]];
        if (!entry.owner) {
            entry.actions.clear();
            anyDestroyed = true;
        } else {
            // Latest first. Callbacks only queue commands, so the list keeps its length during
            // the walk; finished actions are taken out together afterwards.
            auto& list = entry.actions;
            bool anyFinished = false;
            for (size_t i = list.size(); i-- > 0;) {
                if (list[i]->Update(delta)) {
                    // Leaves a null in the slot so the indexes hold during the walk; the erase
                    // below removes the nulls before the next step could reach them.
                    list[i].reset();
                    anyFinished = true;
                }
            }
            if (anyFinished) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        }
        if (entry.actions.empty()) entry.listed = false;
        else busy[keep++] = busy[b];
    }
    busy.resize(keep);
    // Only after the walk, because it moves entries and rewrites the busy list.
    if (anyDestroyed) invokes_.Compact();
}

namespace {
class NoScheduler : public IInvoke {
public:
    void Complain() {
        if (!complained_) Log::Error("[Invoke] No scheduler in the scene: the call is dropped");
        complained_ = true;
    }
    void CancelInvoke(const Caller&) override {}
    void CancelInvoke(const Caller&, const InvokeCallback&) override {}
    void Invoke(const Caller&, const InvokeCallback&, float) override { Complain(); }
    void InvokeRepeating(const Caller&, const InvokeCallback&, float, float) override { Complain(); }
    bool complained_ = false;
};
} // namespace

IInvoke& InvokeProxy::Iinvoke() {
    // One static object, so its error is logged once per run and not for each dropped call;
    // cancelling through it is silent.
    static NoScheduler none;
    if (InvokeCallbackUtils::Instance) return *InvokeCallbackUtils::Instance;
    return none;
}

const engine::EndOfFrame WaitUtils::WAIT_FOR_END_OF_FRAME{};

namespace {
std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>>& WaitCache() {
    static std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>> cache;
    return cache;
}
} // namespace

CachedWait WaitUtils::Wait(float delay) {
    // Written this way round to catch NaN too: it never equals itself, so as a key it would add a
    // new wait on each call.
    if (!(delay > 0)) return CachedWait(nullptr);
    auto& cache = WaitCache();
    auto it = cache.find(delay);
    if (it == cache.end()) it = cache.emplace(delay, std::make_unique<engine::WaitForSeconds>(engine::WaitForSeconds{delay})).first;
    // The pointer stays valid when the map grows, since the wait lives in its own allocation.
    // Entries are not removed, so each distinct delay adds one for the rest of the run.
    return CachedWait(it->second.get());
}

size_t WaitUtils::CachedCount() { return WaitCache().size(); }

} // namespace Invoke
