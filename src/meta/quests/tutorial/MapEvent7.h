#pragma once
// The script of map 7: a scenery animation plays the first time a wave sends enemies through the
// map's side gate, and is gone for good 8 s of battle time later.
#include <string>

#include "battle/core/map/MapEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace Tutorial {

class MapEvent7 : public MapEvent {
public:
    static constexpr float ANIMATION_TIME = 8;

    // The gate whose first use starts the animation, and the scenery it plays: a template made
    // under the map at `animPosition` (none: nothing to play).
    int gate = 2;
    std::string animPrefab;
    engine::Vec3 animPosition;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Object> scenery;  // the animation's object (the animator may sit on a child)
    bool played = false;

    void ReadFields(const nlohmann::json& f) override;
    void Init() override;
    void OnDestroy() override;
    void HandleNewWave(int wave);
    void RemoveAnimation();

private:
    bool listening_ = false;
};

} // namespace Tutorial
