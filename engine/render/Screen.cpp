#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_w = 1280;
int g_h = 720;
bool g_full = false;
} // namespace

int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
void Screen::SetSize(int w, int h) {
    g_w = std::max(1, w);
    g_h = std::max(1, h);
}
bool Screen::fullScreen() { return g_full; }
void Screen::SetFullScreenFlag(bool on) { g_full = on; }

} // namespace engine
