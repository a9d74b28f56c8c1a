#pragma once
// Effects drawn with one part above and one under a unit: the plain visual and its status-effect
// counterpart. The nodes are the children named "about" and "under" unless a template names them.
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"

namespace engine {
class Object;
class SpriteRenderer;
} // namespace engine

class AboutUnderEffect : public BaseEffect {
public:
    engine::Ref<engine::Object> aboutGo, underGo;
    engine::Ref<engine::SpriteRenderer> aboveSprite, underSprite;

    void Awake() override;
    void SetEffectSize(float aboutSize, float underSize);
    void SetDirection(bool isFlip) override;
};

class AboutUnderDynamicEffect : public DynamicEffect {
public:
    engine::Ref<engine::Object> aboutGo, underGo;
    bool isUnderTiny = false;

    void Awake() override;
    // Callers pass the unit's body size, 1, and whether the unit is TINY.
    void SetEffectSize(float aboutSize, float underSize, bool isUnderTiny);
};
