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
    if (s.current == s.owned.get()) s.current = nullptr;
    s.owned = std::make_unique<PrefsStore>();
    bool ok = s.owned->Open(dataDir / std::string(DEFAULT_FILE_NAME));
    s.current = s.owned.get();
    return ok;
}

void PlayerPrefs::Close() {
    FacadeState& s = State();
    if (!s.owned) return;
    if (s.current == s.owned.get()) s.current = nullptr;
    s.owned.reset();
}

void PlayerPrefs::SetCurrent(PrefsStore* store) { State().current = store; }
PrefsStore* PlayerPrefs::Current() { return State().current; }

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* s = Current();
    return s && s->HasKey(key);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* s = Current();
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = Writable(key)) s->SetString(key, value);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    PrefsStore* s = Current();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (PrefsStore* s = Writable(key)) s->SetInt(key, value);
}
int64_t PlayerPrefs::GetInt64(std::string_view key, int64_t defaultValue) {
    PrefsStore* s = Current();
    return s ? s->GetInt64(key, defaultValue) : defaultValue;
}
void PlayerPrefs::SetInt64(std::string_view key, int64_t value) {
    if (PrefsStore* s = Writable(key)) s->SetInt64(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PrefsStore* s = Current();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* s = Writable(key)) s->SetFloat(key, value);
}
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    PrefsStore* s = Current();
    return s ? s->GetBool(key, defaultValue) : defaultValue;
}
void PlayerPrefs::SetBool(std::string_view key, bool value) {
    if (PrefsStore* s = Writable(key)) s->SetBool(key, value);
}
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
