/*
 * Turns table cells and template fields into values and places scenery by depth. A table goes from
 * text asset to rows to the row of one difficulty, and each cell read must pass ParseNumber before
 * its setter runs. The Read overloads leave the target untouched when the key is absent, so
 * defaults survive. The random generator is the one piece of state kept between calls.
 */
#include "battle/core/map/EnvironmentUtils.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "battle/core/StartGameData.h"
#include "battle/core/units/UnitRanges.h"
#include "data/table/CSVReader.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "foundation/core/Log.h"

namespace Environments {

namespace {
bool ParseNumber(const std::string& cell, bool whole, float& out) {
    if (cell.empty()) return false;
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "12abc" leaves `end` on the "a" and
    // the cell is refused, while blanks after a number are skipped.
    double v = std::strtod(cell.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // strtod also accepts "inf" and "nan"; isfinite keeps them out of the tuning values.
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    if (whole && v != std::floor(v)) return false;
    out = float(v);
    return true;
}
} // namespace

int CurrentDifficulty() { return int(Gameplay::StartGameData::selectedDifficulty); }

bool ReadDifficultyRow(const std::string& textPath, const std::vector<TableColumn>& columns, const std::string& owner,
                       int difficulty) {
    if (difficulty < 0) difficulty = CurrentDifficulty();
    auto text = engine::Resources::TryLoadText(textPath);
    if (!text) {
        Log::Error("[Environment] " + owner + ": table missing: " + textPath);
        return false;
    }
    auto rows = CSVReader::Read(std::string_view(*text), textPath);
    if (difficulty >= int(rows.size())) {
        Log::Error("[Environment] " + owner + ": " + textPath + " has no row for difficulty " +
                   std::to_string(difficulty));
        return false;
    }
    const DataRow& row = rows[size_t(difficulty)];
    for (const TableColumn& c : columns) {
        const std::string* cell = row.Find(c.name);
        float v = 0;
        if (!cell || !ParseNumber(*cell, c.whole, v)) {
            Log::Error("[Environment] " + owner + ": " + textPath + " row " + std::to_string(difficulty) +
                       (cell ? " has a bad \"" : " lacks \"") + c.name + "\"");
            return false;
        }
        // Setters run as the columns are read, with no rollback: if the third column is bad, the
        // first two are already applied.
        c.set(v);
    }
    return true;
}

engine::Vec3 Depth(engine::Vec3 p) { return {p.x, p.y, p.y / 10.0f}; }

void PlaceAtDepth(engine::Object* object) {
    if (object) object->SetPosition(Depth(object->position()));
}

BaseUnit* UnitOf(engine::Collider2D& other) { return ResolveUnit(&other); }

std::mt19937& EngineRandom() {
    // Seeded once, on the first call. Callers should keep the reference, since a copy would repeat
    // the same draws.
    static std::mt19937 g{std::random_device{}()};
    return g;
}

void Read(const nlohmann::json& f, const char* key, std::string& out) {
    if (auto it = f.find(key); it != f.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const nlohmann::json& f, const char* key, std::vector<int>& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array()) return;
    // The template's list replaces the old one, so an empty array empties it. Elements of another
    // type are dropped and later ones move up: [1, "x", 3] gives {1, 3}.
    out.clear();
    for (auto& v : *it)
        if (v.is_number_integer()) out.push_back(v.get<int>());
}
void Read(const nlohmann::json& f, const char* key, std::vector<std::string>& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array()) return;
    out.clear();
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
}
void Read(const nlohmann::json& f, const char* key, engine::Color& out) {
    if (auto it = f.find(key); it != f.end()) engine::ReadColor(*it, out);
}
void Read(const nlohmann::json& f, const char* key, engine::Vec3& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() < 2) return;
    // A missing or non-numeric component becomes 0 and does not keep the old one: [4, 5] gives (4,
    // 5, 0).
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < it->size(); ++i)
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    out = {v[0], v[1], v[2]};
}

engine::Object* FindPart(engine::Object* root, const std::string& name) {
    if (!root) return nullptr;
    if (name.empty()) return root;
    // FindChild gets the first try, so its match wins over a deeper object of the same name.
    if (auto* o = root->FindChild(name)) return o;
    return root->FindDescendant(name);
}

} // namespace Environments
