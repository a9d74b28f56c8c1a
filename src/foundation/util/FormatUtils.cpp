/*
 * Turns numbers, calendar fields and composite format strings into text, and text back into
 * numbers and calendar fields. A number to be formatted first becomes a Decimal: a sign, a digit
 * string and a power of ten. Rounding, the percent shift and the layout then work on those digits,
 * not on floating values. FormatDecimal picks the layout: a default form for an empty pattern,
 * then a standard pattern, then a custom one. Format reaches the same path through
 * FormatArg::ToString. The parsers report text that does not fit as an empty optional.
 */
#include "foundation/util/FormatUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/core/Log.h"

namespace {

// A decimal number: value = 0.digits x 10^exp (digits without leading zeros; "" is zero).
struct Decimal {
    bool negative = false;
    // Most significant digit first. After Trim there are no trailing zeros either, so 1200 is "12"
    // with exp 4 and 0.05 is "5" with exp -1.
    std::string digits;
    int exp = 0;
    bool nan = false, inf = false;
};

// Brings the number to the one form the other helpers rely on, with exp 0 for zero. A dropped
// leading zero lowers exp, a dropped trailing zero does not: "00120" with exp 5 becomes "12" with
// exp 3, still 120.
void Trim(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.exp -= int(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exp = 0;
}

Decimal FromInt(int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    uint64_t u = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    d.digits = std::to_string(u);
    d.exp = int(d.digits.size());
    Trim(d);
    return d;
}

// The value rounded to `precision` significant digits (exact binary value, correctly rounded).
Decimal FromDouble(double v, int precision) {
    Decimal d;
    if (std::isnan(v)) { d.nan = true; return d; }
    if (std::isinf(v)) { d.inf = true; d.negative = v < 0; return d; }
    d.negative = std::signbit(v) && v != 0;
    if (v == 0) return d;
    char buf[64];
    // This notation puts one digit before the point and precision - 1 after it, so the count of
    // significant digits does not depend on the size of the value: 1234.5 at precision 7 prints as
    // 1.234500e+03.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    // d.ddddde[+-]XX
    std::string s(buf);
    size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int ex = std::atoi(s.c_str() + e + 1);
    for (char c : mant)
        if (c != '.') d.digits.push_back(c);
    // The printed exponent belongs to the form d.ddd, the stored one to 0.dddd, hence one more:
    // e+03 becomes exp 4.
    d.exp = ex + 1;
    Trim(d);
    return d;
}

// Rounds to `decimals` digits after the point, halves away from zero.
void RoundDecimals(Decimal& d, int decimals) {
    if (d.digits.empty()) return;
    // keep can be zero or negative for small values. 0.05 at one decimal keeps 0 digits, and its 5
    // still rounds up to 0.1; at no decimals keep is -1 and the value becomes zero.
    int keep = d.exp + decimals; // digits kept
    if (keep >= int(d.digits.size())) return;
    if (keep < 0) { d.digits.clear(); d.exp = 0; return; }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // The carry runs left through the nines. If it passes the first digit, a new leading 1 is
        // put in and exp grows: 9.99 at one decimal is cut to "99", becomes "100" with exp 2 and
        // so reads 10.
        while (i >= 0 && d.digits[i] == '9') { d.digits[i] = '0'; --i; }
        if (i < 0) { d.digits.insert(d.digits.begin(), '1'); d.exp += 1; }
        else d.digits[i]++;
    }
    Trim(d);
}

// Rounds to `sig` significant digits, halves away from zero.
void RoundSignificant(Decimal& d, int sig) {
    if (d.digits.empty() || sig <= 0) return;
    // RoundDecimals adds exp back, so exactly sig digits are kept whatever the size of the value.
    RoundDecimals(d, sig - d.exp);
}

// rest counts the digits still to come, so a comma is set only where full groups of three follow:
// 1234567 gives 1,234,567. The input must be digits alone; the callers write the sign themselves.
std::string Group(const std::string& intPart) {
    std::string out;
    int n = int(intPart.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(intPart[i]);
        int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out.push_back(',');
    }
    return out;
}

// Integer and fraction digit texts of a rounded decimal.
void Split(const Decimal& d, std::string& ip, std::string& fp) {
    ip.clear();
    fp.clear();
    if (d.digits.empty()) return;
    // With a positive exp the integer part is filled up with the zeros that Trim removed: "12"
    // with exp 4 gives 1200. Otherwise ip stays empty and the fraction starts with -exp zeros: "5"
    // with exp -1 gives "05". The callers decide whether an empty ip is shown as 0.
    if (d.exp > 0) {
        for (int i = 0; i < d.exp; ++i) ip.push_back(i < int(d.digits.size()) ? d.digits[i] : '0');
        if (d.exp < int(d.digits.size())) fp = d.digits.substr(d.exp);
    } else {
        fp.assign(-d.exp, '0');
        fp += d.digits;
    }
}

std::string Fixed(Decimal d, int decimals, bool group) {
    RoundDecimals(d, decimals);
    std::string ip, fp;
    Split(d, ip, fp);
    if (ip.empty()) ip = "0";
    if (int(fp.size()) < decimals) fp.append(decimals - fp.size(), '0');
    // The sign is decided after rounding: -0.004 at two decimals has no digits left and gives 0.00
    // without a minus.
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out += group ? Group(ip) : ip;
    if (decimals > 0) out += "." + fp.substr(0, decimals);
    return out;
}

// Cuts surplus digits without rounding, so a caller that fixes mantDecimals must round first, as
// Standard does. For 1230 with two decimals, a capital letter, three exponent digits and a plus
// sign the result is 1.23E+003.
std::string Scientific(const Decimal& d, int mantDecimals /* -1: as many as needed */, bool upper,
                       int minExpDigits, bool expPlus) {
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    std::string digits = d.digits.empty() ? "0" : d.digits;
    int ex = d.digits.empty() ? 0 : d.exp - 1;
    out.push_back(digits[0]);
    std::string rest = digits.substr(1);
    if (mantDecimals >= 0) {
        if (int(rest.size()) < mantDecimals) rest.append(mantDecimals - rest.size(), '0');
        rest.resize(mantDecimals);
    }
    if (!rest.empty()) out += "." + rest;
    out.push_back(upper ? 'E' : 'e');
    if (ex < 0) out.push_back('-');
    else if (expPlus) out.push_back('+');
    std::string es = std::to_string(std::abs(ex));
    if (int(es.size()) < minExpDigits) es.insert(0, minExpDigits - es.size(), '0');
    return out + es;
}

std::string General(Decimal d, int precision, bool upper) {
    if (d.nan) return "NaN";
    if (d.inf) return d.negative ? "-Infinity" : "Infinity";
    RoundSignificant(d, precision);
    if (d.digits.empty()) return "0";
    int ex = d.exp - 1;
    // ex is the power of ten of the first digit. At precision 7, 1234567 (ex 6) stays plain and
    // 12345678 becomes 1.234568E+07; 0.0001 (ex -4) stays plain and 0.00001 becomes 1E-05.
    if (ex >= precision || ex <= -5) return Scientific(d, -1, upper, 2, true);
    std::string ip, fp;
    Split(d, ip, fp);
    if (ip.empty()) ip = "0";
    std::string out = d.negative ? "-" : "";
    out += ip;
    if (!fp.empty()) out += "." + fp;
    return out;
}

bool ParseCount(std::string_view s, int& n) {
    if (s.empty()) return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // The cap keeps n from overflowing on long digit runs and bounds the padding a standard
        // pattern can ask for.
        if (n > 99) return false;
    }
    return true;
}

