#pragma once
// One-shot visual effects of the battle: pooled effects that show something and act on no unit.
// Each adds one thing to the base effect's place-size-flip-start-and-end.
#include <functional>
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/BaseEffect.h"
#include "engine/core/Handle.h"

class BaseUnit;
namespace engine {
class Object;
class SpriteRenderer;
}

class ExplodeEffect : public BaseEffect {};

// Flips a whole list of sprites instead of one.
class ZevireSkill3Effect : public BaseEffect {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> _renderer;  // every sprite of the object when not set
    void Awake() override;
    void SetDirection(bool isFlip) override;
};

class FinalWaveEffect : public WithTemplateFields<FinalWaveEffect, BaseEffect> {
public:
    std::string finalWave = "final_wave";
    auto TemplateFields() { return std::forward_as_tuple("finalWave", finalWave); }
    void Init() override;
    using BaseEffect::Init;
};

// A copy of a unit's sprite pushed away by physics (a unit knocked out of the battle).
class FlyAwayEffect : public WithTemplateFields<FlyAwayEffect, BaseEffect> {
public:
    float minX = 2, maxX = 4, minY = 4, maxY = 6;
    auto TemplateFields() { return std::forward_as_tuple("minX", minX, "maxX", maxX, "minY", minY, "maxY", maxY); }
    void Init(int direction, BaseUnit* unit);
    using BaseEffect::Init;
    engine::Object* Go();
};

// An explosion point plus a body part (the body of a flying enemy stands above its position).
class MagicExplodeEffect : public BaseEffect {
public:
    engine::Vec3 position, bodyPosition;
    void SetData(engine::Vec3 position, engine::Vec3 bodyPosition);
    using BaseEffect::SetData;

protected:
    engine::Object* Part(const char* name);
};

// The same, with the body part shown only under ground units.
class GrandoDruidBallExplodeEffect : public MagicExplodeEffect {
public:
    void SetData(engine::Vec3 position, engine::Vec3 bodyPosition, bool isUnder);
    using BaseEffect::SetData;
};

class HeroRebornEffect : public BaseEffect {
public:
    float timeDelay = 0;
    void SetData(float time) { timeDelay = time; }
    using BaseEffect::SetData;
    void Init() override;
    using BaseEffect::Init;
};

class ImpactEffect : public WithTemplateFields<ImpactEffect, BaseEffect> {
public:
    std::vector<std::string> impactSound;
    auto TemplateFields() { return std::forward_as_tuple("impactSound", impactSound); }
    void Init() override;
    using BaseEffect::Init;
};

// Placed 5 units above the given point; its animation calls back when the teleport is ready.
class JuliusEndTeleportEffect : public BaseEffect {
public:
    std::function<void()> callback;
    void SetPosition(engine::Vec3 position) override;
    void SetCallback(std::function<void()> cb) { callback = std::move(cb); }
    void PoolReset() override { callback = nullptr; }
    void ReadyStardUp();
};

void RegisterVisualEffectComponents();
