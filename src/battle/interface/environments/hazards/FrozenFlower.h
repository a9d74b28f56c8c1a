#pragma once
// The frozen flower: a map hazard the player taps (tag "frozen_flower"). It blooms when the
// first wave starts; its bloom animation calls Ready at its end; a tap then releases a frost
// nova that freezes the units around it for timeFreeze seconds, and the flower blooms again
// `cooldown` seconds later.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/events/MulticastEvent.h"

namespace engine {
class Animator;
}

class FrozenFlower : public engine::Component {
public:
    static constexpr const char* TAG = "frozen_flower";
    static constexpr int FROST_BURST = 60;
    static constexpr int FROST_NOVA = 4;
    static constexpr engine::Vec2 FROST_NOVA_SCALE{0.8f, 0.8f};

    float cooldown = 25;
    float timeFreeze = 3;
    engine::Ref<engine::Animator> myAnim;
    bool isReady = false;

    // Template fields: "cooldown", "timeFreeze".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void HandleNewWaveStarted(int wave);
    void OnTap();
    void Bloom();
    void Ready();

private:
    MulticastEvent<int>::Handler waveHandler_;
};
