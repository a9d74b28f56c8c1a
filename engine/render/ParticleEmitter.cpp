/*
 * Simulates and draws small moving quads, and draws multi-line text in the world. Update feeds the
 * frame time to Simulate, which ages and moves the particles, removes the dead and then emits new
 * ones by rate and burst. Colour and size are not stored per particle but worked out from its age
 * whenever it is drawn or listed. The text part splits its string into lines and places one cached
 * texture per line around an anchor.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Color LerpC(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

// Returns 0 up to 0.99999, never 1. The state must not be zero, as it would stay zero; that is why
// seed 0 becomes 1 wherever the state is set.
float ParticleEmitter::Rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ % 100000) / 100000.0f;
}

void ParticleEmitter::Awake() {
    rng_ = s_.seed ? s_.seed : 1;
    if (s_.playOnAwake) Play();
}

// Restarting after a stop reseeds, so the same seed repeats the same directions. Calling it while
// playing restarts the cycle and the burst but carries on with the random sequence.
void ParticleEmitter::Play() {
    if (!playing_) rng_ = s_.seed ? s_.seed : 1;
    playing_ = true;
    cycleTime_ = 0;
    emitAcc_ = 0;
    if (s_.burst > 0) Emit(s_.burst);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear && !particles_.empty()) Redraw::Mark();
    if (clear) particles_.clear();
}

// Stops early once maxParticles are alive; the rest of the count is lost, not postponed.
void ParticleEmitter::Emit(int count) {
    if (count > 0) Redraw::Mark();
    Vec2 origin = gameObject()->position().xy();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < s_.maxParticles; ++i) {
        // An angle of 90 with a spread of 30 gives directions from 75 to just under 105 degrees.
        float a = (s_.angle + (Rand01() - 0.5f) * s_.spread) * kDeg2Rad;
        Vec2 vel{std::cos(a) * s_.speed, std::sin(a) * s_.speed};
        // The lifetime is kept at 0.01 or more because the age is later divided by it.
        particles_.push_back({origin, vel, 0, std::max(0.01f, s_.lifetime)});
    }
}

// Existing particles are stepped before new ones are emitted, so a new particle is first drawn at
// its origin with age 0. Particles already alive live on after playing has stopped.
void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Live particles move and fade every frame.
    if (!particles_.empty() && dt > 0) Redraw::Mark();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity already acts on this step's movement.
        p.vel += s_.gravity * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    // Carries the fraction over between frames: a rate of 10 over 0.25 seconds adds 2.5, emits 2
    // and keeps 0.5, so low rates still emit at high frame rates.
    emitAcc_ += s_.rate * dt;
    int n = static_cast<int>(emitAcc_);
    if (n > 0) {
        emitAcc_ -= static_cast<float>(n);
        Emit(n);
    }
    if (cycleTime_ >= s_.duration) {
        if (s_.loop) {
            // Keeps the overshoot so that cycles do not drift: 2.1 seconds into a duration of 2
            // goes on at 0.1. The lower bound avoids a remainder by zero. One long step passing
            // several cycle ends still gives a single burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(0.001f, s_.duration));
            if (s_.burst > 0) Emit(s_.burst);
        } else {
            playing_ = false;
        }
    }
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

// Works out the same size and tinted colour as Draw, but before any material is applied and in
// world units.
std::vector<ParticleEmitter::ParticleState> ParticleEmitter::Particles() const {
    std::vector<ParticleState> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        Color c = LerpC(s_.startColor, s_.endColor, t);
        c = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
        out.push_back({p.pos, s_.size + (s_.endSize - s_.size) * t, c});
    }
    return out;
}

void ParticleEmitter::Draw(const RenderView& view) {
    if (!view.backend.drawsPixels() || particles_.empty()) return;
    std::shared_ptr<Texture> tex = s_.sprite.empty() ? nullptr : TextureCache::ForSprite(s_.sprite);
    for (auto& p : particles_) {
        float t = p.age / p.life;
        Color c = LerpC(s_.startColor, s_.endColor, t);
        c = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
        BlendMode blend = BlendMode::Alpha;
        // A fresh copy for each particle, since the material may replace the texture it is given.
        auto tx = tex;
        ApplyMaterial(material_, tx, c, blend);
        float half = (s_.size + (s_.endSize - s_.size) * t) * 0.5f * view.ppu;
        Vec2 sp = view.ToScreen(p.pos);
        Vec2 q[4] = {{sp.x - half, sp.y - half}, {sp.x + half, sp.y - half}, {sp.x + half, sp.y + half}, {sp.x - half, sp.y + half}};
        view.backend.DrawQuad(tx.get(), q, c, {0, 0}, {1, 1}, blend);
    }
}

void ParticleEmitter::ReadFields(const nlohmann::json& f) {
    Renderer::ReadFields(f);
    auto num = [&](const char* k, float& v) { if (f.contains(k) && f[k].is_number()) v = f[k].get<float>(); };
    num("duration", s_.duration);
    num("lifetime", s_.lifetime);
    num("speed", s_.speed);
    num("size", s_.size);
    num("endSize", s_.endSize);
    num("rate", s_.rate);
    num("angle", s_.angle);
    num("spread", s_.spread);
    if (f.contains("loop") && f["loop"].is_boolean()) s_.loop = f["loop"].get<bool>();
    if (f.contains("playOnAwake") && f["playOnAwake"].is_boolean()) s_.playOnAwake = f["playOnAwake"].get<bool>();
    if (f.contains("burst") && f["burst"].is_number_integer()) s_.burst = f["burst"].get<int>();
    // A bound of 0 is allowed and turns emission off.
    if (f.contains("maxParticles") && f["maxParticles"].is_number_integer()) s_.maxParticles = std::clamp(f["maxParticles"].get<int>(), 0, 10000);
    if (f.contains("startColor")) ReadColor(f["startColor"], s_.startColor);
    if (f.contains("endColor")) ReadColor(f["endColor"], s_.endColor);
    if (f.contains("sprite") && f["sprite"].is_string()) s_.sprite = f["sprite"].get<std::string>();
    if (f.contains("gravity") && f["gravity"].is_array() && f["gravity"].size() == 2 && f["gravity"][0].is_number() &&
        f["gravity"][1].is_number())
        s_.gravity = {f["gravity"][0].get<float>(), f["gravity"][1].get<float>()};
}

void TextMesh::Draw(const RenderView& view) {
    if (!view.backend.drawsPixels() || text_.empty() || color_.a <= 0) return;
    Font* font = Fonts::Get(font_, fontSize_);
    std::vector<std::string> lines;
    std::stringstream ss(text_);
    std::string line;
    while (std::getline(ss, line)) lines.push_back(line);
    // Font sizes are in pixels; the character size turns them into local units, so 20 pixels at
    // 0.1 are 2 units.
    float lh = font->lineHeight() * charSize_;
    float blockH = lh * static_cast<float>(lines.size());
    float maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, font->Measure(l) * charSize_);
    const Object* o = gameObject();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto tex = Fonts::TextTexture(font, lines[i]);
        // An empty line has no texture and is skipped, yet it still takes up its height because
        // the position below depends on the line index.
        if (!tex) continue;
        float w = tex->width() * charSize_, h = tex->height() * charSize_;
        // Aligns each line by the anchor within the widest one. With anchor 0.5, a widest line of
        // 10 and this one 4, it starts at -5 + 3 = -2 and is centred.
        float x0 = -anchor_.x * maxW + (maxW - w) * anchor_.x;
        // Local y points up here: anchor y 1 puts the top of the block at 0 and lets it hang down,
        // anchor y 0 puts its bottom there.
        float top = (1 - anchor_.y) * blockH - lh * static_cast<float>(i);
        Vec2 local[4] = {{x0, top - h}, {x0 + w, top - h}, {x0 + w, top}, {x0, top}};
        Vec2 q[4];
        // Each corner is transformed on its own, so the text follows the object's transform.
        for (int k = 0; k < 4; ++k) q[k] = view.ToScreen(o->TransformPoint(local[k]));
        Color c = color_;
        BlendMode blend = BlendMode::Alpha;
        std::shared_ptr<Texture> t = tex;
        ApplyMaterial(material_, t, c, blend);
        view.backend.DrawQuad(t.get(), q, c, {0, 0}, {1, 1}, blend);
    }
}

void TextMesh::ReadFields(const nlohmann::json& f) {
    Renderer::ReadFields(f);
    if (f.contains("text") && f["text"].is_string()) text_ = f["text"].get<std::string>();
    if (f.contains("font") && f["font"].is_string()) font_ = f["font"].get<std::string>();
    if (f.contains("fontSize") && f["fontSize"].is_number_integer()) SetFontSize(f["fontSize"].get<int>());
    if (f.contains("characterSize") && f["characterSize"].is_number()) charSize_ = f["characterSize"].get<float>();
}

} // namespace engine
