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
    // Typed values (PrefsTypes.h): Get<T>, Set<T> and the named forms GetString, SetInt, ...
    template <class T>
    T Get(std::string_view key, PrefsArg<T> defaultValue = {});
    template <class T>
    void Set(std::string_view key, PrefsArg<T> value);
    GW_PREFS_NAMED_SURFACE()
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
    template <class T>
    static T Get(std::string_view key, PrefsArg<T> defaultValue = {});
    template <class T>
    static void Set(std::string_view key, PrefsArg<T> value);
    GW_PREFS_NAMED_STATIC_SURFACE()
    static void DeleteKey(std::string_view key);
    // Commits the current store (the same as PlayerPrefs::Save()).
    static bool Save();

private:
    // The protected view of the current store, or null (with a logged line) when there is none.
    static ProtectedStore* View();
};

} // namespace engine
