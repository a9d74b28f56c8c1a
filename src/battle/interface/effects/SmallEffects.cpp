/*
 * Independent visual components, each driven by one of three clocks: a routine or delayed Invoke
 * calls, engine tweens, or the per-frame Update. Template fields are loaded through ReadFields,
 * and Start, OnEnable or an explicit Init then sets the visuals going. Work that finishes later
 * holds engine::Ref handles and tests them when it runs, because the object may be gone by then.
 * The components share no state with each other.
 */
#include "battle/interface/effects/SmallEffects.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StringUtils.h"

namespace {
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

// ---- Effect_AutoDestructShuriken

void Effect_AutoDestructShuriken::ReadFields(const nlohmann::json& f) { BulletUtils::Read(f, "OnlyDeactivate", OnlyDeactivate); }

void Effect_AutoDestructShuriken::OnEnable() {
    particle = object().GetComponent<engine::ParticleEmitter>();
    // Each enabling starts a new watch, since the routine ends for good once it has switched the
    // object off.
    StartRoutine(CheckIfAlive());
}

// One living emitter is enough to keep the whole object, so a short burst does not cut off a
// longer one beside it.
bool Effect_AutoDestructShuriken::IsAlive() const {
    for (auto* p : object().GetComponentsInChildren<engine::ParticleEmitter>(false))
        if (p->IsAlive()) return true;
    return false;
}

engine::Routine Effect_AutoDestructShuriken::CheckIfAlive() {
    for (;;) {
        // The wait comes before the first test, so the object lasts at least half a second even if
        // nothing is emitting yet.
        co_await Invoke::WaitUtils::Wait(0.5f);
        ++checks;
        if (IsAlive()) continue;
        if (OnlyDeactivate) object().SetActive(false);
        else engine::Object::Destroy(gameObject());
        co_return;
    }
}

// ---- RandomEffect

void RandomEffect::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "_duration", _duration, "_delayShowEffects", _delayShowEffects,
                           "_delayShowEffectsRange", _delayShowEffectsRange, "_delay2Effect", _delay2Effect,
                           "_delay2EffectRange", _delay2EffectRange, "_minEffects", _minEffects,
                           "_maxEffects", _maxEffects, "_effectRoot", rootName_);
}

void RandomEffect::Start() {
    // An empty root name makes the component's own object the root, so its direct children are the
    // candidates.
    if (!_effectRoot) _effectRoot = rootName_.empty() ? gameObject() : Environments::FindPart(gameObject(), rootName_);
    ShowCycle();
}

// ShowCycle always leaves its next call pending, so the chain has to be cut here or it would call
// into a destroyed component.
void RandomEffect::OnDestroy() { Calls().CancelInvoke(Invoke::Caller(this)); }

// Runs one cycle and schedules the next: draws distinct child indices, hides the children, then
// reveals the drawn ones with growing delays. Shown children stay visible until the next cycle
// hides them. If the root is gone it returns without rescheduling, which ends the cycles.
void RandomEffect::ShowCycle() {
    ++cycles;
    engine::Object* root = _effectRoot.Get();
    if (!root) return;
    int n = int(root->childCount());
    _effectIds.clear();
    for (int i = 0; i < n; ++i) _effectIds.push_back(i);
    // More than the children cannot be shown: the bound is the number of children.
    int hi = std::min(_maxEffects, n), lo = std::min(_minEffects, hi);
    // The upper end of the integer Range is exclusive, hence hi + 1. With 4 children and bounds 1
    // and 2, Range(1, 3) gives 1 or 2; with no children both bounds become 0 and nothing is drawn.
    _effects = hi >= lo ? RandomUtils::Range(lo, hi + 1) : 0;
    lastDrawn.clear();
    for (int k = 0; k < _effects && !_effectIds.empty(); ++k) {
        int at = RandomUtils::Range(0, int(_effectIds.size()));
        lastDrawn.push_back(_effectIds[size_t(at)]);
        // Taking the drawn index out of the pool keeps a child from being picked twice in a cycle.
        _effectIds.erase(_effectIds.begin() + at);
    }
    float time = 0;
    for (int i = 0; i < n; ++i) {
        engine::Object* child = root->GetChild(size_t(i));
        child->SetActive(false);
        if (std::find(lastDrawn.begin(), lastDrawn.end(), i) == lastDrawn.end()) continue;
        // The delay accumulates in child order, not in the order drawn. With a step of 0.3 and no
        // jitter, drawn children 3 and 0 appear at 0.6 and 0.3 seconds.
        time += _delay2Effect + RandomUtils::Range(-_delay2EffectRange, _delay2EffectRange);
        engine::Ref<engine::Object> ref(child);
        auto show = Invoke::InvokeCallback::Owned(this, [ref] {
            if (auto* o = ref.Get()) o->SetActive(true);
        });
        // A jitter range wider than the step can bring the sum to zero or below; such a child is
        // shown at once instead of being scheduled.
        if (time <= 0) child->SetActive(true);
        else Calls().Invoke(Invoke::Caller(this), show, time);
    }
    // The standard distribution requires its lower bound not to exceed its upper one, so
    // _delayShowEffectsRange must not be negative.
    std::uniform_real_distribution<float> spread(-_delayShowEffectsRange, _delayShowEffectsRange);
    float jitter = spread(Environments::EngineRandom());
    // The pause counts from the last reveal. With the default fields and a last reveal at 0.6, the
    // next cycle comes after 0.6 + 1 + 2 = 3.6 seconds, give or take 0.5.
    Calls().Invoke(this, &RandomEffect::ShowCycle, time + _delayShowEffects + _duration + jitter);
}

