#pragma once
// The world map's layout as data: the two pages (their painted picture and size), the position
// of every map button on its page along the road, and the scenery placed on each page. Read
// from the shipped tables "worldmap/pages", "worldmap/buttons" and
// "worldmap/decorations"; a bad row is logged and skipped, a missing table leaves a
// plain page with buttons laid out in rows.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct WorldMapPage {
    int page = 0;
    std::string background;
    engine::Vec2 size{2560, 1440};
};

struct WorldMapButtonPlace {
    int id = 0;
    int page = 0;
    engine::Vec2 position;
};

struct WorldMapDecoration {
    int page = 0;
    std::string sprite;
    engine::Vec2 position;
    engine::Vec2 size{96, 96};
};

class WorldMapLayout {
public:
    std::vector<WorldMapPage> pages;
    std::vector<WorldMapButtonPlace> buttons;  // by map id
    std::vector<WorldMapDecoration> decorations;

    static const WorldMapLayout& Get();
    // Reads the tables again (tests change them).
    static void Reload();
    // The place of a map button; maps beyond the table go into rows on the last page.
    WorldMapButtonPlace Place(int mapId) const;
    const WorldMapPage& Page(int page) const;
};
