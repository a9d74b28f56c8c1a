#pragma once
// The 17 languages of the game and their correspondence with the device's system languages.
// The value's name is the language code; the term tables know each language under the same code,
// except traditional Chinese ("zh-TW").
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/EnumList.h"

namespace Language {

// Every language once: the value (its name is the language code) with its number, its term-table
// code and the device language it stands for. The enum and the language table are made from it.
#define GW_LANGUAGES(X)                     \
    X(en, 0, "en", English)                 \
    X(vi, 1, "vi", Vietnamese)              \
    X(pt, 2, "pt", Portuguese)              \
    X(th, 3, "th", Thai)                    \
    X(zhtw, 4, "zh-TW", ChineseTraditional) \
    X(zh, 5, "zh", Chinese)                 \
    X(ko, 6, "ko", Korean)                  \
    X(ja, 7, "ja", Japanese)                \
    X(de, 8, "de", German)                  \
    X(it, 9, "it", Italian)                 \
    X(es, 10, "es", Spanish)                \
    X(fr, 11, "fr", French)                 \
    X(id, 12, "id", Indonesian)             \
    X(ru, 13, "ru", Russian)                \
    X(nl, 14, "nl", Dutch)                  \
    X(tr, 15, "tr", Turkish)                \
    X(pl, 16, "pl", Polish)

enum class LanguageType : int32_t { GW_LANGUAGES(GW_ENUM_VALUE) };

inline constexpr int LANGUAGE_COUNT = 17;

// The value's name ("en", "zhtw"); "en" for a value outside the enum.
std::string_view LanguageName(LanguageType type);
// The term-table code: the name, except "zh-TW" for zhtw.
std::string_view PackageCode(LanguageType type);
// The language of a value name ("zhtw") or a term-table code ("zh-TW").
std::optional<LanguageType> LanguageFromCode(std::string_view code);
// The language with a number; nothing outside 0..16.
std::optional<LanguageType> LanguageFromValue(int value);

// The device's system languages that matter here, plus the ones the game has no text for.
enum class SystemLanguage {
    Unknown,
    English,
    Vietnamese,
    Portuguese,
    Thai,
    ChineseTraditional,
    Chinese,
    ChineseSimplified,
    Korean,
    Japanese,
    German,
    Italian,
    Spanish,
    French,
    Indonesian,
    Russian,
    Dutch,
    Turkish,
    Polish,
    Other,
};

// The device language of a LanguageType (English for en and for any value outside the table).
SystemLanguage GetSysLangTypeByLangCode(LanguageType type);
// Device language to LanguageType, built from every LanguageType value. Simplified Chinese, which
// devices report as a language of its own, maps to zh as well.
std::map<SystemLanguage, LanguageType> GetListLanguageCodeInGame();
// The system language of a POSIX locale name ("de_DE.UTF-8", "zh_TW", "pt-BR", "C").
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// This machine's system language, from LC_ALL, LC_MESSAGES or LANG (the first one set).
SystemLanguage DeviceSystemLanguage();
// When the device language has an entry, `defaultLanguage` becomes that language; otherwise it
// stays as it is.
void SetDefaultLanguageFromDevice(SystemLanguage device, LanguageType& defaultLanguage);

// One row of the shipped language table ("language.csv" in the texts folder): the item columns
// "id", "quantity", "type", then "code" (a LanguageType name) and "language" (the language's own
// name as the picker shows it).
struct LanguageData {
    static constexpr std::string_view DATA_CODE_KEY = "code";
    static constexpr std::string_view DATA_LANGUAGE_KEY = "language";
    int id = 0;
    int quantity = 0;
    int type = 0;
    std::string code;
    std::string language;
};
inline constexpr std::string_view LANGUAGE_TABLE = "language.csv";
// Reads the rows in order; a cell that is not a whole number is logged and read as 0.
std::vector<LanguageData> ReadLanguageTable(std::string_view csv, std::string_view sourceName);
// Reads LANGUAGE_TABLE from the texts folder (nothing, with a log line, when it is missing).
std::vector<LanguageData> LoadLanguageTable();
// The own name of a language code in a table; nothing when no row has the code.
std::optional<std::string> LanguageDisplayName(const std::vector<LanguageData>& table, std::string_view code);

} // namespace Language
