#pragma once
// A small particle system: particles are emitted at a rate and in bursts from the object's
// position within a cone, move with a start speed under gravity, and fade from the start colour
// to the end colour over their lifetime. Runs on scaled time; the same seed gives the same run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleEmitter : public Renderer {
public:
    struct Settings {
        float duration = 1.0f;      // seconds of emission per cycle
        bool loop = true;
        bool playOnAwake = true;
        float lifetime = 1.0f;
        float speed = 1.0f;         // world units per second
        float size = 0.2f;          // world units
        float endSize = 0.2f;
        Color startColor = Color::White();
        Color endColor{1, 1, 1, 0};
        float rate = 10.0f;         // particles per second
        int burst = 0;              // particles at the start of each cycle
        float angle = 90.0f;        // direction of the cone, degrees
        float spread = 360.0f;      // width of the cone, degrees
        Vec2 gravity{0, 0};
        int maxParticles = 500;
        std::string sprite;         // empty: square dots
        uint32_t seed = 1;
    };

    Settings& settings() { return s_; }
    void SetSettings(const Settings& s) { s_ = s; }

    void Play();
    // Stops emitting; particles alive finish their life unless `clear`.
    void Stop(bool clear = false);
    void Clear() {
        if (!particles_.empty()) Redraw::Mark();
        particles_.clear();
    }
    bool isPlaying() const { return playing_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void Emit(int count);
    // The live particles as they are drawn: where (world), how big (world units) and in what
    // colour (the renderer's tint applied). A view of its own (a UI layer) draws them from this.
    struct ParticleState {
        Vec2 position;
        float size;
        Color color;
    };
    std::vector<ParticleState> Particles() const;
    // Advances by dt seconds (the engine calls it each frame with the scaled frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(const RenderView& view) override;
    void ReadFields(const nlohmann::json& f) override;

private:
    struct Particle { Vec2 pos, vel; float age, life; };
    float Rand01();
    Settings s_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitAcc_ = 0;
    uint32_t rng_ = 1;
};

// Text drawn in the world (labels over units, floating numbers); one line or several.
class TextMesh : public Renderer {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t != text_) Redraw::Mark();
        text_ = std::move(t);
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { Redraw::Set(fontSize_, s > 0 ? s : 1); }
    const std::string& font() const { return font_; }
    void SetFont(std::string f) {
        if (f != font_) Redraw::Mark();
        font_ = std::move(f);
    }
    // World units of one font pixel (default 1/100, so a 32 px font is 0.32 units tall).
    float characterSize() const { return charSize_; }
    void SetCharacterSize(float s) { Redraw::Set(charSize_, s); }
    // Anchor of the text block at the object's position: 0 left/bottom, 0.5 centre, 1 right/top.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a) { Redraw::Set(anchor_, a); }

    void Draw(const RenderView& view) override;
    void ReadFields(const nlohmann::json& f) override;

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 32;
    float charSize_ = 0.01f;
    Vec2 anchor_{0.5f, 0.5f};
};

} // namespace engine
