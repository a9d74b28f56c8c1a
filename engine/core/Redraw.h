#pragma once
// What is drawn changes only through the setters of objects, components, renderers, graphics and
// cameras; each of them that changes a value counts it here. A frame built when the count stood
// where it stands now would draw the same picture again, so the renderer shows the last one
// instead (a still screen costs its frame's logic and nothing of its drawing).
//
// Something drawn that changes without a setter (live particles, a fading trail) counts itself
// every frame it changes.
#include <cstdint>

namespace engine {

namespace detail {
inline uint64_t g_redrawGeneration = 1;
} // namespace detail

class Redraw {
public:
    static void Mark() { ++detail::g_redrawGeneration; }
    // Counts a change when `value` differs from `field`, then sets it.
    template <class T, class U>
    static void Set(T& field, U&& value) {
        if (!(field == value)) Mark();
        field = static_cast<U&&>(value);
    }
    static uint64_t generation() { return detail::g_redrawGeneration; }
};

} // namespace engine
