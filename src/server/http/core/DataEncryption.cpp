/*
 * Seals text as digest, delimiter and cipher text, and opens it by decrypting first and comparing
 * a fresh digest with the one received; with NO_HASH both directions go straight to the AES
 * object.
 */
#include "server/http/core/DataEncryption.h"

#include <vector>

#include "server/http/core/HashHelper.h"

namespace SecurityHelper {

DataEncryption::DataEncryption(std::string_view password, std::string_view saltKey, HashMode hashMode)
    : aesEncryption_(password, saltKey), hashMode_(hashMode) {}

std::string DataEncryption::Hash(std::string_view plain) const {
    switch (hashMode_) {
        case HashMode::MD5: return HashHelper::HashMD5(plain).value_or("");
        case HashMode::SHA256: return HashHelper::HashSHA256(plain).value_or("");
        case HashMode::NO_HASH: break;
    }
    return {};
}

std::optional<std::string> DataEncryption::Encrypt(std::optional<std::string_view> plain) const {
    auto cipher = aesEncryption_.Encrypt(plain);
    if (!cipher) return std::nullopt;
    if (hashMode_ == HashMode::NO_HASH) return cipher;
    // A null plain text has already come back from the AES step as nothing, so *plain holds a
    // value here.
    return Hash(*plain) + delimiter + *cipher;
}

std::optional<std::string> DataEncryption::Decrypt(std::optional<std::string_view> text) const {
    if (!text) return std::nullopt;
    if (hashMode_ == HashMode::NO_HASH) return aesEncryption_.Decrypt(text);
    std::vector<std::string_view> pieces;
    std::string_view rest = *text;
    while (!rest.empty()) {
        size_t dot = rest.find(delimiter);
        std::string_view piece = rest.substr(0, dot);
        // Empty pieces are skipped: "ab..cd" gives ab and cd, while "ab.cd.ef" gives three pieces
        // and is refused below.
        if (!piece.empty()) pieces.push_back(piece);
        // This must come before the next line: npos + 1 wraps to 0, nothing would be removed and
        // the loop would not end.
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (pieces.size() != 2) return std::nullopt;
    auto plain = aesEncryption_.Decrypt(pieces[1]);
    if (!plain) return std::nullopt;
    if (Hash(*plain) != pieces[0]) return std::nullopt;
    return plain;
}

} // namespace SecurityHelper
