/*
 * Turns the linear progress of a tween into eased progress and translates between curves and their
 * names. A caller can resolve a name to an Ease and then pass that value with a time fraction at
 * each step. Nothing here keeps state, so calls may come in any order. Both halves lean on the
 * enum: the switch by enumerator, the name table by position.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Joins four parabolas of equal steepness, each meeting the next at 1. For t = 0.5 the second
// applies: t becomes about -0.045, and 7.5625 * 0.0021 + 0.75 gives about 0.766.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Must keep the order of the enum, because an index here is cast to an Ease and back: "OutQuad" is
// entry 5, as is Ease::OutQuad.
const char* kNames[] = {"Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",     "OutQuad",
                        "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",
                        "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",     "OutExpo",
                        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",     "OutBack",
                        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce",   "OutBounce",
                        "InOutBounce"};
} // namespace

float EaseValue(Ease e, float t) {
    // The negated test also sends NaN to 0. With both ends answered up front the curves start and
    // end exactly, even InExpo, whose formula gives about 0.001 at t = 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // Two half-size curves mirrored around the middle: 0.25 gives 0.125 and 0.75 gives 1 - 0.25 /
    // 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    // Dips below 0 first (about -0.088 at t = 0.5), so users of the result must accept values
    // outside [0, 1].
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
        const float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: {
        const float c = 2 * kPi / 3;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
    }
    case Ease::OutElastic: {
        const float c = 2 * kPi / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    case Ease::InOutElastic: {
        const float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it then behaves as
    // Linear.
    return t;
}

Ease EaseFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    Console::Error("[Tween] Unknown ease \"" + name + "\"; Linear used");
    return Ease::Linear;
}

// A negative value becomes a huge size_t, so the one bound check covers both sides.
const char* EaseName(Ease e) {
    size_t i = static_cast<size_t>(e);
    return i < std::size(kNames) ? kNames[i] : "Linear";
}

} // namespace engine
