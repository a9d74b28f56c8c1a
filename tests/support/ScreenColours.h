#pragma once
// What a windowed test asks of the last drawn frame: how many distinct colours it holds (4 bits a
// channel, every second pixel). Painted pictures give hundreds, flat stand-ins a handful.
#include <SDL.h>

#include <set>

#include "engine/render/Display.h"

namespace screentest {

inline int Colours(engine::Display& d) {
    SDL_Surface* s = d.backend().surface();
    if (!s) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    std::set<int> seen;
    const auto* p = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; y += 2)
        for (int x = 0; x < rgba->w; x += 2) {
            const Uint8* px = p + y * rgba->pitch + x * 4;
            seen.insert((px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4));
        }
    SDL_FreeSurface(rgba);
    return int(seen.size());
}

} // namespace screentest
