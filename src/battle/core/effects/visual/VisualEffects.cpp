/*
 * Visual effects built on BaseEffect, plus a component that replays particles on a message. Awake
 * gathers the child parts an effect drives, unless they were bound beforehand, and Init starts
 * them after the base Init. The dialog's longer Init forms feed the shorter ones, so text, colours
 * and live time are in place before the effect starts. Parts are held by handle and checked before
 * use, so a missing one is skipped.
 */
#include "battle/core/effects/visual/VisualEffects.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
void Collect(engine::Object* o, std::vector<engine::Ref<T>>& out) {
    // A list that already has entries is left whole, not topped up with the children.
    if (!o || !out.empty()) return;
    for (T* t : o->GetComponentsInChildren<T>(true)) out.emplace_back(t);
}
} // namespace

// ---- BaseEffectParticleSystem

void BaseEffectParticleSystem::Awake() {
    BaseEffect::Awake();
    Collect(gameObject(), _particleSystem);
}

void BaseEffectParticleSystem::Init() {
    BaseEffect::Init();
    for (auto& p : _particleSystem)
        if (auto* e = p.Get()) e->Play();
}

// Emitters are stopped as the effect is given back, so they do not go on emitting for an effect
// that has ended.
void BaseEffectParticleSystem::PushEffect() {
    BaseEffect::PushEffect();
    for (auto& p : _particleSystem)
        if (auto* e = p.Get()) e->Stop();
}

void BaseEffectParticleSystem::SetDirection(bool) { engine::Console::Error("not implement"); }

// ---- ParticleEffectComponent

void ParticleEffectComponent::Awake() {
    Collect(gameObject(), _particleSystem);
    // Templates bind it to an animation event of the object's clips.
    OnMessage("PlayParticleEffect", [this] { PlayParticleEffect(); });
}

void ParticleEffectComponent::PlayParticleEffect() {
    for (auto& p : _particleSystem)
        if (auto* e = p.Get()) {
            // Stopping first makes a repeated message start the emitter again instead of leaving a
            // running one as it is.
            e->Stop();
            e->Play();
        }
}

// ---- DialogEffect

void DialogEffect::Awake() {
    BaseEffect::Awake();
    if (!myText && gameObject()) myText = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
}

void DialogEffect::Init(const std::string& text) {
    content = text;
    // Text goes in before Init, so the dialog does not start with the words of its previous use.
    SetText(text);
    Init();
}

void DialogEffect::Init(const std::string& text, engine::Color dialog, engine::Color textCol, DIALOG_POSITION pos,
                        float time) {
    // Set before the chain reaches the base Init, so the effect starts with this duration and not
    // the previous one.
    liveTime = time;
    dialogColor = dialog;
    textColor = textCol;
    if (auto* r = myRenderer.Get()) r->SetColor(dialog);
    if (auto* t = myText.Get()) t->SetColor(textCol);
    Init(text);
    if (auto* a = myAnim.Get()) a->SetInteger("pos", int(pos));
}

void DialogEffect::Init(const std::string& text, engine::Color dialog, engine::Color textCol, DIALOG_POSITION pos,
                        engine::Vec3 position, float time) {
    SetPosition(position);
    Init(text, dialog, textCol, pos, time);
}

void DialogEffect::SetText(const std::string& v) {
    // Kept even when there is no text component to show it.
    shown_ = v;
    if (auto* t = myText.Get()) t->SetText(v);
}

// ---- SpreadEffect

void SpreadEffect::Awake() {
    BaseEffect::Awake();
    if (list.empty() && gameObject())
        for (auto* a : gameObject()->GetComponentsInChildren<engine::Animator>(true)) list.emplace_back(a);
}

void SpreadEffect::Init() {
    BaseEffect::Init();
    // The cast picks out animators; other kinds of entry in the list and dead handles are passed
    // over.
    for (auto& r : list)
        if (auto* a = dynamic_cast<engine::Animator*>(r.Get())) a->SetTrigger("idle");
}

void SpreadEffect::StopEffect() {
    // Pending calls are dropped before the effect is pushed, so a late timer cannot end it a
    // second time or cut short its next use.
    BattleTimer::Stop(endCall_);
    CancelInvoke();
    PushEffect();
}

// ---- ThraldinRebornEffect

void ThraldinRebornEffect::Awake() {
    BaseEffect::Awake();
    if (!particle && gameObject()) particle = gameObject()->GetComponentInChildren<engine::ParticleEmitter>(true);
}

void ThraldinRebornEffect::Init() {
    BaseEffect::Init();
    // Switched on before the particles play, in case the object was left inactive.
    if (gameObject()) gameObject()->SetActive(true);
    if (auto* p = particle.Get()) p->Play();
}

// ---- DragoonSoldierSkillEffect

void DragoonSoldierSkillEffect::Awake() {
    BaseEffect::Awake();
    if (!gameObject()) return;
    if (auto* o = gameObject()->FindDescendant("above"); o && !aboveSprite) aboveSprite = o->GetComponent<engine::SpriteRenderer>();
    if (auto* o = gameObject()->FindDescendant("under"); o && !underSprite) underSprite = o->GetComponent<engine::SpriteRenderer>();
}

void DragoonSoldierSkillEffect::Init(bool dir) {
    // Started first, then turned, so the direction given here is the one that stays.
    Init();
    SetDirection(dir);
}

void DragoonSoldierSkillEffect::SetDirection(bool isFlip) {
    BaseEffect::SetDirection(isFlip);
    if (auto* s = aboveSprite.Get()) s->SetFlipX(isFlip);
    if (auto* s = underSprite.Get()) {
        s->SetFlipX(isFlip);
        if (auto* o = s->gameObject()) {
            engine::Vec3 p = o->localPosition();
            float rot = o->localRotation();
            // Signs come from absolute values, so repeated calls do not drift. Here the flipped
            // side is the positive one: x 0.4 and rotation 30 stay so when flipped, and become
            // -0.4 and -30 when not.
            p.x = isFlip ? std::fabs(p.x) : -std::fabs(p.x);
            rot = isFlip ? std::fabs(rot) : -std::fabs(rot);
            o->SetLocalPosition(p);
            o->SetLocalRotation(rot);
        }
    }
}
