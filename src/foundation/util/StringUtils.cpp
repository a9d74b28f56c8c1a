/*
 * Flattens nested exceptions into plain text, and writes or rewrites colour tags. Both tag paths
 * use Channel to turn a 0 to 1 channel into a byte and Hex to print four bytes. Rewriting walks
 * the text once from left to right, copying what lies between tags and replacing each tag on the
 * way. No state is kept between calls.
 */
#include "foundation/util/StringUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr const char* kLineBreak = "\n";

int Channel(float v) {
    // Limiting comes before scaling so that the byte fits two hexadecimal digits; 0.5 becomes
    // 127.5 and, in the default rounding mode, 128.
    const float c = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<int>(std::nearbyint(c));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is no digit; ChangeAlphaColorText also relies on it to find where a
    // tag's digits end.
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" as bytes; nothing for anything else.
std::optional<std::array<int, 4>> ParseHtmlColor(std::string_view s) {
    if (s.empty() || s[0] != '#') return std::nullopt;
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    std::array<int, 4> rgba{255, 255, 255, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const int hi = HexValue(s[2 * i]), lo = HexValue(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        rgba[i] = hi * 16 + lo;
    }
    return rgba;
}

std::string Hex(const std::array<int, 4>& rgba) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", rgba[0], rgba[1], rgba[2], rgba[3]);
    return buf;
}

void Flatten(std::string& out, const std::exception& e) {
    out += e.what();
    out += kLineBreak;
    out += kLineBreak;  // no stack trace is kept
    out += kLineBreak;
    try {
        // Does nothing when no error is nested, which ends the recursion. Otherwise the inner
        // error is thrown, caught below and appended after the outer one.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        Flatten(out, inner);
    } catch (...) {
        out += "unknown error";
        out += kLineBreak;
        out += kLineBreak;
        out += kLineBreak;
    }
}

} // namespace

std::string StringUtils::FlattenException(const std::exception& exception) {
    std::string out;
    Flatten(out, exception);
    return out;
}

std::string StringUtils::FlattenException(std::exception_ptr exception) {
    // A null pointer gives an empty text; rethrowing it would be undefined.
    if (!exception) return {};
    try {
        // An exception_ptr cannot be read directly, so the error is thrown again to reach its
        // message.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return FlattenException(e);
    } catch (...) {
        return std::string("unknown error") + kLineBreak + kLineBreak + kLineBreak;
    }
}

std::string StringUtils::AddNewLine(std::string_view text) { return std::string(text) + "\n"; }

std::string StringUtils::ToHtmlStringRGBA(const engine::Color& color) {
    return Hex({Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)});
}

std::string StringUtils::GetColorText(std::string_view text, const engine::Color& color) {
    return "<color=#" + ToHtmlStringRGBA(color) + ">" + std::string(text) + "</color>";
}

std::string StringUtils::ChangeAlphaColorText(std::string_view text, float alpha) {
    static constexpr std::string_view kOpen = "<color=#";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // Tag names compare without case, as the digits do.
        size_t at = std::string_view::npos;
        // Finds the next opening at or after i. kOpen is in lower case, so only the text's
        // characters are lowered.
        for (size_t j = i; j + kOpen.size() <= text.size(); ++j) {
            bool match = true;
            for (size_t k = 0; k < kOpen.size() && match; ++k)
                match = std::tolower(static_cast<unsigned char>(text[j + k])) == kOpen[k];
            if (match) {
                at = j;
                break;
            }
        }
        if (at == std::string_view::npos) break;
        size_t end = at + kOpen.size();
        while (end < text.size() && HexValue(text[end]) >= 0) ++end;
        if (end >= text.size() || text[end] != '>') {
            // The digits are not closed by '>': copy up to and including the '<' and search on
            // right behind it, so that a proper tag further on is still found and i always
            // advances.
            out.append(text.substr(i, at + 1 - i));
            i = at + 1;
            continue;
        }
        // The minus one keeps the '#', which ParseHtmlColor requires.
        const std::string_view colour = text.substr(at + kOpen.size() - 1, end - (at + kOpen.size() - 1));
        std::array<int, 4> rgba = ParseHtmlColor(colour).value_or(std::array<int, 4>{255, 255, 255, 255});
        // Set after parsing, so it also applies to the white fallback: "<color=#abc>" with alpha
        // 0.5 becomes "<color=#FFFFFF80>".
        rgba[3] = Channel(alpha);
        out.append(text.substr(i, at - i));
        // The tag name is copied from the text and so keeps its own letter case.
        out += std::string(text.substr(at, kOpen.size() - 1)) + "#" + Hex(rgba) + ">";
        i = end + 1;
    }
    // Adds what follows the last tag, or the whole text when there was none.
    out.append(text.substr(std::min(i, text.size())));
    return out;
}
