/*
 * Collects save requests in one process-wide map from key to record and writes them out in
 * batches. A request stores only a pointer; the record builds its text when a flush or WriteQueued
 * calls its SaveFromQueue, so several changes between two flushes cost one write with the latest
 * values. The map does not own the records, so a record has to leave it through Forget before it
 * dies.
 */
#include "state/framework/AutoSaveData.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"

namespace {

// Never destroyed: records may leave the queue from their destructors during static destruction.
std::map<std::string, IQueuedRecord*, std::less<>>& Queue() {
    static auto* queue = new std::map<std::string, IQueuedRecord*, std::less<>>();
    return *queue;
}

AutoSaveData*& InstanceSlot() {
    static AutoSaveData* instance = nullptr;
    return instance;
}

bool WriteOne(IQueuedRecord* record) {
    if (!record) return false;
    try {
        return record->SaveFromQueue();
    } catch (const std::exception& e) {
        Log::Exception(e);
        return false;
    }
}

} // namespace

AutoSaveData::AutoSaveData() {
    // The first object created holds the slot; a later one does not replace it, and its destructor
    // leaves the slot alone.
    if (!InstanceSlot()) InstanceSlot() = this;
}

AutoSaveData::~AutoSaveData() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

AutoSaveData* AutoSaveData::Instance() { return InstanceSlot(); }

void AutoSaveData::AddStack(std::string_view key, IQueuedRecord* record) {
    if (key.empty() || !record) {
        Log::Error("[SaveData] key null");
        return;
    }
    auto& q = Queue();
    auto it = q.find(key);
    if (it == q.end()) q.emplace(std::string(key), record);
    else it->second = record;
}

void AutoSaveData::ClearStack() { Queue().clear(); }

void AutoSaveData::CheckAndSaveData() {
    auto& q = Queue();
    // Saving a record may queue or drop entries, so the loop walks a copy of the keys and looks
    // each one up again.
    std::vector<std::string> keys;
    keys.reserve(q.size());
    for (const auto& [k, v] : q) keys.push_back(k);
    bool wrote = false;
    for (const std::string& k : keys) {
        auto it = q.find(k);
        if (it == q.end()) continue;
        IQueuedRecord* record = it->second;
        // Erased before the write, so a request made while the record is being saved stays queued.
        q.erase(it);
        // WriteOne stands left of the ||; the other way round, the first success would skip the
        // remaining writes.
        wrote = WriteOne(record) || wrote;
    }
    engine::PrefsStore* store = engine::PlayerPrefs::Current();
    // Unsaved changes also count without a write here, for example those WriteQueued left
    // uncommitted.
    if (wrote || (store && store->HasUnsavedChanges())) engine::PlayerPrefs::Save();
}

bool AutoSaveData::IsQueued(std::string_view key) { return Queue().find(key) != Queue().end(); }

std::size_t AutoSaveData::QueuedCount() { return Queue().size(); }

void AutoSaveData::Forget(const IQueuedRecord* record) {
    auto& q = Queue();
    // One record may be queued under several keys, so the whole map is scanned.
    for (auto it = q.begin(); it != q.end();) {
        if (it->second == record) it = q.erase(it);
        else ++it;
    }
}

bool AutoSaveData::WriteQueued(std::string_view key) {
    auto& q = Queue();
    auto it = q.find(key);
    if (it == q.end()) return false;
    IQueuedRecord* record = it->second;
    q.erase(it);
    return WriteOne(record);
}

void AutoSaveData::Update() {
    timeCurrent -= engine::Time::unscaledDeltaTime();
    if (timeCurrent <= 0) {
        CheckAndSaveData();
        // The overshoot is dropped: with frames of 0.2 s the timer goes 0.3, 0.1, -0.1, flushes,
        // and restarts at 0.3.
        timeCurrent = TIME_DELTA;
    }
}

void AutoSaveData::OnApplicationPause(bool paused) {
    if (paused) CheckAndSaveData();
}

void AutoSaveData::OnApplicationQuit() { CheckAndSaveData(); }

void AutoSaveData::OnDestroy() { CheckAndSaveData(); }
