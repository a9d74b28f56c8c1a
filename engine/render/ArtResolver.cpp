/*
 * Turns a sprite path into a picture loaded from the art package, or into null so that the caller
 * draws its placeholder. One shared state holds the tables, settings, loaded pictures and already
 * logged problems, and the lookups reach it through Ready(), which loads it on demand. Picture()
 * runs the full path: find the row and frame, locate the file, load it, recolour it for its side,
 * mirror it, cache it. MappedFile() stops at the file name and logs nothing about the path.
 */
#include "engine/render/ArtResolver.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/render/ArtTable.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
struct ArtState {
    bool loaded = false;
    std::string root;
    art::ArtSettings settings;
    // Stays false while `rows` is empty, because the folder is then not checked.
    bool present = false;
    std::map<std::string, art::ArtRow> rows;
    std::map<std::string, std::shared_ptr<Texture>> pictures; // file + "|" + side
    // Keys of problems already logged, with a prefix for the kind ("frames:", "side:"), so one
    // name can be reported once for each kind.
    std::set<std::string> reported;
};
ArtState& S() {
    static ArtState s;
    return s;
}

// The state for the current resource root. A changed root drops everything, including cached
// pictures and reported lines. With no rows the settings keep their defaults, so no side has a
// colour.
ArtState& Ready() {
    auto& s = S();
    if (s.loaded && s.root == Resources::Root()) return s;
    s = ArtState{};
    s.loaded = true;
    s.root = Resources::Root();
    s.rows = art::LoadTables("");
    if (s.rows.empty()) return s; // nothing mapped: the package is never looked for
    s.settings = art::LoadSettings();
    s.present = art::PackagePresent(s.settings.dataDir);
    return s;
}

bool ReportOnce(const std::string& key) { return S().reported.insert(key).second; }

// The returned pointer refers into `s.rows` and is good only until the state is reset or reloaded.
const art::ArtRow* Find(ArtState& s, const std::string& path, int& frame, bool report) {
    const art::ArtRow* row = art::FindRow(s.rows, path, frame);
    if (row || !report || !s.present) return row;
    // A frame past the last of a row ("P_7" of a row P of 4 frames) is reported for the row.
    auto us = path.find_last_of('_');
    // The test for a character after '_' keeps "P_" out, since an empty tail would pass the digit
    // check. "P_idle" also falls through and is logged as unmapped.
    if (us != std::string::npos && us + 1 < path.size() &&
        path.find_first_not_of("0123456789", us + 1) == std::string::npos) {
        auto it = s.rows.find(path.substr(0, us));
        if (it != s.rows.end()) {
            if (ReportOnce("frames:" + it->first))
                Console::Warning("[Art] \"" + it->first + "\" has " + std::to_string(it->second.files.size()) +
                                 " frames; \"" + path + "\" and later frames draw placeholders");
            return nullptr;
        }
    }
    if (ReportOnce("unmapped:" + path)) Console::Info("[Art] No art mapped for \"" + path + "\"; its placeholder is drawn");
    return nullptr;
}

