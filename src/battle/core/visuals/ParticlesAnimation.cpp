/*
 * Shows a fraction as a row of switched-on objects.
 */
#include "battle/core/visuals/ParticlesAnimation.h"

#include "engine/core/Object.h"

void ParticlesAnimation::Awake() {
    if (!_particles.empty()) return;
    for (engine::Object* c : object().children()) _particles.emplace_back(c);
}

void ParticlesAnimation::SetPercent(float percent) {
    if (_particles.empty()) Awake();
    // With 10 objects, 0.3 gives 3.1, cut to 3; the added 0.01 absorbs float rounding just below a
    // whole count.
    int n = int((percent + 0.01f) * float(_particles.size()));
    for (size_t i = 0; i < _particles.size(); ++i)
        if (auto* o = _particles[i].Get()) o->SetActive(int(i) < n);
}
