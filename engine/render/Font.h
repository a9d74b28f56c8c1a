#pragma once
// TrueType fonts (SDL2_ttf). A font name is looked up as assets/fonts/<name>.ttf, then as a
// DejaVu face of the system (e.g. "DejaVuSans-Bold"); the empty name is DejaVuSans. A piece of
// text with characters the face does not have (Chinese, Japanese, Korean) is drawn in the
// system's fallback face where one is installed and has them; characters neither face has are
// drawn as a box. Measuring works headless (no window is needed).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    bool hasFace() const { return face_ != nullptr; }

private:
    friend class Fonts;
    std::string Sanitize(TTF_Font* face, std::string_view utf8) const;
    // The face that draws the text: the font's own, or the fallback where the own one lacks a
    // character that the fallback has.
    TTF_Font* FaceFor(std::string_view utf8) const;
    TTF_Font* face_ = nullptr;
    mutable TTF_Font* fallback_ = nullptr;
    mutable bool fallbackTried_ = false;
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
};

// UTF-8 helpers shared by the text code.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

} // namespace engine
