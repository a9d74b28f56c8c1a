#pragma once
// A set of voices a tower plays (when built, when a skill is first bought). `ratio` is the
// chance in percent that a request yields a clip at all.
#include <string>
#include <vector>

#include "foundation/util/RandomUtils.h"

struct TowerSound {
    std::vector<std::string> Audios;
    float ratio = 100;

    // The clip at `index`, or (for an index outside the list, as towers ask with -1) one at
    // random; none when there are no clips or the ratio roll fails.
    const std::string* GetClip(int index) const {
        if (Audios.empty()) return nullptr;
        if (ratio != 100.0f) {
            int r = RandomUtils::Range(0, 100);
            if (ratio <= float(r)) return nullptr;
        }
        if (index >= 0 && index < int(Audios.size())) return &Audios[size_t(index)];
        return &Audios[size_t(RandomUtils::Range(0, int(Audios.size())))];
    }
};
