/*
 * Converts cell text to numbers and truth values without consulting the locale. The number parsers
 * trim the text, parse into a local and assign it only once the whole text has been consumed,
 * which is how the caller's value survives a failure.
 */
#include "data/table/DataParse.h"

#include <charconv>
#include <cmath>

namespace DataParse {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

template <class T>
bool TryInteger(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is removed here. The second sign check
    // keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The end check rejects "12abc", which would otherwise pass as 12. A number outside the range
    // of T is reported in ec, so 3000000000 fails for a 32-bit int and parses for int64_t.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}
} // namespace

// The result is a view into the caller's text, not a copy, and is empty when the text is all white
// space.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool TryInt(std::string_view text, int& out) { return TryInteger(text, out); }
bool TryLong(std::string_view text, int64_t& out) { return TryInteger(text, out); }

bool TryFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    // Only the usual notation: digits, one point, an optional exponent; no inf or nan words.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1.5.2" stops at the second point and fails the end check; "1e50" is too large for a float
    // and fails through ec.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TryBool(std::string_view text, bool& out) {
    text = Trim(text);
    // Only the first argument is lowered, so the second must be given in lower case.
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsNoCase(text, "true")) { out = true; return true; }
    if (equalsNoCase(text, "false")) { out = false; return true; }
    return false;
}

} // namespace DataParse
