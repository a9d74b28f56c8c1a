/*
 * Turns an item's record and a tapped point into objects taken from the battle's pools. SetData
 * has to come first, since Init does nothing without a record of the right kind. The meteor strike
 * runs on as a coroutine after Init returns, while the other items act in one go. The giant also
 * reports back: each attack he begins shortens the cooldown on the item's button.
 */
#include "battle/interface/features/BattleItems.h"

#include "battle/core/ListenOnce.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/areas/HealingWard.h"
#include "battle/core/bullets/areas/LandMineBullet.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/roroz/Roroz.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/interface/controls/InventoryButton.h"
#include "data/items/PowerUpItemData.h"
#include "engine/core/Object.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"

namespace Item {

namespace {
constexpr int LAND_MINE_BULLET = 6;
constexpr int LAYER_HIT_ENEMIES = 11;
// Null when there is no spawner, when it gives no bullet, or when the bullet is not a T, so every
// caller tests the result.
template <class T>
T* Take(int id) {
    auto* spawner = BulletSpawner::Instance();
    return spawner ? dynamic_cast<T*>(spawner->GetBullet(id)) : nullptr;
}
} // namespace

// A null record leaves the old cooldown and name in place, while the typed kinds still drop their
// own record and HasData turns false.
void BaseItem::SetData(std::shared_ptr<PowerUpItemData> d) {
    if (!d) return;
    cooldown = d->Cooldown;
    myName = d->MyName;
}

void MeteorItem::Init(engine::Vec3 position) {
    if (!data) return;
    StartRoutine(IMeteor(position));
}

engine::Routine MeteorItem::IMeteor(engine::Vec3 position) {
    // The coroutine holds its own share of the record, so a SetData during the strike neither
    // frees nor changes it.
    std::shared_ptr<MeteorItemData> d = data;
    for (int i = 0; d && i < d->NumOfMeteor; ++i) {
        if (auto* m = Take<Meteor>(BulletIdConstants::METEOR)) {
            float a = d->AreaOfEffect;
            // Scatters over a square, not a circle: an area of 2 around (3, 5) gives x from 1 to 5
            // and y from 3 to 7. Depth is then recomputed from the new y, so y 7 gives z 0.7.
            engine::Vec3 impact{position.x + RandomUtils::Range(-a, a), position.y + RandomUtils::Range(-a, a), 0};
            impact.z = impact.y / 10;
            m->Init(impact, METEOR_POS, d->Damage, d->Radius, LAYER_HIT_ENEMIES, d->IgnoreResistance, d->DamagePercent,
                    d->DamagePercentTime);
        }
        // Waits even when the pool gave no meteor, so the rhythm of the strike stays the same.
        co_await engine::WaitForSeconds(0.15f);
    }
}

void FrozenItem::Init(engine::Vec3 position) {
    if (!data) return;
    auto* nova = Take<FrostNova>(BulletIdConstants::FROST_NOVA);
    if (!nova) return;
    const FrozenItemData& d = *data;
    nova->gameObject()->SetPosition(position);
    // Init is given no radius, so the area goes in as the object's scale, set on every use because
    // a pooled nova may carry an earlier one.
    nova->gameObject()->SetLocalScale({d.AreaOfEffect, d.AreaOfEffect});
    nova->Init(d.SlowTime, d.ReduceArmor, d.ReduceResistance, d.DamagePerSec, false);
}

void HealingWardItem::Init(engine::Vec3 position) {
    if (!data) return;
    auto* ward = Take<HealingWard>(BulletIdConstants::HEALING_WARD);
    if (!ward) return;
    ward->gameObject()->SetPosition(position);
    ward->healPerSec = data->HealPerSecond;
    ward->Init(data->AreaOfEffect, data->Duration, data->ImmortalTime);
}

void RorozItem::SetData(std::shared_ptr<PowerUpItemData> d) {
    BaseItem::SetData(d);
    rorozItemData = std::dynamic_pointer_cast<RorozItemData>(d);
}

void RorozItem::Init(engine::Vec3 position) {
    if (!rorozItemData) return;
    auto* heroes = HeroSpawner::Instance();
    auto* giant = heroes ? dynamic_cast<Roroz*>(heroes->GetHero(RorozItemData::HeroId)) : nullptr;
    if (!giant) {
        Log::Error("[Item] The hero pool has no giant to summon");
        return;
    }
    // He stays for the item's time, from his own stats (his table's health and damage) with the
    // item's bonuses on top.
    giant->cooldown = cooldown;
    giant->gameObject()->SetActive(true);
    // The summoned giant towers over the field: his picture is drawn larger (his body and reach
    // stay his own).
    if (auto* r = giant->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetDrawScale(GIANT_DRAW_SCALE);
    giant->Show(position, rorozItemData);
    // The pool may hand out the same giant again. A single subscription keeps one attack from
    // cutting the cooldown twice.
    ListenOnce(giant->OnHeroBeginAttack, this, &RorozItem::HandleOnHeroBeginAttack);
}

void RorozItem::HandleOnHeroBeginAttack() {
    // A negative amount would lengthen the cooldown, so only positive ones reach the button.
    if (!rorozItemData || rorozItemData->ReduceCooldown <= 0) return;
    if (auto* bag = InventoryButton::Instance())
        if (ItemButton* b = bag->Button(id)) b->UpdateTimeRemainCooldown(rorozItemData->ReduceCooldown);
}

void LandMineItem::Init(engine::Vec3 position) {
    if (!data) return;
    auto* mine = Take<LandMineBullet>(LAND_MINE_BULLET);
    if (!mine) return;
    mine->SetData(position, data->Region, data->Range, data->Damage, static_cast<DamageType>(data->LandMineDamageType()),
                  data->StunTime, 2, data->BonusDamageHp, data->HPPercentInstantDead);
}

} // namespace Item
