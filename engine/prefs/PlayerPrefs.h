#pragma once
// Global access to the game's preference store. The app opens the store in its data folder
// with Open(); tests point the facade at a store of their own with SetCurrent().
// Without a current store reads give the defaults and writes are dropped with a warning.
// DeleteAll() also removes the protected values, which live in the same store.
// Main thread only, like the store itself.
#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr std::string_view DEFAULT_FILE_NAME = "prefs.sqlite";

    // Opens DEFAULT_FILE_NAME in `dataDir` as a store owned by the facade and makes it current.
    // Returns what PrefsStore::Open returns (the store stays usable in memory on false).
    static bool Open(const std::filesystem::path& dataDir);
    // Closes the owned store (committing pending changes); clears Current() if it was the owned one.
    static void Close();
    // Points the facade at `store` (not owned; nullptr for none).
    static void SetCurrent(PrefsStore* store);
    static PrefsStore* Current();

    static bool HasKey(std::string_view key);
    // Typed values (PrefsTypes.h): Get<T>, Set<T> and the named forms GetString, SetInt, ...
    template <class T>
    static T Get(std::string_view key, PrefsArg<T> defaultValue = {});
    template <class T>
    static void Set(std::string_view key, PrefsArg<T> value);
    GW_PREFS_NAMED_STATIC_SURFACE()
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

} // namespace engine
