/*
 * Reads single values and lists from a template's JSON, checking the type before each conversion
 * so that a wrong type does not throw. Single reads return the caller's fallback, list reads skip
 * what does not fit.
 */
#pragma once
// Reads of an enemy template's own fields: a missing or mistyped field keeps the default.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace enemyfields {

// Only JSON integers count: 3 is taken, 3.0 gives the fallback.
inline int Int(const nlohmann::json& f, const char* key, int fallback) {
    auto it = f.find(key);
    return it != f.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

inline float Float(const nlohmann::json& f, const char* key, float fallback) {
    auto it = f.find(key);
    return it != f.end() && it->is_number() ? it->get<float>() : fallback;
}

// [x, y] or [x, y, z].
inline engine::Vec3 Vec(const nlohmann::json& f, const char* key, engine::Vec3 fallback) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    // A missing or non-numeric z becomes 0, not the fallback's z; the fallback is used only as a
    // whole.
    float z = it->size() > 2 && (*it)[2].is_number() ? (*it)[2].get<float>() : 0.0f;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), z};
}

// Bad points are left out, so the result can be shorter than the array and its indices can shift.
// A third number is ignored.
inline std::vector<engine::Vec3> Vecs(const nlohmann::json& f, const char* key) {
    std::vector<engine::Vec3> out;
    auto it = f.find(key);
    if (it == f.end() || !it->is_array()) return out;
    for (const auto& p : *it) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) continue;
        out.push_back({p[0].get<float>(), p[1].get<float>(), 0});
    }
    return out;
}

inline std::vector<std::string> Strings(const nlohmann::json& f, const char* key) {
    std::vector<std::string> out;
    auto it = f.find(key);
    if (it == f.end() || !it->is_array()) return out;
    for (const auto& s : *it)
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

}  // namespace enemyfields
