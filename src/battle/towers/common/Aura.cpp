/*
 * Turns trigger contacts into status effects on units. Entering the collider either gives the unit
 * an instance through ApplyAura or, when an instance of equal or higher priority holds it, puts
 * the unit on the aura's blackList. That list and the unit's OnEffectRemoved event work as a pair:
 * a listed unit is listened to, and the removal of the blocking instance leads to
 * HandleEffectRemoved, which applies this aura's own. The trueshot classes add and take back stat
 * bonuses around this flow, and AuraSpawner keeps retired auras in queues by id.
 */
#include "battle/towers/common/Aura.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/ListenOnce.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"

// ---- instances ----

namespace {
// A barrack's soldiers strike with the barrack's critical chance, with or without the aura.
void PassCritToSoldiers(BaseUnit* unit) {
    // Assigns instead of adding, so the same call serves after the bonus is added and after it is
    // taken away.
    if (auto* barrack = dynamic_cast<BarrackTower*>(unit))
        for (Soldier* s : barrack->Soldiers()) s->critChance = barrack->critChance;
}
} // namespace

// The bonus fields must be set before this call, since it adds them to the unit at once. applied_
// records whether that happened, so a rejected instance takes nothing away in Expire.
void TrueshotAuraInstance::Init(BaseUnit* unit, BaseAura* aura, int p) {
    applied_ = false;
    BaseAuraInstance::Init(unit, aura, p);
    if (!isAcceptable || !unit) return;
    applied_ = true;
    unit->critChance += critBonus;
    unit->attackRange += attackRangeBonus;
    // Changing attackRange alone is not enough for a tower; UpdateRanged is told the new value
    // here and again in Expire.
    if (auto* tower = dynamic_cast<BaseTower*>(unit)) tower->UpdateRanged(tower->attackRange);
    PassCritToSoldiers(unit);
}

void TrueshotAuraInstance::Expire() {
    if (BaseUnit* unit = target.Get(); unit && applied_) {
        // Cleared before the subtraction, so a second Expire cannot take the bonus away twice.
        applied_ = false;
        unit->critChance -= critBonus;
        unit->attackRange -= attackRangeBonus;
        if (auto* tower = dynamic_cast<BaseTower*>(unit)) tower->UpdateRanged(tower->attackRange);
        PassCritToSoldiers(unit);
    }
    BaseAuraInstance::Expire();
}

// ---- the area ----

void BaseAura::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "id", id, "myLayer", myLayer, "instanceKind", instanceKind);
}

void BaseAura::Awake() {
    myCollider = gameObject()->GetComponent<engine::CircleCollider2D>();
    // A collider already on the object is reused; either way it must be a trigger for the enter
    // and exit handlers to drive the aura.
    if (!myCollider) myCollider = gameObject()->AddComponent<engine::CircleCollider2D>();
    myCollider->SetTrigger(true);
}

void BaseAura::OnDestroy() {
    for (auto& r : blackList)
        if (BaseUnit* u = r.Get())
            u->OnEffectRemoved.Remove(EffectEvent2::Handler::Bind(this, &BaseAura::HandleEffectRemoved));
    blackList.clear();
}

void BaseAura::Init(BaseUnit* owner, float range, int p) {
    // An aura from the pool may still list units from its previous use. The handlers go first,
    // because blackList is the only record of which units hold them.
    for (auto& r : blackList)
        if (BaseUnit* u = r.Get())
            u->OnEffectRemoved.Remove(EffectEvent2::Handler::Bind(this, &BaseAura::HandleEffectRemoved));
    blackList.clear();
    auraOwner = owner;
    priority = p;
    if (myCollider) myCollider->SetRadius(range);
    gameObject()->SetLayer(myLayer);
}

void BaseAura::DestroyAura() {
    // The layer changes at once but the object stays active for another 0.2 seconds before it is
    // pooled. The callback holds a Ref, so an aura destroyed in the meantime is skipped. Init sets
    // myLayer again on reuse.
    gameObject()->SetLayer(0);
    engine::Ref<BaseAura> self(this);
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback([self] {
        BaseAura* a = self.Get();
        if (!a) return;
        if (auto* pool = AuraSpawner::Instance()) pool->PushAura(a);
        else a->gameObject()->SetActive(false);
    }), 0.2f);
}

bool BaseAura::InBlackList(const BaseUnit* unit) const {
    // A null unit would match an entry whose unit is gone, so callers check for null first.
    return std::any_of(blackList.begin(), blackList.end(), [&](const engine::Ref<BaseUnit>& r) { return r.Get() == unit; });
}

void BaseAura::Unlist(BaseUnit* unit) {
    // Also drops entries whose units no longer exist.
    blackList.erase(std::remove_if(blackList.begin(), blackList.end(),
                                   [&](const engine::Ref<BaseUnit>& r) { return !r.Get() || r.Get() == unit; }),
                    blackList.end());
    unit->OnEffectRemoved.Remove(EffectEvent2::Handler::Bind(this, &BaseAura::HandleEffectRemoved));
}

BaseAuraInstance* BaseAura::NewInstance() {
    engine::Object* o = engine::Object::Create("aura_instance", gameObject()->parent());
    return o->AddComponent<BaseAuraInstance>();
}

void BaseAura::ApplyAura(BaseUnit* unit) {
    BaseAuraInstance* inst = NewInstance();
    if (!inst) return;
    inst->id = instanceKind;
    inst->SetPosition(unit->Position());
    inst->Init(unit, this, priority);
}

