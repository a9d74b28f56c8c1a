/*
 * Pairs a reference to a unit with the value its life counter had when the handle was set. Each
 * deactivation raises the counter, so an old handle stops matching.
 */
#include "battle/core/bullets/UnitHandle.h"

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"

void UnitHandle::Set(BaseUnit* unit) {
    Reset();
    if (!unit || !unit->gameObject() || !unit->gameObject()->activeInHierarchy()) return;
    engine::Object* o = unit->gameObject();
    UnitLifeWatch* watch = o->GetComponent<UnitLifeWatch>();
    if (!watch) watch = o->AddComponent<UnitLifeWatch>();
    unit_ = unit;
    watch_ = watch;
    life_ = watch->life;
}

void UnitHandle::Reset() {
    unit_.Reset();
    watch_.Reset();
    life_ = 0;
}

BaseUnit* UnitHandle::Get() const {
    BaseUnit* u = unit_.Get();
    UnitLifeWatch* w = watch_.Get();
    // A handle taken at life 2 reads empty once the counter is 3, even if the object is active
    // again.
    if (!u || !w || w->life != life_) return nullptr;
    engine::Object* o = u->gameObject();
    if (!o || !o->activeInHierarchy()) return nullptr;
    return u;
}

BaseUnit* UnitHandle::GetAlive() const {
    BaseUnit* u = Get();
    return u && !u->IsDeath() ? u : nullptr;
}
