#pragma once
// The sealed text of the game's protocol, as the client's payload cipher writes it:
// lowercase MD5 hex of the plain text, ".", base64 of AES-128-CBC (PKCS7) of the plain text, with
// key and IV the two halves of PBKDF2-HMAC-SHA1(password, salt, 100 iterations, 32 bytes).
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"

namespace gameserver {

class Cipher {
public:
    Cipher(std::string_view password, std::string_view salt);
    bool Valid() const { return valid_; }
    std::string Seal(std::string_view plain) const;
    std::optional<std::string> Open(std::string_view sealed) const;

private:
    engine::crypto::Bytes key_, iv_;
    bool valid_ = false;
};

// The whole saved state as the backup body carries it: base64 of a 4-byte little-endian plain
// length and a gzip stream. Whether the body holds the saved state: its claimed length at most
// `maxPlain` and at most `maxRatio` times its stream, a stream that ends exactly at that length
// with nothing after it, and a JSON object (no deeper than `maxDepth`) as its text. The stream is
// checked as it expands, a small piece at a time: the text is never held whole.
bool BackupBodyHoldsState(std::string_view body, size_t maxPlain, size_t maxRatio, int maxDepth);

} // namespace gameserver
