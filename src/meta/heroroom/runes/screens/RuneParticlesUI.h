#pragma once
// Particles over a rune panel. The effect is an object template under "RuneFx/" whose
// ParticleEmitter gives the settings (sizes, speeds and gravity in canvas pixels); the emitter is
// simulated here on the game's time and its particles are drawn as images of the panel, so they
// show over the screen's canvas (a world renderer would draw beneath it).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

namespace engine {
class ParticleEmitter;
}

namespace Rune {

class RuneParticlesUI : public engine::Component {
public:
    static RuneParticlesUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

    // Starts the effect of that template (the running one stops at once). A template without a
    // ParticleEmitter logs a tagged line and plays nothing.
    bool Play(const std::string& templatePath);
    void Stop();
    // Emitting, or particles still alive.
    bool IsPlaying() const;
    int ParticleCount() const;
    const std::string& current() const { return current_; }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Draw();
    engine::Ref<engine::ParticleEmitter> emitter_;
    std::vector<engine::Ref<engine::ui::Image>> dots_;
    std::string current_;
    engine::Vec2 origin_{};
};

} // namespace Rune
