/*
 * Turns the three layout tables into one cached WorldMapLayout that callers look up by page or map
 * id. The first Get() reads the tables and later calls return the same object until Reload()
 * replaces it. Pages are read first, because button and decoration rows are checked against the
 * number of pages kept.
 */
#include "meta/worldmap/WorldMapLayout.h"

#include <memory>

#include "data/table/CSVReader.h"
#include "foundation/core/Log.h"

namespace {
std::unique_ptr<WorldMapLayout>& Slot() {
    static std::unique_ptr<WorldMapLayout> s;
    return s;
}

bool ReadFloat(const DataRow& row, const char* key, float& out) { return CSVReader::ParseFloatField(row, key, out); }

WorldMapLayout Read() {
    WorldMapLayout l;
    // Page() and the checks below find a page by its position in this list, not by its "page"
    // value, so the rows must come in page order.
    for (const DataRow& row : CSVReader::ReadAsset("worldmap/pages")) {
        WorldMapPage p;
        if (!CSVReader::ParseIntField(row, "page", p.page) || !ReadFloat(row, "width", p.size.x) ||
            !ReadFloat(row, "height", p.size.y) || p.size.x <= 0 || p.size.y <= 0) {
            Log::Error("[WorldMap] Bad page row " + std::to_string(row.Line()));
            continue;
        }
        CSVReader::ParseStringField(row, "background", p.background);
        l.pages.push_back(p);
    }
    // Page() and Place() call pages.back(), so the list must never be empty.
    if (l.pages.empty()) l.pages.push_back(WorldMapPage{});
    for (const DataRow& row : CSVReader::ReadAsset("worldmap/buttons")) {
        WorldMapButtonPlace b;
        if (!CSVReader::ParseIntField(row, "id", b.id) || !CSVReader::ParseIntField(row, "page", b.page) ||
            !ReadFloat(row, "x", b.position.x) || !ReadFloat(row, "y", b.position.y) || b.id < 0 || b.id > 1000 ||
            b.page < 0 || b.page >= int(l.pages.size())) {
            Log::Error("[WorldMap] Bad map button row " + std::to_string(row.Line()));
            continue;
        }
        // The list is indexed by map id. Gaps are filled with id -1, which Place() treats as no
        // entry: a first row with id 5 makes six entries, 0 to 4 of them fillers. A repeated id
        // overwrites the earlier row.
        if (int(l.buttons.size()) <= b.id) l.buttons.resize(size_t(b.id) + 1, WorldMapButtonPlace{-1, 0, {}});
        l.buttons[size_t(b.id)] = b;
    }
    for (const DataRow& row : CSVReader::ReadAsset("worldmap/decorations")) {
        WorldMapDecoration d;
        if (!CSVReader::ParseIntField(row, "page", d.page) || !CSVReader::ParseStringField(row, "sprite", d.sprite) ||
            !ReadFloat(row, "x", d.position.x) || !ReadFloat(row, "y", d.position.y) || d.page < 0 ||
            d.page >= int(l.pages.size())) {
            Log::Error("[WorldMap] Bad decoration row " + std::to_string(row.Line()));
            continue;
        }
        // The size is optional, so a failed read here does not drop the row.
        ReadFloat(row, "width", d.size.x);
        ReadFloat(row, "height", d.size.y);
        l.decorations.push_back(d);
    }
    return l;
}
} // namespace

const WorldMapLayout& WorldMapLayout::Get() {
    if (!Slot()) Slot() = std::make_unique<WorldMapLayout>(Read());
    return *Slot();
}

// References from an earlier Get() end here, as the old layout is destroyed.
void WorldMapLayout::Reload() { Slot() = std::make_unique<WorldMapLayout>(Read()); }

const WorldMapPage& WorldMapLayout::Page(int page) const {
    if (page < 0 || page >= int(pages.size())) return pages.back();
    return pages[size_t(page)];
}

WorldMapButtonPlace WorldMapLayout::Place(int mapId) const {
    if (mapId >= 0 && mapId < int(buttons.size()) && buttons[size_t(mapId)].id == mapId) return buttons[size_t(mapId)];
    WorldMapButtonPlace b;
    b.id = mapId;
    b.page = int(pages.size()) - 1;
    const engine::Vec2 size = pages.back().size;
    // Ten buttons to a row, 200 apart, from the top left. On a 2560x1440 page map 23 lands at
    // (-520, 120). After six rows the places repeat, so map 60 shares map 0's.
    b.position = {-size.x / 2 + 160 + 200.0f * float(mapId % 10), size.y / 2 - 200 - 200.0f * float((mapId / 10) % 6)};
    return b;
}
