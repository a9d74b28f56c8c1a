/*
 * Finds font files, splits UTF-8 text into runs by the face that has its characters, and measures
 * or draws those runs. Fonts::Get hands out one cached Font per name and size, and
 * Fonts::TextTexture caches what Font::Render draws. Measure and Render take the same path through
 * Runs and Sanitize, so widths are taken from the text that is drawn. A Font whose file could not
 * be opened can still be used: it estimates widths and draws nothing.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <algorithm>
#include <list>
#include <vector>
#include <map>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu/";
constexpr char32_t kBox = 0x25A1;

bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit()) return true;
        if (TTF_Init() != 0) {
            Console::Error(std::string("[Font] TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

// The map finds the texture for a key and the list keeps the keys by age. Each entry stores its
// key's place in the list, so a hit can move to the front without a search; both must hold the
// same keys.
struct TextCache {
    struct Entry { std::shared_ptr<Texture> tex; std::list<std::string>::iterator it; };
    std::unordered_map<std::string, Entry> map;
    std::list<std::string> order; // most recent first
    size_t capacity = 1024;
};
TextCache& TC() {
    static TextCache c;
    return c;
}
} // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int n;
        // The high bits of the lead byte give the length and the mask keeps its payload: E2 82 AC
        // starts with 1110, so n is 3, and the payloads 2, 2 and 2C join to U+20AC, the euro sign.
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { out.push_back(0xFFFD); ++i; continue; }
        if (i + n > s.size()) { out.push_back(0xFFFD); break; }
        bool bad = false;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { bad = true; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so a valid character right after it is still read: C3 41
        // gives U+FFFD and then A.
        if (bad) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        if (cp < 0x80) out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

Font::~Font() {
    // The fonts sit in a static map and are destroyed at program end, when SDL_ttf may already be
    // shut down; its faces must not be closed after that.
    if (TTF_WasInit()) {
        if (face_) TTF_CloseFont(face_);
        for (TTF_Font* f : fallbacks_)
            if (f) TTF_CloseFont(f);
    }
}

namespace {
// Faces with the scripts DejaVu lacks, tried in this order for a character the font's own face
// does not have: Droid Sans Fallback (Chinese, Japanese), WenQuanYi Micro Hei (Korean), Loma
// (Thai), Noto Sans CJK.
const char* const kFallbackFiles[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
long long g_boxesDrawn = 0;

bool Provides(TTF_Font* f, char32_t cp) { return f && TTF_GlyphIsProvided32(f, cp); }
// Characters every face draws as nothing or as a space; they never start a run of their own.
bool Neutral(char32_t cp) { return cp == '\t' || cp == ' ' || (cp >= 0x200B && cp <= 0x200D); }
} // namespace

const std::vector<TTF_Font*>& Font::Chain() const {
    if (!chainBuilt_) {
        // The chain is filled when Runs first meets a character the own face lacks. The flag is
        // set before the attempt, so missing files are not looked for again.
        chainBuilt_ = true;
        std::error_code ec;
        for (const char* file : kFallbackFiles)
            if (fs::is_regular_file(file, ec))
                if (TTF_Font* f = TTF_OpenFont(file, size_)) fallbacks_.push_back(f);
    }
    return fallbacks_;
}

std::vector<Font::Run> Font::Runs(std::string_view utf8) const {
    std::vector<Run> runs;
    if (!face_) return runs;
    bool plain = true;
    for (char ch : utf8)
        if (static_cast<unsigned char>(ch) >= 0x80) { plain = false; break; }
    if (plain) {
        runs.push_back({face_, std::string(utf8)});
        return runs;
    }
    const std::u32string cps = DecodeUtf8(utf8);
    std::u32string piece;
    TTF_Font* current = nullptr;
    auto flush = [&] {
        if (!piece.empty()) runs.push_back({current ? current : face_, EncodeUtf8(piece)});
        piece.clear();
    };
    for (char32_t cp : cps) {
        TTF_Font* face = nullptr;
        // The face of the current run is asked first. If the own face lacks U+4E2D, the text A,
        // U+4E2D, B gives A to the own face and U+4E2D to a fallback, and B stays with that
        // fallback if it has the letter: two runs, not three.
        if (current && (Neutral(cp) || Provides(current, cp))) {
            face = current;  // stay in the run: marks and spaces keep the face of their letters
        } else if (Provides(face_, cp) || Neutral(cp)) {
            face = face_;
        } else {
            for (TTF_Font* f : Chain())
                if (Provides(f, cp)) { face = f; break; }
            if (!face) face = face_;  // no face has it: the own face draws its box
        }
        if (face != current) {
            flush();
            current = face;
        }
        piece.push_back(cp);
    }
    flush();
    return runs;
}

// Replaces what the face cannot draw: a tab becomes a space, a missing glyph becomes the box
// character, or a question mark where the face lacks the box too. boxes, when given, counts the
// replaced glyphs; Measure passes null, so measuring does not add to the number of boxes drawn.
std::string Font::Sanitize(TTF_Font* face, std::string_view utf8, int* boxes) const {
    bool plain = true;
    for (char ch : utf8)
        if (static_cast<unsigned char>(ch) >= 0x80 || ch == '\t') { plain = false; break; }
    if (plain) return std::string(utf8);
    std::u32string cps = DecodeUtf8(utf8);
    bool boxOk = face && TTF_GlyphIsProvided32(face, kBox);
    for (auto& cp : cps) {
        if (cp == '\t') { cp = ' '; continue; }
        if (face && !TTF_GlyphIsProvided32(face, cp)) {
            cp = boxOk ? kBox : U'?';
            if (boxes) ++*boxes;
        }
    }
    return EncodeUtf8(cps);
}

int Font::Measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    // Without a face each character, not each byte, counts as 0.6 of the size: 10 characters at
    // size 20 give 10 * 20 * 6 / 10 = 120 pixels.
    if (!face_) return static_cast<int>(DecodeUtf8(utf8).size() * size_ * 6 / 10);
    int total = 0;
    for (const Run& run : Runs(utf8)) {
        int w = 0, h = 0;
        const std::string s = Sanitize(run.face, run.text, nullptr);
        if (TTF_SizeUTF8(run.face, s.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

int Font::RenderAscent(std::string_view utf8) const {
    if (!face_ || utf8.empty()) return ascent_;
    int ascent = 0;
    for (const Run& run : Runs(utf8)) ascent = std::max(ascent, TTF_FontAscent(run.face));
    return ascent > 0 ? ascent : ascent_;
}

std::shared_ptr<Texture> Font::Render(std::string_view utf8) const {
    if (!face_ || utf8.empty()) return nullptr;
    const std::vector<Run> runs = Runs(utf8);
    int boxes = 0;
    std::vector<std::pair<SDL_Surface*, int>> pieces;  // surface, distance from top to baseline
    for (const Run& run : runs) {
        const std::string s = Sanitize(run.face, run.text, &boxes);
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(run.face, s.c_str(), SDL_Color{255, 255, 255, 255}))
            pieces.emplace_back(surf, TTF_FontAscent(run.face));
    }
    g_boxesDrawn += boxes;
    if (pieces.empty()) return nullptr;
    if (pieces.size() == 1) return Texture::FromSurface(pieces[0].first);
    // Several faces: the pieces side by side on one baseline.
    int width = 0, ascent = 0, below = 0;
    for (auto& [surf, asc] : pieces) {
        width += surf->w;
        ascent = std::max(ascent, asc);
        below = std::max(below, surf->h - asc);
    }
    // With ascents 19 and 22 and heights 24 and 30, below is max(5, 8) = 8, so the line is 22 + 8
    // = 30 pixels high and the first piece starts at y = 22 - 19 = 3, which puts both on one
    // baseline.
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (auto& [surf, asc] : pieces) {
        // Without a line surface the loop still runs, to free the pieces.
        if (line) {
            // Copies colour and alpha unchanged; blending onto the transparent line would darken
            // the soft glyph edges.
            SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_NONE);
            SDL_Rect to{x, ascent - asc, surf->w, surf->h};
            SDL_BlitSurface(surf, nullptr, line, &to);
        }
        x += surf->w;
        SDL_FreeSurface(surf);
    }
    return line ? Texture::FromSurface(line) : nullptr;
}

long long Fonts::BoxesDrawn() { return g_boxesDrawn; }

std::string Fonts::Resolve(const std::string& name) {
    std::error_code ec;
    std::string base = name.empty() ? std::string("DejaVuSans") : name;
    if (base.find("..") == std::string::npos) {
        fs::path a = fs::path(Resources::Root()) / "fonts" / (base + ".ttf");
        if (fs::is_regular_file(a, ec)) return a.string();
        fs::path b = fs::path(kSystemDir) / (base + ".ttf");
        if (fs::is_regular_file(b, ec)) return b.string();
    }
    fs::path d = fs::path(kSystemDir) / "DejaVuSans.ttf";
    if (fs::is_regular_file(d, ec)) return d.string();
    return {};
}

Font* Fonts::Get(const std::string& name, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second.get();
    auto f = std::unique_ptr<Font>(new Font());
    f->size_ = pixelSize;
    // Estimates for when no face opens: size 20 gives a line height of 20 * 117 / 100 = 23 and an
    // ascent of 18. An opened face replaces both below.
    f->lineHeight_ = pixelSize * 117 / 100;
    f->ascent_ = pixelSize * 93 / 100;
    std::string file = Resolve(name);
    if (EnsureTtf() && !file.empty()) {
        f->face_ = TTF_OpenFont(file.c_str(), pixelSize);
        if (f->face_) {
            f->lineHeight_ = TTF_FontLineSkip(f->face_);
            f->ascent_ = TTF_FontAscent(f->face_);
        }
    }
    if (!f->face_) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Console::Error("[Font] No font file for \"" + name + "\": text is measured by estimate and not drawn");
        }
    }
    Font* raw = f.get();
    // A font without a face is stored too, so its file is not searched for on each call. The map
    // keeps ownership, and the returned pointer stays valid as more fonts are added.
    fonts[key] = std::move(f);
    return raw;
}

std::shared_ptr<Texture> Fonts::TextTexture(Font* font, const std::string& utf8) {
    if (!font || utf8.empty()) return nullptr;
    auto& c = TC();
    // The font by its address and the text, as bytes (asked for every piece of text every frame).
    thread_local std::string key;
    const uintptr_t id = reinterpret_cast<uintptr_t>(font);
    key.assign(reinterpret_cast<const char*>(&id), sizeof id);
    key.append(utf8);
    auto it = c.map.find(key);
    if (it != c.map.end()) {
        c.order.splice(c.order.begin(), c.order, it->second.it);
        return it->second.tex;
    }
    auto tex = font->Render(utf8);
    // A null texture is cached as well, so text that cannot be drawn is not tried again on each
    // request.
    c.order.push_front(key);
    c.map[key] = {tex, c.order.begin()};
    while (c.map.size() > c.capacity) {
        // The least recently used entry goes, from the map first because its key is read from the
        // back of the list. A dropped texture lives on while a caller still holds it.
        c.map.erase(c.order.back());
        c.order.pop_back();
    }
    return tex;
}

} // namespace engine
