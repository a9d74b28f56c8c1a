/*
 * Translates between the numbers, names, term-table codes and device languages of the game, and
 * reads the shipped table of display names. The lookups rest on one constant array generated from
 * GW_LANGUAGES and indexed by the enum's number. For the default language, an environment locale
 * is reduced to a system language, which is then looked up in a map built from that array. Values
 * that match nothing give a fallback or an empty result instead of an exception.
 */
#include "foundation/localize/LanguageType.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "foundation/localize/LocalizePackage.h"
#include "foundation/core/Log.h"

namespace Language {

namespace {

struct LanguageRow {
    LanguageType type;
    std::string_view name;
    std::string_view packageCode;
    SystemLanguage device;
};

// Row uses the enum number as the index, so the entries of GW_LANGUAGES must be numbered from 0 in
// order and without gaps. LANGUAGE_COUNT must match them: with more entries this does not compile,
// with fewer the array ends in blank rows.
constexpr std::array<LanguageRow, LANGUAGE_COUNT> kLanguages{{
#define GW_LANGUAGE(name, value, code, device) {LanguageType::name, #name, code, SystemLanguage::device},
    GW_LANGUAGES(GW_LANGUAGE)
#undef GW_LANGUAGE
}};

// Gives null for a number outside the table and leaves the choice of a fallback to the caller.
const LanguageRow* Row(LanguageType type) {
    const int v = static_cast<int>(type);
    if (v < 0 || v >= LANGUAGE_COUNT) return nullptr;
    return &kLanguages[static_cast<size_t>(v)];
}

std::string Lower(std::string_view s) {
    std::string out;
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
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

// The comparison is exact, including case: "zhtw" and "zh-TW" both give zhtw, while "zh-tw" gives
// nothing.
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
    // No row stands for ChineseSimplified, so it is added by hand; the map ends up with 18 entries
    // for 17 languages.
    map.emplace(SystemLanguage::ChineseSimplified, LanguageType::zh);
    return map;
}

// "zh_TW.UTF-8" is cut to "zh_tw" and split into "zh" and "tw", which gives ChineseTraditional.
// "C.UTF-8" is cut to "c" and gives Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ll[_-]RR[.charset][@modifier]"
    const size_t end = locale.find_first_of(".@");
    const std::string name = Lower(locale.substr(0, end));
    if (name.empty() || name == "c" || name == "posix") return SystemLanguage::Unknown;
    const size_t sep = name.find_first_of("_-");
    const std::string lang = name.substr(0, sep);
    const std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    // Both "id" and the older code "in" stand for Indonesian.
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
        // Any other region, such as "cn" or "sg", counts as Simplified.
        return SystemLanguage::ChineseSimplified;
    }
    auto it = kByCode.find(lang);
    // Other means a readable locale whose language is not listed, Unknown means no language was
    // named. Neither has an entry in the game's map, so both leave the default language alone.
    return it == kByCode.end() ? SystemLanguage::Other : it->second;
}

SystemLanguage DeviceSystemLanguage() {
    // The order follows POSIX precedence, and an empty variable counts as unset. The first
    // non-empty one decides: with LC_ALL set to "C" the result is Unknown even if LANG names a
    // language.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void SetDefaultLanguageFromDevice(SystemLanguage device, LanguageType& defaultLanguage) {
    const auto map = GetListLanguageCodeInGame();
    auto it = map.find(device);
    if (it != map.end()) defaultLanguage = it->second;
}

std::vector<LanguageData> ReadLanguageTable(std::string_view csv, std::string_view sourceName) {
    std::vector<LanguageData> table;
    const auto rows = LocalizePackage::ReadRows(csv, sourceName);
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        LanguageData d;
        // A missing column keeps 0 without a log line. A cell must be consumed to its end: for
        // "12a" from_chars stops at the "a", so the 12 already written is put back to 0 and the
        // cell is logged. Leading spaces and a plus sign are refused too.
        auto number = [&](const char* column, int& out) {
            auto it = row.find(column);
            if (it == row.end()) return;
            const std::string& t = it->second;
            auto res = std::from_chars(t.data(), t.data() + t.size(), out);
            if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size()) {
                out = 0;
                Log::Error("[Language] " + std::string(sourceName) + " row " + std::to_string(r + 1) + ": \"" + column +
                           "\" is not a whole number: \"" + t + "\"");
            }
        };
        number("id", d.id);
        number("quantity", d.quantity);
        number("type", d.type);
        if (auto it = row.find(std::string(LanguageData::DATA_CODE_KEY)); it != row.end()) d.code = it->second;
        if (auto it = row.find(std::string(LanguageData::DATA_LANGUAGE_KEY)); it != row.end()) d.language = it->second;
        // A row with bad cells is still kept, so the table has as many entries as the rows read.
        table.push_back(std::move(d));
    }
    return table;
}

std::vector<LanguageData> LoadLanguageTable() {
    const std::string path = LocalizePackage::TextsDirectory() + "/" + std::string(LANGUAGE_TABLE);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("[Language] No language table " + path);
        return {};
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadLanguageTable(text, LANGUAGE_TABLE);
}

// The first row with the code wins. Rows carry LanguageType names, so traditional Chinese is
// looked up as "zhtw" and not by its term-table code.
std::optional<std::string> LanguageDisplayName(const std::vector<LanguageData>& table, std::string_view code) {
    for (const LanguageData& d : table)
        if (d.code == code) return d.language;
    return std::nullopt;
}

} // namespace Language
