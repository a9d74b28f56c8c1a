#include "battle/heroes/core/HeroDetectRange.h"

#include <algorithm>

#include "battle/core/units/BaseUnit.h"

namespace Unit {

namespace {
bool Inside(engine::Vec3 c, float r, const BaseUnit* u) {
    engine::Vec3 p = u->Position();
    float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}
} // namespace

void HeroDetectRange::SetActive(bool on) {
    enabled = on;
    if (!on) Clear(false);
}

void HeroDetectRange::Scan(engine::Vec3 center, const std::vector<BaseUnit*>& candidates) {
    if (!enabled) return;
    // Leavers: gone, dead, or outside the circle.
    for (size_t i = 0; i < list.size();) {
        BaseUnit* u = list[i].Get();
        if (!IsLiveUnit(u) || u->IsDeath() || !Inside(center, radius, u)) {
            list.erase(list.begin() + long(i));
            if (u && EnemyOutRange) EnemyOutRange(u);
        } else {
            ++i;
        }
    }
    // Who is in the list, read once: nothing below changes the list or ends a unit's life until
    // a comer is reported, and the report may, so the list is read again after each one.
    static thread_local std::vector<const BaseUnit*> held;
    auto readList = [&] {
        held.clear();
        for (auto& r : list) held.push_back(r.Get());
    };
    readList();
    for (BaseUnit* u : candidates) {
        if (!IsLiveUnit(u) || u->IsDeath() || std::find(held.begin(), held.end(), u) != held.end() ||
            !Inside(center, radius, u))
            continue;
        list.emplace_back(u);
        if (EnemyInRange) EnemyInRange(u);
        if (!enabled) return;
        readList();
    }
}

void HeroDetectRange::Remove(BaseUnit* unit) {
    std::erase_if(list, [&](const engine::Ref<BaseUnit>& r) { return r.Get() == unit; });
}

bool HeroDetectRange::Contains(const BaseUnit* unit) const {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<BaseUnit>& r) { return r.Get() == unit; });
}

BaseUnit* HeroDetectRange::First() const {
    for (auto& r : list)
        if (IsLiveUnit(r.Get())) return r.Get();
    return nullptr;
}

void HeroDetectRange::Clear(bool report) {
    auto old = std::move(list);
    list.clear();
    if (report && EnemyOutRange)
        for (auto& r : old)
            if (r.Get()) EnemyOutRange(r.Get());
}

} // namespace Unit
