#pragma once
// The sheep: scenery that idles at random intervals of `min` to `max` seconds and reacts
// ("attack") when the player taps it (the engine's click on its collider, released over it).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

class Sheep : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnim;
    float min = 3, max = 10;
    int idles = 0, taps = 0;

    // Template fields: "min", "max".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Idle();
    void OnMouseUpAsButton();
};
