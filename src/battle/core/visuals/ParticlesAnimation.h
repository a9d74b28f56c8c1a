#pragma once
// A bar of objects: SetPercent switches on the first (percent + 0.01) x count of them. Its
// objects are the ones listed, or else the children of its object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

class ParticlesAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> _particles;
    void Awake() override;
    void SetPercent(float percent);
};
