/*
 * Gives a pooled effect its place, look and scheduled end. Set-up comes first, then Init, which
 * starts the end timer from the `liveTime` of that moment. The one handle `endCall_` holds either
 * the pending fade or the pending return, so each new schedule stops the last one. PushEffect
 * hands the object to the spawner.
 */
#include "battle/core/effects/BaseEffect.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/EffectTimer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

void BaseEffect::ReadFields(const nlohmann::json& fields) {
    TemplateReads::Read(fields, "id", id, "liveTime", liveTime, "isSingleton", isSingleton, "hasFadeAnim", hasFadeAnim);
}

void BaseEffect::Awake() {
    if (!gameObject()) return;
    if (!myAnim) myAnim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!myRenderer) myRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void BaseEffect::OnDisable() { BattleTimer::Stop(endCall_); }

void BaseEffect::Init() {
    // A second Init restarts the live time; the earlier timer would otherwise return the effect
    // too soon.
    BattleTimer::Stop(endCall_);
    if (liveTime > 0) {
        // Fade is not virtual, so this is the base's own even when a derived class declares a
        // Fade, while PushEffect reaches overrides. With a `liveTime` of 2 and a fade, the return
        // comes at 2.5 s.
        if (hasFadeAnim) endCall_ = BattleTimer::After(this, liveTime, [this] { Fade(); });
        else endCall_ = BattleTimer::After(this, liveTime, [this] { PushEffect(); });
    }
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
}

void BaseEffect::Init(engine::Vec3 position) {
    SetPosition(position);
    Init();
}

void BaseEffect::Fade() {
    if (auto* a = myAnim.Get()) a->SetTrigger("fade");
    BattleTimer::Stop(endCall_);
    endCall_ = BattleTimer::After(this, 0.5f, [this] { PushEffect(); });
}

void BaseEffect::PushEffect() {
    BattleTimer::Stop(endCall_);
    // Without a spawner there is no queue to join, so the object is marked as returned and
    // switched off here.
    if (auto* spawner = EffectSpawner::Instance()) spawner->PushEffect(this);
    else if (gameObject()) {
        isPushEffect_ = true;
        gameObject()->SetActive(false);
    }
}

void BaseEffect::SetSize(float size) {
    if (!gameObject()) return;
    if (gameObject()->localScale().x != size) gameObject()->SetLocalScale({size, size});
}

void BaseEffect::SetSize(engine::Vec2 scale) {
    if (gameObject()) gameObject()->SetLocalScale(scale);
}

void BaseEffect::SetPosition(engine::Vec3 position) {
    if (gameObject()) gameObject()->SetPosition(position);
}

void BaseEffect::SetDirection(bool isFlip) { SetFlip(isFlip); }

void BaseEffect::SetFlip(bool flipX) {
    if (auto* r = myRenderer.Get()) r->SetFlipX(flipX);
}

void BaseEffect::SetRotation(float worldDegrees) {
    if (gameObject()) gameObject()->SetRotation(worldDegrees);
}

void BaseEffect::SetLocalRotation(float degrees) {
    if (gameObject()) gameObject()->SetLocalRotation(degrees);
}

// Only stores the time: a call after Init leaves the running timer as it was.
void BaseEffect::SetData(float time, engine::Vec3 position, bool isflip, float size) {
    liveTime = time;
    SetPosition(position);
    SetSize(size);
    SetDirection(isflip);
}

BaseEffect* BaseEffect::Get() const {
    auto* spawner = EffectSpawner::Instance();
    return spawner ? spawner->GetEffect(id) : nullptr;
}
