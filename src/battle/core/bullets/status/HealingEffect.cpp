#include "battle/core/bullets/status/HealingEffect.h"

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"

void HealingEffect::SetHealingData(BaseUnit* target_, float health_per_seconds, float time, BaseBullet* ward) {
    target = target_;
    healPerSec = health_per_seconds;
    liveTime = time;
    myWard = ward;
}

void HealingEffect::Init() {
    ticks_ = 0;
    removed_ = false;
    DynamicEffect::Init();
    if (!isAcceptable) return;
    InvokeRepeating([this] {
        ++ticks_;
        Heal();
    }, 1.0f, 1.0f);
}

void HealingEffect::Heal() {
    BaseUnit* unit = target.Get();
    if (!unit || unit->IsDeath() || unit->health >= unit->maxHealth) return;
    unit->EventTakeDamage(-healPerSec, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, unit);
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");  // one pulse per heal
}

void HealingEffect::OnGetRemove() {
    removed_ = true;
    DynamicEffect::OnGetRemove();
}

void HealingEffect::Expire() {
    // A live time of whole seconds ends on a tick: that tick still heals, whichever of the two
    // the timer runs first, so a heal of n seconds gives n heals.
    if (IsAttached() && !removed_ && liveTime > 0 && ticks_ < int(liveTime + 1e-3f)) {
        ++ticks_;
        Heal();
    }
    CancelInvoke();
    myWard.Reset();
    DynamicEffect::Expire();
}

void ImmortalEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    BaseUnit* unit = target.Get();
    if (!unit || unit->IsDeath() || liveTime <= 0) {
        OnGetRemove();
        return;
    }
    unit->SetImportal(true);
}

void ImmortalEffect::Expire() {
    if (BaseUnit* unit = target.Get()) unit->SetImportal(false);
    DynamicEffect::Expire();
}
