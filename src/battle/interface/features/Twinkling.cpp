#include "battle/interface/features/Twinkling.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/util/RandomUtils.h"

namespace Map {

void Twinkling::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "delayStart", _delayStart, "minAlpha", _minAlpha, "maxAlpha", _maxAlpha,
                           "alphaRange", _alphaRange, "holdDuration", _holdDuration,
                           "holdDurationRange", _holdDurationRange, "durationTranfer", _durationTranfer,
                           "durationTranferRange", _durationTranferRange);
}

void Twinkling::Start() {
    if (!_target) _target = gameObject()->GetComponent<engine::SpriteRenderer>();
    phase_ = Phase::Delay;
    t_ = 0;
}

void Twinkling::Draw(bool dim) {
    _alpha = dim ? RandomUtils::Range(_minAlpha, _minAlpha + _alphaRange) : RandomUtils::Range(_maxAlpha - _alphaRange, _maxAlpha);
    _hold = RandomUtils::Range(_holdDuration - _holdDurationRange, _holdDuration + _holdDurationRange);
    _tranfer = RandomUtils::Range(_durationTranfer - _durationTranferRange, _durationTranfer + _durationTranferRange);
    from_ = _target ? _target->alpha() : 1;
    t_ = 0;
}

void Twinkling::Update() {
    t_ += engine::Time::deltaTime();
    switch (phase_) {
    case Phase::Delay:
    case Phase::HoldDim:
    case Phase::HoldBright: {
        // A wait; at its end the next alpha is drawn and the fade toward it starts: a dimming one
        // after the first delay and after a bright hold, a brightening one after a dim hold.
        if (t_ < (phase_ == Phase::Delay ? _delayStart : _hold)) break;
        const bool dim = phase_ != Phase::HoldDim;
        Draw(dim);
        phase_ = dim ? Phase::Dim : Phase::Brighten;
        break;
    }
    case Phase::Dim:
    case Phase::Brighten: {
        float k = _tranfer > 0 ? std::min(1.0f, t_ / _tranfer) : 1.0f;
        if (_target) _target->SetAlpha(from_ + (_alpha - from_) * k);
        if (k >= 1) {
            phase_ = phase_ == Phase::Dim ? Phase::HoldDim : Phase::HoldBright;
            t_ = 0;
        }
        break;
    }
    }
}

} // namespace Map

namespace Gameplay {

engine::Object* FBX_Effect::spawnParticle(int index) {
    if (index < 0 || index >= int(Particle.size())) return nullptr;
    engine::Object* o = engine::Resources::Instantiate(Particle[size_t(index)]);
    if (!o) return nullptr;
    engine::Vec3 p = o->position();
    o->SetPosition({0, p.y, 0});
    o->SetActive(true);
    onScreenParticles.emplace_back(o);
    return o;
}

engine::Object* FBX_Effect::Show(int index, engine::Vec3 position) {
    engine::Object* o = spawnParticle(index);
    if (o) o->SetPosition(position);
    return o;
}

void FBX_Effect::destroyParticles() {
    for (size_t i = onScreenParticles.size(); i-- > 0;)
        if (engine::Object* o = onScreenParticles[i].Get()) engine::Object::Destroy(o);
    onScreenParticles.clear();
}

void FBX_Effect::Update() {
    sinceCleanUp_ += engine::Time::deltaTime();
    if (sinceCleanUp_ < 5) return;
    sinceCleanUp_ = 0;
    for (size_t i = onScreenParticles.size(); i-- > 0;)
        if (!onScreenParticles[i].Get()) onScreenParticles.erase(onScreenParticles.begin() + long(i));
}

} // namespace Gameplay
