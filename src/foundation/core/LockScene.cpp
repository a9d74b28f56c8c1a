/*
 * Fills the build settings from JSON by expanding one list macro into a checked read per setting,
 * so a bad entry costs only itself. Awake claims the static Instance and starts the load;
 * OnDestroy gives the slot up again. The version helpers at the end work on plain text and need no
 * instance.
 */
#include "foundation/core/LockScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "foundation/core/Constants.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/core/Log.h"

LockScene* LockScene::Instance = nullptr;

void LockScene::Awake() {
    // The first component to wake keeps the slot; a second one leaves it alone, skips the file and
    // stays on its compiled defaults.
    if (!Instance) Instance = this;
    if (Instance == this) LoadSettings();
}

void LockScene::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LockScene::LoadSettings() {
    auto text = engine::Resources::LoadText(kSettingsPath);
    if (!text) {
        Log::Error(std::string("[LockScene] Settings file not found: ") + kSettingsPath + ", using defaults");
        return;
    }
    LoadSettingsText(*text);
}

namespace {
void Bad(const std::string& key, const nlohmann::json& v) {
    Log::Error("[LockScene] Bad value for \"" + key + "\": " + v.dump() + ", keeping the default");
}

// Strict about the type: a 1 or a quoted "true" is refused, not converted.
void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        Log::Error(std::string("[LockScene] Missing setting \"") + key + "\", keeping the default");
        return;
    }
    if (it->is_boolean()) out = it->get<bool>();
    else Bad(key, *it);
}

// The range is checked in 64 bits before the value is narrowed, so the limits passed in must
// themselves fit T.
template <class T>
void ReadInt(const nlohmann::json& j, const char* key, T& out, int64_t minValue, int64_t maxValue) {
    auto it = j.find(key);
    if (it == j.end()) {
        Log::Error(std::string("[LockScene] Missing setting \"") + key + "\", keeping the default");
        return;
    }
    if (!it->is_number_integer()) {
        Bad(key, *it);
        return;
    }
    // An unsigned value above INT64_MAX would turn negative in the cast. Capped first, it stays
    // huge and fails the upper limit.
    int64_t v = it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(INT64_MAX)))
                                         : it->get<int64_t>();
    if (v < minValue || v > maxValue) {
        Bad(key, *it);
        return;
    }
    out = T(v);
}
} // namespace

bool LockScene::LoadSettingsText(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("[LockScene] Settings are not a JSON object, using defaults");
        return false;
    }
#define GW_READ_SWITCH(name, value) ReadBool(j, #name, name);
#define GW_READ_NUMBER(type, name, value, lowest, highest) ReadInt(j, #name, name, lowest, highest);
    GW_LOCK_SCENE_SETTINGS(GW_READ_SWITCH, GW_READ_NUMBER)
#undef GW_READ_SWITCH
#undef GW_READ_NUMBER
    auto it = j.find("version");
    if (it == j.end()) Log::Error("[LockScene] Missing setting \"version\", keeping the default");
    else if (it->is_string()) version = it->get<std::string>();
    else Bad("version", *it);
    return true;
}

float LockScene::RatioTimePerDay() const { return float(timeOfDaySeconds) / Constants::TIME_SECONDS_OF_DAY; }

// The result does not follow version order: "1.2.10" gives 1210, while the later "1.3.0" gives
// 130.
int LockScene::VersionToInt(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != '.') digits.push_back(c);
    return FormatUtils::ParseInt(digits).value_or(0);
}

int LockScene::CompareVersion(std::string_view a, std::string_view b) {
    // Cuts the first part off the view and returns its number. Shrinking the view is what ends the
    // loop below.
    auto next = [](std::string_view& s) -> int64_t {
        if (s.empty()) return 0;
        size_t dot = s.find('.');
        std::string_view part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
        auto v = FormatUtils::ParseLong(part);
        if (!v) {
            Log::Error("[LockScene] Version part is no number: " + std::string(part));
            return 0;
        }
        return *v;
    };
    // Runs until both texts are used up: "1.2" against "1.2.0" takes a third round, compares 0
    // with 0 and ends as equal.
    while (!a.empty() || !b.empty()) {
        int64_t x = next(a), y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
