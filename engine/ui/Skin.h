#pragma once
// A painted style for an image. A styled image without a sprite of its own draws the style's
// face picture nine-sliced in place of its plain colour, washes the inside of the face with its
// colour when that colour is not the style's own (so a screen that marks a selected tab or a
// disabled button by a colour keeps doing so), and draws a frame of eight pictures around its
// rect. Where a picture is only a generated placeholder, the image draws its plain colour and
// no frame, as an unstyled image does.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteMesh.h"

namespace engine::ui {

struct FrameStyle {
    // Top-left, top, top-right, left, right, bottom-left, bottom, bottom-right. Corners keep their
    // pixel size (times `scale`); edges stretch along their side.
    std::array<std::string, 8> pieces;
    float scale = 1;
    bool empty() const {
        for (const auto& p : pieces)
            if (!p.empty()) return false;
        return true;
    }
};

struct SkinStyle {
    std::string face;                 // drawn sliced over the whole rect; empty: the plain colour
    SliceBorder border;               // the face's slice borders, in picture pixels
    float faceScale = 1;              // local units per face pixel at the borders
    Color plain{1, 1, 1, 1};          // the colour that shows the face as painted
    float wash = 0.55f;               // the strength of any other colour over the face's inside
    float washInset = 4;              // the wash keeps this far from the rect's edges
    FrameStyle frame;
};

// Whether two colours are the same tone (alpha aside).
inline bool SameTone(Color a, Color b) {
    auto near = [](float x, float y) { return x - y < 0.02f && y - x < 0.02f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

} // namespace engine::ui