void BaseAura::OnUnitEnter(BaseUnit* unit) {
    if (!unit) return;
    // Walks a copy, because OnGetRemove below may change the unit's own list.
    for (auto& r : std::vector<engine::Ref<DynamicEffect>>(unit->myEffects)) {
        DynamicEffect* e = r.Get();
        if (!e || e->id != instanceKind) continue;
        // Ties go to the instance already there: an aura of priority 2 waits behind a 2 or a 3,
        // but replaces a 1.
        if (e->priority >= priority) {
            if (!InBlackList(unit)) {
                blackList.emplace_back(unit);
                auto h = EffectEvent2::Handler::Bind(this, &BaseAura::HandleEffectRemoved);
                // Remove before Add keeps a single handler per unit.
                unit->OnEffectRemoved.Remove(h);
                unit->OnEffectRemoved.Add(h);
            }
            return;
        }
        // A weaker aura's instance gives way and waits on its own aura's black list.
        BaseAura* weaker = nullptr;
        if (auto* inst = dynamic_cast<BaseAuraInstance*>(e)) weaker = inst->myAura;
        // The removal comes before the weaker aura is listed, so that aura does not answer this
        // removal by applying itself again.
        e->OnGetRemove();
        if (weaker && weaker != this && !weaker->InBlackList(unit)) {
            weaker->blackList.emplace_back(unit);
            ListenOnce(unit->OnEffectRemoved, weaker, &BaseAura::HandleEffectRemoved);
        }
        break;
    }
    ApplyAura(unit);
}

void BaseAura::OnUnitExit(BaseUnit* unit) {
    if (!unit) return;
    // A listed unit carries another aura's instance, so leaving only ends the wait and that
    // instance stays.
    if (InBlackList(unit)) {
        Unlist(unit);
        return;
    }
    for (auto& r : std::vector<engine::Ref<DynamicEffect>>(unit->myEffects))
        if (DynamicEffect* e = r.Get(); e && e->id == instanceKind) e->OnGetRemove();
}

void BaseAura::HandleEffectRemoved(BaseUnit* unit, DynamicEffect* effect) {
    if (!unit || !effect || effect->id != instanceKind) return;
    // Unlisting comes first: the unit now carries this aura's instance, and a later exit must
    // reach the branch that removes it.
    Unlist(unit);
    ApplyAura(unit);
}

void BaseAura::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* gc = BattleState::Instance()) OnUnitEnter(gc->GetAndUpdateUnit(&other));
}

void BaseAura::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* gc = BattleState::Instance()) OnUnitExit(gc->GetAndUpdateUnit(&other));
}

// ---- trueshot ----

void TrueshotAura::Init(BaseUnit* owner, float range, int p, int crit, float rangeBonus) {
    BaseAura::Init(owner, range, p);
    // Instances copy these values when applied, so a new Init does not alter those already given.
    critBonus = crit;
    rangePercentBonus = rangeBonus;
}

BaseAuraInstance* TrueshotAura::NewInstance() {
    engine::Object* o = engine::Object::Create("trueshot_instance", gameObject()->parent());
    return o->AddComponent<TrueshotAuraInstance>();
}

void TrueshotAura::ApplyAura(BaseUnit* unit) {
    auto* inst = dynamic_cast<TrueshotAuraInstance*>(NewInstance());
    if (!inst) return;
    inst->id = instanceKind;
    inst->critBonus = critBonus;
    // The bonus is a percentage of maxAttackRange, not of the attackRange that the instance
    // raises: 5.0 at 20 percent gives 1.0. It is stored as an absolute amount, so Expire subtracts
    // exactly what Init added.
    inst->attackRangeBonus = unit->maxAttackRange * rangePercentBonus / 100.0f;
    inst->SetPosition(unit->Position());
    inst->Init(unit, this, priority);
}

// ---- the pool ----

void AuraSpawner::Awake() {
    instance_ = this;
    poolAura.assign(POOL_COUNT, {});
}

void AuraSpawner::OnDestroy() {
    // Another spawner may have claimed the instance since, and it must keep it.
    if (instance_.Get() == this) instance_.Reset();
}

BaseAura* AuraSpawner::GetAura(int id) {
    // An id outside the queues, or one with an empty queue, falls through to a fresh
    // instantiation, which may return null.
    if (id >= 0 && id < int(poolAura.size()) && !poolAura[size_t(id)].empty()) {
        BaseAura* a = poolAura[size_t(id)].front();
        poolAura[size_t(id)].pop_front();
        a->gameObject()->SetActive(true);
        return a;
    }
    return InstantiateAura(id);
}

BaseAura* AuraSpawner::InstantiateAura(int id) {
    engine::Object* o = engine::Resources::Instantiate(PrefabPathUtils::Aura(id), gameObject());
    BaseAura* a = o ? o->GetComponent<BaseAura>() : nullptr;
    // The requested id replaces the template's, so PushAura files the aura under the queue GetAura
    // will look in.
    if (a) a->id = id;
    return a;
}

void AuraSpawner::PushAura(BaseAura* aura) {
    if (!aura) return;
    aura->gameObject()->SetActive(false);
    // With 30 queues, ids 0 to 29 are kept for reuse; an aura with another id is only deactivated.
    if (aura->id >= 0 && aura->id < int(poolAura.size())) poolAura[size_t(aura->id)].push_back(aura);
}
