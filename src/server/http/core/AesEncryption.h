#pragma once
// AES-128 in CBC mode with PKCS7 padding; key and IV are the two halves of 32 bytes of
// PBKDF2-HMAC-SHA1 (100 iterations) of the password and the salt's UTF-8 bytes, fixed for the
// life of the object. Never throws: every failure is nothing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"

namespace SecurityHelper {

class AesEncryption {
public:
    AesEncryption(std::string_view password, std::string_view saltKey);
    // Base64 of the cipher text.
    std::optional<std::string> Encrypt(std::optional<std::string_view> plain) const;
    std::optional<std::string> Decrypt(std::optional<std::string_view> text) const;

private:
    engine::crypto::Bytes key_, iv_;
    bool valid_ = false;
};

} // namespace SecurityHelper
