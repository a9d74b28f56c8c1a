/*
 * Drives a sprite's fading in and out and plays particle effects from templates. The sprite part
 * is a small phase machine: a wait ends by drawing random values, a fade runs toward the drawn
 * alpha, and the next wait follows. The effect part spawns an object per request and records it in
 * two lists of weak references. World effects then run by themselves, while UI effects are stepped
 * by `Update` and painted as images by `DrawUi`, until the emitter dies and its holder object is
 * destroyed.
 */
#include "battle/interface/features/Twinkling.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/Log.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/util/RandomUtils.h"

namespace Map {

void Twinkling::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "delayStart", _delayStart, "minAlpha", _minAlpha, "maxAlpha", _maxAlpha,
                           "alphaRange", _alphaRange, "holdDuration", _holdDuration,
                           "holdDurationRange", _holdDurationRange, "durationTranfer", _durationTranfer,
                           "durationTranferRange", _durationTranferRange);
}

void Twinkling::Start() {
    // A target assigned beforehand is kept. With no sprite at all the phases still run, because
    // `Draw` and `Update` test `_target` before using it.
    if (!_target) _target = gameObject()->GetComponent<engine::SpriteRenderer>();
    phase_ = Phase::Delay;
    t_ = 0;
}

// Prepares one fade and the hold after it. With `_minAlpha` 0.3, `_maxAlpha` 1 and `_alphaRange`
// 0.2, a dimming fade ends between 0.3 and 0.5 and a brightening one between 0.8 and 1.
void Twinkling::Draw(bool dim) {
    _alpha = dim ? RandomUtils::Range(_minAlpha, _minAlpha + _alphaRange) : RandomUtils::Range(_maxAlpha - _alphaRange, _maxAlpha);
    _hold = RandomUtils::Range(_holdDuration - _holdDurationRange, _holdDuration + _holdDurationRange);
    _tranfer = RandomUtils::Range(_durationTranfer - _durationTranferRange, _durationTranfer + _durationTranferRange);
    // The fade starts from the sprite's present alpha, so it does not jump even if something else
    // changed the alpha during the hold.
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
        // A fade time of zero or less, possible when the range exceeds the duration, ends the fade
        // at once and avoids dividing by zero. Otherwise the blend is linear: going from 1 to 0.3
        // over 2 s, at 0.5 s `k` is 0.25 and the alpha 0.825.
        float k = _tranfer > 0 ? std::min(1.0f, t_ / _tranfer) : 1.0f;
        if (_target) _target->SetAlpha(from_ + (_alpha - from_) * k);
        if (k >= 1) {
            phase_ = phase_ == Phase::Dim ? Phase::HoldDim : Phase::HoldBright;
            // The hold counts from zero against `_hold`, which `Draw` already chose when this fade
            // began.
            t_ = 0;
        }
        break;
    }
    }
}

} // namespace Map

