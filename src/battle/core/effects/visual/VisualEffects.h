#pragma once
// The visual effect kinds besides the plain one: particle bursts, speech bubbles, spreading
// sprites and a few unit-specific pictures. All are pooled like any effect.
#include <string>
#include <vector>

#include "battle/core/effects/BaseEffect.h"
#include "engine/render/Renderer.h"

namespace engine {
class ParticleEmitter;
class Object;
class SpriteRenderer;
namespace ui {
class Text;
}
} // namespace engine

// Plays its particle systems (every emitter under it) on Init; stops them when it goes back.
class BaseEffectParticleSystem : public BaseEffect {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> _particleSystem;
    void Awake() override;
    void Init() override;
    using BaseEffect::Init;
    void PushEffect() override;
    // Not supported: an error line, nothing changes.
    void SetDirection(bool isFlip) override;
};

// Not pooled and not an effect: restarts its particle systems when its templates call it.
class ParticleEffectComponent : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> _particleSystem;
    void Awake() override;
    void PlayParticleEffect();
};

// A speech bubble over a unit.
class DialogEffect : public BaseEffect {
public:
    enum class DIALOG_POSITION : int { UP_LEFT = 0, UP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };
    engine::Color dialogColor = engine::Color::White();
    engine::Color textColor = engine::Color::White();
    engine::Ref<engine::ui::Text> myText;
    std::string content;

    void Awake() override;
    using BaseEffect::Init;
    void Init(const std::string& content);
    void Init(const std::string& content, engine::Color dialogColor, engine::Color textColor, DIALOG_POSITION pos,
              float liveTime);
    void Init(const std::string& content, engine::Color dialogColor, engine::Color textColor, DIALOG_POSITION pos,
              engine::Vec3 position, float liveTime);
    // Replaces the shown text only; `content` keeps the first.
    void SetText(const std::string& v);
    const std::string& ShownText() const { return shown_; }

private:
    std::string shown_;
};

// Sets "idle" on each of its animators after the base start; StopEffect returns it at once.
class SpreadEffect : public BaseEffect {
public:
    std::vector<engine::Ref<engine::Component>> list;  // animators
    void Awake() override;
    void Init() override;
    using BaseEffect::Init;
    void StopEffect();
};

class ThraldinRebornEffect : public BaseEffect {
public:
    engine::Ref<engine::ParticleEmitter> particle;
    void Awake() override;
    void Init() override;
    using BaseEffect::Init;
};

class DragoonSoldierSkillEffect : public BaseEffect {
public:
    engine::Ref<engine::SpriteRenderer> aboveSprite, underSprite;
    void Awake() override;
    using BaseEffect::Init;
    void Init(bool dir);
    void SetDirection(bool isFlip) override;
};
