#pragma once
// The standard easing curves: t in [0, 1] to eased progress (0 at 0, 1 at 1; back and elastic
// overshoot in between).
#include <string>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float EaseValue(Ease ease, float t);
// By name as written above ("OutQuad"); Linear (with a tagged line) for an unknown name.
Ease EaseFromName(const std::string& name);
const char* EaseName(Ease ease);

} // namespace engine
