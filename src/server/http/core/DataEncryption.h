#pragma once
// The payload cipher: the sealed text is the digest of the plain text, ".", and the AES cipher
// text; opening checks the digest (exact, lowercase) and refuses anything else.
#include <optional>
#include <string>
#include <string_view>

#include "server/http/core/AesEncryption.h"

namespace SecurityHelper {

enum class HashMode : int { NO_HASH = 0, MD5 = 1, SHA256 = 2 };

class DataEncryption {
public:
    DataEncryption(std::string_view password, std::string_view saltKey, HashMode hashMode = HashMode::MD5);

    std::optional<std::string> Encrypt(std::optional<std::string_view> plain) const;
    std::optional<std::string> Decrypt(std::optional<std::string_view> text) const;
    std::string Hash(std::string_view plain) const;

    static constexpr char delimiter = '.';

private:
    AesEncryption aesEncryption_;
    HashMode hashMode_;
};

} // namespace SecurityHelper
