#pragma once
// What is drawn changes only through the setters of objects, components, renderers, graphics and
// cameras; each of them that changes a value counts it here. A frame built when the count stood
// where it stands now would draw the same picture again, so the renderer shows the last one
// instead (a still screen costs its frame's logic and nothing of its drawing).
//
// Something drawn that changes without a setter (live particles, a fading trail) counts itself
// every frame it changes.
//
// A change of an object's pose or of a world renderer's look is counted in place (MarkAt): it is
// kept with its object until the next frame is drawn, and only counts when that object's
// renderers, where they stand now or where the last built frame drew them, meet a camera's view
// (Graphics::RenderFrame judges them). Scenery that flies or animates off camera builds no frame.
// While the generation moves for another reason the kept objects are dropped unread: a frame is
// built anyway, and an object destroyed since would have moved the generation.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

namespace detail {
inline uint64_t g_redrawGeneration = 1;
inline std::vector<const Object*> g_changedAt;
inline uint64_t g_changedAtGeneration = 0;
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

    // A change of what `o` shows (its pose, a renderer's look on it); null counts at once.
    static void MarkAt(const Object* o) {
        auto& kept = detail::g_changedAt;
        if (detail::g_changedAtGeneration != detail::g_redrawGeneration) {
            kept.clear();
            detail::g_changedAtGeneration = detail::g_redrawGeneration;
        }
        if (!o || kept.size() >= kMaxKept) {
            Mark();
            return;
        }
        if (kept.empty() || kept.back() != o) kept.push_back(o);
    }
    template <class T, class U>
    static void SetAt(const Object* o, T& field, U&& value) {
        if (!(field == value)) MarkAt(o);
        field = static_cast<U&&>(value);
    }
    // The objects changed in place since the generation last moved (empty when it moved since),
    // handed over once.
    static std::vector<const Object*> TakeChangedAt() {
        std::vector<const Object*> out;
        if (detail::g_changedAtGeneration == detail::g_redrawGeneration) out.swap(detail::g_changedAt);
        detail::g_changedAt.clear();
        return out;
    }

private:
    // Past this many objects changed in one frame the judging costs more than the frame.
    static constexpr size_t kMaxKept = 512;
};

} // namespace engine
