/*
 * Expands a composite format in one left-to-right pass: ordinary characters are copied, and each
 * item is replaced by its argument's padded text. The cursor i is shared by the main loop, the
 * number and pattern loops and skipBlanks, so a branch must either move it forward or throw. A
 * throw discards the output built so far, so callers get a complete text or none.
 */
#include "foundation/localize/LocalizeFormat.h"

#include <cctype>

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// The cast matters because isdigit is undefined for negative values, which UTF-8 bytes become
// where char is signed.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::string FormatCompositeStrict(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError(kBadFormat);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        if (i >= n || !IsDigit(format[i])) throw FormatError(kBadFormat);
        size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checking after each digit stops the number long before it could overflow. An index
            // of 1000001 is therefore reported as a bad format, not as a bad index.
            if (index > 1000000) throw FormatError(kBadFormat);
            ++i;
        }
        skipBlanks();
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipBlanks();
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (i >= n || !IsDigit(format[i])) throw FormatError(kBadFormat);
            while (i < n && IsDigit(format[i])) {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > 100000) throw FormatError(kBadFormat);
                ++i;
            }
            if (left) alignment = -alignment;
            skipBlanks();
        }
        // The pattern runs to the first '}' and keeps its blanks, so it cannot contain a brace.
        std::string pattern;
        if (i < n && format[i] == ':') {
            ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') throw FormatError(kBadFormat);
                pattern += format[i++];
            }
        }
        if (i >= n || format[i] != '}') throw FormatError(kBadFormat);
        ++i;
        if (index >= args.size()) throw FormatError(kBadIndex);
        std::string piece = args[index].ToString(pattern);
        // The width is a minimum counted in bytes, and longer texts are not cut. "ab" becomes "
        // ab" for alignment 5 and "ab   " for -5.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (piece.size() < width) {
            const std::string pad(width - piece.size(), ' ');
            piece = alignment < 0 ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}
