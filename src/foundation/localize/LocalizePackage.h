#pragma once
// The localisation package: one term table per language and the current language.
//
// A term table is a comma-separated UTF-8 file "<code>.csv" in the texts folder ("texts" under the
// engine's resource root, or under the build's assets folder while no root is set) with a header row naming the columns "key" and "text"; other columns are ignored. A
// field may be quoted ("...", with "" for a quote inside) and then holds commas and line breaks.
// Rows that cannot be read are logged with a "[Localize] " line and skipped; the rest of the
// table stays usable. Tables are read on first use of their language.
//
// Lookup goes from the current language to English ("en"); an empty cell counts as missing. Each
// missing key is logged once per run: an Info line when only the current language lacks it, an
// Error line when English lacks it too (such keys are collected in MissingKeys()).
//
// Main thread only.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LocalizePackage {
public:
    using Terms = std::unordered_map<std::string, std::string>;

    static constexpr std::string_view FALLBACK_LANGUAGE = "en";

    // Sets the folder of the "<code>.csv" files (empty: follow the resource root again); forgets
    // the tables read so far.
    static void SetTextsDirectory(std::string directory);
    static const std::string& TextsDirectory();

    // Reads a term table; `sourceName` names it in log lines.
    static Terms ParseTermTable(std::string_view csv, std::string_view sourceName);
    // Reads any table of this dialect into rows of column name to text (the header row names the
    // columns; a row shorter than the header lacks the last columns). Logs a broken quote.
    using Row = std::unordered_map<std::string, std::string>;
    static std::vector<Row> ReadRows(std::string_view csv, std::string_view sourceName);
    // Replaces the table of one language (generated content, tests).
    static void SetTerms(const std::string& code, Terms terms);
    // The table of a language, read from its file on first use (empty when there is none).
    static const Terms& TermsOf(const std::string& code);

    static const std::string& CurrentLanguageCode();
    static void SetCurrentLanguageCode(std::string_view code);

    // The key's text in the current language, else in English; nothing when neither has one.
    static std::optional<std::string> FindText(std::string_view key);
    static bool HasTerm(const std::string& code, std::string_view key);

    // Keys asked for during this run that English has no text for.
    static const std::set<std::string>& MissingKeys();

    // Back to the start: no tables read, English current, nothing logged yet. Keeps the folder.
    static void Reset();
};
