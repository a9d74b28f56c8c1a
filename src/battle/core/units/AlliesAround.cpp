#include "battle/core/units/AlliesAround.h"

#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/time/UpdateManager.h"

namespace Unit {
namespace {

// The unit part of a stepped object, or nullptr when it is no unit. The frame loop's table holds
// every stepped object (enemies, towers, bullets, effects), and a cross cast from the stepping
// interface to the unit walks the type's whole hierarchy. Where the unit part lies in a complete
// object depends on its type alone, so it is worked out once per type and then found from the
// complete object's start (itself a fixed read from the object's virtual table).
BaseUnit* UnitOf(ModuleUpdateManager::IUpdatable* u) {
    struct Place {
        bool unit = false;
        std::ptrdiff_t offset = 0;  // of the unit part from the complete object's start
    };
    static thread_local std::unordered_map<const std::type_info*, Place> byType;
    const std::type_info* type = &typeid(*u);
    auto it = byType.find(type);
    if (it == byType.end()) {
        Place p;
        if (auto* unit = dynamic_cast<BaseUnit*>(u)) {
            p.unit = true;
            p.offset = reinterpret_cast<char*>(unit) - static_cast<char*>(dynamic_cast<void*>(u));
        }
        it = byType.emplace(type, p).first;
    }
    if (!it->second.unit) return nullptr;
    return reinterpret_cast<BaseUnit*>(static_cast<char*>(dynamic_cast<void*>(u)) + it->second.offset);
}

} // namespace

std::vector<BaseUnit*> AlliesAround(engine::Vec3 center, float radius) {
    std::vector<BaseUnit*> out;
    for (const auto& [updatable, on] : ModuleUpdateManager::UpdateManager::Instance().modules().entries()) {
        if (!on) continue;
        BaseUnit* u = UnitOf(updatable);
        if (!u || !IsLiveUnit(u) || u->IsDeath()) continue;
        engine::Object* o = u->gameObject();
        if (!o->activeInHierarchy() || o->layer() != LayerConstants::ALLY) continue;
        engine::Vec3 p = u->Position();
        if (std::hypot(p.x - center.x, p.y - center.y) < radius) out.push_back(u);
    }
    return out;
}

} // namespace Unit
