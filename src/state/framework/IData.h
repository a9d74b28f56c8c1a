#pragma once
// A saved record with a key of its own in the protected preference store, saved as one JSON
// text. A new record derives from DataRecord<T>, lists its saved members once (SavedMembers.h),
// gets a slot and one factory line in BaseUser.cpp, and reaches the other records through
// PlayerRecords.h.
//
// Soundness rules kept here:
// - A stored text that cannot be read loads as defaults; the text is first kept aside under
//   key + PlayerPrefsConstants::UNREADABLE_SUFFIX with a "[SaveData] " error line, and the record
//   is not written over that text until the player's next real change of it (a save request
//   made outside a SystemChangeScope, or a restore).
// - SaveData() writes and commits the store, so an immediate save survives a crash.
#include <memory>
#include <string>
#include <string_view>

#include "state/framework/AutoSaveData.h"
#include "state/framework/IChildrenData.h"

class IData : public IChildrenData, public IQueuedRecord {
public:
    explicit IData(std::string key) : key_(std::move(key)) {}
    IData(const IData& other) : IChildrenData(other), IQueuedRecord(), key_(other.key_) {}
    IData& operator=(const IData&) = delete;
    ~IData() override;

    const std::string& key() const { return key_; }

    // Queues the record for the next flush of the save queue.
    void AddStackSaveData() override;
    // The text stored under the key in the protected store (empty when absent).
    virtual std::string LoadData();
    // Deletes the key from the protected store.
    virtual void ClearData();

    // Writes the record now and commits the store. Returns false when nothing was written.
    bool SaveData();
    // Writes the record's text into the store without committing; skipped (false) while the
    // record holds back an unreadable stored text, unless `force`.
    bool WriteToStore(bool force = false);
    // The save queue's turn: WriteToStore().
    bool SaveFromQueue() override { return WriteToStore(); }
    // Resets to defaults, then takes over the stored text (see the rules above). Returns false
    // when the stored text was unreadable.
    bool LoadAndInsertData();

    // The record's JSON text.
    std::string ToJsonText() const;
    // A copy made by the record's own constructor only, to be filled from a text.
    virtual std::unique_ptr<IData> CreateEmpty() const = 0;
    // Parses `text` into a new copy. Empty text or JSON null gives no copy and no error; text that
    // does not parse or does not fit gives no copy and sets `error`.
    std::unique_ptr<IData> ParseText(const std::string& text, std::string* error) const;

    // True while an unreadable stored text is held back from being overwritten.
    bool HoldsUnreadableText() const { return keepUnreadable_; }
    // The player's change (or a restore) frees the record to be written again.
    void ReleaseUnreadableText() { keepUnreadable_ = false; }
    std::string UnreadableKey() const;

    // Changes made by loading and refreshing (not by the player) run inside this scope: their
    // save requests do not release an unreadable stored text.
    class SystemChangeScope {
    public:
        SystemChangeScope() { ++depth_; }
        ~SystemChangeScope() { --depth_; }
        SystemChangeScope(const SystemChangeScope&) = delete;
        SystemChangeScope& operator=(const SystemChangeScope&) = delete;
        static bool Active() { return depth_ > 0; }

    private:
        static inline int depth_ = 0;
    };

protected:
    std::string key_; // not saved

private:
    void KeepUnreadableText(const std::string& text, const std::string& error);
    bool keepUnreadable_ = false;
};

// Implements CreateEmpty for a record class with a default constructor.
template <class T>
class DataRecord : public IData {
public:
    using IData::IData;
    std::unique_ptr<IData> CreateEmpty() const override { return std::make_unique<T>(); }
};
