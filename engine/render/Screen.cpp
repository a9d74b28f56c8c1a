/*
 * Stores the screen size through Redraw::Set, each side raised to at least 1 pixel, and remembers
 * a full-screen flag.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Redraw.h"

namespace engine {
namespace {
bool g_full = false;
} // namespace

void Screen::SetSize(int w, int h) {
    Redraw::Set(w_, std::max(1, w));
    Redraw::Set(h_, std::max(1, h));
}
bool Screen::fullScreen() { return g_full; }
void Screen::SetFullScreenFlag(bool on) { g_full = on; }

} // namespace engine
