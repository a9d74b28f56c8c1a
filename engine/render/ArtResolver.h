#pragma once
// Pictures of the art package for our sprite paths. The tables and settings are described in
// engine/render/ArtTable.h (and assets/art/README.md): one row a sprite path, the frames of an
// animation in order, an optional side whose colour replaces the package's team-colour magenta.
//
// TextureCache::ForSprite asks here for every path that has no image of our own, so every
// sprite, UI image and particle by path shows the package's picture when one is mapped and the
// package is installed. Otherwise it draws the generated placeholder as before. Log lines,
// each tagged "[Art] ": one when the package folder is absent, one per row whose file is missing
// or unreadable (never one per frame), one per row asked for a frame past its last, and one per
// path that no row maps. Where no table maps anything (test fixtures) nothing is looked for.
//
// Tables and settings are read on first use and again after Reset or a change of the resource
// root. Pictures are cached by file and side.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture;

class ArtResolver {
public:
    // The package's picture for a sprite path; null when the path is not mapped, the package is
    // absent or the file cannot be read (the caller then draws its placeholder).
    static std::shared_ptr<Texture> Picture(const std::string& path);
    // The package file a sprite path resolves to (with its frame); empty when none exists.
    static std::string MappedFile(const std::string& path);
    // Frames of the row of `path` (0 when no row maps it): the animation "P" has frames P_0 ..
    static int FrameCount(const std::string& path);
    // Whether the package's data folder exists (false too where no table maps anything).
    static bool PackagePresent();
    static const std::string& DataDir();
    // The colour of a side (0xRRGGBB); false for an unknown side.
    static bool SideColor(const std::string& side, uint32_t& rgb);

    // Replaces, in place, every pixel whose colour is one of `source` (the package's team-colour
    // range, 0xRRGGBB) by the matching shade of `side`: the `reference` colour becomes `side`
    // itself, darker entries darken towards black and lighter ones lighten towards white, in
    // proportion to their brightness. Alpha is kept. The surface must be ARGB8888.
    static void Recolour(SDL_Surface* s, const std::vector<uint32_t>& source, uint32_t reference, uint32_t side);

    // Mirrors an ARGB8888 surface left to right, in place: the pictures of a table that the
    // settings name in "facingRight".
    static void Mirror(SDL_Surface* s);

    // Makes the resource store name the package file of a mapped sprite path that has no image
    // of our own, so that callers asking Resources::LoadSprite for a file see the mapped one. The
    // game calls it once at start-up, before any sprite is loaded.
    static void Install();

    // Forgets tables, settings, pictures and reported lines.
    static void Reset();
};

} // namespace engine
