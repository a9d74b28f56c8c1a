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

// A map from an integer key (written as decimal text) to a record.
template <class T>
void ReadIntMap(const json& j, const char* name, std::map<int, T>& map) {
    const json* v = Find(j, name, json::value_t::object, "an object");
    if (!v) return;
    map.clear();
    for (const auto& [key, value] : v->items()) {
        T item;
        if (!value.is_null()) {
            if (!value.is_object()) throw StateJson::BadRecord(std::string("an entry of \"") + name + "\" is not an object");
            item.FromJson(value);
        }
        map[StateJson::ParseIntKey(key)] = std::move(item);
    }
}
template <class T>
json WriteIntMap(const std::map<int, T>& map) {
    json o = json::object();
    for (const auto& [key, value] : map) o[std::to_string(key)] = WriteObject(value);
    return o;
}

// A map from an integer key to a number.
template <class N>
void ReadIntNumberMap(const json& j, const char* name, std::map<int, N>& map) {
    const json* v = Find(j, name, json::value_t::object, "an object");
    if (!v) return;
    map.clear();
    for (const auto& [key, value] : v->items()) map[StateJson::ParseIntKey(key)] = StateJson::Number<N>(value, name);
}
template <class N>
json WriteIntNumberMap(const std::map<int, N>& map) {
    json o = json::object();
    for (const auto& [key, value] : map) o[std::to_string(key)] = value;
    return o;
}

// A map from a text key to a number.
template <class N>
void ReadTextNumberMap(const json& j, const char* name, std::map<std::string, N>& map) {
    const json* v = Find(j, name, json::value_t::object, "an object");
    if (!v) return;
    map.clear();
    for (const auto& [key, value] : v->items()) map[key] = StateJson::Number<N>(value, name);
}

// A list of numbers.
template <class N>
void ReadNumberList(const json& j, const char* name, std::vector<N>& list) {
    const json* v = Find(j, name, json::value_t::array, "a list");
    if (!v) return;
    list.clear();
    for (const auto& e : *v) list.push_back(StateJson::Number<N>(e, name));
}

// A list of texts.
inline void ReadTextList(const json& j, const char* name, std::vector<std::string>& list) {
    const json* v = Find(j, name, json::value_t::array, "a list");
    if (!v) return;
    list.clear();
    for (const auto& e : *v) {
        if (!e.is_string()) throw StateJson::BadRecord(std::string("an entry of \"") + name + "\" is not a text");
        list.push_back(e.get<std::string>());
    }
}

} // namespace RecordJson
