#pragma once
// Small components that animate battle visuals: particle objects that remove themselves when
// spent, scenery that shows a random few of its child effects in cycles, the boomerang's flight,
// fades of sprites and texts, spinning, a bar of particle objects shown by percentage and the
// clearing of trails.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "battle/core/bullets/areas/BoomerangFlight.h"
#include "battle/core/visuals/ParticlesAnimation.h"

namespace engine {
class ParticleEmitter;
class SpriteRenderer;
class TrailRenderer;
namespace ui {
class Text;
}
} // namespace engine

// Every 0.5 s asks whether its particle systems (children included) still live; once none does,
// it switches its object off (OnlyDeactivate) or destroys it.
class Effect_AutoDestructShuriken : public engine::Component {
public:
    bool OnlyDeactivate = false;
    engine::Ref<engine::ParticleEmitter> particle;
    int checks = 0;
    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    engine::Routine CheckIfAlive();
    bool IsAlive() const;
};

// Shows a random subset of the children of its effect root, one after another, in cycles.
class RandomEffect : public engine::Component {
public:
    float _duration = 2, _delayShowEffects = 1, _delayShowEffectsRange = 0.5f, _delay2Effect = 0.3f,
          _delay2EffectRange = 0.1f;
    int _minEffects = 1, _maxEffects = 2;
    engine::Ref<engine::Object> _effectRoot;
    std::vector<int> _effectIds;
    int _effects = 0;
    std::vector<int> lastDrawn;  // the child indices of the last cycle
    int cycles = 0;
    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDestroy() override;
    void ShowCycle();

private:
    std::string rootName_;
};

// The boomerang's flight: out to a point in half the time, then back to where its return point
// is by then.
class BumerangAnimation : public engine::Component, public IBoomerangFlight {
public:
    engine::Ease _movementType = engine::Ease::Linear;
    void ReadFields(const nlohmann::json& fields) override;
    void Init(engine::Vec3 targetPosition, engine::Object* returnPoint, float flyTime) override;
};

// Turns its object about `_axis` by `_speed` degrees a second (only the z axis turns in 2D).
class AutoRotate : public engine::Component, public IAutoRotation {
public:
    float _speed = 180;
    engine::Vec3 _axis{0, 0, 1};
    void ReadFields(const nlohmann::json& fields) override;
    void Rotation(float speed, engine::Vec3 axis) override;
    void Update() override;
};

// Fades its sprite to transparent over `_duration`.
class FadeAnimation : public engine::Component {
public:
    float _duration = 0.5f;
    engine::SpriteRenderer* target();
    void ReadFields(const nlohmann::json& fields) override;
    void Init(float fadeDuration);
    void DoFade();

private:
    engine::Ref<engine::SpriteRenderer> _target;
};

// Fades its text out over `_timeLife` seconds of frames, rich-text colours included; the alpha
// goes on falling below 0.
class TextFadeOutAnimation : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
    float _timeLife = 1;
    float _alpha = 1;
    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    void Update() override;
};

// Clears its trails when enabled (a pooled object must not draw its last path).
class ResetTrail : public engine::Component {
public:
    std::vector<engine::Ref<engine::TrailRenderer>> listTrail;
    void Awake() override;
    void OnEnable() override;
};
