#pragma once
// A detect circle around a hero: it keeps the live enemies inside it in the order they entered
// and reports each one entering and leaving. The circle is measured on x and y; it is refreshed
// once per battle frame by its host (Scan), and a switched-off range (layer 0: a dead hero)
// empties itself and reports nothing.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseUnit;

namespace Unit {

class HeroDetectRange {
public:
    float radius = 0;
    bool enabled = true;
    std::vector<engine::Ref<BaseUnit>> list;
    std::function<void(BaseUnit*)> EnemyInRange;
    std::function<void(BaseUnit*)> EnemyOutRange;

    void SetRange(float r) { radius = r; }
    void SetActive(bool on);
    // Brings the list up to date with `candidates` around `center`: leavers first, then comers.
    void Scan(engine::Vec3 center, const std::vector<BaseUnit*>& candidates);
    void Remove(BaseUnit* unit);
    bool Contains(const BaseUnit* unit) const;
    BaseUnit* First() const;
    // Empties the list; `report` raises the leave event for each unit.
    void Clear(bool report);
};

} // namespace Unit
