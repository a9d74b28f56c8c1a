#pragma once
// The save queue: records ask to be saved, and the queue writes each asking record once per
// flush. It flushes every TIME_DELTA seconds of real time (a paused or slowed game still saves),
// once on its first frame, when the application pauses or quits and when it is destroyed. Every
// flush that wrote anything ends with the store's commit.
//
// Requests made before the queue object exists are kept and written by its first flush.
#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"

// What the queue writes: a saved record (IData) that writes itself into the store when its turn
// comes; false when nothing was written.
class IQueuedRecord {
public:
    virtual bool SaveFromQueue() = 0;

protected:
    ~IQueuedRecord() = default;
};

class AutoSaveData : public engine::Component {
public:
    static constexpr float TIME_DELTA = 0.3f;

    AutoSaveData();
    ~AutoSaveData() override;

    // The queue object, or null before it is created.
    static AutoSaveData* Instance();

    // Queues `record` under `key` (one entry per key; a later request replaces the entry).
    static void AddStack(std::string_view key, IQueuedRecord* record);
    // Empties the queue without writing.
    static void ClearStack();
    // Writes every queued record and commits the store.
    static void CheckAndSaveData();
    static bool IsQueued(std::string_view key);
    static std::size_t QueuedCount();
    // Drops the entries of a record that is going away.
    static void Forget(const IQueuedRecord* record);
    // Writes and drops the entry of `key` only, when queued (committing is left to the caller).
    static bool WriteQueued(std::string_view key);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    float timeCurrent = 0; // time left until the next flush
};
