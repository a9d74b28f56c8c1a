/*
 * Parses CSV text into per-language term tables, loads them on demand and answers key lookups from
 * them. The shared state sits in one PackageState: FindText asks TermsOf for a table, which reads
 * the file through ParseTermTable and SplitRecords the first time and keeps the result. Changing
 * the folder or calling Reset drops the tables, so the next lookup reads the files again.
 * References into a table must not be held across those calls.
 */
#include "foundation/localize/LocalizePackage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Resources.h"
#include "foundation/core/Log.h"

namespace {

// The tables sit in a std::map because its nodes stay put: FindText still holds the current
// language's table while TermsOf may insert the English one.
struct PackageState {
    std::string directory;  // empty: the "texts" folder of the resource root
    std::map<std::string, LocalizePackage::Terms, std::less<>> tables;
    std::string current = std::string(LocalizePackage::FALLBACK_LANGUAGE);
    // These two sets also serve as the "already logged" memory. They outlive language and folder
    // changes and are emptied by Reset.
    std::set<std::string> missingEverywhere;
    std::set<std::pair<std::string, std::string>> missingInLanguage;
};

// A function-local static is built on first use, so the order in which other globals are
// initialised does not matter.
PackageState& State() {
    static PackageState state;
    return state;
}

// Splits CSV text into records of fields. `lines` receives the line number each record starts on.
// Returns false when the text ends inside a quoted field (the unfinished record is dropped).
bool SplitRecords(std::string_view text, std::vector<std::vector<std::string>>& records, std::vector<int>& lines) {
    std::vector<std::string> record;
    std::string field;
    // fieldStarted lets a quote open a quoted field only at the field's start, so ab"c keeps its
    // quote as text. It stays true after the closing quote, so "a"b reads as ab. The flag any says
    // that the current record has received at least one character.
    bool inQuotes = false, fieldStarted = false, any = false;
    // line also counts breaks inside quotes, while recordLine keeps the start, so a log line
    // points at the first line of a record that spans several.
    int line = 1, recordLine = 1;
    auto endField = [&] {
        record.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before the next field is
        // collected.
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line yields one empty field and is dropped. A line holding just a comma yields
        // two empty fields and is kept.
        bool blank = record.size() == 1 && record[0].empty();
        if (!blank) {
            records.push_back(std::move(record));
            lines.push_back(recordLine);
        }
        record.clear();
        any = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote stands for one quote, and the second is skipped so that it does
                // not close the field: "say ""hi""" gives say "hi".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // Must come before the '\n' branch below raises line, or a record of a single line break
        // would get the number of the following line.
        if (!any) recordLine = line;
        any = true;
        if (c == '"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // the '\n' ends the record
        } else if (c == '\n') {
            ++line;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (inQuotes) return false;
    // Covers a last record without a closing line break. After a final '\n' any is false, so no
    // empty record is added.
    if (any) endRecord();
    return true;
}

} // namespace

void LocalizePackage::SetTextsDirectory(std::string directory) {
    State().directory = std::move(directory);
    // This also forgets tables given through SetTerms. They have to be set again after a folder
    // change.
    State().tables.clear();
}

const std::string& LocalizePackage::TextsDirectory() {
    // The result is composed anew on each call, so a later change of the resource root is
    // followed. Callers get a reference to this one string, whose content may change with the next
    // call.
    static std::string followed;
    if (!State().directory.empty()) return State().directory;
    const std::string& root = engine::Resources::Root();
    followed = (root.empty() ? std::string(GW_ASSETS_DIR) : root) + "/texts";
    return followed;
}

LocalizePackage::Terms LocalizePackage::ParseTermTable(std::string_view csv, std::string_view sourceName) {
    Terms terms;
    // Drops the UTF-8 byte order mark, which would otherwise become part of the first column's
    // name and keep it from matching "key".
    if (csv.size() >= 3 && csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    if (!SplitRecords(csv, records, lines))
        Log::Error("[Localize] " + std::string(sourceName) + ": a quoted text is not closed; the last row is dropped");
    if (records.empty()) {
        Log::Error("[Localize] " + std::string(sourceName) + ": the term table is empty");
        return terms;
    }
    const std::vector<std::string>& header = records[0];
    // header.size() stands for "not found", as no column can have that index. If a name occurs
    // twice, the first column wins.
    size_t keyColumn = header.size(), textColumn = header.size();
    for (size_t c = 0; c < header.size(); ++c) {
        if (header[c] == "key" && keyColumn == header.size()) keyColumn = c;
        if (header[c] == "text" && textColumn == header.size()) textColumn = c;
    }
    if (keyColumn == header.size() || textColumn == header.size()) {
        Log::Error("[Localize] " + std::string(sourceName) + ": the header row lacks the columns \"key\" and \"text\"");
        return terms;
    }
    // A row has to reach the further of the two columns. With the header key,note,text that is 3
    // fields, while with key,text,note a row of 2 is enough.
    const size_t needed = std::max(keyColumn, textColumn) + 1;
    for (size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& row = records[r];
        const std::string where = std::string(sourceName) + " line " + std::to_string(lines[r]);
        if (row.size() < needed) {
            Log::Error("[Localize] " + where + ": the row has " + std::to_string(row.size()) + " of " +
                       std::to_string(needed) + " columns; skipped");
            continue;
        }
        std::string text = row[textColumn];
        if (row.size() > header.size()) {
            // More fields than the header: a comma inside the text was not quoted. When the text is the
            // last column the rest of the row belongs to it, so it is put back together.
            if (textColumn + 1 == header.size())
                for (size_t c = header.size(); c < row.size(); ++c) text += "," + row[c];
            // The row is logged but still used. With the header key,text the row a,Hello, you has
            // three fields, and its text is joined again to "Hello, you".
            Log::Error("[Localize] " + where + ": the row has " + std::to_string(row.size()) + " columns, the header " +
                       std::to_string(header.size()) + "; a comma in the text is not quoted");
        }
        const std::string& key = row[keyColumn];
        if (key.empty()) {
            Log::Error("[Localize] " + where + ": the row has no key; skipped");
            continue;
        }
        // emplace leaves an existing entry alone, which is what keeps the first text. An empty
        // text is stored too and also blocks later rows with the same key.
        if (!terms.emplace(key, std::move(text)).second)
            Log::Error("[Localize] " + where + ": the key \"" + key + "\" is repeated; the first text is kept");
    }
    return terms;
}

std::vector<LocalizePackage::Row> LocalizePackage::ReadRows(std::string_view csv, std::string_view sourceName) {
    std::vector<Row> rows;
    if (csv.size() >= 3 && csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    if (!SplitRecords(csv, records, lines))
        Log::Error("[Localize] " + std::string(sourceName) + ": a quoted text is not closed; the last row is dropped");
    // Unlike ParseTermTable, an empty table is not logged here. A header without rows gives an
    // empty result as well.
    if (records.empty()) return rows;
    const std::vector<std::string>& header = records[0];
    for (size_t r = 1; r < records.size(); ++r) {
        Row row;
        // Stops at the shorter of header and row, so surplus fields are dropped without a log
        // line. For a repeated column name the first field is kept.
        for (size_t c = 0; c < header.size() && c < records[r].size(); ++c) row.emplace(header[c], records[r][c]);
        rows.push_back(std::move(row));
    }
    return rows;
}

void LocalizePackage::SetTerms(const std::string& code, Terms terms) { State().tables[code] = std::move(terms); }

// An unreadable table is stored as an empty one, so the file is tried and the error logged once,
// not at each lookup. The reference stays valid while other languages are loaded, until the tables
// are cleared.
const LocalizePackage::Terms& LocalizePackage::TermsOf(const std::string& code) {
    PackageState& s = State();
    auto it = s.tables.find(code);
    if (it != s.tables.end()) return it->second;
    Terms terms;
    const std::string path = TextsDirectory() + "/" + code + ".csv";
    // A code that is empty or holds a slash, a backslash or ".." is handled like a language
    // without a file.
    const bool safeName = !code.empty() && code.find_first_of("/\\") == std::string::npos && code.find("..") == std::string::npos;
    // Binary mode keeps the bytes as they are on every platform; SplitRecords deals with "\r\n"
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!safeName || !in) {
        Log::Error("[Localize] No term table for the language \"" + code + "\" (" + path + ")");
    } else {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        terms = ParseTermTable(text, code + ".csv");
    }
    return s.tables.emplace(code, std::move(terms)).first->second;
}

const std::string& LocalizePackage::CurrentLanguageCode() { return State().current; }

// Just stores the code. Its table is read by the next lookup, and an unknown code shows up there
// as an empty table.
void LocalizePackage::SetCurrentLanguageCode(std::string_view code) { State().current = std::string(code); }

std::optional<std::string> LocalizePackage::FindText(std::string_view key) {
    PackageState& s = State();
    const std::string k(key);
    // A copy, so the name used for the lookup and the log stays the same throughout the call.
    const std::string current = s.current;
    const Terms& own = TermsOf(current);
    if (auto it = own.find(k); it != own.end() && !it->second.empty()) return it->second;
    const std::string fallback(FALLBACK_LANGUAGE);
    if (current != fallback) {
        const Terms& english = TermsOf(fallback);
        if (auto it = english.find(k); it != english.end() && !it->second.empty()) {
            // insert reports whether the pair is new, which limits the log to one line per
            // language and key. The same key missing in a second language is logged again.
            if (s.missingInLanguage.emplace(current, k).second)
                Log::Info("[Localize] No \"" + current + "\" text for the key \"" + k + "\"; the English text is shown");
            return it->second;
        }
    }
    // With English current, a miss comes straight here, since the fallback would search the same
    // table again.
    if (s.missingEverywhere.insert(k).second) Log::Error("[Localize] No text for the key \"" + k + "\"");
    return std::nullopt;
}

// Does not log or record a missing key, so it suits mere questions. It can still load the table,
// and log that the file is absent.
bool LocalizePackage::HasTerm(const std::string& code, std::string_view key) {
    const Terms& terms = TermsOf(code);
    auto it = terms.find(std::string(key));
    return it != terms.end() && !it->second.empty();
}

const std::set<std::string>& LocalizePackage::MissingKeys() { return State().missingEverywhere; }

void LocalizePackage::Reset() {
    PackageState& s = State();
    s.tables.clear();
    s.current = std::string(FALLBACK_LANGUAGE);
    s.missingEverywhere.clear();
    s.missingInLanguage.clear();
}
