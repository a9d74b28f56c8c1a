#pragma once
// The device preference store: typed key-value pairs in one SQLite file.
//
// Durability: every change goes into one open transaction; Save() commits it. The file runs in
// WAL mode with synchronous=FULL, so once Save() has returned, a crash or a power cut loses
// nothing that was saved. Reads on the same store see unsaved changes.
//
// Close() and the destructor commit pending changes too (a clean shutdown keeps everything);
// only a crash or a kill loses the changes made since the last Save().
//
// Each value has a type. Reading a key with another type gives the caller's default and logs
// a "[Prefs] " warning. Keys and values are always bound as statement parameters.
//
// A damaged file (empty, not a database, a structure check that fails, an unreadable table) is moved
// aside to "<file>.damaged-<timestamp>" (never over an earlier one), one "[Prefs] " error line
// names both paths, and a fresh store starts. When the file cannot be opened or written for other
// reasons (no access, read-only, locked), the store runs in memory for this session, leaves the
// file untouched, logs one "[Prefs] " line and Open() returns false.
//
// Not thread-safe: the game uses it from the main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsTypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) the store at `path`, closing any store opened before. Returns false when
    // the file could not be used; the store then works in memory and nothing is written to disk.
    bool Open(const std::filesystem::path& path);
    // Commits pending changes and closes. Safe to call when not open.
    void Close();
    // True while backed by a file (false when closed or running in memory after a failed Open).
    bool IsOpen() const { return db_ != nullptr && !inMemory_; }
    const std::filesystem::path& Path() const { return path_; }

    bool HasKey(std::string_view key);
    // Typed values (PrefsTypes.h): Get<T>, Set<T> and the named forms GetString, SetInt, ...
    template <class T>
    T Get(std::string_view key, PrefsArg<T> defaultValue = {});
    template <class T>
    void Set(std::string_view key, PrefsArg<T> value);
    GW_PREFS_NAMED_SURFACE()
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits every change since the last Save(). Returns false when not everything reached the
    // disk: the commit failed (logged; the changes then stay pending and the next Save() tries
    // again), a change since the last Save() failed to be written (logged when it failed), or
    // the store runs in memory.
    bool Save();
    // True while there are changes that Save() has not committed.
    bool HasUnsavedChanges() const;

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult OpenFile(const std::filesystem::path& path, std::string& reason);
    bool Prepare(std::string& reason);
    void OpenInMemory();
    void Finalize();
    bool BeginIfNeeded();
    // Steps the select for `key`; returns true with the row ready when the key is present.
    bool Find(std::string_view key, PrefsType wanted, bool& typeMatches);
    // Writes `key` with `text` bound when given, else `integer`.
    void Write(std::string_view key, PrefsType type, const std::string_view* text, int64_t integer);
    void LogSqlError(std::string_view what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::filesystem::path path_;
    bool inMemory_ = false;
    bool lostChanges_ = false; // a write failed since the last Save()
};

} // namespace engine
