#pragma once
// The protected layer over the preference store: keys and values are kept obscured in the same
// store, so the file shows neither the names nor the values.
//
// - stored key: "~" + hex of HMAC-SHA256(name key, key)
// - stored value (a string in the plain store): base64 of
//   version byte | random IV (16) | AES-256-CBC of (type byte | payload) | HMAC-SHA256 tag (32)
//   The tag covers the version, IV, cipher text and stored key, so a value edited on disk or
//   moved to another key is refused.
// The three 256-bit keys are derived from a secret that the app supplies from its settings;
// there is no built-in secret. A value that fails to verify, decrypt or parse, or that has
// another type than asked for, reads as the default and logs a "[Prefs] " line. With another
// secret every key reads as absent. Main thread only.
#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One protected view of one store.
class ProtectedStore {
public:
    ProtectedStore(PrefsStore& store, std::string_view secret);

    // False when the secret was empty: reads give defaults and writes are dropped, with an error line.
    bool Valid() const { return valid_; }

    bool HasKey(std::string_view key);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    void SetInt(std::string_view key, int32_t value);
    int64_t GetInt64(std::string_view key, int64_t defaultValue = 0);
    void SetInt64(std::string_view key, int64_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetFloat(std::string_view key, float value);
    bool GetBool(std::string_view key, bool defaultValue = false);
    void SetBool(std::string_view key, bool value);
    void DeleteKey(std::string_view key);

    // The key under which `key` sits in the plain store.
    std::string StoredKey(std::string_view key) const;

private:
    struct Keys;
    // The decrypted payload of `key` when present, readable and of type `type`.
    std::optional<std::string> Read(std::string_view key, PrefsType type);
    void Write(std::string_view key, PrefsType type, std::string_view payload);

    PrefsStore& store_;
    bool valid_ = false;
    std::shared_ptr<const Keys> keys_;
};

// Global protected access over PlayerPrefs::Current(), with the secret supplied by the app.
class ProtectedPrefs {
public:
    static void SetSecret(std::string_view secret);
    static bool HasSecret();

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static int64_t GetInt64(std::string_view key, int64_t defaultValue = 0);
    static void SetInt64(std::string_view key, int64_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static void DeleteKey(std::string_view key);
    // Commits the current store (the same as PlayerPrefs::Save()).
    static bool Save();

private:
    // The protected view of the current store, or null (with a logged line) when there is none.
    static ProtectedStore* View();
};

} // namespace engine
