#pragma once
// The ice looks: a freeze (a stun with the frozen look: tinted and animation stopped) and the
// ice slow's look (tinted only; the slow itself is a SlowEffect of its own).
#include "battle/core/effects/control/StunEffect.h"
#include "engine/core/Math.h"

class FrozenEffect : public StunEffect {
public:
    static constexpr engine::Color ICE{0.55f, 0.8f, 1.0f, 1.0f};
    using DynamicEffect::Init;
    void Init(BaseUnit* target, float freezeTime);
    void Init() override;
    void Expire() override;

private:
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