float Avg(uint32_t c) { return static_cast<float>(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 3.0f; }

uint32_t Shade(uint32_t side, float ratio) {
    auto ch = [&](int shift) {
        float v = static_cast<float>((side >> shift) & 255);
        float out = ratio <= 1.0f ? v * ratio : v + (255.0f - v) * std::min(1.0f, ratio - 1.0f);
        return static_cast<uint32_t>(std::clamp(out, 0.0f, 255.0f) + 0.5f);
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
} // namespace

void ArtResolver::Mirror(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // `pitch` counts bytes and may exceed width * 4, so each row starts from it and not from
        // the end of the previous one.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::reverse(row, row + s->w);
    }
    SDL_UnlockSurface(s);
}

void ArtResolver::Recolour(SDL_Surface* s, const std::vector<uint32_t>& source, uint32_t reference, uint32_t side) {
    if (!s || source.empty() || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // Each source shade maps by its brightness relative to the reference: below it towards
    // black (ratio 0..1), above it towards white (ratio 1..2 over the rest of the range).
    float ref = std::max(1.0f, Avg(reference));
    std::unordered_map<uint32_t, uint32_t> map;
    for (uint32_t c : source) {
        float a = Avg(c);
        float ratio = a <= ref ? a / ref : 1.0f + (a - ref) / std::max(1.0f, 255.0f - ref);
        map[c & 0xFFFFFFu] = Shade(side, ratio);
    }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            if ((p >> 24) == 0) continue;
            // Only exact matches change; a blended edge colour that is not in `source` stays as it
            // is.
            auto it = map.find(p & 0xFFFFFFu);
            if (it != map.end()) row[x] = (p & 0xFF000000u) | it->second;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

std::shared_ptr<Texture> ArtResolver::Picture(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& s = Ready();
    // Tested before `present`, so that a root without tables does not log an absent package.
    if (s.rows.empty()) return nullptr;
    if (!s.present) {
        if (ReportOnce("package"))
            Console::Info("[Art] The art package is not installed at \"" + s.settings.dataDir +
                          "\" (scripts/setup --with-art installs it); placeholders are drawn");
        return nullptr;
    }
    int frame = 0;
    const art::ArtRow* row = Find(s, path, frame, true);
    if (!row) return nullptr;
    // In range: FindRow checks the frame against the row's size, and ReadTable drops rows without
    // files.
    const std::string& name = row->files[static_cast<size_t>(frame)];
    std::string file = art::Locate(s.settings.dataDir, s.settings.imageFolders, name);
    if (file.empty()) {
        if (ReportOnce("missing:" + row->path))
            Console::Warning("[Art] " + row->source + ": \"" + name + "\" for \"" + row->path +
                             "\" is not in the art package; its placeholder is drawn");
        return nullptr;
    }
    const auto& right = s.settings.facingRight;
    const bool mirror = std::find(right.begin(), right.end(), art::TableOf(*row)) != right.end();
    // The same file may serve several sides, or tables with and without mirroring, and each
    // variant needs its own entry because the pixels are changed in place.
    std::string key = file + "|" + row->side + (mirror ? "|mirrored" : "");
    auto it = s.pictures.find(key);
    if (it != s.pictures.end()) return it->second;
    std::shared_ptr<Texture> t;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        // Shares its key with the file that was not found, so a row logs one line for either
        // problem.
        if (ReportOnce("missing:" + row->path))
            Console::Warning("[Art] Cannot read \"" + file + "\" for \"" + row->path + "\": " + IMG_GetError());
    } else {
        t = Texture::FromSurface(raw); // converts to ARGB8888
        if (t && !row->side.empty()) {
            uint32_t rgb = 0;
            if (SideColor(row->side, rgb)) Recolour(t->surface(), s.settings.teamSource, s.settings.teamReference, rgb);
            else if (ReportOnce("side:" + row->side))
                Console::Warning("[Art] " + row->source + ": unknown side \"" + row->side + "\"; colours kept");
        }
        if (t && mirror) Mirror(t->surface());
    }
    s.pictures[key] = t; // a failed read is not retried
    return t;
}

std::string ArtResolver::MappedFile(const std::string& path) {
    auto& s = Ready();
    // Also covers empty tables, where `present` is never set.
    if (!s.present) return {};
    int frame = 0;
    const art::ArtRow* row = Find(s, path, frame, false);
    if (!row) return {};
    return art::Locate(s.settings.dataDir, s.settings.imageFolders, row->files[static_cast<size_t>(frame)]);
}

// Matches the exact row name only: "P_0" gives 0 unless it has a row of its own. The package need
// not be installed.
int ArtResolver::FrameCount(const std::string& path) {
    auto& s = Ready();
    auto it = s.rows.find(path);
    return it == s.rows.end() ? 0 : static_cast<int>(it->second.files.size());
}

bool ArtResolver::PackagePresent() { return Ready().present; }
// The reference points into the shared state, so its text changes after Reset or a new root.
const std::string& ArtResolver::DataDir() { return Ready().settings.dataDir; }

// Leaves `rgb` untouched when it returns false.
bool ArtResolver::SideColor(const std::string& side, uint32_t& rgb) {
    auto& s = Ready();
    auto it = s.settings.sides.find(side);
    if (it == s.settings.sides.end()) return false;
    rgb = it->second;
    return true;
}

void ArtResolver::Install() { Resources::SetSpriteLocator(&ArtResolver::MappedFile); }

// Clears `loaded`, so the next lookup reads the files again and failed pictures get another try.
// Textures that callers still hold stay alive through their shared pointers.
void ArtResolver::Reset() { S() = ArtState{}; }

} // namespace engine
