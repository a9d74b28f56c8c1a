#pragma once
// The burning patch the ancient of fire leaves on the ground: every ground enemy standing in it
// burns; the burns are renewed every two seconds (the trigger is switched off and on, so units
// inside report a leave and a new entry), taken away from a unit that walks out, and the patch
// fades out at the end of its life.
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/UnitHandle.h"
#include "battle/core/effects/BaseEffect.h"
#include "engine/physics/Collider2D.h"

class LavaEffect : public WithTemplateFields<LavaEffect, BaseEffect>, public engine::TriggerHandler2D {
public:
    static constexpr float TIME_CHECK = 2.0f;
    float _fadeTime = 0.5f;
    float _effectTime = 3;
    float _damagePerSec = 0;
    float _slowPercent = 0;
    float _region = 1;
    int igniteEffect = 150;  // the burn's template id (LAVA_IGNITE)
    std::vector<UnitHandle> victim;

    auto TemplateFields() { return std::forward_as_tuple("fadeTime", _fadeTime, "igniteEffect", igniteEffect); }
    void OnEnable() override;
    void Init(float damagePerSec, float slowPercent, float effectTime, float lifeTime, float region,
              engine::Vec3 position);
    using BaseEffect::Init;
    void CheckDealDamage();
    void DealDamage();
    void ResetSprites();
    void PushEffect() override;
    void Fade();
    void Push();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool fading_ = false;
};
