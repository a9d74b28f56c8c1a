#pragma once
// The ice looks: a freeze (a stun with the frozen look: tinted and animation stopped) and the
// ice slow's look (tinted only; the slow itself is a SlowEffect of its own).
#include <string>

#include "battle/core/effects/control/StunEffect.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class FrozenEffect : public StunEffect {
public:
    static constexpr engine::Color ICE{0.55f, 0.8f, 1.0f, 1.0f};
    // The effect's picture on a unit (empty: the template's own), and on a tower (which keeps
    // its colour).
    std::string spr[2] = {"", "Effects/effect_4_tower"};
    using DynamicEffect::Init;
    void Init(BaseUnit* target, float freezeTime);
    void Init() override;
    void Expire() override;
    void OnDisable() override;

private:
    // The picture turns white and fades out over the last tenth of the freeze.
    void FadeEffect();
    engine::Tween fade_;
    engine::Color previous_ = engine::Color::White();
    bool tinted_ = false;
    bool stopped_ = false;
};

class IceSlowEffect : public DynamicEffect {
public:
    using DynamicEffect::Init;
    void Init(BaseUnit* target, float freezeTime);
    void Init() override;
    void Expire() override;

private:
    engine::Color previous_ = engine::Color::White();
    bool tinted_ = false;
};
