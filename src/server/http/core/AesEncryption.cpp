/*
 * Derives a key and an IV once from password and salt, then turns text into Base64 cipher text and
 * back.
 */
#include "server/http/core/AesEncryption.h"

namespace SecurityHelper {

namespace ec = engine::crypto;

AesEncryption::AesEncryption(std::string_view password, std::string_view saltKey) {
    auto material = ec::Pbkdf2HmacSha1(password, ec::ToBytes(saltKey), 100, 32);
    if (!material) return;
    // Bytes 0 to 15 become the key, 16 to 31 the IV. When the derivation fails, the return above
    // leaves valid_ false, and both methods then give nothing.
    key_.assign(material->begin(), material->begin() + 16);
    iv_.assign(material->begin() + 16, material->end());
    valid_ = true;
}

std::optional<std::string> AesEncryption::Encrypt(std::optional<std::string_view> plain) const {
    if (!plain || !valid_) return std::nullopt;
    auto c = ec::AesCbcEncrypt(key_, iv_, ec::ToBytes(*plain));
    if (!c) return std::nullopt;
    return ec::Base64Encode(*c);
}

std::optional<std::string> AesEncryption::Decrypt(std::optional<std::string_view> text) const {
    if (!text || !valid_) return std::nullopt;
    auto raw = ec::Base64Decode(*text);
    if (!raw) return std::nullopt;
    auto plain = ec::AesCbcDecrypt(key_, iv_, *raw);
    if (!plain) return std::nullopt;
    return ec::ToString(*plain);
}

} // namespace SecurityHelper
