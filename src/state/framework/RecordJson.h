#pragma once
// Members of saved records beyond single values: nested child records, maps keyed by integers or
// texts, and plain lists. Absent or null members keep the field as it is; members of the wrong
// kind throw StateJson::BadRecord, which the loader turns into "unreadable text".
#include <map>
#include <string>
#include <vector>

#include "state/framework/StateJson.h"

namespace RecordJson {

using json = nlohmann::json;

inline const json* Find(const json& j, const char* name, json::value_t kind, const char* what) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    if (it->type() != kind) throw StateJson::BadRecord(std::string("member \"") + name + "\" is not " + what);
    return &*it;
}

// A nested record (anything with ToJson/FromJson).
template <class T>
void ReadObject(const json& j, const char* name, T& field) {
    if (const json* v = Find(j, name, json::value_t::object, "an object")) field.FromJson(*v);
}
template <class T>
json WriteObject(const T& field) {
    json o = json::object();
    field.ToJson(o);
    return o;
}

// The members of an object member, each given to read(key, value) in order; the container is
// emptied first. An absent or null member keeps the container as it is.
template <class C, class Read>
void ReadEntries(const json& j, const char* name, C& container, Read read) {
    const json* v = Find(j, name, json::value_t::object, "an object");
    if (!v) return;
    container.clear();
    for (const auto& [key, value] : v->items()) read(key, value);
}
// The same for the entries of a list member, each given to read(entry).
template <class C, class Read>
void ReadListEntries(const json& j, const char* name, C& container, Read read) {
    const json* v = Find(j, name, json::value_t::array, "a list");
    if (!v) return;
    container.clear();
    for (const auto& e : *v) read(e);
}
// A map with integer keys as an object: each key as decimal text, each value as write(value).
template <class T, class Write>
json WriteIntKeyed(const std::map<int, T>& map, Write write) {
    json o = json::object();
    for (const auto& [key, value] : map) o[std::to_string(key)] = write(value);
    return o;
}

// A map from an integer key (written as decimal text) to a record.
template <class T>
void ReadIntMap(const json& j, const char* name, std::map<int, T>& map) {
    ReadEntries(j, name, map, [&](const std::string& key, const json& value) {
        T item;
        if (!value.is_null()) {
            if (!value.is_object()) throw StateJson::BadRecord(std::string("an entry of \"") + name + "\" is not an object");
            item.FromJson(value);
        }
        map[StateJson::ParseIntKey(key)] = std::move(item);
    });
}
template <class T>
json WriteIntMap(const std::map<int, T>& map) {
    return WriteIntKeyed(map, [](const T& value) { return WriteObject(value); });
}

// A map from an integer key to a number.
template <class N>
void ReadIntNumberMap(const json& j, const char* name, std::map<int, N>& map) {
    ReadEntries(j, name, map, [&](const std::string& key, const json& value) {
        map[StateJson::ParseIntKey(key)] = StateJson::Number<N>(value, name);
    });
}
template <class N>
json WriteIntNumberMap(const std::map<int, N>& map) {
    return WriteIntKeyed(map, [](const N& value) { return value; });
}

// A map from a text key to a number.
template <class N>
void ReadTextNumberMap(const json& j, const char* name, std::map<std::string, N>& map) {
    ReadEntries(j, name, map,
                [&](const std::string& key, const json& value) { map[key] = StateJson::Number<N>(value, name); });
}

// A list of numbers.
template <class N>
void ReadNumberList(const json& j, const char* name, std::vector<N>& list) {
    ReadListEntries(j, name, list, [&](const json& e) { list.push_back(StateJson::Number<N>(e, name)); });
}

// A list of texts.
inline void ReadTextList(const json& j, const char* name, std::vector<std::string>& list) {
    ReadListEntries(j, name, list, [&](const json& e) {
        if (!e.is_string()) throw StateJson::BadRecord(std::string("an entry of \"") + name + "\" is not a text");
        list.push_back(e.get<std::string>());
    });
}

} // namespace RecordJson
