#pragma once
// Two small presentation components. Twinkling makes a sprite of the map scenery shimmer: its
// opacity fades down and up again forever, with depths and timings drawn at random within set
// ranges, so that a row of them never pulses in step (battle time: pause and speed-up apply).
// FBX_Effect spawns effect objects from a set of templates at given points and drops them when
// they are gone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace Map {

class Twinkling : public engine::Component {
public:
    float _delayStart = 0;
    float _minAlpha = 0.3f, _maxAlpha = 1, _alphaRange = 0;
    float _holdDuration = 1, _holdDurationRange = 0;
    float _durationTranfer = 1, _durationTranferRange = 0;
    engine::SpriteRenderer* _target = nullptr;
    float _alpha = 1, _hold = 0, _tranfer = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void Update() override;
    bool Dimming() const { return phase_ == Phase::Dim; }

private:
    enum class Phase { Delay, Dim, HoldDim, Brighten, HoldBright };
    void Draw(bool dim);
    Phase phase_ = Phase::Delay;
    float t_ = 0, from_ = 1;
};

} // namespace Map

namespace Gameplay {

class FBX_Effect : public engine::Component {
public:
    // Template paths, by index.
    std::vector<std::string> Particle;
    std::vector<engine::Ref<engine::Object>> onScreenParticles;

    engine::Object* Show(int index, engine::Vec3 position);
    engine::Object* spawnParticle(int index);
    void destroyParticles();
    // Drops the entries whose object has gone (every 5 s).
    void Update() override;

private:
    float sinceCleanUp_ = 0;
};

} // namespace Gameplay
