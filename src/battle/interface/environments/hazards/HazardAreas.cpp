// The three kinds of ground that act on the units standing in them.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "battle/interface/environments/hazards/IgniteArea.h"
#include "battle/interface/environments/hazards/IndoorArea.h"
#include "battle/interface/environments/hazards/ToxicArea.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/units/EnvironmentData.h"
#include "engine/core/Object.h"
#include "foundation/time/InvokeCallbackUtils.h"

namespace {

using engine::Ref;

bool Contains(const std::vector<Ref<BaseUnit>>& list, const BaseUnit* u) {
    return std::any_of(list.begin(), list.end(), [u](const Ref<BaseUnit>& r) { return r.Get() == u; });
}
// Matches by pointer, so a handle whose unit is gone does not match a living unit and stays
// listed; DealDamage skips such entries.
void Erase(std::vector<Ref<BaseUnit>>& list, const BaseUnit* u) {
    list.erase(std::remove_if(list.begin(), list.end(), [u](const Ref<BaseUnit>& r) { return r.Get() == u; }),
               list.end());
}
// The unit of an entering collider when the area takes it: a ground unit not listed yet.
BaseUnit* Newcomer(engine::Collider2D& other, const std::vector<Ref<BaseUnit>>& list) {
    BaseUnit* unit = Environments::UnitOf(other);
    if (!unit || unit->IsType(UnitType::FLY) || Contains(list, unit)) return nullptr;
    return unit;
}
// Restarts the live time of the unit's effect of `id` when it carries one.
bool RefreshExisting(BaseUnit* unit, int id, float time) {
    // Stops at the first effect found. True tells the caller not to add another, which keeps
    // repeated passes from stacking the damage.
    for (DynamicEffect* e : unit->GetEffects(id)) {
        e->IncreaseTime(time);
        return true;
    }
    return false;
}
PoisonEffect* TakePoison(int id) {
    auto* pool = EffectSpawner::Instance();
    return pool ? pool->GetEffect<PoisonEffect>(id) : nullptr;
}

} // namespace

// ---- GroundArea

void GroundArea::Start() {
    collider = object().GetComponent<engine::Collider2D>();
    // The first tick comes without delay, and Period() is read once here, so a later change of the
    // period does not alter the running timer.
    Invoke::InvokeProxy::Iinvoke().InvokeRepeating(this, &GroundArea::CheckDealDamage, 0.0f, Period());
    object().SetLayer(AreaLayer());
}

void GroundArea::OnDestroy() { Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this)); }

void GroundArea::CheckDealDamage() { StartRoutine(IECheckDealDamage()); }

// The damage lands 0.2 s after its tick: with a period of 1 s, ticks at 0, 1 and 2 s act at about
// 0.2, 1.2 and 2.2 s. A period under 0.2 s would let passes overlap. The collider is fetched again
// after the wait because it may be gone by then.
engine::Routine GroundArea::IECheckDealDamage() {
    if (auto* c = collider.Get()) c->SetEnabled(false);
    co_await Invoke::WaitUtils::Wait(0.1f);
    if (auto* c = collider.Get()) c->SetEnabled(true);
    co_await Invoke::WaitUtils::Wait(0.1f);
    DealDamage();
}

void GroundArea::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = Newcomer(other, victim);
    if (!unit) return;
    victim.emplace_back(unit);
    // Acts on the whole list, not just the newcomer; units that already carry the effect merely
    // get its time restarted.
    DealDamage();
}

void GroundArea::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = Environments::UnitOf(other);
    if (!unit) return;
    // Runs for a flying unit as well, although such a unit is never listed; Erase then finds
    // nothing to remove.
    unit->RemoveEffect(ShownEffect());
    Erase(victim, unit);
}

// ---- ToxicArea

void ToxicArea::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "damagePerSec", damagePerSec, "effectTime", EFFECT_TIME, "timeCheck", TIME_CHECK);
}

void ToxicArea::DealDamage() {
    auto stats = BaseData::Instance().GetLocalData<PoisonAffectStatData>(LocalDataType::POISON_AFFECT_STAT_DATA, 0);
    // Without a stats row the poison still deals its damage, but slows neither movement nor
    // attacks.
    float slowMove = stats ? stats->reduceMoveSpeedPercent : 0;
    float slowAttack = stats ? stats->reduceAttackSpeedPercent : 0;
    auto list = victim;  // an effect's set-up may change the list
    for (auto& r : list) {
        BaseUnit* unit = r.Get();
        if (!unit) continue;
        if (RefreshExisting(unit, EFFECT_ID, EFFECT_TIME)) continue;
        PoisonEffect* poison = TakePoison(EFFECT_ID);
        if (!poison) continue;
        // The data must be in place before Init starts the effect. The damage is a flat
        // `damagePerSec`, whatever the unit's health.
        poison->SetPoisonData(EFFECT_TIME, unit->Position(), unit, 1, damagePerSec, slowMove, slowAttack);
        poison->Init();
    }
}

// ---- IgniteArea

void IgniteArea::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "LoopTime", LoopTime, "damageIgnitePercent", damageIgnitePercent, "EffectTime", EffectTime,
                           "EffectId", EffectId, "Layer", Layer);
}

// Works like the toxic pass, on a copy of the list for the same reason. By default a burn lasts 2
// s and the pass returns every second, so it is renewed before it runs out.
void IgniteArea::DealDamage() {
    auto list = victim;
    for (auto& r : list) {
        BaseUnit* unit = r.Get();
        if (!unit) continue;
        if (RefreshExisting(unit, int(EffectId), EffectTime)) continue;
        PoisonEffect* burn = TakePoison(BURN_EFFECT);
        if (!burn) continue;
        // The share is taken from maximum, not current, health: 1 percent of 500 gives 5. The two
        // zeros leave out the slowing that poison brings.
        burn->SetPoisonData(EffectTime, unit->Position(), unit, 1, damageIgnitePercent / 100.0f * unit->maxHealth, 0, 0);
        burn->Init();
    }
}

// ---- IndoorArea

namespace {
// Does nothing for a unit that is not a ranged enemy or has no range object. The collider is
// switched off rather than resized, so its radius needs no saving.
void SetShootingRange(BaseUnit* unit, bool on) {
    auto* ranged = dynamic_cast<BaseRangedEnemy*>(unit);
    if (!ranged || !ranged->myRange) return;
    if (auto* circle = ranged->myRange->gameObject()->GetComponent<engine::Collider2D>()) circle->SetEnabled(on);
}
} // namespace

// Unlike GroundArea this keeps no list and does not filter out flying units.
void IndoorArea::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = Environments::UnitOf(other);
    if (!unit) return;
    unit->gameObject()->SetLayer(HIDDEN_LAYER);
    SetShootingRange(unit, false);
}

void IndoorArea::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = Environments::UnitOf(other);
    if (!unit) return;
    // Sets the fixed enemy layer rather than a remembered one, so a unit leaves on layer 8
    // whatever layer it came in on.
    unit->gameObject()->SetLayer(ENEMY_LAYER);
    SetShootingRange(unit, true);
}
