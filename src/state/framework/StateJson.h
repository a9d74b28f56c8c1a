#pragma once
// Reading and writing the members of saved records. A member that is absent or null keeps the
// value the field has; a member of the wrong kind throws (nlohmann::json::exception or BadRecord), which the
// record loader turns into "unreadable text".
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace StateJson {

using json = nlohmann::json;

// A saved text that does not fit the record.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A saved number converted to the field's type; a number the type cannot hold (or that is not a
// finite number where a whole one is wanted) makes the text unreadable instead of wrapping.
template <class T>
T Number(const json& v, const char* name) {
    if (!v.is_number() && !v.is_boolean()) throw BadRecord(std::string("member \"") + name + "\" is not a number");
    if (v.is_boolean()) return static_cast<T>(v.template get<bool>());
    if constexpr (std::is_integral_v<T>) {
        if (v.is_number_float()) {
            const double d = v.template get<double>();
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max())))
                throw BadRecord(std::string("member \"") + name + "\" is out of range");
            return static_cast<T>(d);
        }
        if (v.is_number_unsigned()) {
            const auto u = v.template get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                throw BadRecord(std::string("member \"") + name + "\" is out of range");
            return static_cast<T>(u);
        }
        const auto i = v.template get<int64_t>();
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) || i > static_cast<int64_t>(std::numeric_limits<T>::max()))
            throw BadRecord(std::string("member \"") + name + "\" is out of range");
        return static_cast<T>(i);
    } else {
        const double d = v.template get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw BadRecord(std::string("member \"") + name + "\" is out of range");
        return static_cast<T>(d);
    }
}

template <class T>
void Read(const json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean() && !it->is_number()) throw BadRecord(std::string("member \"") + name + "\" is not a flag");
        field = it->is_boolean() ? it->template get<bool>() : it->template get<double>() != 0;
    } else if constexpr (std::is_arithmetic_v<T>) {
        field = Number<T>(*it, name);
    } else {
        field = it->template get<T>();
    }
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
