/*
 * Turns damage events into per-unit totals. StartStage installs the static damage hook on
 * BaseUnit, empties the records and opens recording; each hit then finds or creates a record by
 * key and adds to it. EndStage only closes recording, so the hook stays installed but its hits are
 * ignored and the totals remain readable. The map finds records by key, while order_ holds the
 * same keys in order of first appearance.
 */
#include "battle/game/AnalyticsGamePlay.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/ShooterTower.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"

namespace Gameplay {

namespace {
// The full name of the unit's concrete class, worked out once per class.
const std::string& ClassName(const BaseUnit* unit) {
    static std::unordered_map<std::type_index, std::string> names;
    // typeid on the dereferenced pointer gives the dynamic class, so unit must not be null.
    std::type_index key(typeid(*unit));
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    const char* raw = key.name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. If it fails, the raw
    // type name is stored instead.
    std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return names.emplace(key, status == 0 && nice ? std::string(nice.get()) : std::string(raw)).first->second;
}
} // namespace

void AnalyticsGamePlay::StartStage() {
    BaseUnit::onTakeDamage = &AnalyticsGamePlay::AddTakeDamageAttack;
    auto& self = Instance();
    self.analyticsUnit.clear();
    self.order_.clear();
    self.recording_ = true;
    ++stagesStarted;
}

void AnalyticsGamePlay::EndStage() {
    Instance().recording_ = false;
    ++stagesEnded;
}

void AnalyticsGamePlay::AddTakeDamageAttack(float healthTaken, float, DamageType, AttackType, BaseUnit* unit,
                                            BaseUnit* target) {
    auto& self = Instance();
    // Hits that took no health create no record, so a unit that was only hit for 0 doesn't appear
    // in the list.
    if (!self.recording_ || healthTaken <= 0) return;
    // What a tower's figures deal is the tower's.
    if (auto* figure = dynamic_cast<ShotFigure*>(unit); figure && figure->OwnerTower()) unit = figure->OwnerTower();
    // A tower figure's hit that takes 30 health adds 30 to the tower's TotalDamage and, below, 30
    // to the victim's TakeHealth.
    if (unit && IsLiveUnit(unit)) self.GetOrCreateData(unit).AddTotalDamage(healthTaken);
    if (target && IsLiveUnit(target)) self.GetOrCreateData(target).AddTakeHealth(healthTaken);
}

// Units with the same name and class share one key, so their numbers add up in one record.
std::string AnalyticsGamePlay::KeyOf(const BaseUnit* unit) { return unit->MyName() + "_" + ClassName(unit); }

std::string AnalyticsGamePlay::GetSprite(const BaseUnit* unit) {
    if (!unit) return {};
    if (!unit->myAvatar.empty()) return unit->myAvatar;
    // Units without a portrait of their own are shown by the picture they are drawn with.
    if (engine::Object* o = unit->gameObject())
        if (auto* sprite = o->GetComponentInChildren<engine::SpriteRenderer>(true)) return sprite->sprite();
    return {};
}

ItemType AnalyticsGamePlay::ItemTypeOf(const BaseUnit* unit) {
    // Soldiers are counted with the towers.
    if (dynamic_cast<const BaseTower*>(unit) || dynamic_cast<const Soldier*>(unit)) return ItemType::Tower;
    if (unit->IsType(UnitType::TOWER)) return ItemType::Tower;
    if (dynamic_cast<const BaseHero*>(unit)) return ItemType::Hero;
    if (dynamic_cast<const BaseEnemy*>(unit)) return ItemType::Enemy;
    return ItemType::None;
}

// Sprite, type and id come from the first unit met with this key and aren't refreshed later. The
// returned reference stays valid while other records are added, because std::map doesn't move its
// elements, but StartStage's clear ends it.
AnalyticsUnitData& AnalyticsGamePlay::GetOrCreateData(BaseUnit* unit) {
    std::string key = KeyOf(unit);
    auto it = analyticsUnit.find(key);
    if (it != analyticsUnit.end()) return it->second;
    AnalyticsUnitData d;
    d.SetSprite(GetSprite(unit));
    d.SetName(key);
    d.SetItemType(ItemTypeOf(unit));
    d.SetId(unit->id);
    // A missing picture is only logged; the record is still created and counted.
    if (d.Sprite.empty()) Log::Error("[Analytics] Sprite null: " + key);
    order_.push_back(key);
    return analyticsUnit.emplace(key, std::move(d)).first->second;
}

std::vector<AnalyticsUnitData> AnalyticsGamePlay::GetListData() const {
    std::vector<AnalyticsUnitData> out;
    out.reserve(order_.size());
    // Walks order_ because the map itself would yield the records sorted by key.
    for (const auto& key : order_)
        if (auto it = analyticsUnit.find(key); it != analyticsUnit.end()) out.push_back(it->second);
    return out;
}

} // namespace Gameplay
