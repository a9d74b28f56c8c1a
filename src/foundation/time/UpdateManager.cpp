#include "foundation/time/UpdateManager.h"

#include <exception>

#include "foundation/core/Log.h"

namespace ModuleUpdateManager {

namespace {
// How many entries ahead the frame step asks for an object's memory, and for the lines its step
// reads elsewhere (known once the object's own lines have come).
constexpr size_t kPrefetch = 6;
constexpr size_t kPrefetchLines = 3;
} // namespace

void UpdatableTable::Set(IUpdatable* u, bool on) {
    auto it = index_.find(u);
    if (it != index_.end()) {
        order_[it->second].second = on;
        return;
    }
    index_.emplace(u, order_.size());
    order_.emplace_back(u, on);
}

void UpdatableTable::SetIfPresent(IUpdatable* u, bool on) {
    auto it = index_.find(u);
    if (it != index_.end()) order_[it->second].second = on;
}

const bool* UpdatableTable::Find(IUpdatable* u) const {
    auto it = index_.find(u);
    return it == index_.end() ? nullptr : &order_[it->second].second;
}

void UpdatableTable::Clear() {
    order_.clear();
    index_.clear();
}

void UpdateManager::Register(IUpdatable* updatable) {
    commands_.push_back(std::make_unique<AddIUpdatableCommand>(updatable));
}

void UpdateManager::Unregister(IUpdatable* updatable) {
    commands_.push_back(std::make_unique<RemoveIUpdatableCommand>(updatable));
}

void UpdateManager::ManageIUpdatables() {
    for (size_t i = 0; i < commands_.size(); ++i) commands_[i]->DoCommand(modules_);
    commands_.clear();
}

void UpdateManager::Update() {
    ManageIUpdatables();
    // Registrations made during the walk are queued, so the table keeps its size meanwhile;
    // OnDestroy from inside a step empties it, which ends the walk.
    auto& entries = modules_.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The stepped objects lie wherever they were made: the lines at each one's entry point
        // are asked for a few entries ahead, so that a step seldom waits for its own.
        if (i + kPrefetch < entries.size() && entries[i + kPrefetch].second) {
            const char* ahead = reinterpret_cast<const char*>(entries[i + kPrefetch].first);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        if (i + kPrefetchLines < entries.size() && entries[i + kPrefetchLines].second)
            if (const IUpdatable* next = entries[i + kPrefetchLines].first)
                for (int k = 0; k < 4; ++k)
                    if (const void* line = next->StepLines()[k]) __builtin_prefetch(line);
        auto [u, on] = entries[i];
        if (!on || !u) continue;
        Log::Guarded([&] { u->UpdateManually(); }, "[Update] Unknown exception in a frame step");
    }
}

void UpdateManager::OnDestroy() {
    modules_.Clear();
    commands_.clear();
}

} // namespace ModuleUpdateManager