// Custom patterns of '0', '#', '.', ',', '%' and literal text.
std::string Custom(Decimal d, std::string_view pattern) {
    // Only the first section (before ';') when the value is not negative, the second for
    // negative values when it exists.
    std::string_view sec = pattern;
    size_t semi = pattern.find(';');
    bool negSection = false;
    if (semi != std::string_view::npos) {
        // The second section replaces the minus sign with its own text: -5 with "0;(0)" gives (5).
        // When nothing follows the semicolon, the first section is used and the minus is written.
        if (d.negative && pattern.size() > semi + 1) {
            sec = pattern.substr(semi + 1);
            size_t s2 = sec.find(';');
            if (s2 != std::string_view::npos) sec = sec.substr(0, s2);
            negSection = true;
        } else {
            sec = pattern.substr(0, semi);
        }
    }
    std::string prefix, suffix;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool group = false, percent = false, seenDigit = false, inFrac = false, seenPoint = false;
    bool afterDigits = false;
    for (size_t i = 0; i < sec.size(); ++i) {
        char c = sec[i];
        std::string lit;
        if (c == '\'' || c == '"') {
            size_t j = sec.find(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text. Setting i to the
            // closing quote lets the loop step over it.
            if (j == std::string_view::npos) j = sec.size();
            lit = std::string(sec.substr(i + 1, j - i - 1));
            i = j;
        } else if (c == '\\' && i + 1 < sec.size()) {
            lit = std::string(1, sec[++i]);
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            if (inFrac) {
                ++maxFrac;
                // A '0' makes every fraction place up to it mandatory, while '#' only raises the
                // maximum. With "0.0#", 1.5 stays 1.5, 2 becomes 2.0 and 1.256 becomes 1.26.
                if (c == '0') minFrac = maxFrac;
            } else if (c == '0') {
                ++minInt;
            } else if (minInt > 0) {
                ++minInt; // '#' after '0' in the integer part still pads in this position
            }
            continue;
        } else if (c == '.') {
            if (!seenPoint) { seenPoint = true; inFrac = true; seenDigit = true; }
            continue;
        } else if (c == ',') {
            // A comma asks for grouping only after a digit placeholder and before the point, as in
            // "#,##0"; elsewhere it is dropped.
            if (seenDigit && !inFrac) group = true;
            continue;
        } else if (c == '%') {
            percent = true;
            lit = "%";
        } else {
            lit = std::string(1, c);
        }
        if (!seenDigit) prefix += lit;
        else { suffix += lit; afterDigits = true; }
    }
    (void)afterDigits;
    // Moving the exponent multiplies by 100 exactly, with no floating error: 0.125 becomes 12.5.
    // It must come before the rounding so that the pattern's decimals apply to the percentage.
    if (percent && !d.digits.empty()) d.exp += 2;
    RoundDecimals(d, maxFrac);
    std::string ip, fp;
    Split(d, ip, fp);
    // A value below one has an empty integer part, and only '0' placeholders fill it: 0.5 gives .5
    // with "#.##" but 0.5 with "0.##". Zero with "#" gives an empty text.
    if (int(ip.size()) < minInt) ip.insert(0, minInt - ip.size(), '0');
    if (int(fp.size()) < minFrac) fp.append(minFrac - fp.size(), '0');
    if (int(fp.size()) > maxFrac) fp.resize(maxFrac);
    while (int(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
    std::string out;
    if (d.negative && !d.digits.empty() && !negSection) out = "-";
    out += prefix;
    out += group ? Group(ip) : ip;
    if (!fp.empty()) out += "." + fp;
    out += suffix;
    return out;
}

// Standard pattern ("F2", "N0", ...) when `pattern` is one; otherwise nothing.
std::optional<std::string> Standard(const Decimal& d, bool isInteger, std::string_view pattern,
                                    int defaultG) {
    if (pattern.empty()) return std::nullopt;
    char k = pattern[0];
    // -1 means that no count was written, so each letter can choose its own default. An explicit 0
    // as in "F0" is kept, except that G treats it like no count.
    int n = -1;
    if (pattern.size() > 1 && !ParseCount(pattern.substr(1), n)) return std::nullopt;
    bool upper = k >= 'A' && k <= 'Z';
    // Setting this bit turns an ASCII capital into its small letter, so both cases share a branch.
    // upper still remembers the case for the exponent letter of E and G.
    switch (k | 0x20) {
    case 'd':
        if (!isInteger) return std::nullopt;
        {
            std::string ip, fp;
            Split(d, ip, fp);
            if (ip.empty()) ip = "0";
            // The count covers digits without the sign, so -7 with "D3" gives -007. A longer
            // number is not cut.
            if (n > int(ip.size())) ip.insert(0, n - ip.size(), '0');
            return (d.negative && !d.digits.empty() ? "-" : "") + ip;
        }
    case 'f': return Fixed(d, n < 0 ? 2 : n, false);
    case 'n': return Fixed(d, n < 0 ? 2 : n, true);
    case 'p': {
        Decimal p = d;
        if (!p.digits.empty()) p.exp += 2;
        return Fixed(p, n < 0 ? 2 : n, true) + " %";
    }
    case 'g': return General(d, n <= 0 ? defaultG : n, upper);
    case 'e': {
        Decimal r = d;
        int m = n < 0 ? 6 : n;
        // The count of E is the decimals after the point; the digit before it makes one more
        // significant digit.
        RoundSignificant(r, m + 1);
        return Scientific(r, m, upper, 3, true);
    }
    default: return std::nullopt;
    }
}

// NaN and the infinities hold no digits and would print as zero, so they leave before a pattern is
// applied. Standard is tried first and Custom takes what it refuses: "F2" is standard, "0.00" is
// custom.
std::string FormatDecimal(const Decimal& d, bool isInteger, std::string_view pattern, int defaultG) {
    if (d.nan) return "NaN";
    if (d.inf) return d.negative ? "-Infinity" : "Infinity";
    if (pattern.empty()) return isInteger ? Fixed(d, 0, false) : General(d, defaultG, true);
    if (auto s = Standard(d, isInteger, pattern, defaultG)) return *s;
    return Custom(d, pattern);
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// std::from_chars takes neither leading blanks nor a plus sign, so both are removed first. It must
// then use up the whole text: "12a" and a number too large for T give nothing.
template <class T>
std::optional<T> ParseIntegral(std::string_view s) {
    s = TrimBlanks(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

template <class T>
std::optional<T> ParseFloating(std::string_view s) {
    s = TrimBlanks(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    // std::from_chars would also read words such as "inf" and "nan"; letting only number
    // characters through keeps them out.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, because it indexes the table directly.
int DaysIn(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}

// The zeros go between sign and digits, so -5 at width 3 gives -005. A number wider than width is
// written whole.
std::string Pad(int v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (int(s.size()) < width) s.insert(0, width - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

} // namespace

std::string FormatArg::ToString(std::string_view pattern) const {
    if (auto* i = std::get_if<int64_t>(&v_)) return FormatUtils::FormatInt(*i, pattern);
    if (auto* f = std::get_if<float>(&v_)) return FormatUtils::FormatFloat(*f, pattern);
    if (auto* d = std::get_if<double>(&v_)) return FormatUtils::FormatDouble(*d, pattern);
    // Text arguments ignore the pattern.
    return std::get<std::string>(v_);
}

std::string FormatUtils::ToString(int64_t v) { return FormatInt(v, {}); }
std::string FormatUtils::ToString(float v) { return FormatFloat(v, {}); }
std::string FormatUtils::ToString(double v) { return FormatDouble(v, {}); }

std::string FormatUtils::FormatInt(int64_t v, std::string_view pattern) {
    // An int64_t has at most 19 digits, so a default precision of 19 rounds none away.
    return FormatDecimal(FromInt(v), true, pattern, 19);
}

std::string FormatUtils::FormatFloat(float v, std::string_view pattern) {
    // Seven digits hide the noise of widening a float: 0.1f is about 0.100000001 as a double but
    // prints as 0.1.
    return FormatDecimal(FromDouble(double(v), 7), false, pattern, 7);
}

std::string FormatUtils::FormatDouble(double v, std::string_view pattern) {
    return FormatDecimal(FromDouble(v, 15), false, pattern, 15);
}

std::string FormatUtils::Format(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    const FormatArg* argv = args.begin();
    size_t argc = args.size();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // A doubled brace stands for one; a single closing brace outside an item is copied as
            // it is.
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out.push_back('}');
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            Log::Error("[Format] Unclosed item in format: " + std::string(format));
            out.append(format.substr(i));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The pattern is split off before the comma is looked for, so the comma in "{0:#,##0}" is
        // not taken for an alignment.
        size_t colon = item.find(':');
        if (colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int align = 0;
        size_t comma = item.find(',');
        bool ok = true;
        if (comma != std::string_view::npos) {
            auto a = ParseInt(item.substr(comma + 1));
            if (a) align = *a;
            else ok = false;
            item = item.substr(0, comma);
        }
        auto idx = ParseInt(item);
        // A bad alignment or index is logged and the item is copied unchanged, braces included, so
        // the rest of the text is still formatted.
        if (!ok || !idx || *idx < 0 || size_t(*idx) >= argc) {
            Log::Error("[Format] Bad item {" + std::string(format.substr(i + 1, close - i - 1)) +
                       "} in format: " + std::string(format));
            out.append(format.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string text = argv[*idx].ToString(pattern);
        // The sign of the alignment picks the side: 42 in "{0,5}" gets three blanks in front, in
        // "{0,-5}" three behind. Longer text is not cut.
        int width = std::abs(align);
        if (int(text.size()) < width) {
            std::string padding(width - text.size(), ' ');
            text = align > 0 ? padding + text : text + padding;
        }
        out += text;
        i = close;
    }
    return out;
}

double FormatUtils::RoundToEven(double v) {
    if (!std::isfinite(v)) return v;
    double r = std::round(v);
    // std::round sends halves away from zero, so exact halves are redone through half the value:
    // 2.5 gives 2 * round(1.25) = 2 and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

int FormatUtils::RoundToEvenInt(double v) {
    double r = RoundToEven(v);
    // Values outside int are clamped, since converting them would be undefined. The negated
    // comparison is also true for NaN, which therefore gives the smallest int.
    if (!(r >= double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (!(r <= double(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return int(r);
}

double FormatUtils::RoundToEven(double v, int digits) {
    if (digits <= 0) return RoundToEven(v);
    if (digits > 15) return v;
    double p = std::pow(10.0, digits);
    // For example 0.125 at two digits becomes 12.5, rounds to 12 and gives 0.12.
    return RoundToEven(v * p) / p;
}

std::optional<int> FormatUtils::ParseInt(std::string_view s) { return ParseIntegral<int>(s); }
std::optional<int64_t> FormatUtils::ParseLong(std::string_view s) { return ParseIntegral<int64_t>(s); }
std::optional<float> FormatUtils::ParseFloat(std::string_view s) { return ParseFloating<float>(s); }
std::optional<double> FormatUtils::ParseDouble(std::string_view s) { return ParseFloating<double>(s); }

// Reads the pattern in runs of one repeated character. The run length sets the padding: month 3 is
// "3" for M and "03" for MM. Characters that are no field letter are copied.
std::string FormatUtils::FormatDate(const DateParts& d, std::string_view p) {
    std::string out;
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        switch (c) {
        case 'y': out += n >= 4 ? Pad(d.year, int(n)) : Pad(d.year % 100, int(n)); break;
        case 'M': out += Pad(d.month, int(std::min<size_t>(n, 2))); break;
        case 'd': out += Pad(d.day, int(std::min<size_t>(n, 2))); break;
        case 'H': out += Pad(d.hour, int(std::min<size_t>(n, 2))); break;
        case 'h': {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            int h12 = d.hour % 12;
            out += Pad(h12 == 0 ? 12 : h12, int(std::min<size_t>(n, 2)));
            break;
        }
        case 'm': out += Pad(d.minute, int(std::min<size_t>(n, 2))); break;
        case 's': out += Pad(d.second, int(std::min<size_t>(n, 2))); break;
        case 'f': {
            std::string ms = Pad(d.millisecond, 3);
            // The fraction is cut, not rounded, from the three-digit text: 45 milliseconds give
            // "045", so ff writes "04". More than three letters still write three digits.
            out += ms.substr(0, std::min<size_t>(n, 3));
            break;
        }
        case '\'': {
            size_t j = p.find('\'', i + 1);
            // An unclosed quote takes the rest of the pattern; i then lies past the end and the
            // loop stops.
            if (j == std::string_view::npos) j = p.size();
            out.append(p.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

std::optional<FormatUtils::DateParts> FormatUtils::ParseDate(std::string_view text, std::string_view p) {
    DateParts d;
    int hour12 = -1;
    size_t t = 0;
    // Takes as many digits as it can up to maxLen and moves t only when at least minLen were
    // found. With M the text "3" or "12" fits, while MM needs two digits.
    auto readNum = [&](size_t minLen, size_t maxLen, int& v) {
        size_t len = 0;
        v = 0;
        while (len < maxLen && t + len < text.size() && text[t + len] >= '0' && text[t + len] <= '9') {
            v = v * 10 + (text[t + len] - '0');
            ++len;
        }
        if (len < minLen) return false;
        t += len;
        return true;
    };
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        bool ok = true;
        switch (c) {
        case 'y': ok = readNum(n >= 4 ? 4 : n, n >= 4 ? 4 : 2, d.year); break;
        case 'M': ok = readNum(n, 2, d.month); break;
        case 'd': ok = readNum(n, 2, d.day); break;
        case 'H': ok = readNum(n, 2, d.hour); break;
        case 'h': ok = readNum(n, 2, hour12); break;
        case 'm': ok = readNum(n, 2, d.minute); break;
        case 's': ok = readNum(n, 2, d.second); break;
        case 'f': ok = readNum(n, n, d.millisecond); break;
        default:
            for (size_t k = 0; k < n; ++k, ++t)
                if (t >= text.size() || text[t] != c) return std::nullopt;
            break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Text left over after the pattern is refused.
    if (t != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // There is no morning or afternoon mark, so the hour is read as a morning one: 12 becomes
        // 0 and 11 stays 11. It replaces an hour read through H.
        d.hour = hour12 == 12 ? 0 : hour12;
    }
    // The month is tested before DaysIn is called, because it indexes that function's table.
    // Fields absent from the pattern keep their DateParts defaults and are checked as well.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59 || d.year < 1)
        return std::nullopt;
    return d;
}
