#pragma once
// The healing ward of the battle item: every allied unit standing in it carries one healing
// effect; units it was dropped on (the first 0.2 s) are also cleansed and made immortal.
//
// Soundness: a unit's healing effect ends when the unit leaves the ward, and the ward's end is a
// leave for every unit inside: the fade drops its layer to DEFAULT (the physics layer reports the
// exits), its return to the pool deactivates it (exits again), and the end of a battle fades it.
// The ward also strips on its own whatever effect of its template it handed out, so no path can
// leave a unit healing after the ward is gone.
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

class HealingEffect;

class HealingWard : public WithTemplateFields<HealingWard, BaseBullet>, public engine::TriggerHandler2D {
public:
    int myEffect = 8;  // healing effect template id
    float healPerSec = 0;
    int immortalEffectPrefab = 9;
    float immortalTime = 0;
    bool isCanImmortal = true;

    auto TemplateFields() {
        return std::forward_as_tuple("myEffect", myEffect, "immortalEffectPrefab", immortalEffectPrefab);
    }
    void PoolReset() override;
    void OnDisable() override;
    void Update() override;
    // The caller has placed the ward and written `healPerSec`.
    void Init(float range, float liveTime, float immortalTime);
    void Fade();
    void PushBullet();
    void PushBulletToPool() override { PushBullet(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    int HealedCount() const;

private:
    void RemoveHealing(BaseUnit* unit);
    void RemoveAllHealing();
    bool fading_ = false;
    std::vector<engine::Ref<HealingEffect>> given_;
};
