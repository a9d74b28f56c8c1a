#pragma once
// Strict composite formatting for localised texts. Items are "{index[,alignment][:pattern]}",
// "{{" and "}}" write literal braces, and each argument writes itself through
// FormatArg::ToString(pattern) (FormatUtils). Unlike FormatUtils::Format, which leaves a bad item
// as written, this one throws FormatError for unbalanced braces, a malformed item or an index
// without an argument, so that the localisation layer can log the key and fall back.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/util/FormatUtils.h"

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FormatError on bad input.
std::string FormatCompositeStrict(std::string_view format, const std::vector<FormatArg>& args);

// Builds a FormatArg from any value the texts take; enums are written as their number.
template <class T>
FormatArg ToFormatArg(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return FormatArg(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, char>) {
        return FormatArg(std::string(1, value));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if constexpr (std::is_signed_v<T>) return FormatArg(static_cast<long long>(value));
        else return FormatArg(static_cast<unsigned long long>(value));
    } else {
        return FormatArg(value);
    }
}

template <class... A>
std::vector<FormatArg> ToFormatArgs(const A&... args) {
    return std::vector<FormatArg>{ToFormatArg(args)...};
}
