#pragma once
// A saved record lists its members once: the JSON key of each member, the field that holds it
// and what the key is used for. ToJson, FromJson and InsertData come from that list; what does
// not fit it (a value written for the server only, a member copied through a setter or with a
// migration, a map) stays hand-written next to the call.
//
// How to declare a record's members (UserInfo.cpp is converted this way):
//
//     namespace {
//     using namespace SavedMembers;
//     const auto kMembers = List(
//         Member("i", &UserInfo::token_id),           // written, read and copied
//         Member("2", &UserInfo::isChin, ReadOnly));  // read; written as 0 by hand
//     } // namespace
//
//     void UserInfo::ToJson(nlohmann::json& out) const {
//         SavedMembers::Write(*this, kMembers, out);
//         out["2"] = 0;                               // a special case stays by hand
//     }
//     void UserInfo::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }
//     void UserInfo::InsertData(const IChildrenData* data) {
//         if (auto* l = dynamic_cast<const UserInfo*>(data)) SavedMembers::Copy(*l, kMembers, *this);
//     }
//
// The list lives in the record's .cpp; the fields must be reachable there (public, or the list
// made inside a static member function). A field is written with `out[key] = field`, except a
// list of items with ToJson/FromJson (StateJson::WriteList / ReadList); it is read with the
// rules of StateJson (absent or null keeps the field; the wrong kind throws, which the record
// loader turns into an unreadable text). Copy assigns the loaded copy's field.
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/framework/StateJson.h"

namespace SavedMembers {

// What a key is used for: ToJson writes it (bit 1), FromJson reads it (bit 2), InsertData takes
// it from the loaded copy (bit 4).
enum Use : unsigned {
    WriteOnly = 1u, // a value written for the server, never read back
    ReadOnly = 2u,  // read, and written by hand (or not at all)
    Stored = 3u,    // written and read; InsertData takes it by hand
    Saved = 7u,     // written, read and copied
};
inline constexpr unsigned kWrites = 1u, kReads = 2u, kCopies = 4u;

template <class C, class T>
struct Entry {
    const char* key;
    T C::*field;
    unsigned use;
};

template <class C, class T>
constexpr Entry<C, T> Member(const char* key, T C::*field, unsigned use = Saved) {
    return {key, field, use};
}

template <class... E>
constexpr std::tuple<E...> List(E... entries) {
    return {entries...};
}

namespace detail {
template <class T>
struct IsItemList : std::false_type {};
template <class T>
    requires requires(T item, const nlohmann::json& j) { item.FromJson(j); }
struct IsItemList<std::vector<T>> : std::true_type {};
} // namespace detail

template <class R, class... E>
void Write(const R& record, const std::tuple<E...>& list, nlohmann::json& out) {
    std::apply(
        [&](const auto&... e) {
            auto one = [&](const auto& entry) {
                if (!(entry.use & kWrites)) return;
                const auto& value = record.*(entry.field);
                if constexpr (detail::IsItemList<std::decay_t<decltype(value)>>::value)
                    out[entry.key] = StateJson::WriteList(value);
                else
                    out[entry.key] = value;
            };
            (one(e), ...);
        },
        list);
}

template <class R, class... E>
void Read(const nlohmann::json& in, const std::tuple<E...>& list, R& record) {
    std::apply(
        [&](const auto&... e) {
            auto one = [&](const auto& entry) {
                if (!(entry.use & kReads)) return;
                auto& field = record.*(entry.field);
                if constexpr (detail::IsItemList<std::decay_t<decltype(field)>>::value)
                    StateJson::ReadList(in, entry.key, field);
                else
                    StateJson::Read(in, entry.key, field);
            };
            (one(e), ...);
        },
        list);
}

template <class R, class... E>
void Copy(const R& loaded, const std::tuple<E...>& list, R& record) {
    std::apply(
        [&](const auto&... e) {
            auto one = [&](const auto& entry) {
                if (entry.use & kCopies) record.*(entry.field) = loaded.*(entry.field);
            };
            (one(e), ...);
        },
        list);
}


// Copy from a loaded record given as its base: only when it is a record of R; whether it was.
template <class R, class D, class... E>
bool CopyFrom(const D* loaded, const std::tuple<E...>& list, R& record) {
    auto* l = dynamic_cast<const R*>(loaded);
    if (l) Copy(*l, list, record);
    return l != nullptr;
}

// A record that extends a base record (BaseItem and its like): the base's own steps first, then
// the members of the record's list. `loaded` is copied from only when it is a record of R.
template <class Base, class R, class... E>
void WriteExtending(const R& record, const std::tuple<E...>& list, nlohmann::json& out) {
    record.Base::ToJson(out);
    Write(record, list, out);
}
template <class Base, class R, class... E>
void ReadExtending(const nlohmann::json& in, const std::tuple<E...>& list, R& record) {
    record.Base::FromJson(in);
    Read(in, list, record);
}
template <class Base, class R, class... E>
void CopyExtending(const Base* loaded, const std::tuple<E...>& list, R& record) {
    record.Base::InsertData(loaded);
    CopyFrom(loaded, list, record);
}

} // namespace SavedMembers

// Defines Record::ToJson and Record::FromJson as writing and reading the members of `list` (a
// record whose JSON holds its list and nothing by hand). Written in the record's .cpp.
#define GW_SAVED_MEMBERS_JSON(Record, list)                                                   \
    void Record::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, list, out); } \
    void Record::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, list, *this); }
