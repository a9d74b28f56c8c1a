#pragma once
// EnemySounds: a set of clips with the percent chance that a request plays one of them (30 unless
// the template says otherwise; 100 plays always). Edited in the enemy templates:
//   "attackSound": { "audios": ["enemy/orc_hit_0", "enemy/orc_hit_1"], "ratio": 40 }
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class EnemySounds {
public:
    std::vector<std::string> Audios;
    float ratio = 30;

    bool HasClips() const { return !Audios.empty(); }
    // A clip to play, or empty: no clips, or the chance roll failed. An index outside the clips
    // (enemies pass -1) picks one of them uniformly.
    std::string GetClip(int index) const;
    // One of all the clips when a roll below `ratio` succeeds (the attack sounds' own rule).
    std::string GetRandomClipByRatio() const;
    // Reads { "audios": [...], "ratio": n }; anything else leaves the set as it is.
    void Read(const nlohmann::json& j);
};
