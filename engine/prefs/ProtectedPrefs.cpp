/*
 * Keeps typed values encrypted and authenticated inside an ordinary PrefsStore, under key names
 * replaced by a keyed hash. The secret yields three keys: for names, encryption and tags. Write()
 * encrypts a type byte and payload, adds a tag and stores the result as Base64 text; Read() undoes
 * this in reverse and checks the tag before it decrypts. A value that fails a check is logged and
 * the caller gets its default. The ProtectedPrefs functions hold one secret and a cached
 * ProtectedStore, rebuilt when the secret or the current store changes.
 */
#include "engine/prefs/ProtectedPrefs.h"

#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

// A stored value is laid out as version byte, IV, ciphertext, tag. An int has 1 + 4 plain bytes,
// padded to 16, so it takes 1 + 16 + 16 + 32 = 65 bytes, or 88 characters in Base64. Read()
// refuses other version numbers.
constexpr unsigned char kVersion = 1;
constexpr size_t kIvSize = 16;
constexpr size_t kTagSize = 32;
constexpr size_t kBlock = 16;
// Marks hashed names in the table they share with plain keys.
constexpr char kKeyPrefix = '~';

using Bytes = std::vector<unsigned char>;

// OpenSSL looks algorithms up by name on every implicit use; fetch them once.
EVP_MAC* HmacAlgorithm() {
    // Fetched at the first call and kept for the life of the process. A failed fetch stays null,
    // which Init() checks for.
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}
const EVP_CIPHER* AesCbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

// HMAC-SHA256 keyed once, computed many times.
class HmacKey {
public:
    HmacKey() = default;
    HmacKey(const HmacKey&) = delete;
    HmacKey& operator=(const HmacKey&) = delete;
    ~HmacKey() { EVP_MAC_CTX_free(ctx_); }

    // Must succeed before Compute() is used. The parameters are needed only during the
    // EVP_MAC_init() call, so local arrays are enough.
    bool Init(const void* key, size_t keyLen) {
        if (!HmacAlgorithm()) return false;
        ctx_ = EVP_MAC_CTX_new(HmacAlgorithm());
        char digest[] = "SHA256";
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end()};
        return ctx_ && EVP_MAC_init(ctx_, static_cast<const unsigned char*>(key), keyLen, params) == 1;
    }
    // HMAC over `a` followed by `b`.
    bool Compute(std::string_view a, std::string_view b, unsigned char out[32]) const {
        // Works on a copy of the keyed context, so the original stays ready for the next call and
        // the key is not set up again.
        EVP_MAC_CTX* c = EVP_MAC_CTX_dup(ctx_);
        size_t outLen = 0;
        auto update = [c](std::string_view part) {
            // Empty parts are skipped, as their view may carry a null pointer.
            return part.empty() || EVP_MAC_update(c, reinterpret_cast<const unsigned char*>(part.data()), part.size()) == 1;
        };
        bool ok = c && update(a) && update(b) &&
                  EVP_MAC_final(c, out, &outLen, 32) == 1 && outLen == 32;
        EVP_MAC_CTX_free(c);
        return ok;
    }

private:
    EVP_MAC_CTX* ctx_ = nullptr;
};

