/*
 * Ties the game's languages to their names, package codes and device languages in one table, and
 * derives a default language from the system locale. Lookups by enum value index the table through
 * Row, while lookups by text scan it. For the default, an environment variable is parsed into a
 * SystemLanguage, which is then translated through a map built from the same table.
 */
#include "foundation/LanguageType.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace Language {

namespace {

struct LanguageRow {
    LanguageType type;
    std::string_view name;
    std::string_view packageCode;
    SystemLanguage device;
};

// Rows must stand in the numeric order of LanguageType, because Row uses the enum value as the
// index and does not compare the type field.
constexpr std::array<LanguageRow, LANGUAGE_COUNT> kLanguages{{
    {LanguageType::en, "en", "en", SystemLanguage::English},
    {LanguageType::vi, "vi", "vi", SystemLanguage::Vietnamese},
    {LanguageType::pt, "pt", "pt", SystemLanguage::Portuguese},
    {LanguageType::th, "th", "th", SystemLanguage::Thai},
    {LanguageType::zhtw, "zhtw", "zh-TW", SystemLanguage::ChineseTraditional},
    {LanguageType::zh, "zh", "zh", SystemLanguage::Chinese},
    {LanguageType::ko, "ko", "ko", SystemLanguage::Korean},
    {LanguageType::ja, "ja", "ja", SystemLanguage::Japanese},
    {LanguageType::de, "de", "de", SystemLanguage::German},
    {LanguageType::it, "it", "it", SystemLanguage::Italian},
    {LanguageType::es, "es", "es", SystemLanguage::Spanish},
    {LanguageType::fr, "fr", "fr", SystemLanguage::French},
    {LanguageType::id, "id", "id", SystemLanguage::Indonesian},
    {LanguageType::ru, "ru", "ru", SystemLanguage::Russian},
    {LanguageType::nl, "nl", "nl", SystemLanguage::Dutch},
    {LanguageType::tr, "tr", "tr", SystemLanguage::Turkish},
    {LanguageType::pl, "pl", "pl", SystemLanguage::Polish},
}};

// Null means the value lies outside 0 to LANGUAGE_COUNT - 1, which an integer cast to the enum can
// do. Callers then fall back to the first row, or to English for the device language.
const LanguageRow* Row(LanguageType type) {
    const int v = static_cast<int>(type);
    if (v < 0 || v >= LANGUAGE_COUNT) return nullptr;
    return &kLanguages[static_cast<size_t>(v)];
}

std::string Lower(std::string_view s) {
    std::string out;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string_view LanguageName(LanguageType type) {
    const LanguageRow* row = Row(type);
    return row ? row->name : kLanguages[0].name;
}

std::string_view PackageCode(LanguageType type) {
    const LanguageRow* row = Row(type);
    return row ? row->packageCode : kLanguages[0].packageCode;
}

// Matching is exact, case included: "zhtw" and "zh-TW" both give zhtw, but "zh-tw" gives nullopt.
std::optional<LanguageType> LanguageFromCode(std::string_view code) {
    for (const LanguageRow& row : kLanguages)
        if (row.name == code || row.packageCode == code) return row.type;
    return std::nullopt;
}

std::optional<LanguageType> LanguageFromValue(int value) {
    if (value < 0 || value >= LANGUAGE_COUNT) return std::nullopt;
    return static_cast<LanguageType>(value);
}

SystemLanguage GetSysLangTypeByLangCode(LanguageType type) {
    const LanguageRow* row = Row(type);
    return row ? row->device : SystemLanguage::English;
}

std::map<SystemLanguage, LanguageType> GetListLanguageCodeInGame() {
    std::map<SystemLanguage, LanguageType> map;
    for (const LanguageRow& row : kLanguages) map.emplace(GetSysLangTypeByLangCode(row.type), row.type);
    // The table has a row only for the general Chinese value, so Simplified is added by hand and
    // both lead to zh.
    map.emplace(SystemLanguage::ChineseSimplified, LanguageType::zh);
    return map;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ll[_-]RR[.charset][@modifier]"
    const size_t end = locale.find_first_of(".@");
    // Without a charset or modifier, end is npos and the whole text is kept. "zh_TW.UTF-8" becomes
    // "zh_tw", then lang "zh" and region "tw", which gives ChineseTraditional.
    const std::string name = Lower(locale.substr(0, end));
    if (name.empty() || name == "c" || name == "posix") return SystemLanguage::Unknown;
    const size_t sep = name.find_first_of("_-");
    const std::string lang = name.substr(0, sep);
    const std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    // Indonesian is entered twice because "in" is the older language code for "id".
    static const std::map<std::string, SystemLanguage> kByCode{
        {"en", SystemLanguage::English},    {"vi", SystemLanguage::Vietnamese}, {"pt", SystemLanguage::Portuguese},
        {"th", SystemLanguage::Thai},       {"ko", SystemLanguage::Korean},     {"ja", SystemLanguage::Japanese},
        {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},    {"es", SystemLanguage::Spanish},
        {"fr", SystemLanguage::French},     {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
        {"ru", SystemLanguage::Russian},    {"nl", SystemLanguage::Dutch},      {"tr", SystemLanguage::Turkish},
        {"pl", SystemLanguage::Polish},
    };
    if (lang == "zh") {
        if (region.empty()) return SystemLanguage::Chinese;
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    auto it = kByCode.find(lang);
    // Other means a locale was given but its language is not listed; Unknown above means there was
    // no usable locale.
    return it == kByCode.end() ? SystemLanguage::Other : it->second;
}

SystemLanguage DeviceSystemLanguage() {
    // The order follows POSIX precedence, where LC_ALL overrides the rest. A variable set to empty
    // text counts as unset, so the search moves on.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

// Leaves defaultLanguage as the caller set it when the device language has no entry in the map.
void SetDefaultLanguageFromDevice(SystemLanguage device, LanguageType& defaultLanguage) {
    const auto map = GetListLanguageCodeInGame();
    auto it = map.find(device);
    if (it != map.end()) defaultLanguage = it->second;
}

} // namespace Language
