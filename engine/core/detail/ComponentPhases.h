#pragma once
// Engine-internal: which per-frame hooks a component type overrides, so that the frame loop
// calls only those. A type whose override cannot be seen from here (a private one, an
// ambiguous base) counts as overriding.
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine::detail {

inline constexpr uint8_t kPhaseUpdate = 1;
inline constexpr uint8_t kPhaseLateUpdate = 2;
inline constexpr uint8_t kAllPhases = kPhaseUpdate | kPhaseLateUpdate;

template <class T>
constexpr uint8_t ComponentPhasesOf() {
    uint8_t m = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
    } else {
        m |= kPhaseUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
    } else {
        m |= kPhaseLateUpdate;
    }
    return m;
}

} // namespace engine::detail