// ---- BumerangAnimation

void BumerangAnimation::ReadFields(const nlohmann::json& f) {
    std::string ease;
    TemplateReads::Read(f, "_movementType", ease);
    // An absent or empty name keeps the easing already set.
    if (!ease.empty()) _movementType = engine::EaseFromName(ease);
}

void BumerangAnimation::Init(engine::Vec3 targetPosition, engine::Object* returnPoint, float flyTime) {
    // Tweens left from an earlier flight would pull the object against the new one.
    engine::Tweens::Kill(gameObject());
    engine::Ref<engine::Object> back(returnPoint);
    engine::Ref<BumerangAnimation> self(this);
    float half = flyTime / 2;
    engine::Tweens::Move(gameObject(), targetPosition, half)
        .SetEase(_movementType)
        .OnComplete([self, back, half] {
            // The return leg is created only when the outward one completes, so it aims at the
            // position the return point has then. A flyTime of 2 gives 1 second each way. If the
            // component or the return point is gone, no return leg starts.
            BumerangAnimation* s = self.Get();
            engine::Object* r = back.Get();
            if (!s || !r) return;
            engine::Tweens::Move(s->gameObject(), r->position(), half).SetEase(s->_movementType);
        });
}

// ---- AutoRotate

void AutoRotate::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "_speed", _speed, "_axis", _axis);
}

void AutoRotate::Rotation(float speed, engine::Vec3 axis) {
    _speed = speed;
    _axis = axis;
}

void AutoRotate::Update() {
    // A 2D object turns about z only; an axis pointing away turns it the other way.
    float sign = _axis.z >= 0 ? 1.0f : -1.0f;
    // An axis lying in the plane has no z part to turn about, so the object stays still. Only the
    // sign of z counts, not its length: at speed 180 a frame of 0.02 seconds turns 3.6 degrees
    // either way.
    if (_axis.z == 0) return;
    object().SetLocalRotation(object().localRotation() + sign * _speed * engine::Time::deltaTime());
}

// ---- FadeAnimation

void FadeAnimation::ReadFields(const nlohmann::json& f) { BulletUtils::Read(f, "_duration", _duration); }

// Finds the renderer on first use and keeps it. While there is none, each call searches again and
// logs an error, and callers must cope with null.
engine::SpriteRenderer* FadeAnimation::target() {
    if (!_target) {
        _target = object().GetComponent<engine::SpriteRenderer>();
        if (!_target) Log::Error("[Effect] The fade's target renderer cannot be empty: " + object().name());
    }
    return _target.Get();
}

void FadeAnimation::Init(float fadeDuration) {
    _duration = fadeDuration;
    // White restores full opacity, so an object that has already faded can be faded again.
    if (auto* t = target()) t->SetColor(engine::Color::White());
}

void FadeAnimation::DoFade() {
    auto* t = target();
    if (!t) return;
    engine::Ref<engine::SpriteRenderer> ref(t);
    // The tween starts from the sprite's current colour and changes it through the two callbacks,
    // which hold a handle so that a destroyed sprite is neither read nor written.
    engine::Tweens::ToAlpha(
        [ref] { return ref ? ref->color() : engine::Color::Clear(); },
        [ref](engine::Color c) {
            if (auto* r = ref.Get()) r->SetColor(c);
        },
        0, _duration)
        .SetTarget(t);
}

// ---- TextFadeOutAnimation

void TextFadeOutAnimation::ReadFields(const nlohmann::json& f) { BulletUtils::Read(f, "_timeLife", _timeLife); }

void TextFadeOutAnimation::OnEnable() {
    _text = object().GetComponent<engine::ui::Text>();
    if (auto* t = _text.Get()) t->SetColor(engine::Color::White());
    // Restarts the fade, so a text that is enabled again begins opaque.
    _alpha = 1;
}

void TextFadeOutAnimation::Update() {
    // A lifetime of zero would divide by zero below; zero or less means the text does not fade.
    if (_timeLife <= 0) return;
    // The step is a share of the lifetime: with _timeLife 2, a frame of 0.1 seconds takes 0.05 off
    // the alpha.
    _alpha -= engine::Time::deltaTime() / _timeLife;
    auto* t = _text.Get();
    if (!t) return;
    engine::Color c = t->color();
    c.a = _alpha;
    t->SetColor(c);
    // Colour tags inside the text carry their own alpha, which the component's colour does not
    // reach, so the string is rewritten too. Here the alpha is clamped to 0 to 1, as it can have
    // fallen below 0.
    t->SetText(StringUtils::ChangeAlphaColorText(t->text(), std::clamp(_alpha, 0.0f, 1.0f)));
}

// ---- ResetTrail

void ResetTrail::Awake() {
    // Trails already listed are kept; the children are searched only when the list is empty.
    if (!listTrail.empty()) return;
    for (auto* t : object().GetComponentsInChildren<engine::TrailRenderer>(true)) listTrail.emplace_back(t);
}

void ResetTrail::OnEnable() {
    for (auto& t : listTrail)
        if (auto* r = t.Get()) r->Clear();
}
