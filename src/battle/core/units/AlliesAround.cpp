#include "battle/core/units/AlliesAround.h"

#include <cmath>

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/time/UpdateManager.h"

namespace Unit {

std::vector<BaseUnit*> AlliesAround(engine::Vec3 center, float radius) {
    std::vector<BaseUnit*> out;
    for (const auto& [updatable, on] : ModuleUpdateManager::UpdateManager::Instance().modules().entries()) {
        if (!on) continue;
        auto* u = dynamic_cast<BaseUnit*>(updatable);
        if (!u || !IsLiveUnit(u) || u->IsDeath()) continue;
        engine::Object* o = u->gameObject();
        if (!o->activeInHierarchy() || o->layer() != LayerConstants::ALLY) continue;
        engine::Vec3 p = u->Position();
        if (std::hypot(p.x - center.x, p.y - center.y) < radius) out.push_back(u);
    }
    return out;
}

} // namespace Unit
