#pragma once
// UI text (SDL2_ttf with DejaVu): size, colour, alignment, wrapping, rich-text tags, preferred
// size, and the text effects Shadow, Outline (a shadow in four directions), a two-colour
// gradient and a multi-key gradient, all recolourable at run time.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> ... </color>, <b> </b>,
// <i> </i> (drawn upright), <size=N> </size>. A tag that does not parse, or a closing tag without
// its opening one, stays in the text as written.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Font;
}

namespace engine::ui {

struct TextRun {
    std::string text;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    int size = 0; // 0: the text's own size
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false (and `out` unchanged) otherwise.
bool ParseHtmlColor(std::string_view s, Color& out);

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Shadow : public Component {
public:
    Color effectColor() const { return color_; }
    void SetEffectColor(Color c) { Redraw::Set(color_, c); }
    Vec2 effectDistance() const { return distance_; }
    void SetEffectDistance(Vec2 d) { Redraw::Set(distance_, d); }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool u) { Redraw::Set(useGraphicAlpha_, u); }
    // Offsets at which the text is drawn again in the effect colour.
    virtual std::vector<Vec2> Offsets() const { return {distance_}; }
    void ReadFields(const nlohmann::json& f) override;

private:
    Color color_{0, 0, 0, 0.5f};
    Vec2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    std::vector<Vec2> Offsets() const override;
};

// Vertical two-colour gradient over the text block (top colour at the top).
class Gradient2 : public Component {
public:
    Color color1() const { return top_; }
    Color color2() const { return bottom_; }
    void SetColors(Color top, Color bottom) {
        Redraw::Set(top_, top);
        Redraw::Set(bottom_, bottom);
    }
    void SetColor1(Color c) { Redraw::Set(top_, c); }
    void SetColor2(Color c) { Redraw::Set(bottom_, c); }
    void ReadFields(const nlohmann::json& f) override;

private:
    Color top_ = Color::White();
    Color bottom_ = Color::Black();
};

// A colour gradient with keys from the top (0) to the bottom (1) of the text block.
class GradientKeys : public Component {
public:
    using Key = std::pair<float, Color>;
    const std::vector<Key>& keys() const { return keys_; }
    void SetKeys(std::vector<Key> keys);
    Color Evaluate(float t) const;

private:
    std::vector<Key> keys_{{0.0f, Color::Black()}, {1.0f, Color::White()}};
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t != text_) Redraw::Mark();
        text_ = std::move(t);
        if (onTextSet) onTextSet(*this);
    }
    // Told of every text set, after it is set (the game's localization notes which of its terms a
    // text was set from; empty: nobody listens).
    static inline std::function<void(Text&)> onTextSet;
    const std::string& font() const { return font_; }
    void SetFont(std::string f) {
        if (f != font_) Redraw::Mark();
        font_ = std::move(f);
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { Redraw::Set(fontSize_, s > 0 ? s : 1); }
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s) { Redraw::Set(style_, s); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Redraw::Set(alignment_, a); }
    bool supportRichText() const { return rich_; }
    void SetSupportRichText(bool r) { Redraw::Set(rich_, r); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float l) { Redraw::Set(lineSpacing_, l); }
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { Redraw::Set(hWrap_, m); }
    VerticalWrapMode verticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) { Redraw::Set(vWrap_, m); }

    // Width of the text unwrapped (its longest line) and height when wrapped to the rect, in
    // canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    Vec2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }
    // Lines after wrapping to the current rect (for tests and tools): plain text per line.
    std::vector<std::string> Lines() const;

    // Best fit: a text that does not fit its rect (a line wider than the rect, or wrapped lines
    // taller than it) is drawn smaller, down to `minSize`; fontSize() stays as set.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minSize = 12) {
        Redraw::Set(bestFit_, on);
        Redraw::Set(minSize_, minSize > 0 ? minSize : 1);
    }
    // The size the text is drawn at in its rect now (fontSize() unless best fit shrinks it).
    int drawnFontSize() const;
    // True when the text, at the size it is drawn, still does not fit its rect.
    bool Overflows() const;

    void Draw(UiDrawContext& ctx) override;
    void ReadFields(const nlohmann::json& f) override;

    struct Piece {
        std::string text;
        Color color;
        Font* font;
        float x, width; // canvas units from the line start
        float ascent = 0; // top of the piece's texture to its baseline, canvas units
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, height = 0, ascent = 0;
    };

private:
    const std::vector<Line>& Layout(float wrapWidth, float scale, int size = 0) const;
    bool Fits(const std::vector<Line>& lines, float w, float h) const;
    float CanvasScale() const;
    std::string text_;
    std::string font_;
    int fontSize_ = 24;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool rich_ = true;
    float lineSpacing_ = 1;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Overflow;
    bool bestFit_ = false;
    int minSize_ = 12;
    mutable std::string fitKey_;
    mutable int fitSize_ = 0;
    mutable std::string layoutKey_;
    mutable std::vector<Line> lines_;
    MeshBuilder mesh_;
};

} // namespace engine::ui
