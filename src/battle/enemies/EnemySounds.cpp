/*
 * Decides by a percent roll whether a sound request yields a clip name, and reads the clips and
 * their chance from a template.
 */
#include "battle/enemies/EnemySounds.h"

#include <nlohmann/json.hpp>

#include "foundation/util/RandomUtils.h"

std::string EnemySounds::GetClip(int index) const {
    if (Audios.empty()) return {};
    // Range leaves out its upper bound, as the index picks below need, so rolls run from 0 to 99
    // and a ratio of 40 passes on 0 to 39.
    if (ratio != 100.0f && !(ratio > float(RandomUtils::Range(0, 100)))) return {};
    if (index >= 0 && index < int(Audios.size())) return Audios[size_t(index)];
    return Audios[size_t(RandomUtils::Range(0, int(Audios.size())))];
}

std::string EnemySounds::GetRandomClipByRatio() const {
    if (Audios.empty()) return {};
    if (!(float(RandomUtils::Range(0, 100)) < ratio)) return {};
    return Audios[size_t(RandomUtils::Range(0, int(Audios.size())))];
}

void EnemySounds::Read(const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (auto it = j.find("audios"); it != j.end() && it->is_array()) {
        // Cleared only once an array is found: an empty array silences the set, a missing key
        // keeps the old clips.
        Audios.clear();
        for (const auto& a : *it)
            if (a.is_string()) Audios.push_back(a.get<std::string>());
    }
    if (auto it = j.find("ratio"); it != j.end() && it->is_number()) ratio = it->get<float>();
}