std::string_view View(const unsigned char* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::string Base64(const Bytes& in) {
    // Each started group of three bytes gives four characters, and one more is needed for the
    // terminator that EVP_EncodeBlock() writes. For 65 bytes that is 4 * 22 + 1 = 89, cut to 88
    // afterwards.
    std::string out(4 * ((in.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), in.data(), static_cast<int>(in.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<Bytes> FromBase64(std::string_view in) {
    if (in.empty() || in.size() % 4 != 0) return std::nullopt;
    Bytes out(in.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock() counts three bytes for each group of four characters, including those that
    // stand for padding. 88 characters ending in one '=' give 66, and taking off the padding
    // leaves the original 65.
    size_t pad = 0;
    if (in.back() == '=') ++pad;
    if (in.size() >= 2 && in[in.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// AES-256-CBC with PKCS#7 padding, one way or the other.
std::optional<Bytes> Aes(bool encrypt, const unsigned char* key, const unsigned char* iv, const unsigned char* in,
                         size_t inLen) {
    CipherCtx c;
    // The caller supplies a 32-byte key and a 16-byte IV; no lengths are passed along to check
    // them.
    if (!c.ctx || !AesCbc() || EVP_CipherInit_ex2(c.ctx, AesCbc(), key, iv, encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    // Padding adds between 1 and 16 bytes, so the output can be one block longer than the input: 5
    // bytes become 16, and 16 become 32.
    Bytes out(inLen + kBlock);
    int len1 = 0, len2 = 0;
    if (EVP_CipherUpdate(c.ctx, out.data(), &len1, in, static_cast<int>(inLen)) != 1) return std::nullopt;
    // Writes the last block after the bytes already produced. When decrypting, this is where wrong
    // padding makes the call fail.
    if (EVP_CipherFinal_ex(c.ctx, out.data() + len1, &len2) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(len1 + len2));
    return out;
}

void LogUnreadable(std::string_view key, std::string_view why) {
    Console::Warning("[Prefs] Protected value of '" + std::string(key) + "' cannot be read (" + std::string(why) +
                     "); using the default");
}

// Copies the value in the machine's own byte order; FromBytes() reads it back the same way.
template <typename T>
std::string ToBytes(T value) {
    std::string out(sizeof value, '\0');
    std::memcpy(out.data(), &value, sizeof value);
    return out;
}

template <typename T>
T FromBytes(const std::string& bytes) {
    // `bytes` must hold at least sizeof(T) bytes. Read() has compared the payload length with the
    // type before Get() comes here.
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

} // namespace

struct ProtectedStore::Keys {
    HmacKey name;
    HmacKey tag;
    unsigned char enc[32] = {};
    // Wipes the encryption key with OPENSSL_cleanse(), since a plain memset() just before the
    // memory is released may be optimised away.
    ~Keys() { OPENSSL_cleanse(enc, sizeof enc); }
};

ProtectedStore::ProtectedStore(PrefsStore& store, std::string_view secret) : store_(store) {
    if (secret.empty()) {
        Console::Error("[Prefs] The protected store has no secret; protected values are not kept");
        return;
    }
    // Three independent keys from the secret: for key names, for values and for the tags.
    HmacKey master;
    unsigned char nameKey[32], tagKey[32];
    auto keys = std::make_shared<Keys>();
    // The chain stops at the first step that fails. The different labels make the keys differ
    // although they share one secret. Changing the secret or the "prefs/name" label changes the
    // hashed names, so values stored earlier would no longer be found.
    valid_ = master.Init(secret.data(), secret.size()) && master.Compute("prefs/name", {}, nameKey) &&
             master.Compute("prefs/value", {}, keys->enc) && master.Compute("prefs/tag", {}, tagKey) &&
             keys->name.Init(nameKey, sizeof nameKey) && keys->tag.Init(tagKey, sizeof tagKey);
    // The local copies are wiped whether or not the derivation worked; the HMAC contexts have been
    // set up by then.
    OPENSSL_cleanse(nameKey, sizeof nameKey);
    OPENSSL_cleanse(tagKey, sizeof tagKey);
    if (valid_)
        keys_ = std::move(keys);
    else
        Console::Error("[Prefs] Cannot derive the protected store keys");
}

// Gives '~' followed by 64 hex digits, 65 characters in all. The same key and secret give the same
// name, which is what makes lookups possible. An empty result means the hash could not be
// computed, and callers must not use it as a key.
std::string ProtectedStore::StoredKey(std::string_view key) const {
    unsigned char digest[32];
    if (!keys_ || !keys_->name.Compute(key, {}, digest)) return {};
    static const char* hex = "0123456789abcdef";
    std::string out(1, kKeyPrefix);
    for (unsigned char b : digest) {
        // High half first: the byte 0x3c becomes "3c".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::optional<std::string> ProtectedStore::Read(std::string_view key, PrefsType type) {
    if (!valid_) {
        Console::Error("[Prefs] Protected read of '" + std::string(key) + "' without a secret");
        return std::nullopt;
    }
    std::string stored = StoredKey(key);
    // A missing key is the normal case for a default, so it is not logged.
    if (stored.empty() || !store_.HasKey(stored)) return std::nullopt;
    std::optional<Bytes> raw = FromBase64(store_.GetString(stored));
    // The smallest valid size is 1 + 16 + 16 + 32 = 65 bytes, because padding makes even an empty
    // payload fill one block. The size test comes first so that the subtraction in the block test
    // cannot wrap around.
    if (!raw || raw->size() < 1 + kIvSize + kBlock + kTagSize || (*raw)[0] != kVersion ||
        (raw->size() - 1 - kIvSize - kTagSize) % kBlock != 0) {
        LogUnreadable(key, "malformed");
        return std::nullopt;
    }
    const size_t signedLen = raw->size() - kTagSize;
    unsigned char tag[kTagSize];
    // The tag covers version, IV and ciphertext plus the stored name, so a value copied under
    // another key does not verify. CRYPTO_memcmp() takes the same time wherever the first
    // difference is.
    if (!keys_->tag.Compute(View(raw->data(), signedLen), stored, tag) ||
        CRYPTO_memcmp(tag, raw->data() + signedLen, kTagSize) != 0) {
        LogUnreadable(key, "tag mismatch");
        return std::nullopt;
    }
    // Decryption starts only after the tag has matched. For a 65-byte value `signedLen` is 33,
    // which leaves 33 - 1 - 16 = 16 bytes of ciphertext.
    std::optional<Bytes> plain =
        Aes(false, keys_->enc, raw->data() + 1, raw->data() + 1 + kIvSize, signedLen - 1 - kIvSize);
    if (!plain || plain->empty()) {
        LogUnreadable(key, "decryption failed");
        return std::nullopt;
    }
    // The type sits inside the encrypted part, so the PrefsStore below sees a string for each
    // protected value and cannot do this check itself.
    int storedType = (*plain)[0];
    if (storedType != static_cast<int>(type)) {
        Console::Warning("[Prefs] Protected key '" + std::string(key) + "' holds " +
                         (storedType >= 1 && storedType <= 5 ? PrefsTypeName(static_cast<PrefsType>(storedType))
                                                             : "an unknown type") +
                         ", not " + PrefsTypeName(type) + "; using the default");
        return std::nullopt;
    }
    std::string payload(plain->begin() + 1, plain->end());
    // Fixed-size types must match their length exactly, because FromBytes() copies that many bytes
    // without looking. A string may have any length, including zero.
    size_t want = type == PrefsType::Int || type == PrefsType::Float ? 4
                  : type == PrefsType::Int64                          ? 8
                  : type == PrefsType::Bool                           ? 1
                                                                      : payload.size();
    if (payload.size() != want || (type == PrefsType::Bool && payload[0] != 0 && payload[0] != 1)) {
        LogUnreadable(key, "bad payload");
        return std::nullopt;
    }
    return payload;
}

void ProtectedStore::Write(std::string_view key, PrefsType type, std::string_view payload) {
    if (!valid_) {
        Console::Error("[Prefs] Protected write of '" + std::string(key) + "' without a secret; not written");
        return;
    }
    std::string stored = StoredKey(key);
    Bytes plain;
    // Reserving the full size keeps the vector from reallocating, so the wipe below covers the
    // only buffer it has used for the plain bytes.
    plain.reserve(payload.size() + 1);
    plain.push_back(static_cast<unsigned char>(type));
    plain.insert(plain.end(), payload.begin(), payload.end());

    Bytes out(1 + kIvSize);
    out[0] = kVersion;
    // A new random IV for each write makes equal values encrypt to different texts.
    if (stored.empty() || RAND_bytes(out.data() + 1, static_cast<int>(kIvSize)) != 1) {
        Console::Error("[Prefs] Protected write of '" + std::string(key) + "' failed (random source); not written");
        return;
    }
    std::optional<Bytes> cipher = Aes(true, keys_->enc, out.data() + 1, plain.data(), plain.size());
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!cipher) {
        Console::Error("[Prefs] Protected write of '" + std::string(key) + "' failed (cipher); not written");
        return;
    }
    out.insert(out.end(), cipher->begin(), cipher->end());
    unsigned char tag[kTagSize];
    // Computed over the finished ciphertext and the stored name, in the same order as in Read();
    // the tag is appended afterwards because it does not cover itself.
    if (!keys_->tag.Compute(View(out.data(), out.size()), stored, tag)) {
        Console::Error("[Prefs] Protected write of '" + std::string(key) + "' failed (tag); not written");
        return;
    }
    out.insert(out.end(), tag, tag + kTagSize);
    // From here it is an ordinary string change in the underlying store, pending until that store
    // is saved.
    store_.SetString(stored, Base64(out));
}

// Checks only that the row exists. The value is not verified, so this can be true for a key whose
// Get() returns the default.
bool ProtectedStore::HasKey(std::string_view key) {
    if (!valid_) return false;
    std::string stored = StoredKey(key);
    return !stored.empty() && store_.HasKey(stored);
}

template <class T>
T ProtectedStore::Get(std::string_view key, PrefsArg<T> defaultValue) {
    std::optional<std::string> v = Read(key, PrefsTypeOf<T>());
    if (!v) return T(defaultValue);
    // Moves the text out of the optional; a string needs no conversion.
    if constexpr (std::is_same_v<T, std::string>) return std::move(*v);
    else if constexpr (std::is_same_v<T, bool>) return (*v)[0] == 1;
    else return FromBytes<T>(*v);
}

template <class T>
void ProtectedStore::Set(std::string_view key, PrefsArg<T> value) {
    // Strings go in as they are. A bool becomes one byte, 1 or 0, the only two values Read() lets
    // through for that type.
    if constexpr (std::is_same_v<T, std::string>) Write(key, PrefsType::String, value);
    else if constexpr (std::is_same_v<T, bool>) Write(key, PrefsType::Bool, std::string(1, value ? '\1' : '\0'));
    else Write(key, PrefsTypeOf<T>(), ToBytes(value));
}

#define GW_PREFS_VIEW_INSTANTIATE(Name, Type, Tag) GW_PREFS_INSTANTIATE_ONE(ProtectedStore, Type)
GW_PREFS_TYPES(GW_PREFS_VIEW_INSTANTIATE)
#undef GW_PREFS_VIEW_INSTANTIATE

void ProtectedStore::DeleteKey(std::string_view key) {
    if (!valid_) return;
    std::string stored = StoredKey(key);
    if (!stored.empty()) store_.DeleteKey(stored);
}

// ---------------------------------------------------------------------------------------------

namespace {
// `viewStore` records which store `view` was built for, so that View() can notice a change of the
// current store.
struct ProtectedState {
    std::string secret;
    bool hasSecret = false;
    std::unique_ptr<ProtectedStore> view;
    PrefsStore* viewStore = nullptr;
};
ProtectedState& PState() {
    // Created on first use, so it does not depend on the order in which globals are initialised.
    static ProtectedState state;
    return state;
}
} // namespace

void ProtectedPrefs::SetSecret(std::string_view secret) {
    ProtectedState& s = PState();
    s.secret.assign(secret);
    s.hasSecret = !secret.empty();
    // The cached view holds keys derived from the previous secret, so it is dropped and View()
    // builds a new one when next needed. An empty secret also ends here and leaves protected
    // access switched off.
    s.view.reset();
    s.viewStore = nullptr;
    if (!s.hasSecret) Console::Error("[Prefs] Empty secret given to the protected store");
}

bool ProtectedPrefs::HasSecret() { return PState().hasSecret; }

// Each protected access except Save() comes through here. It returns null, after logging, when
// there is no current store or no secret; callers then use the default or do nothing.
ProtectedStore* ProtectedPrefs::View() {
    ProtectedState& s = PState();
    PrefsStore* current = PlayerPrefs::Current();
    if (!current) {
        Console::Warning("[Prefs] No current store for the protected store");
        return nullptr;
    }
    if (!s.hasSecret) {
        Console::Error("[Prefs] The protected store has no secret set");
        return nullptr;
    }
    // Deriving the keys takes several HMAC runs, so the view is reused until SetSecret() clears it
    // or PlayerPrefs has another current store.
    if (!s.view || s.viewStore != current) {
        s.view = std::make_unique<ProtectedStore>(*current, s.secret);
        s.viewStore = current;
    }
    return s.view.get();
}

bool ProtectedPrefs::HasKey(std::string_view key) {
    ProtectedStore* v = View();
    return v && v->HasKey(key);
}
template <class T>
T ProtectedPrefs::Get(std::string_view key, PrefsArg<T> defaultValue) {
    ProtectedStore* v = View();
    return v ? v->Get<T>(key, defaultValue) : T(defaultValue);
}

template <class T>
void ProtectedPrefs::Set(std::string_view key, PrefsArg<T> value) {
    if (ProtectedStore* v = View()) v->Set<T>(key, value);
}

#define GW_PREFS_FACADE_INSTANTIATE(Name, Type, Tag) GW_PREFS_INSTANTIATE_ONE(ProtectedPrefs, Type)
// Needs the Get<T> and Set<T> bodies above, which are not visible to other files.
GW_PREFS_TYPES(GW_PREFS_FACADE_INSTANTIATE)
#undef GW_PREFS_FACADE_INSTANTIATE

void ProtectedPrefs::DeleteKey(std::string_view key) {
    if (ProtectedStore* v = View()) v->DeleteKey(key);
}
// Protected values are rows of the current store, so they are committed together with the plain
// ones. No secret is needed for that.
bool ProtectedPrefs::Save() { return PlayerPrefs::Save(); }

} // namespace engine
