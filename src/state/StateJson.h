#pragma once
// Reading and writing the members of saved records. A member that is absent or null keeps the
// value the field has; a member of the wrong kind throws (nlohmann::json::exception or BadRecord), which the
// record loader turns into "unreadable text".
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace StateJson {

using json = nlohmann::json;

// A saved text that does not fit the record.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
void Read(const json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    field = it->template get<T>();
}

// Lists of items that parse themselves: each element a new T, filled by T::FromJson.
template <class T>
void ReadList(const json& j, const char* name, std::vector<T>& list) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw BadRecord(std::string("member \"") + name + "\" is not a list");
    list.clear();
    list.reserve(it->size());
    for (const auto& e : *it) {
        T item;
        if (!e.is_null()) {
            if (!e.is_object()) throw BadRecord(std::string("an entry of \"") + name + "\" is not an object");
            item.FromJson(e);
        }
        list.push_back(std::move(item));
    }
}

template <class T>
json WriteList(const std::vector<T>& list) {
    json a = json::array();
    for (const auto& e : list) {
        json o = json::object();
        e.ToJson(o);
        a.push_back(std::move(o));
    }
    return a;
}

// Maps with integer keys are written with the key as decimal text.
int ParseIntKey(const std::string& key);

// Text of a JSON value that never throws (invalid UTF-8 is replaced).
std::string Dump(const json& j);

} // namespace StateJson
