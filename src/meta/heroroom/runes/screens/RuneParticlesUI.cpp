/*
 * Plays one effect at a time by stepping a disabled emitter by hand and copying its particles onto
 * a pool of images. Play loads the settings and starts the emitter, Update advances it each frame,
 * and Draw matches the images to the living particles. Draw must follow each change of the
 * emitter's state, because the images do not change otherwise.
 */
#include "meta/heroroom/runes/screens/RuneParticlesUI.h"

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/Log.h"
#include "foundation/widgets/ScreenWidgets.h"

namespace Rune {

RuneParticlesUI* RuneParticlesUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position) {
    engine::Object* o = engine::Object::Create(name, parent);
    engine::ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {0, 0});
    auto* view = o->AddComponent<RuneParticlesUI>();
    engine::Object* source = engine::Object::Create("Emitter", o);
    auto* emitter = source->AddComponent<engine::ParticleEmitter>();
    emitter->Stop(true);
    // Simulated and drawn by the view, never by the world renderer.
    emitter->SetEnabled(false);
    view->emitter_ = emitter;
    return view;
}

bool RuneParticlesUI::Play(const std::string& templatePath) {
    engine::ParticleEmitter* e = emitter_.Get();
    if (!e) return false;
    e->Stop(true);
    current_.clear();
    auto t = engine::Resources::LoadTemplate(templatePath);
    const engine::ComponentTemplate* fields = nullptr;
    if (t)
        for (const auto& c : t->components)
            if (c.type == "ParticleEmitter") fields = &c;
    if (!fields) {
        Log::Error("[Rune] No particles in effect template " + templatePath);
        Draw();
        return false;
    }
    // Settings go back to their defaults first, so a field this template leaves out does not carry
    // over from the effect before it. Looping is then forced off, so the effect comes to an end.
    e->SetSettings({});
    e->ReadFields(fields->fields);
    e->settings().loop = false;
    // Particle positions are made relative to the emitter's place at the start. With an origin of
    // (300, 200), a particle at (310, 180) is drawn at (10, -20).
    origin_ = e->gameObject()->position().xy();
    current_ = templatePath;
    e->Play();
    Draw();
    return true;
}

void RuneParticlesUI::Stop() {
    if (auto* e = emitter_.Get()) e->Stop(true);
    current_.clear();
    Draw();
}

bool RuneParticlesUI::IsPlaying() const {
    const engine::ParticleEmitter* e = emitter_.Get();
    return e && e->IsAlive();
}

int RuneParticlesUI::ParticleCount() const {
    const engine::ParticleEmitter* e = emitter_.Get();
    return e ? e->particleCount() : 0;
}

void RuneParticlesUI::Update() {
    engine::ParticleEmitter* e = emitter_.Get();
    if (!e || !e->IsAlive()) {
        // Shown images always fill the pool from the front, so the first one tells whether any are
        // left. One last Draw hides them, and later frames do nothing.
        if (!dots_.empty() && dots_.front() && dots_.front()->gameObject()->activeSelf()) Draw();
        return;
    }
    e->Simulate(engine::Time::deltaTime());
    Draw();
}

void RuneParticlesUI::Draw() {
    engine::ParticleEmitter* e = emitter_.Get();
    const auto particles = e ? e->Particles() : std::vector<engine::ParticleEmitter::ParticleState>{};
    const std::string& sprite = e ? e->settings().sprite : std::string();
    // The pool grows to the largest number of particles seen and is kept. After 12 particles, a
    // frame with 5 hides images 5 to 11 for later use.
    while (dots_.size() < particles.size()) {
        auto* dot = ScreenWidgets::Image(gameObject(), "Dot" + std::to_string(dots_.size()), {1, 1}, {0, 0}, {1, 1, 1, 1});
        // The images lie over the panel and must not catch its taps.
        dot->SetRaycastTarget(false);
        dots_.emplace_back(dot);
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        engine::ui::Image* dot = dots_[i].Get();
        if (!dot) continue;
        const bool shown = i < particles.size();
        if (dot->gameObject()->activeSelf() != shown) dot->gameObject()->SetActive(shown);
        if (!shown) continue;
        const auto& p = particles[i];
        if (dot->sprite() != sprite) dot->SetSprite(sprite);
        auto* rt = dot->rectTransform();
        rt->SetAnchoredPosition(p.position - origin_);
        rt->SetSizeDelta({p.size, p.size});
        dot->SetColor(p.color);
    }
}

} // namespace Rune
