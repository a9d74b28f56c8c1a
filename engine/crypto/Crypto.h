#pragma once
// Cryptography and encodings over OpenSSL and zlib: AES-128/256 in CBC mode with PKCS7 padding,
// PBKDF2 with HMAC-SHA1, MD5 and SHA-256 digests, standard base64 (with "=" padding) and gzip.
//
// Every operation is a pure function of its arguments, safe to call from any thread, and never
// throws: a failure comes back as an empty optional (or an empty vector for the digests, which
// cannot fail on valid input).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);

// PBKDF2 (RFC 2898) with HMAC-SHA1; `length` bytes of key material.
std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t length);

// AES in CBC mode with PKCS7 padding. The key is 16, 24 or 32 bytes, the IV 16 bytes; anything
// else fails. Decryption fails on a wrong padding (a wrong key nearly always shows as one).
std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

Bytes Md5(std::string_view data);
Bytes Sha256(std::string_view data);
// Two lowercase hexadecimal digits per byte.
std::string ToHexLower(const Bytes& bytes);

std::string Base64Encode(const Bytes& bytes);
// Strict: only the standard alphabet, length a multiple of 4, "=" only as padding at the end.
std::optional<Bytes> Base64Decode(std::string_view text);

// One complete gzip stream (RFC 1952) of the data.
std::optional<Bytes> GzipCompress(const Bytes& data, int level = 6);
// Inflates a gzip stream until it ends or `maxOut` bytes were produced; fails on a damaged
// stream. `complete`, when given, tells whether the stream's end was reached; `unread`, the
// number of input bytes after the point where inflating stopped (after the stream's end: data
// that follows the stream).
std::optional<Bytes> GzipDecompress(const Bytes& data, size_t maxOut, bool* complete = nullptr,
                                    size_t* unread = nullptr);

// Random bytes from the system's secure generator.
std::optional<Bytes> RandomBytes(size_t count);
// Compares two texts in time independent of where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace engine::crypto
