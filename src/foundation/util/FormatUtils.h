#pragma once
// Number and date texts written the way the game's texts expect them, independent of the
// machine's locale:
//   - composite formats: Format("{0:00}:{1:00}", {h, m}), "{1:0.0}", "{0,5}", "{0:N0}", "{{" / "}}"
//   - custom numeric patterns: '0' (digit), '#' (optional digit), '.', ',' (grouping), '%'
//     (times 100), literal text in quotes; halves round away from zero
//   - standard numeric patterns: D<n>, F<n>, N<n>, P<n>, G<n>, E<n> (upper or lower case)
//   - general float text: at most 7 significant digits, exponent form "1E+13" for large and
//     small values (the default text of a single-precision number)
//   - round-half-to-even, invariant number parsing, date patterns (yyyy MM dd HH hh mm ss fff)
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class FormatArg {
public:
    FormatArg(int v) : v_(int64_t(v)) {}
    FormatArg(long v) : v_(int64_t(v)) {}
    FormatArg(long long v) : v_(int64_t(v)) {}
    FormatArg(unsigned v) : v_(int64_t(v)) {}
    FormatArg(unsigned long v) : v_(int64_t(v)) {}
    FormatArg(unsigned long long v) : v_(int64_t(v)) {}
    FormatArg(float v) : v_(v) {}
    FormatArg(double v) : v_(v) {}
    FormatArg(bool v) : v_(std::string(v ? "True" : "False")) {}
    FormatArg(const char* v) : v_(std::string(v ? v : "")) {}
    FormatArg(std::string v) : v_(std::move(v)) {}
    FormatArg(std::string_view v) : v_(std::string(v)) {}

    // The text with a format pattern (empty: the default text).
    std::string ToString(std::string_view pattern = {}) const;

private:
    std::variant<int64_t, float, double, std::string> v_;
};

class FormatUtils {
public:
    // Composite format: "{index[,alignment][:pattern]}". A bad format or an index without an
    // argument logs a tagged error and leaves that item as written.
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

    // Default texts: integers plainly, floats with at most 7 significant digits, doubles with
    // at most 15 (the shortest text that reads back the same is used when it is shorter).
    static std::string ToString(int64_t v);
    static std::string ToString(float v);
    static std::string ToString(double v);

    static std::string FormatInt(int64_t v, std::string_view pattern);
    static std::string FormatFloat(float v, std::string_view pattern);
    static std::string FormatDouble(double v, std::string_view pattern);

    // Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static double RoundToEven(double v);
    static int RoundToEvenInt(double v);
    // Rounds to `digits` decimals, halves to even.
    static double RoundToEven(double v, int digits);

    // Invariant parsing: optional blanks around, optional sign, digits; floats also take a
    // decimal point and an exponent. Nothing for anything else (including overflow).
    static std::optional<int> ParseInt(std::string_view s);
    static std::optional<int64_t> ParseLong(std::string_view s);
    static std::optional<float> ParseFloat(std::string_view s);
    static std::optional<double> ParseDouble(std::string_view s);

    // Civil date-time patterns over broken-down parts: "yyyy", "MM", "M", "dd", "d", "HH", "H",
    // "hh", "h" (12-hour clock), "mm", "m", "ss", "s", "fff"; other characters are copied,
    // text in single quotes is literal.
    struct DateParts {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    };
    static std::string FormatDate(const DateParts& d, std::string_view pattern);
    // Exact parse of the fixed-width numeric patterns above ("yyyyMMddHHmmss", "yyyy-MM-dd",
    // ...). "hh" reads 01-12, "HH" 00-23. Nothing when the text does not match or the date does
    // not exist.
    static std::optional<DateParts> ParseDate(std::string_view text, std::string_view pattern);
};
