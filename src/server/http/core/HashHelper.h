#pragma once
// Lowercase hexadecimal MD5 and SHA-256 digests of a text's UTF-8 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace SecurityHelper {

class HashHelper {
public:
    static constexpr std::string_view STRING_FORMAT = "x2";
    static std::optional<std::string> HashMD5(std::optional<std::string_view> input);
    static std::optional<std::string> HashSHA256(std::optional<std::string_view> input);
};

} // namespace SecurityHelper
