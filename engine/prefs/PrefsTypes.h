#pragma once
// The value types of the preference stores and their typed surface, written once.
//
// Every store (PrefsStore, ProtectedStore, and the PlayerPrefs and ProtectedPrefs facades)
// implements Get<T>(key, default) and Set<T>(key, value) for the types listed in
// GW_PREFS_TYPES; GW_PREFS_NAMED_SURFACE adds the named forms GetString/SetString,
// GetInt/SetInt, GetInt64/SetInt64, GetFloat/SetFloat and GetBool/SetBool on top.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Stored in the file's "type" column; the numbers are part of the file format.
enum class PrefsType : int { String = 1, Int = 2, Int64 = 3, Float = 4, Bool = 5 };

// X(Name, value type, PrefsType)
#define GW_PREFS_TYPES(X)                               \
    X(String, std::string, ::engine::PrefsType::String) \
    X(Int, int32_t, ::engine::PrefsType::Int)           \
    X(Int64, int64_t, ::engine::PrefsType::Int64)       \
    X(Float, float, ::engine::PrefsType::Float)         \
    X(Bool, bool, ::engine::PrefsType::Bool)

// How a value of type T is passed in (texts as views).
template <class T>
using PrefsArg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

template <class T>
constexpr PrefsType PrefsTypeOf() {
#define GW_PREFS_TYPE_OF(Name, Type, Tag) \
    if constexpr (std::is_same_v<T, Type>) return Tag;
    GW_PREFS_TYPES(GW_PREFS_TYPE_OF)
#undef GW_PREFS_TYPE_OF
}

const char* PrefsTypeName(PrefsType type);

// The named forms over Get<T>/Set<T>, as members (`static` empty) or static functions.
#define GW_PREFS_NAMED_MEMBER(STATIC, Name, Type)                                                   \
    STATIC Type Get##Name(std::string_view key, ::engine::PrefsArg<Type> defaultValue = {}) {       \
        return Get<Type>(key, defaultValue);                                                        \
    }                                                                                               \
    STATIC void Set##Name(std::string_view key, ::engine::PrefsArg<Type> value) { Set<Type>(key, value); }
#define GW_PREFS_NAMED_INSTANCE(Name, Type, Tag) GW_PREFS_NAMED_MEMBER(, Name, Type)
#define GW_PREFS_NAMED_STATIC(Name, Type, Tag) GW_PREFS_NAMED_MEMBER(static, Name, Type)
#define GW_PREFS_NAMED_SURFACE() GW_PREFS_TYPES(GW_PREFS_NAMED_INSTANCE)
#define GW_PREFS_NAMED_STATIC_SURFACE() GW_PREFS_TYPES(GW_PREFS_NAMED_STATIC)

// Explicit instantiations of a store's Get<T>/Set<T> for every value type (in its .cpp).
#define GW_PREFS_INSTANTIATE_ONE(Store, Type)                                              \
    template Type Store::Get<Type>(std::string_view, ::engine::PrefsArg<Type>);           \
    template void Store::Set<Type>(std::string_view, ::engine::PrefsArg<Type>);

} // namespace engine
