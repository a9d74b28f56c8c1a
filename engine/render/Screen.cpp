#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
bool g_full = false;
} // namespace

void Screen::SetSize(int w, int h) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
}
bool Screen::fullScreen() { return g_full; }
void Screen::SetFullScreenFlag(bool on) { g_full = on; }

} // namespace engine