namespace Gameplay {

void FBX_Effect::ReadFields(const nlohmann::json& fields) {
    // A missing or non-array "Particle" leaves the present list alone. Entries that are not
    // strings take up no index, so ["a", 3, "b"] puts "b" at index 1.
    if (auto it = fields.find("Particle"); it != fields.end() && it->is_array()) {
        Particle.clear();
        for (const auto& p : *it)
            if (p.is_string()) Particle.push_back(p.get<std::string>());
    }
}

bool FBX_Effect::InUi() const { return gameObject()->GetComponent<engine::ui::RectTransform>() != nullptr; }

// Both branches record the effect's root in `onScreenParticles`, but a world effect without an
// emitter adds nothing to `listParticle`, so the same index in the two lists need not mean the
// same effect.
engine::Object* FBX_Effect::spawnParticle(int index) {
    if (index < 0 || index >= int(Particle.size())) {
        Log::Error("[Effect] No effect template " + std::to_string(index) + " on " + gameObject()->name());
        return nullptr;
    }
    const std::string& path = Particle[size_t(index)];
    if (InUi()) {
        // A UI effect: the template's particle settings, run by this player.
        auto t = engine::Resources::LoadTemplate(path);
        const engine::ComponentTemplate* fields = nullptr;
        // `fields` points into the loaded template, so it is used while `t` is in scope. If there
        // are several emitters, the last one wins.
        if (t)
            for (const auto& c : t->components)
                if (c.type == "ParticleEmitter") fields = &c;
        if (!fields) {
            Log::Error("[Effect] No particles in effect template " + path);
            return nullptr;
        }
        engine::Object* o = engine::Object::Create(t->name.empty() ? path : t->name, gameObject());
        engine::ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The emitter sits on a child of the holder, so `DrawUi` can place the images beside it
        // and destroying the holder removes both.
        engine::Object* source = engine::Object::Create("Emitter", o);
        auto* e = source->AddComponent<engine::ParticleEmitter>();
        e->Stop(true);
        e->SetEnabled(false);  // simulated and drawn here, never by the world renderer
        e->ReadFields(fields->fields);
        // A looping emitter would not run out, and `Update` waits for `IsAlive` to turn false
        // before it destroys the effect.
        e->settings().loop = false;
        e->Play();
        listParticle.emplace_back(e);
        onScreenParticles.emplace_back(o);
        return o;
    }
    engine::Object* o = engine::Resources::Instantiate(path);
    if (!o) return nullptr;
    engine::Vec3 p = o->position();
    // The template's own height is kept for direct callers of `spawnParticle`; `Show` overwrites
    // the whole position afterwards.
    o->SetPosition({0, p.y, 0});
    o->SetActive(true);
    if (auto* e = o->GetComponentInChildren<engine::ParticleEmitter>()) listParticle.emplace_back(e);
    onScreenParticles.emplace_back(o);
    return o;
}

engine::Object* FBX_Effect::Show(int index, engine::Vec3 position) {
    engine::Object* o = spawnParticle(index);
    if (!o) return nullptr;
    if (auto* rt = o->GetComponent<engine::ui::RectTransform>()) {
        auto* own = gameObject()->GetComponent<engine::ui::RectTransform>();
        // The holder is anchored to the middle of the player's rectangle, so the canvas point
        // becomes an offset from that centre: a point at (300, 200) with the centre at (250, 150)
        // gives (50, 50).
        rt->SetAnchoredPosition(position.xy() - (own ? own->WorldCenter() : engine::Vec2{0, 0}));
    } else {
        o->SetPosition(position);
    }
    return o;
}

void FBX_Effect::destroyParticles() {
    for (size_t i = onScreenParticles.size(); i-- > 0;)
        if (engine::Object* o = onScreenParticles[i].Get()) engine::Object::Destroy(o);
    onScreenParticles.clear();
    listParticle.clear();
}

// Uses the holder's children as a pool of images. Going from 5 particles to 3 hides the last two
// images, and they are shown again when the count rises.
void FBX_Effect::DrawUi(engine::ParticleEmitter* e) {
    engine::Object* holder = e->gameObject()->parent();
    const auto particles = e->Particles();
    const engine::Vec2 origin = e->gameObject()->position().xy();
    std::vector<engine::Object*> dots;
    // Any child other than the emitter's object counts as a dot and must carry an `Image`, since
    // the loop below uses that component without a test.
    for (engine::Object* c : holder->children())
        if (c != e->gameObject()) dots.push_back(c);
    for (size_t i = dots.size(); i < particles.size(); ++i) {
        auto* dot = ScreenWidgets::Image(holder, "Dot" + std::to_string(i), {1, 1}, {0, 0}, {1, 1, 1, 1});
        dot->SetRaycastTarget(false);
        dot->SetSprite(e->settings().sprite);
        dots.push_back(dot->gameObject());
    }
    for (size_t i = 0; i < dots.size(); ++i) {
        const bool shown = i < particles.size();
        if (dots[i]->activeSelf() != shown) dots[i]->SetActive(shown);
        if (!shown) continue;
        auto* img = dots[i]->GetComponent<engine::ui::Image>();
        const auto& p = particles[i];
        img->rectTransform()->SetAnchoredPosition(p.position - origin);
        img->rectTransform()->SetSizeDelta({p.size, p.size});
        img->SetColor(p.color);
    }
}

void FBX_Effect::Update() {
    // Walking from the back keeps the remaining indices valid when an entry is erased.
    for (size_t i = listParticle.size(); i-- > 0;) {
        engine::ParticleEmitter* e = listParticle[i].Get();
        if (!e || e->enabled()) continue;  // a world effect runs on its own
        if (!e->IsAlive()) {
            // The parent is the holder, so the emitter and its images go together. Its entry in
            // `onScreenParticles` stays until the sweep below.
            engine::Object::Destroy(e->gameObject()->parent());
            listParticle.erase(listParticle.begin() + long(i));
            continue;
        }
        e->Simulate(engine::Time::deltaTime());
        DrawUi(e);
    }
    sinceCleanUp_ += engine::Time::deltaTime();
    if (sinceCleanUp_ < 5) return;
    sinceCleanUp_ = 0;
    for (size_t i = onScreenParticles.size(); i-- > 0;)
        if (!onScreenParticles[i].Get()) onScreenParticles.erase(onScreenParticles.begin() + long(i));
    for (size_t i = listParticle.size(); i-- > 0;)
        if (!listParticle[i].Get()) listParticle.erase(listParticle.begin() + long(i));
}

} // namespace Gameplay
