/*
 * Moves a record between memory and its key in the protected store as JSON text. Loading sets
 * defaults, parses the text into a separate copy and lets the record take over that copy; saving
 * goes through WriteToStore, either from the queue or at once through SaveData. The flag
 * keepUnreadable_ links both directions: a failed load sets it, and unforced writes are refused
 * until it is cleared.
 */
#include "state/framework/IData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/framework/StateJson.h"

void IChildrenData::AddStackSaveData() {
    if (dataSave) dataSave->AddStackSaveData();
    else Log::Error("[Data] Data save null");
}

// The save queue holds plain pointers, so an entry left behind would be called after the record is
// gone.
IData::~IData() { AutoSaveData::Forget(this); }

void IData::AddStackSaveData() {
    // Decided when the request is made, because the flush runs later, when the scope around the
    // change may have ended.
    if (!SystemChangeScope::Active()) keepUnreadable_ = false;
    AutoSaveData::AddStack(key_, this);
}

std::string IData::LoadData() {
    if (key_.empty() || !engine::ProtectedPrefs::HasKey(key_)) return {};
    return engine::ProtectedPrefs::GetString(key_);
}

void IData::ClearData() {
    if (!key_.empty()) engine::ProtectedPrefs::DeleteKey(key_);
}

std::string IData::ToJsonText() const {
    nlohmann::json j = nlohmann::json::object();
    ToJson(j);
    return StateJson::Dump(j);
}

bool IData::WriteToStore(bool force) {
    if (key_.empty()) {
        Log::Error("[SaveData] key null");
        return false;
    }
    if (keepUnreadable_ && !force) return false;
    // A forced write also ends the hold, so later ordinary saves go through.
    if (force) keepUnreadable_ = false;
    engine::ProtectedPrefs::SetString(key_, ToJsonText());
    return true;
}

bool IData::SaveData() {
    if (!SystemChangeScope::Active()) keepUnreadable_ = false;
    if (!WriteToStore()) return false;
    engine::PlayerPrefs::Save();
    return true;
}

std::unique_ptr<IData> IData::ParseText(const std::string& text, std::string* error) const {
    if (text.empty()) return nullptr;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        // JSON null counts as nothing saved: no copy, and `error` stays empty.
        if (j.is_null()) return nullptr;
        if (!j.is_object()) throw StateJson::BadRecord("the text is not a JSON object");
        // FromJson may throw halfway; filling a fresh copy keeps this record free of partly read
        // values.
        std::unique_ptr<IData> copy = CreateEmpty();
        copy->FromJson(j);
        return copy;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::string IData::UnreadableKey() const { return key_ + std::string(PlayerPrefsConstants::UNREADABLE_SUFFIX); }

void IData::KeepUnreadableText(const std::string& text, const std::string& error) {
    const std::string side = UnreadableKey();
    engine::ProtectedPrefs::SetString(side, text);
    // Commits the side copy at once, so it is already stored before a later save replaces the text
    // under the main key.
    engine::PlayerPrefs::Save();
    keepUnreadable_ = true;
    Log::Error("[SaveData] Saved text of \"" + key_ + "\" is unreadable (" + error +
               "); defaults loaded, the text is kept under \"" + side + "\"");
}

bool IData::LoadAndInsertData() {
    // Comes first because a missing or unreadable text hands InsertData a null copy, and the
    // defaults are then what remains.
    InitData();
    const std::string text = LoadData();
    // LoadData also returns an empty text for an absent key, the normal case for a new record;
    // HasKey tells the two apart.
    if (text.empty() && !key_.empty() && engine::ProtectedPrefs::HasKey(key_)) {
        // The protected layer refused the stored value (damaged or altered): nothing to keep
        // aside, so the value itself stays in place until the player's next change.
        keepUnreadable_ = true;
        Log::Error("[SaveData] Saved value of \"" + key_ +
                   "\" cannot be read; defaults loaded, the stored value is left in place until the next change");
        InsertData(nullptr);
        return false;
    }
    std::string error;
    std::unique_ptr<IData> copy = ParseText(text, &error);
    // A null copy alone is not a failure: only a filled `error` marks the text as unreadable, and
    // a readable or absent text lifts an earlier hold.
    if (!copy && !error.empty()) KeepUnreadableText(text, error);
    else keepUnreadable_ = false;
    InsertData(copy.get());
    return error.empty();
}
