/*
 * Forwards static preference calls to one current PrefsStore, either opened and owned here or lent
 * through SetCurrent. With no current store, reads give the default, while Set and DeleteKey log a
 * warning and do nothing.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Console.h"

#include <memory>

namespace engine {
namespace {

struct FacadeState {
    std::unique_ptr<PrefsStore> owned;
    PrefsStore* current = nullptr;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

PrefsStore* Writable(std::string_view key) {
    PrefsStore* store = State().current;
    if (!store) Console::Warning("[Prefs] No current store; '" + std::string(key) + "' not written");
    return store;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    FacadeState& s = State();
    // Cleared first because the next line destroys the old owned store.
    if (s.current == s.owned.get()) s.current = nullptr;
    s.owned = std::make_unique<PrefsStore>();
    bool ok = s.owned->Open(dataDir / std::string(DEFAULT_FILE_NAME));
    // The new store becomes current even when opening failed; only the return value tells.
    s.current = s.owned.get();
    return ok;
}

void PlayerPrefs::Close() {
    FacadeState& s = State();
    if (!s.owned) return;
    // A store set through SetCurrent stays current.
    if (s.current == s.owned.get()) s.current = nullptr;
    s.owned.reset();
}

// Not owned: the caller must keep the store alive while it is current.
void PlayerPrefs::SetCurrent(PrefsStore* store) { State().current = store; }
PrefsStore* PlayerPrefs::Current() { return State().current; }

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* s = Current();
    return s && s->HasKey(key);
}
template <class T>
T PlayerPrefs::Get(std::string_view key, PrefsArg<T> defaultValue) {
    PrefsStore* s = Current();
    return s ? s->Get<T>(key, defaultValue) : T(defaultValue);
}

template <class T>
void PlayerPrefs::Set(std::string_view key, PrefsArg<T> value) {
    if (PrefsStore* s = Writable(key)) s->Set<T>(key, value);
}

#define GW_PREFS_FACADE_INSTANTIATE(Name, Type, Tag) GW_PREFS_INSTANTIATE_ONE(PlayerPrefs, Type)
// The template bodies live in this source file, so other files can link only the types
// instantiated here.
GW_PREFS_TYPES(GW_PREFS_FACADE_INSTANTIATE)
#undef GW_PREFS_FACADE_INSTANTIATE

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* s = Writable(key)) s->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    if (PrefsStore* s = Current()) s->DeleteAll();
}
bool PlayerPrefs::Save() {
    PrefsStore* s = Current();
    return s && s->Save();
}

} // namespace engine
