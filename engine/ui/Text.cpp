/*
 * Parses marked-up text into styled runs, lays them out in lines and draws each piece as a
 * textured quad. Layout does the measuring for all of Text's queries and for Draw; it keeps its
 * last result in lines_ and rebuilds when an input changes. Fonts are measured in pixels at the
 * canvas scale and divided back, so lines, widths and quads are in local units. With best fit,
 * drawnFontSize tries sizes through Layout before the final layout is made. Draw puts shadows down
 * first, then the letters with any gradient.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/detail/ComponentCast.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Returns -1 for anything that is not a hex digit. The cast to unsigned char is needed because
// tolower is undefined for negative values.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color LerpC(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A size of 0 means that no size tag is open, and the text's own size applies.
struct Style {
    Color color;
    bool bold, italic;
    int size;
};
} // namespace

// Accepts #rgb, #rgba, #rrggbb, #rrggbbaa or a colour name in any case, with or without quotes.
// out is written on success alone, so a caller's default survives a failure.
bool ParseHtmlColor(std::string_view s, Color& out) {
    while (!s.empty() && (s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    if (s.empty()) return false;
    if (s[0] == '#') {
        std::string_view h = s.substr(1);
        // Checked up front because the two readers below use Hex without looking for -1.
        for (char c : h)
            if (Hex(c) < 0) return false;
        auto byte = [&](size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
        // Times 17 doubles the digit: f becomes 15 * 17 = 255, the same as ff, and 8 becomes 136,
        // the same as 88.
        auto nib = [&](size_t i) { return Hex(h[i]) * 17 / 255.0f; };
        if (h.size() == 3) { out = {nib(0), nib(1), nib(2), 1}; return true; }
        if (h.size() == 4) { out = {nib(0), nib(1), nib(2), nib(3)}; return true; }
        if (h.size() == 6) { out = {byte(0), byte(2), byte(4), 1}; return true; }
        if (h.size() == 8) { out = {byte(0), byte(2), byte(4), byte(6)}; return true; }
        return false;
    }
    static const std::map<std::string, Color> names = {
        {"aqua", {0, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"cyan", {0, 1, 1, 1}}, {"darkblue", {0, 0, 0.627f, 1}}, {"fuchsia", {1, 0, 1, 1}}, {"green", {0, 0.502f, 0, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"gray", {0.502f, 0.502f, 0.502f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"lime", {0, 1, 0, 1}}, {"magenta", {1, 0, 1, 1}}, {"maroon", {0.502f, 0, 0, 1}}, {"navy", {0, 0, 0.502f, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.502f, 0, 0.502f, 1}},
        {"red", {1, 0, 0, 1}}, {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"teal", {0, 0.502f, 0.502f, 1}},
        {"white", {1, 1, 1, 1}}, {"yellow", {1, 0.922f, 0.016f, 1}}};
    std::string lower(s);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = names.find(lower);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Walks the text once, with a stack for colours, one for sizes, and depth counters for bold and
// italic, so closing a tag brings back the enclosing style. Tags left open last to the end of the
// text. A tag that is unknown, malformed or closes nothing stays in the output as plain text.
std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    std::string cur;
    auto style = [&] {
        return Style{colors.empty() ? base : colors.back(), bold > 0, italic > 0, sizes.empty() ? 0 : sizes.back()};
    };
    Style curStyle = style();
    // Ends the pending text in the style it was collected under, so it has to run before a tag
    // changes that style. Equal neighbours are joined: in "a<b></b>b" the empty bold part adds
    // nothing and "ab" comes out as one run.
    auto flush = [&] {
        if (cur.empty()) return;
        TextRun r{cur, curStyle.color, curStyle.bold, curStyle.italic, curStyle.size};
        if (!runs.empty()) {
            TextRun& b = runs.back();
            if (b.color == r.color && b.bold == r.bold && b.italic == r.italic && b.size == r.size) {
                b.text += cur;
                cur.clear();
                return;
            }
        }
        runs.push_back(std::move(r));
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag.rfind("color=", 0) == 0 && ParseHtmlColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") { flush(); ++bold; }
                else if (tag == "/b" && bold > 0) { flush(); --bold; }
                else if (tag == "i") { flush(); ++italic; }
                else if (tag == "/i" && italic > 0) { flush(); --italic; }
                else if (tag.rfind("size=", 0) == 0) {
                    // Digits alone, from 1 to 1000, are accepted; "size=12px" stays visible as
                    // text. Stopping past 1000 also keeps a long row of digits from overflowing n.
                    int n = 0;
                    bool ok = tag.size() > 5;
                    for (char ch : tag.substr(5)) {
                        if (ch < '0' || ch > '9') { ok = false; break; }
                        n = n * 10 + (ch - '0');
                        if (n > 1000) { ok = false; break; }
                    }
                    if (ok && n > 0) { flush(); sizes.push_back(n); }
                    else handled = false;
                } else if (tag == "/size" && !sizes.empty()) { flush(); sizes.pop_back(); }
                else handled = false;
                if (handled) {
                    curStyle = style();
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unhandled '<' is emitted alone and the scan moves on by one character, so a real tag
        // after it is still found. In "a < b <i>c</i>" the first '<' is text and the italic tag
        // works.
        cur.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

// Removes the tags ParseRichText understands; anything it treats as text remains.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text, Color::White())) out += r.text;
    return out;
}

void Shadow::ReadFields(const nlohmann::json& f) {
    if (f.contains("effectColor")) ReadColor(f["effectColor"], color_);
    // Both numbers must be present and valid, so a half-written pair cannot change one coordinate.
    if (f.contains("effectDistance") && f["effectDistance"].is_array() && f["effectDistance"].size() == 2 &&
        f["effectDistance"][0].is_number() && f["effectDistance"][1].is_number())
        distance_ = {f["effectDistance"][0].get<float>(), f["effectDistance"][1].get<float>()};
}

// Four copies, one towards each diagonal, surround the letters.
std::vector<Vec2> Outline::Offsets() const {
    Vec2 d = effectDistance();
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

void Gradient2::ReadFields(const nlohmann::json& f) {
    if (f.contains("color1")) ReadColor(f["color1"], top_);
    if (f.contains("color2")) ReadColor(f["color2"], bottom_);
}

void GradientKeys::SetKeys(std::vector<Key> keys) {
    // Evaluate needs rising positions. The stable sort keeps keys at the same position in the
    // order given, so two keys at 0.5 make a hard change of colour with a known side first.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.first < b.first; });
    Redraw::Mark();
    keys_ = std::move(keys);
}

// Positions outside the keys take the nearest end colour, and no keys at all give white, which
// leaves a multiplied colour unchanged. With red at 0 and blue at 1, t = 0.25 gives three quarters
// red and one quarter blue.
Color GradientKeys::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().first) return keys_.front().second;
    if (t >= keys_.back().first) return keys_.back().second;
    for (size_t i = 1; i < keys_.size(); ++i)
        if (t <= keys_[i].first) {
            float span = keys_[i].first - keys_[i - 1].first;
            float u = span > 0 ? (t - keys_[i - 1].first) / span : 0;
            return LerpC(keys_[i - 1].second, keys_[i].second, u);
        }
    return keys_.back().second;
}

// Breaks the text into lines of pieces, each piece having one font and one colour. A wrapWidth of
// 0 or less breaks at newlines alone, and a size of 0 or less means fontSize_. The returned
// reference points at the single cached result, so a later call with other arguments replaces the
// lines under it.
const std::vector<Text::Line>& Text::Layout(float wrapWidth, float scale, int size) const {
    if (scale <= 0) scale = 1;
    // What the lines depend on, as bytes: the texts, then the numbers as they are stored (asked
    // for every frame, so nothing here formats or allocates once the key has grown to its size).
    struct Numbers {
        // style and rich are held as int so that no padding lies between them; stray bytes there
        // could make equal settings compare unequal.
        int fontSize, style, rich;
        float wrapWidth, scale, lineSpacing;
        Color color;
    };
    const int fontSize = size > 0 ? size : fontSize_;
    const Numbers numbers{fontSize, static_cast<int>(style_), rich_ ? 1 : 0, wrapWidth, scale, lineSpacing_, color_};
    thread_local std::string key;
    key.assign(text_);
    // The separator keeps text "ab" with font "c" apart from text "a" with font "bc".
    key.push_back('\x1f');
    key.append(font_);
    key.push_back('\x1f');
    key.append(reinterpret_cast<const char*>(&numbers), sizeof numbers);
    if (key == layoutKey_) return lines_;
    layoutKey_ = key;
    lines_.clear();
    std::vector<TextRun> runs = rich_ ? ParseRichText(text_, color_) : std::vector<TextRun>{{text_, color_}};
    bool styleBold = style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic;
    auto fontFor = [&](const TextRun& r) {
        int size = r.size > 0 ? r.size : fontSize;
        // Glyphs are made at their size on screen: font size 20 at scale 1.5 loads a 30 pixel
        // font, and a word measuring 45 pixels then counts as 30 units. The floor of 1 keeps tiny
        // scales from asking for a font of size 0.
        int px = std::max(1, static_cast<int>(std::lround(size * scale)));
        bool bold = r.bold || styleBold;
        std::string name = font_;
        if (bold) {
            std::string b = (font_.empty() ? std::string("DejaVuSans") : font_) + "-Bold";
            // The bold face is taken when the answer from Resolve contains its name; with any
            // other answer the regular face stays.
            if (!Fonts::Resolve(b).empty() && Fonts::Resolve(b).find(b) != std::string::npos) name = b;
        }
        return Fonts::Get(name, px);
    };
    Font* baseFont = Fonts::Get(font_, std::max(1, static_cast<int>(std::lround(fontSize * scale))));
    Line line;
    auto finishLine = [&] {
        // A blank line has no pieces to give it a height, so it takes that of the base font and
        // still occupies its row.
        if (line.height <= 0) {
            line.height = baseFont->lineHeight() / scale * lineSpacing_;
            line.ascent = baseFont->ascent() / scale;
        }
        // Trailing spaces of a wrapped line do not count towards its width.
        for (Piece& p : line.pieces) p.ascent = p.font->RenderAscent(p.text) / scale;
        lines_.push_back(std::move(line));
        line = Line{};
    };
    auto append = [&](const std::string& tok, const TextRun& r, Font* f) {
        if (!line.pieces.empty()) {
            Piece& p = line.pieces.back();
            // Same font and colour: the text joins the last piece and the whole is measured again,
            // because the widths of parts need not add up to the width of the joined text.
            if (p.font == f && p.color == r.color) {
                p.text += tok;
                p.width = f->Measure(p.text) / scale;
                line.width = p.x + p.width;
                return;
            }
        }
        float w = f->Measure(tok) / scale;
        line.pieces.push_back({tok, r.color, f, line.width, w});
        line.width += w;
        // The tallest piece sets the height and ascent of the line, so a large word pushes the
        // next line down.
        line.height = std::max(line.height, f->lineHeight() / scale * lineSpacing_);
        line.ascent = std::max(line.ascent, f->ascent() / scale);
    };
    // True from a wrap until the next newline. It separates spaces left over from a wrap, which
    // are dropped, from an indent typed after a newline, which is kept.
    bool wrapped = false;
    for (auto& r : runs) {
        Font* f = fontFor(r);
        size_t i = 0;
        const std::string& s = r.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                finishLine();
                wrapped = false;
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            // Cuts a token that is either all spaces or has none, so a line breaks between words
            // and not within a token.
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            std::string tok = s.substr(i, j - i);
            i = j;
            if (space) {
                if (wrapped && line.pieces.empty()) continue; // no leading spaces after a wrap
                append(tok, r, f);
                continue;
            }
            float w = f->Measure(tok) / scale;
            // With wrapWidth 100 and a line already 70 wide, a word of 40 would reach 110 and goes
            // to the next line. On an empty line line.width is 0, so a word wider than the rect is
            // placed there and sticks out instead of wrapping forever. The 0.01 absorbs rounding.
            if (wrapWidth > 0 && line.width > 0 && line.width + w > wrapWidth + 0.01f) {
                // Drop the spaces that ended the line.
                while (!line.pieces.empty()) {
                    Piece& p = line.pieces.back();
                    size_t e = p.text.find_last_not_of(' ');
                    // A piece of nothing but spaces is removed and the one before it looked at
                    // next; the loop ends at the first piece that holds a visible character.
                    if (e == std::string::npos) { line.pieces.pop_back(); continue; }
                    if (e + 1 != p.text.size()) {
                        p.text.resize(e + 1);
                        p.width = p.font->Measure(p.text) / scale;
                    }
                    break;
                }
                // append placed each piece at the line width of its time, so the end of the last
                // remaining piece is the trimmed width.
                line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
                finishLine();
                wrapped = true;
            }
            append(tok, r, f);
        }
    }
    // Closes the last line, which may be empty: "a\n" gives two lines. An empty text gives none.
    if (!line.pieces.empty() || !lines_.empty() || !text_.empty()) finishLine();
    return lines_;
}

// Falls back to 1 without a canvas or before it has a usable scale, so callers can divide by the
// result.
float Text::CanvasScale() const {
    Canvas* c = canvas();
    return c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
}

// Half a unit of slack on both sides keeps rounding from shrinking a text that fits. Width is
// checked for a single line too.
bool Text::Fits(const std::vector<Line>& lines, float w, float h) const {
    float total = 0, widest = 0;
    for (auto& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    // One line taller than a tight rect still reads; wrapped lines past it do not.
    return widest <= w + 0.5f && (lines.size() <= 1 || total <= h + 0.5f);
}

// Returns fontSize_ unless best fit is on and the rect has an area. Otherwise it shrinks from
// fontSize_ towards minSize_ and settles on the first size tried that fits, or on minSize_ even if
// that does not.
int Text::drawnFontSize() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!bestFit_ || !rt || text_.empty()) return fontSize_;
    const LocalRect r = rt->rect();
    if (r.w <= 0 || r.h <= 0) return fontSize_;
    const float scale = CanvasScale();
    const float wrap = hWrap_ == HorizontalWrapMode::Wrap ? r.w : 0;
    std::string key = text_ + '\x1f' + font_ + '\x1f' + std::to_string(fontSize_) + '\x1f' + std::to_string(minSize_) +
                      '\x1f' + std::to_string(r.w) + '\x1f' + std::to_string(r.h) + '\x1f' + std::to_string(scale) +
                      std::to_string(static_cast<int>(style_)) + std::to_string(lineSpacing_);
    if (key == fitKey_) return fitSize_;
    int size = fontSize_;
    while (size > minSize_ && !Fits(Layout(wrap, scale, size), r.w, r.h)) {
        // Straight to about the size at which the widest line fits, then a step at a time.
        float widest = 0;
        // Same arguments as in the loop condition, so this returns the cached lines without a new
        // layout.
        for (auto& l : Layout(wrap, scale, size)) widest = std::max(widest, l.width);
        // At size 40 with a widest line of 300 in a rect of 200, the guess is 26. When only the
        // height is too great, the size drops by one.
        const int guess = widest > r.w ? static_cast<int>(static_cast<float>(size) * r.w / widest) : size - 1;
        // At least one step down each time, so the loop ends, and never below minSize_.
        size = std::max(minSize_, std::min(size - 1, guess));
    }
    fitKey_ = std::move(key);
    fitSize_ = size;
    return size;
}

bool Text::Overflows() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || text_.empty()) return false;
    // When both directions may overflow, running past the rect is wanted and not reported.
    if (hWrap_ == HorizontalWrapMode::Overflow && vWrap_ == VerticalWrapMode::Overflow) return false;
    const LocalRect r = rt->rect();
    return !Fits(Layout(hWrap_ == HorizontalWrapMode::Wrap ? r.w : 0, CanvasScale(), drawnFontSize()), r.w, r.h);
}

float Text::preferredWidth() const {
    Canvas* c = canvas();
    float w = 0;
    // Wrapping is off, so this is the width the text needs to keep its own line breaks.
    for (auto& l : Layout(0, c ? c->scaleFactor() : 1.0f)) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    Canvas* c = canvas();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    float wrap = hWrap_ == HorizontalWrapMode::Wrap && rt ? rt->rect().w : 0;
    float h = 0;
    for (auto& l : Layout(wrap, c ? c->scaleFactor() : 1.0f)) h += l.height;
    return h;
}

std::vector<std::string> Text::Lines() const {
    Canvas* c = canvas();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    float wrap = hWrap_ == HorizontalWrapMode::Wrap && rt ? rt->rect().w : 0;
    std::vector<std::string> out;
    for (auto& l : Layout(wrap, c ? c->scaleFactor() : 1.0f)) {
        std::string s;
        // Pieces join without separators: spaces inside a line are part of their text, and those
        // at a wrap have been dropped.
        for (auto& p : l.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

void Text::Draw(UiDrawContext& ctx) {
    if (!ctx.backend.drawsPixels() || text_.empty()) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    float scale = ctx.canvas.scaleFactor();
    if (scale <= 0) return;
    LocalRect r = rt->rect();
    // drawnFontSize is an argument, so its trial layouts are finished before this one fills
    // lines_. Calling it further down could replace the lines being drawn.
    const auto& lines = Layout(hWrap_ == HorizontalWrapMode::Wrap ? r.w : 0, scale, drawnFontSize());
    float total = 0;
    for (auto& l : lines) total += l.height;
    int a = static_cast<int>(alignment_);
    // The anchors count row by row from the top left: 5 gives column 2 and row 1, so right-aligned
    // and vertically centred.
    int col = a % 3, row = a / 3;
    // y grows upwards and top is the upper edge of the first line. In a rect from 0 to 100 with 40
    // of text, it is 100, 70 or 40 for top, middle and bottom.
    float top = row == 0 ? r.y + r.h : row == 1 ? r.y + r.h * 0.5f + total * 0.5f : r.y + total;
    // The gradient divides by blockH, hence 1 for a text without height.
    float blockTop = top, blockH = total > 0 ? total : 1;

    struct Quad { LocalRect rect; std::shared_ptr<Texture> tex; Color color; };
    // Kept between calls (a text is drawn every frame): its room is reused, not asked for again.
    thread_local std::vector<Quad> quads;
    quads.clear();
    float y = top;
    for (auto& l : lines) {
        // Truncate stops at the first line whose bottom falls more than half a unit below the
        // rect. The first line is drawn regardless, so a tight rect does not go blank.
        if (vWrap_ == VerticalWrapMode::Truncate && y - l.height < r.y - 0.5f && &l != &lines.front()) break;
        float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.w - l.width) * 0.5f : r.x + r.w - l.width;
        for (auto& p : l.pieces) {
            auto tex = Fonts::TextTexture(p.font, p.text);
            if (!tex) continue;
            float w = tex->width() / scale, h = tex->height() / scale;
            // The piece's baseline on the line's: its texture's own top-to-baseline distance.
            float ptop = y - (l.ascent - p.ascent);
            quads.push_back({{x0 + p.x, ptop - h, w, h}, tex, p.color});
        }
        y -= l.height;
    }
    auto* g2 = gameObject()->GetComponent<Gradient2>();
    if (g2 && !g2->isActiveAndEnabled()) g2 = nullptr;
    auto* gk = gameObject()->GetComponent<GradientKeys>();
    if (gk && !gk->isActiveAndEnabled()) gk = nullptr;
    auto gradientAt = [&](float yy) {
        // t runs from 0 at the top of the text to 1 at its bottom, across all lines together, so
        // each line shows its share of the gradient. If both gradient components are active, their
        // colours multiply.
        float t = std::clamp((blockTop - yy) / blockH, 0.0f, 1.0f);
        Color c = Color::White();
        if (g2) c = Mul(c, LerpC(g2->color1(), g2->color2(), t));
        if (gk) c = Mul(c, gk->Evaluate(t));
        return c;
    };
    // Splits at the gradient keys so that a multi-key gradient shows all its colours.
    auto addQuad = [&](const LocalRect& q, Color c, bool gradient) {
        std::vector<float> cuts{q.y + q.h};
        if (gradient && gk) {
            for (auto& k : gk->keys()) {
                // Colours blend linearly between the corners of a quad, so a key inside it needs
                // an edge of its own. With blockTop 100 and blockH 40, a key at 0.5 cuts at 80.
                float ky = blockTop - k.first * blockH;
                if (ky < q.y + q.h && ky > q.y) cuts.push_back(ky);
            }
        }
        cuts.push_back(q.y);
        // Sorted from top to bottom, so that neighbours bound one strip. Two keys at one height
        // leave an empty strip, which is skipped below.
        std::sort(cuts.begin(), cuts.end(), std::greater<float>());
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            float yt = cuts[i], yb = cuts[i + 1];
            if (yt - yb <= 0) continue;
            // Texture v is 0 at the top of the quad: for a quad from 60 to 100, the strip from 100
            // to 80 takes v from 0 to 0.5.
            float v0 = (q.y + q.h - yt) / q.h, v1 = (q.y + q.h - yb) / q.h;
            int base = static_cast<int>(mesh_.verts.size());
            Color ct = gradient ? Mul(c, gradientAt(yt)) : c, cb = gradient ? Mul(c, gradientAt(yb)) : c;
            mesh_.verts.push_back({{q.x, yb}, cb, {0, v1}});
            mesh_.verts.push_back({{q.x + q.w, yb}, cb, {1, v1}});
            mesh_.verts.push_back({{q.x + q.w, yt}, ct, {1, v0}});
            mesh_.verts.push_back({{q.x, yt}, ct, {0, v0}});
            for (int k : {0, 1, 2, 0, 2, 3}) mesh_.indices.push_back(base + k);
        }
    };
    BlendMode blend = BlendMode::Alpha;
    Color tint{tint_.r, tint_.g, tint_.b, tint_.a * ctx.alpha};
    // Walks all components because an object can carry several shadows, and each adds its own
    // copies. This pass comes before the letters so that they cover it.
    for (const auto& component : gameObject()->components()) {
        auto* sh = component->destroyPending() ? nullptr : detail::CastComponent<Shadow>(component.get());
        if (!sh) continue;
        if (!sh->isActiveAndEnabled()) continue;
        for (auto& q : quads) {
            Color c = sh->effectColor();
            // Fading the text, by its own colour or by ctx.alpha within tint, then fades the
            // shadow along with it.
            if (sh->useGraphicAlpha()) c.a *= q.color.a * tint.a;
            if (c.a <= 0) continue;
            mesh_.Clear();
            // All copies for one quad share a mesh and so one draw call. The gradient is off here,
            // so the shadow keeps its flat colour.
            for (Vec2 off : sh->Offsets()) addQuad({q.rect.x + off.x, q.rect.y + off.y, q.rect.w, q.rect.h}, c, false);
            DrawLocalMesh(ctx, gameObject(), mesh_, q.tex.get(), blend);
        }
    }
    for (auto& q : quads) {
        Color c = Mul(q.color, tint);
        if (c.a <= 0) continue;
        std::shared_ptr<Texture> tex = q.tex;
        ApplyMaterial(material_, tex, c, blend);
        mesh_.Clear();
        // c goes in as the base and the gradient multiplies it, so a text colour other than white
        // tints the gradient.
        addQuad(q.rect, c, g2 || gk);
        DrawLocalMesh(ctx, gameObject(), mesh_, tex.get(), blend);
    }
}

void Text::ReadFields(const nlohmann::json& f) {
    Graphic::ReadFields(f);
    if (f.contains("text") && f["text"].is_string()) text_ = f["text"].get<std::string>();
    if (f.contains("font") && f["font"].is_string()) font_ = f["font"].get<std::string>();
    if (f.contains("fontSize") && f["fontSize"].is_number_integer()) SetFontSize(f["fontSize"].get<int>());
    if (f.contains("alignment") && f["alignment"].is_number_integer()) {
        int a = f["alignment"].get<int>();
        // The nine anchors are 0 to 8; other numbers leave the alignment as it was.
        if (a >= 0 && a <= 8) alignment_ = static_cast<TextAnchor>(a);
    }
    if (f.contains("richText") && f["richText"].is_boolean()) rich_ = f["richText"].get<bool>();
    // Only true has an effect; false does not take bold away from a style set before.
    if (f.contains("bold") && f["bold"].is_boolean() && f["bold"].get<bool>()) style_ = FontStyle::Bold;
}

} // namespace engine::ui
