/*
 * Turns trigger contacts into unit events. Each handler resolves the collider to a unit, then
 * either calls an interface on its host or updates its own list and fires a callback. The
 * host-bound ranges take their parent's unit in Awake unless a host was already set, and stay
 * silent until that host offers the matching interface.
 */
#include "battle/core/units/UnitRanges.h"

#include <algorithm>

#include "battle/core/BattleState.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"

BaseUnit* ResolveUnit(engine::Collider2D* other) {
    if (!other) return nullptr;
    if (auto* gc = BattleState::Instance()) return gc->GetAndUpdateUnit(other);
    return other->gameObject() ? other->gameObject()->GetComponent<BaseUnit>() : nullptr;
}

namespace {
// Removes one entry only. Entries are added without a duplicate check, so a unit that entered
// twice stays listed until its second exit: [A, B, A] becomes [B, A].
void EraseUnit(std::vector<engine::Ref<BaseUnit>>& list, BaseUnit* unit) {
    auto it = std::find(list.begin(), list.end(), unit);
    if (it != list.end()) list.erase(it);
}

engine::CircleCollider2D* OwnCircle(engine::Component* c) {
    return c->gameObject() ? c->gameObject()->GetComponent<engine::CircleCollider2D>() : nullptr;
}
} // namespace

namespace Unit {

void range::Awake() {
    if (!myCircle) myCircle = OwnCircle(this);
    if (!myHost && gameObject() && gameObject()->parent()) myHost = gameObject()->parent()->GetComponent<BaseUnit>();
    // Run even for a host set beforehand, so that the interface is derived from it.
    SetHost(myHost.Get());
}

// A null host clears the interface without an error. A host lacking the interface is kept, but the
// triggers then do nothing.
void range::SetHost(BaseUnit* host) {
    myHost = host;
    myHostInterface = dynamic_cast<HasRangeUnit*>(host);
    if (host && !myHostInterface) Log::Error("[Range] Host without a range interface: " + host->MyName());
}

void range::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!myHostInterface || !myHost) return;
    BaseUnit* unit = ResolveUnit(&other);
    if (unit && !unit->IsDeath()) myHostInterface->OnDetectEnemyInRange(unit);
}

void range::OnTriggerExit2D(engine::Collider2D& other) {
    if (!myHostInterface || !myHost) return;
    // Death is not tested here, so a unit that died inside the circle is still reported as
    // leaving.
    if (BaseUnit* unit = ResolveUnit(&other)) myHostInterface->OnEnemyGetOutRange(unit);
}

} // namespace Unit

void RangeUnit::Awake() {
    if (!myCircle) myCircle = OwnCircle(this);
}

void RangeUnit::SetRange(float r) {
    // Looked up here too, so the radius can be set before Awake has run. Without a circle the call
    // has no effect.
    if (!myCircle) myCircle = OwnCircle(this);
    if (auto* c = myCircle.Get()) c->SetRadius(r);
}

// Switches the whole object, not just this component.
void RangeUnit::SetActive(bool on) {
    if (gameObject()) gameObject()->SetActive(on);
}

bool RangeUnit::Accepts(const BaseUnit&) const { return true; }

// Asked on entry and on exit alike, so the answer must stay the same in between, or the unit keeps
// its list entry.
bool RangeMelleAttackUnit::Accepts(const BaseUnit& unit) const { return !unit.IsType(UnitType::FLY); }

void RangeUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = ResolveUnit(&other);
    if (!unit || !Accepts(*unit)) return;
    // Listed before the callback, which therefore already finds the unit in the list; on exit it
    // is already gone.
    list.emplace_back(unit);
    if (EnemyInRange) EnemyInRange(unit);
}

void RangeUnit::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = ResolveUnit(&other);
    if (!unit || !Accepts(*unit)) return;
    EraseUnit(list, unit);
    if (EnemyOutRange) EnemyOutRange(unit);
}

engine::CircleCollider2D* DetectRange::Circle() {
    if (!circleCollider_) circleCollider_ = OwnCircle(this);
    return circleCollider_.Get();
}

void DetectRange::SetRange(float r) {
    if (auto* c = Circle()) c->SetRadius(r);
}

// Gives 0 when the object has no circle.
float DetectRange::GetRange() {
    auto* c = Circle();
    return c ? c->radius() : 0.0f;
}

void DetectRange::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = ResolveUnit(&other);
    if (!unit) return;
    list.emplace_back(unit);
    if (EnemyInRange) EnemyInRange(unit);
}

void DetectRange::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = ResolveUnit(&other);
    if (!unit) return;
    EraseUnit(list, unit);
    if (EnemyOutRange) EnemyOutRange(unit);
}

void AllyRange::Awake() {
    if (!myCircle) myCircle = OwnCircle(this);
    if (!myHost && gameObject() && gameObject()->parent()) myHost = gameObject()->parent()->GetComponent<BaseUnit>();
    SetHost(myHost.Get());
}

// Unlike range, a host without the interface is not logged.
void AllyRange::SetHost(BaseUnit* host) {
    myHost = host;
    myHostInterface = dynamic_cast<HasAllyRangeUnit*>(host);
}

void AllyRange::OnTriggerEnter2D(engine::Collider2D& other) {
    // The result is handed on untested, so the host can receive null or a dead unit.
    if (myHostInterface && myHost) myHostInterface->OnDetectAllyInRange(ResolveUnit(&other));
}

void AllyRange::OnTriggerExit2D(engine::Collider2D& other) {
    if (myHostInterface && myHost) myHostInterface->OnAllyGetOutRange(ResolveUnit(&other));
}
