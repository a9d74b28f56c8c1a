#pragma once
// A flickering fire: scenery that replays its animation ("idle") at random intervals between
// timeRandomMin and timeRandomMax seconds.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

class IgniteEnvironment : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float timeRandomMin = 2, timeRandomMax = 6;
    int flickers = 0;

    // Template fields: "timeRandomMin", "timeRandomMax".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    // A preparation step of the template: its own animator and whole-number bounds drawn from
    // 0-4 and 5-9 with the engine's generator.
    void Setup();
    void OnEnable() override;
    void OnDisable() override;
    void IEShowEffect();
};
