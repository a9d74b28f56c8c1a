#pragma once
// What the map environments share: the per-difficulty tuning table, the depth rule of scenery
// (z = y / 10, so what stands lower on the screen is drawn in front), the unit behind a trigger
// contact and the template field helpers (the registration of the environment and small effect
// types for templates is the battle interface's: interface/environments/EnvironmentComponents.h).
//
// A per-difficulty table is a text asset with a header row and one data row per difficulty
// (NORMAL 0, NIGHTMARE 1, HELL 2): the battle's difficulty picks the row. Reading goes column by
// column in the order given; a missing row, a missing column or a cell that is not a number stops
// it with one "[Environment] " error line: the fields read before keep their new values, the
// others keep the values of the template.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

class BaseUnit;
namespace engine {
class Collider2D;
class Object;
} // namespace engine

namespace Environments {

struct TableColumn {
    const char* name;
    std::function<void(float)> set;
    bool whole = false;  // the cell must be a whole number
};

// Reads the row of `difficulty` (-1: the running battle's) of the table at `textPath`. False on a
// content error (after the error line).
bool ReadDifficultyRow(const std::string& textPath, const std::vector<TableColumn>& columns,
                       const std::string& owner, int difficulty = -1);
// The battle's difficulty as a row index.
int CurrentDifficulty();

// (x, y, y / 10) of the object's world position.
void PlaceAtDepth(engine::Object* object);
engine::Vec3 Depth(engine::Vec3 p);

// A generator of its own for scenery and small effects that need no replayable draw (it never
// touches the battle's seeded source).
std::mt19937& EngineRandom();

// The unit of a collider entering or leaving a trigger, or none.
BaseUnit* UnitOf(engine::Collider2D& other);

// Template field helpers.
void Read(const nlohmann::json& f, const char* key, std::string& out);
void Read(const nlohmann::json& f, const char* key, std::vector<int>& out);
void Read(const nlohmann::json& f, const char* key, std::vector<std::string>& out);
void Read(const nlohmann::json& f, const char* key, engine::Color& out);
void Read(const nlohmann::json& f, const char* key, engine::Vec3& out);

// A descendant of `root` by path ("a/b") or by name, or `root` itself for an empty name.
engine::Object* FindPart(engine::Object* root, const std::string& name);

} // namespace Environments
