#pragma once
// TrueType fonts (SDL2_ttf). A font name is looked up as assets/fonts/<name>.ttf, then as a
// DejaVu face of the system (e.g. "DejaVuSans-Bold"); the empty name is DejaVuSans. Characters
// the face does not have (Chinese, Japanese, Korean, Thai) come from the first installed face of
// the fallback chain that has them (Droid Sans Fallback, WenQuanYi Micro Hei, Loma, Noto Sans
// CJK); a line
// mixing scripts is drawn in pieces on one baseline. Characters no face has are drawn as a box.
// Measuring works headless (no window is needed).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

class Font {
public:
    ~Font();
    int size() const { return size_; }
    // Height of one line and the distance from the top of a line to the baseline, in pixels.
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }
    // Width of one line of UTF-8 text in pixels (no line breaks).
    int Measure(std::string_view utf8) const;
    // The text in white on transparent, ready to be tinted; null for empty text or no face.
    std::shared_ptr<Texture> Render(std::string_view utf8) const;
    // The distance from the top of Render's texture to its baseline, in pixels: the own face's
    // ascent, or a fallback face's where that one draws the text (Thai's faces stand taller).
    int RenderAscent(std::string_view utf8) const;
    bool hasFace() const { return face_ != nullptr; }

private:
    friend class Fonts;
    struct Run {
        TTF_Font* face;
        std::string text;
    };
    // The text cut into pieces that one face draws each: a character goes to the own face when
    // it has it, else to the first face of the chain that has it, else to the own face (a box).
    std::vector<Run> Runs(std::string_view utf8) const;
    const std::vector<TTF_Font*>& Chain() const;
    // The text as the face draws it: tabs become spaces, characters it lacks become a box
    // (counted in `boxes` when given).
    std::string Sanitize(TTF_Font* face, std::string_view utf8, int* boxes) const;
    TTF_Font* face_ = nullptr;
    mutable std::vector<TTF_Font*> fallbacks_;
    mutable bool chainBuilt_ = false;
    int size_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
};

class Fonts {
public:
    // The font of that name and pixel size, kept for the run. Never null: without any font
    // file, measuring falls back to an estimate and nothing is drawn (one error line).
    static Font* Get(const std::string& name, int pixelSize);
    static std::string Resolve(const std::string& name);
    // Cached white text textures by font and content; old entries are dropped as new ones come.
    static std::shared_ptr<Texture> TextTexture(Font* font, const std::string& utf8);
    // How many characters have been drawn as the missing-glyph box so far in this run.
    static long long BoxesDrawn();
};

// UTF-8 helpers shared by the text code.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

} // namespace engine
