/*
 * Builds display text: two number printers over snprintf, and Format, which goes through a
 * template once from left to right. Inserted arguments are not scanned again, so braces inside
 * them stay plain text.
 */
#include "data/table/DataText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DataText {

std::string FloatText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    std::string s(buf);
    // printf keeps the sign of a negative zero.
    if (s == "-0") s = "0";
    return s;
}

std::string ShortFloatText(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

std::optional<std::string> Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') { out += '{'; ++i; continue; }
            size_t close = pattern.find('}', i);
            if (close == std::string::npos) return std::nullopt;
            std::string inner = pattern.substr(i + 1, close - i - 1);
            // Whatever follows the colon or comma is dropped, so "{0:F2}" inserts args[0] as it
            // stands.
            size_t colon = inner.find_first_of(":,");
            std::string num = inner.substr(0, colon);
            // Rejects "{}", on which std::stoul would throw, and "{ 0}" and "{-1}", whose blank or
            // sign it would accept.
            if (num.empty() || !std::all_of(num.begin(), num.end(), [](char d) { return d >= '0' && d <= '9'; }))
                return std::nullopt;
            size_t n = std::stoul(num);
            if (n >= args.size()) return std::nullopt;
            out += args[n];
            // Continues from the closing brace, which the loop's own step then passes.
            i = close;
        } else if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') { out += '}'; ++i; continue; }
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace DataText
