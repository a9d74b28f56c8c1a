#pragma once
// Two small presentation components. Twinkling makes a sprite of the map scenery shimmer: its
// opacity fades down and up again forever, with depths and timings drawn at random within set
// ranges, so that a row of them never pulses in step (battle time: pause and speed-up apply).
// FBX_Effect spawns effect objects from a set of templates at given points and drops them when
// they are gone. On a UI object (a popup's panel) an effect is drawn in the UI: the template's
// particle system is simulated here and its particles drawn as images under the effect player,
// in canvas units, so they show over the popup (a world renderer would draw beneath it).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleEmitter;
class SpriteRenderer;
} // namespace engine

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
    // The particle systems of the effects placed by `Show`.
    std::vector<engine::Ref<engine::ParticleEmitter>> listParticle;

    void ReadFields(const nlohmann::json& fields) override;
    // Places effect `index` at `position` (a world point; on a UI effect player, the canvas point
    // of a widget's centre). An index without a template logs and shows nothing.
    engine::Object* Show(int index, engine::Vec3 position);
    engine::Object* spawnParticle(int index);
    void destroyParticles();
    // UI effects: simulated and drawn each frame; a burnt-out one goes. Every 5 s the entries
    // whose object has gone are dropped.
    void Update() override;

private:
    bool InUi() const;
    void DrawUi(engine::ParticleEmitter* e);
    float sinceCleanUp_ = 0;
};

} // namespace Gameplay
