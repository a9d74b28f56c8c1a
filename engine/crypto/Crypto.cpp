/*
 * Wraps OpenSSL and zlib and adds hand-written hex and base64 coding. Both AES directions run
 * through AesCbc and both digests through Digest; these reuse contexts kept per thread, so threads
 * share no cipher or digest state. The algorithm handles are process-wide statics, fetched at
 * first use and read-only afterwards. The gzip functions set up and end their zlib stream within
 * one call. A library status other than success becomes an empty optional, or an empty vector for
 * a digest.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>

namespace engine::crypto {

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t length) {
    if (iterations < 1 || length == 0) return std::nullopt;
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        return std::nullopt;
    return out;
}

namespace {
// The algorithms are fetched from the providers once: fetching on every call (what the legacy
// EVP_aes_*() and EVP_md5() handles do) looks them up under the provider store's lock, which
// every worker thread then contends for.
template <class T, void (*Free)(T*)>
struct Fetched {
    // Null when the fetch failed; the functions below test it and fall back to the legacy handle.
    T* p;
    ~Fetched() { Free(p); }
};
// Picks the algorithm by key length in bytes. A null result for another length is what makes
// AesCbc refuse the key.
const EVP_CIPHER* CipherFor(size_t keySize) {
    static const Fetched<EVP_CIPHER, EVP_CIPHER_free> aes128{EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)};
    static const Fetched<EVP_CIPHER, EVP_CIPHER_free> aes192{EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr)};
    static const Fetched<EVP_CIPHER, EVP_CIPHER_free> aes256{EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
    switch (keySize) {
        case 16: return aes128.p ? aes128.p : EVP_aes_128_cbc();
        case 24: return aes192.p ? aes192.p : EVP_aes_192_cbc();
        case 32: return aes256.p ? aes256.p : EVP_aes_256_cbc();
        default: return nullptr;
    }
}
const EVP_MD* Md5Algorithm() {
    static const Fetched<EVP_MD, EVP_MD_free> md{EVP_MD_fetch(nullptr, "MD5", nullptr)};
    return md.p ? md.p : EVP_md5();
}
const EVP_MD* Sha256Algorithm() {
    static const Fetched<EVP_MD, EVP_MD_free> md{EVP_MD_fetch(nullptr, "SHA256", nullptr)};
    return md.p ? md.p : EVP_sha256();
}

// Each thread keeps a cipher context per direction with the key it last used: a call with the
// same key (a server seals and opens everything with one) only sets the IV again and skips the
// key schedule. A context that failed is set up afresh on its next use.
struct KeptCipher {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{nullptr, EVP_CIPHER_CTX_free};
    const EVP_CIPHER* cipher = nullptr;
    Bytes key;
    // Runs before the members are destroyed, so the key bytes are wiped when the thread ends and
    // not just released.
    ~KeptCipher() { Forget(); }
    void Forget() {
        // The wipe has to come before clear(), which sets the size to zero but leaves the old
        // bytes in the vector's memory.
        if (!key.empty()) OPENSSL_cleanse(key.data(), key.size());
        key.clear();
        // With no cipher recorded, the sameKey test in AesCbc cannot succeed, which forces a full
        // setup on the next call.
        cipher = nullptr;
    }
};
thread_local KeptCipher t_ciphers[2]; // decrypting, encrypting

std::optional<Bytes> AesCbc(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher || iv.size() != 16) return std::nullopt;
    KeptCipher& kept = t_ciphers[encrypt ? 1 : 0];
    if (!kept.ctx) kept.ctx.reset(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* ctx = kept.ctx.get();
    if (!ctx) return std::nullopt;
    bool sameKey = kept.cipher == cipher && kept.key == key;
    if (!sameKey) kept.Forget();
    // Null cipher and key arguments keep the expanded key in the context. The IV must still be
    // given, because the previous message has moved the chaining state on.
    int ok = sameKey ? EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv.data(), encrypt ? 1 : 0)
                     : EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0);
    if (ok != 1) {
        kept.Forget();
        return std::nullopt;
    }
    // The key is recorded after the setup has succeeded, so a remembered key matches what the
    // context holds.
    kept.cipher = cipher;
    if (!sameKey) kept.key = key;
    // Padding adds 1 to 16 bytes when encrypting: 16 bytes of input become 32, and 20 also become
    // 32. One spare block is therefore enough.
    Bytes out(in.size() + 16);
    int n1 = 0, n2 = 0;
    // Update writes the whole blocks it can release and Final appends the last one behind them at
    // n1. When decrypting, Final is also where wrong padding is detected.
    if (EVP_CipherUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) != 1) {
        kept.Forget();
        return std::nullopt;
    }
    // Cuts the buffer to the bytes written; decrypting a 32-byte message that holds 20 bytes of
    // text leaves 20.
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

// A digest context per thread, set up again for each digest.
Bytes Digest(const EVP_MD* md, std::string_view data) {
    thread_local std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> kept(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Sized for the largest digest OpenSSL supports, then cut to the length reported in n: 16
    // bytes for MD5, 32 for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    if (!kept || EVP_DigestInit_ex2(kept.get(), md, nullptr) != 1 || EVP_DigestUpdate(kept.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(kept.get(), out.data(), &n) != 1)
        return {};
    out.resize(n);
    return out;
}
} // namespace

std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) { return AesCbc(true, key, iv, plain); }
std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    // Padding makes even an empty text one full block, so valid input has at least 16 bytes and a
    // whole number of blocks.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return AesCbc(false, key, iv, cipher);
}

Bytes Md5(std::string_view data) { return Digest(Md5Algorithm(), data); }
Bytes Sha256(std::string_view data) { return Digest(Sha256Algorithm(), data); }

std::string ToHexLower(const Bytes& bytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half goes first: 0xAF gives index 10, then 15, so "af".
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The inverse of kAlphabet: the value 0 to 63 of a character, or -1 for one outside the alphabet.
// "=" also gives -1, so the decoder handles it before calling this.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string Base64Encode(const Bytes& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes. 0x4D 0x61 0x6E gives 19, 22, 5,
        // 46, which is "TWFu".
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    size_t rest = bytes.size() - i;
    // One byte left fills two characters, the second ending in four zero bits: 0x4D gives 19 and
    // 16, so "TQ==".
    if (rest == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        // Two bytes left fill three characters, the last ending in two zero bits: 0x4D 0x61 gives
        // "TWE=".
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // An empty text passes this test and decodes to an empty vector, not to a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int s[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=') {
                // Padding may stand in the third or fourth place of the last group, since the
                // first output byte needs two real characters.
                if (!last || k < 2) return std::nullopt;
                s[k] = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt; // data after padding
                s[k] = Sextet(c);
                if (s[k] < 0) return std::nullopt;
            }
        }
        // Padding counts as zero bits and pad says how many bytes to leave out. "TQ==" gives 19,
        // 16, 0, 0, so v is 0x4D0000 and one byte, 0x4D, is written.
        uint32_t v = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) | uint32_t(s[3]);
        out.push_back(uint8_t(v >> 16));
        if (pad < 2) out.push_back(uint8_t(v >> 8));
        if (pad < 1) out.push_back(uint8_t(v));
    }
    return out;
}

std::optional<Bytes> GzipCompress(const Bytes& data, int level) {
    z_stream zs{};
    // 15 selects the largest window, 32 KB, and adding 16 makes zlib write a gzip header and
    // trailer instead of its own.
    if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    // deflateBound gives an upper limit for the compressed size, so one deflate call with Z_FINISH
    // has room to finish the stream.
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    size_t n = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    out.resize(n);
    return out;
}

std::optional<Bytes> GzipDecompress(const Bytes& data, size_t maxOut, bool* complete, size_t* unread) {
    // Set before anything can fail, so a caller sees false on every failing path. unread, in
    // contrast, is left untouched if the setup below fails.
    if (complete) *complete = false;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return std::nullopt;
    // The whole limit is allocated up front, so maxOut sets the memory cost even for a small
    // stream. With 0 the loop is skipped and the result is empty and not complete.
    Bytes out(maxOut);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = Z_OK;
    while (zs.avail_out > 0) {
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK) break; // the end, an error, or no progress possible (Z_BUF_ERROR)
    }
    size_t n = zs.total_out;
    if (unread) *unread = zs.avail_in;
    inflateEnd(&zs);
    // Input that runs out early ends in Z_BUF_ERROR and is not a failure: the bytes inflated so
    // far are returned with complete left false.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return std::nullopt;
    if (complete) *complete = rc == Z_STREAM_END;
    out.resize(n);
    return out;
}

std::optional<Bytes> RandomBytes(size_t count) {
    Bytes out(count);
    // A count of zero skips the generator and returns an empty vector, which is a success.
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes one length for both sides, so unequal lengths are settled here first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace engine::crypto
