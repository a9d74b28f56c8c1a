#pragma once
// The battle item's giant, fired from the bag at a point as the player's tap on the field does it
// (the item chosen, then the target); the giant as he stands on the field, or none.
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/interface/controls/InventoryButton.h"
#include "data/items/PowerUpItemData.h"

namespace battletest {

constexpr int GIANT_ITEM = 3;

inline Roroz* SummonGiantFromBag(engine::Vec3 at) {
    auto* bag = InventoryButton::Instance();
    if (!bag) return nullptr;
    bag->OnItemSelected(GIANT_ITEM);
    bag->EventManager_TargetDone(at, true);
    auto* heroes = HeroSpawner::Instance();
    return heroes ? dynamic_cast<Roroz*>(heroes->GetHeroActive(RorozItemData::HeroId)) : nullptr;
}

}  // namespace battletest
