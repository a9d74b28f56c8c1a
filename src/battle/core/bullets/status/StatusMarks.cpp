/*
 * Takes armour and resistance from a unit in counted stacks, and sets off a damage circle when a
 * marked unit dies. Both effects build on DynamicEffect, whose Init has the newcomer judged and
 * attached and whose Expire detaches it and returns it to the pool. Each Expire here does its own
 * work first, while the attachment still stands.
 */
#include "battle/core/bullets/status/StatusMarks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

// ---- ArmorReduceEffect ----

void ArmorReduceEffect::PoolReset() {
    DynamicEffect::PoolReset();
    stack = 0;
    applied_.Reset();
}

void ArmorReduceEffect::Init(BaseUnit* unit, float armorReduce_, int maxStack_) {
    target = unit;
    armorReduce = armorReduce_;
    maxStack = maxStack_;
    stack = 0;
    applied_.Reset();
    DynamicEffect::Init();
    // The effects already on the unit are asked inside the base Init; if one of them took this as
    // a stack, isAcceptable is false and this instance changes no armour.
    if (isAcceptable) AddStack();
}

void ArmorReduceEffect::AddStack() {
    BaseUnit* unit = target.Get();
    if (!unit) return;
    if (applied_.Get() != unit) {
        applied_ = unit;
        stack = 0;
    }
    ++stack;
    unit->armor -= armorReduce;
    unit->resistance -= armorReduce;
}

// Replaces the base's type and priority rule. A newcomer of the same id is refused even at
// `maxStack`, and the stack it adds uses this effect's `armorReduce`, not its own.
void ArmorReduceEffect::HandleOnNewEffectAdded(DynamicEffect* e) {
    if (!e || e == this || !e->isAcceptable) return;
    if (!isStackable || e->id != id) return;
    e->isAcceptable = false;
    if (stack < maxStack) AddStack();
}

void ArmorReduceEffect::Expire() {
    // Three stacks of 5 took 15 and give back 15. Zeroing `stack` afterwards keeps a second expiry
    // from giving it back again.
    if (BaseUnit* unit = applied_.Get(); unit && stack > 0) {
        unit->armor += armorReduce * float(stack);
        unit->resistance += armorReduce * float(stack);
    }
    stack = 0;
    applied_.Reset();
    DynamicEffect::Expire();
}

// ---- MagicMarkEffect ----

void MagicMarkEffect::PoolReset() {
    DynamicEffect::PoolReset();
    shooter.Reset();
}

void MagicMarkEffect::SetData(float damage_, float region_, float time_, float timeExplode_, DamageType damageType_,
                              AttackType attackType_, BaseUnit* shooter_, BaseUnit* enemy) {
    target = enemy;
    damage = damage_;
    region = region_;
    time = time_;
    timeExplode = timeExplode_;
    damageType = damageType_;
    attackType = attackType_;
    shooter = shooter_;
    liveTime = time_;
}

void MagicMarkEffect::Init() {
    DynamicEffect::Init();
    timePrevious = engine::Time::time();
}

void MagicMarkEffect::UpdateManually() {
    // Follows its unit, and stays on while the unit is switched off (a dying unit is).
    BaseUnit* unit = target.Get();
    if (!unit) return;
    SetPosition(unit->Position() + effectPoint);
}

void MagicMarkEffect::Expire() {
    BaseUnit* unit = target.Get();
    // Worked out before the base Expire clears the attachment. A 4 s mark explodes for a unit
    // killed after 3 s.
    bool explodes = IsAttached() && unit && unit->IsDeath() && engine::Time::time() - timePrevious <= double(time);
    if (explodes && damageEffect >= 0)
        if (auto* spawner = BulletSpawner::Instance())
            if (auto* circle = spawner->GetBullet<DamageCircle>(damageEffect)) {
                circle->Init(damage, region, damageType, attackType, unit->Position(), shooter.Get(), unit, nullptr,
                             0.18f, false, nullptr, LayerConstants::ENEMY_ONLY, false);
                circle->InitExplodeEffect(timeExplode, region, unit);
            }
    if (explodes && !explodeSound.empty())
        if (auto* sm = SoundManager::Instance()) {
            // With three sounds the draw spans 0 to 2.999 and truncates to 0, 1 or 2.
            int i = std::clamp(int(RandomUtils::Range(0.0f, float(explodeSound.size()) - 0.001f)), 0,
                               int(explodeSound.size()) - 1);
            sm->PlaySound(explodeSound[size_t(i)]);
        }
    DynamicEffect::Expire();
    // Cleared last, because the base Expire needs it to take its handlers off the unit.
    target.Reset();
}
