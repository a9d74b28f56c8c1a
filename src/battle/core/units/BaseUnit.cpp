/*
 * Keeps a battle unit's state and changes it mainly through the unit's own events: a handler does
 * one step of a hit and raises the next event, on this unit or on the other one, so health changes
 * in TakeDamage while the reactions hang on the events around it. Stats come in two stages, maxima
 * from SetData and then current values from Init, so SetData has to run first. A guard component
 * reports the object's switching off and on, which undoes effects, timers and handlers between
 * lives. Effects, the hidden layer and timed immortality each keep enough state to be undone
 * later.
 */
#include "battle/core/units/BaseUnit.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/EffectTimer.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "battle/core/units/UnitBody.h"
#include "data/units/BaseUnitData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"

// Watches the unit's object being switched off and on again (pooling, leaving the field), so
// that no state of one life leaks into the next.
class UnitLifeGuard : public engine::Component {
public:
    engine::Ref<BaseUnit> unit;
    // Separates the enable that belongs to creation from later ones. Only a later one reaches
    // OnSwitchedOn and counts as a new life.
    bool seenFirstEnable = false;
    void OnEnable() override {
        if (!seenFirstEnable) {
            seenFirstEnable = true;
            return;
        }
        if (auto* u = unit.Get()) u->OnSwitchedOn();
    }
    void OnDisable() override {
        if (auto* u = unit.Get()) u->OnSwitchedOff();
    }
    // The player's troops, summons and heroes are met by the enemies' circles through their
    // bodies (towers stand out of the enemies' reach; enemies bring their own). Given on the first
    // frame, so a body its maker adds after creating the unit is the one it keeps.
    void Start() override {
        BaseUnit* u = unit.Get();
        if (u && u->gameObject() && !u->AsEnemy() && !u->IsTowerUnit()) Unit::EnsureBody(*u->gameObject());
    }
};

// Says that the object exists, not that the unit has health: a unit at 0 health still passes until
// its object is destroyed. Code that needs a fighting unit must ask IsDeath as well.
bool IsLiveUnit(const BaseUnit* unit) {
    return unit && !unit->IsDestroyed() && unit->gameObject() && !unit->gameObject()->destroyPending();
}

BaseUnit::~BaseUnit() = default;

namespace {
// Needs at least two leading numbers, otherwise the whole default is returned. A missing or
// non-numeric third entry gives z = 0, not the default's z, so [1, 2] becomes (1, 2, 0).
engine::Vec3 ReadVec(const nlohmann::json& v, engine::Vec3 def) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return def;
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 && v[2].is_number() ? v[2].get<float>() : 0.0f};
}
} // namespace

void BaseUnit::ReadFields(const nlohmann::json& f) {
    if (auto it = f.find("myType"); it != f.end() && it->is_array()) {
        // The old kinds go as soon as the key holds an array. Entries outside the enum's range are
        // skipped, so an empty or unusable list leaves the unit without kinds.
        myType.clear();
        for (auto& v : *it)
            if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= int(UnitType::BOSS))
                myType.push_back(UnitType(v.get<int>()));
    }
    if (auto it = f.find("mySize"); it != f.end() && it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v <= int(UnitSize::BOSS)) mySize = UnitSize(v);
    }
    if (auto it = f.find("effectPoint"); it != f.end()) effectPoint = ReadVec(*it, effectPoint);
    if (auto it = f.find("effectHeadPoint"); it != f.end()) effectHeadPoint = ReadVec(*it, effectHeadPoint);
    TemplateReads::Read(f, "distanceAttack", distanceAttack, "myIcon", myIcon, "myAvatar", myAvatar);
    // An absent key, a non-integer or a number outside 0..KO leaves the member at the value it
    // had.
    auto type = [&](const char* key, DamageType& out) {
        if (auto it = f.find(key); it != f.end() && it->is_number_integer()) {
            int v = it->get<int>();
            if (v >= 0 && v <= int(DamageType::KO)) out = DamageType(v);
        }
    };
    type("damageType", damageType);
    type("damageRangeType", damageRangeType);
}

// Runs only when these handlers are not subscribed: once from Awake behind subscribed_, and from
// ClearLastLife after the events were emptied. Calling it elsewhere could make one hit run its
// steps twice.
void BaseUnit::SubscribeOwnHandlers() {
    OnAttack.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnAttack));
    OnGetAttacked.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnGetAttacked));
    OnDealDamage.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnDealDamage));
    OnTakeDamage.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnTakeDamage));
    OnGetKilled.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnGetKilled));
    OnKill.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnKill));
    OnCrit.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnCrit));
}

void BaseUnit::Awake() {
    // A second Awake would otherwise subscribe the handlers again and add another guard component.
    if (subscribed_) return;
    subscribed_ = true;
    SubscribeOwnHandlers();
    changeDamagePhysic = {0, DamageType::PHYSICS};
    changeDamageMagic = {0, DamageType::MAGIC};
    changeDamageDirect = {0, DamageType::DIRECT};
    changeDamageKO = {0, DamageType::KO};
    changeDamageAny = {0, DamageType::DIRECT};
    ignoreResistance = {0, DamageType::MAGIC};
    if (auto* o = gameObject()) {
        // An animator or renderer that was assigned earlier is kept; the search only fills an
        // empty reference.
        if (!myAnim) myAnim = o->GetComponentInChildren<engine::Animator>(true);
        if (!myRenderer) myRenderer = o->GetComponentInChildren<engine::SpriteRenderer>(true);
        layerPrevious = o->layer();
        auto* guard = o->AddComponent<UnitLifeGuard>();
        guard->unit = this;
        guard->seenFirstEnable = true;  // this life has begun already
    }
}

// Drops the effect list without calling OnGetRemove, so destruction undoes nothing on the unit,
// unlike OnSwitchedOff.
void BaseUnit::OnDestroy() {
    for (CombatEvent* e : {&OnAttack, &OnGetAttacked, &OnDealDamage, &OnTakeDamage, &OnGetKilled, &OnKill, &OnCrit})
        e->Clear();
    OnNewEffectAdded.Clear();
    OnEffectRemoved.Clear();
    myEffects.clear();
}

// Runs twice for a reused unit, at switch-off and again through ClearLastLife at switch-on, so
// each step here must do no harm when repeated.
void BaseUnit::OnSwitchedOff() {
    // Effects first, so that each gives back what it changed while the unit still holds it.
    RemoveAllEffect();
    RemoveImmune();
    // A countdown left running would fire in the next life and end an immortality or a hiding that
    // it did not start.
    BattleTimer::Stop(immortalRoutine_);
    BattleTimer::Stop(showRoutine_);
    isImportal = false;
    if (hidden_) SetUnitDetectAttack(true);
}

// The life number rises before the cleanup, so anything that reads Life() while effects are being
// removed already sees the new life.
void BaseUnit::OnSwitchedOn() {
    ++life_;
    ClearLastLife();
}

void BaseUnit::ClearLastLife() {
    OnSwitchedOff();
    // Emptied only after the effects were undone, so the removals still run with the last life's
    // listeners attached. Subscribing the own handlers right afterwards puts them first again.
    for (CombatEvent* e : {&OnAttack, &OnGetAttacked, &OnDealDamage, &OnTakeDamage, &OnGetKilled, &OnKill, &OnCrit})
        e->Clear();
    OnNewEffectAdded.Clear();
    OnEffectRemoved.Clear();
    SubscribeOwnHandlers();
    // Must follow the removal of effects. The holders are running sums, so an effect that took
    // back its 0.2 after this reset would leave -0.2 behind.
    for (auto* h : {&changeDamagePhysic, &changeDamageMagic, &changeDamageDirect, &changeDamageKO, &changeDamageAny,
                    &ignoreResistance})
        h->Percent = 0;
    target.Reset();
    enemyInSight.clear();
    // Written directly instead of through SetIsStun, so OnStunExpired does not run during the
    // cleanup.
    isStun_ = false;
    isSilent_ = false;
}

// ---- Lifecycle and data

void BaseUnit::SetData(const BaseUnitData* data) {
    // Without a record the old maxima stay. With one, the current stats still keep their old
    // values until Init, apart from attackRange, which is set here together with its maximum.
    if (!data) return;
    id = data->Id;
    maxHealth = data->health;
    maxMoveSpeed = data->moveSpeed;
    maxAttackSpeed = data->attackSpeed;
    maxArmor = data->armor;
    maxResistance = data->resistance;
    minDamage = data->minDamage;
    maxDamage = data->maxDamage;
    minRangedDamage = data->minRangedDamage;
    maxRangedDamage = data->maxRangedDamage;
    maxAttackRange = attackRange = data->attackRange;
    // The critical roll compares whole percents, so a fraction is dropped: 12.7 would become 12.
    maxCritChance = int(data->critChance);
    maxCritDamage = data->critDamage;
    maxRegenRate = data->hpRegen;
    SetMyName(data->MyName);
    damageType = data->GetDamageType();
    damageRangeType = data->DamageRangeType();
}

// Restores stats and flags only. Effects, taken-damage holders, event handlers and the target are
// left alone; ClearLastLife deals with those.
void BaseUnit::Init() {
    health = maxHealth;
    moveSpeed = maxMoveSpeed;
    attackSpeed = maxAttackSpeed;
    armor = maxArmor;
    resistance = maxResistance;
    attackRange = maxAttackRange;
    critChance = maxCritChance;
    critDamage = maxCritDamage;
    regenRate = maxRegenRate;
    lifeSteal = MaxLifeSteal;
    enemyInSight.clear();
    canAttack = true;
    // Runs OnStunExpired even when the unit was not stunned. The stats are already restored at
    // this point but isDead is not yet cleared, so an override that asks IsDeath here can still
    // get true.
    SetIsStun(false);
    isImportal = false;
    BattleTimer::Stop(immortalRoutine_);
    isSilent_ = false;
    isDead = false;
}

float BaseUnit::GetDamageRandom() const { return RandomUtils::Range(minDamage, maxDamage); }

float BaseUnit::GetRangedDamageRandom() const { return RandomUtils::Range(minRangedDamage, maxRangedDamage); }

bool BaseUnit::IsType(UnitType type) const { return std::find(myType.begin(), myType.end(), type) != myType.end(); }

std::string BaseUnit::GetUnitTag() const { return LocalizeUtils::GetText(GetUnitTagKey()); }

// ---- Flags

void BaseUnit::SetIsStun(bool value) {
    // The flag changes before the hook, so an override sees the new state. There is no test for a
    // change: writing the same value again runs the hook again.
    isStun_ = value;
    if (value) OnStunned();
    else OnStunExpired();
}

void BaseUnit::Stun(float) { isStun_ = true; }

void BaseUnit::RemoveStun() { isStun_ = false; }

void BaseUnit::SetImportal(bool value) {
    isImportal = value;
    if (!value) BattleTimer::Stop(immortalRoutine_);
}

// The argument's type picks the overload: true selects the plain switch, 3.0f the timed one. A
// double or an int matches neither exactly and does not compile.
void BaseUnit::SetImportal(float time) {
    isImportal = true;
    // Without this stop the earlier countdown would win: 5 seconds given at second 0 and again at
    // second 3 would end at 5 instead of 8.
    BattleTimer::Stop(immortalRoutine_);
    immortalRoutine_ = BattleTimer::After(this, time, [this] { ExpireImmortal(); });
}

void BaseUnit::ExpireImmortal() {
    isImportal = false;
    immortalRoutine_ = BattleTimer::Handle();
}

// ---- Status effects

bool BaseUnit::HasEffect(int effectId) const {
    return std::any_of(myEffects.begin(), myEffects.end(), [&](const auto& r) { return r && r->id == effectId; });
}

std::vector<DynamicEffect*> BaseUnit::GetEffects(int effectId) const {
    std::vector<DynamicEffect*> out;
    for (auto& r : myEffects)
        if (r && r->id == effectId) out.push_back(r.Get());
    return out;
}

template <class P>
void BaseUnit::RemoveEffectsWhere(P pick) {
    // A copy: every removal takes the effect out of the list.
    std::vector<engine::Ref<DynamicEffect>> chosen;
    // All choices are made before the first removal, so what one removal changes cannot affect
    // which effects are picked.
    for (auto& r : myEffects)
        if (r && pick(*r.Get())) chosen.push_back(r);
    // Each reference is read again, because removing one effect may have ended another chosen one.
    // OnGetRemove has to take the effect out of myEffects itself; the erase below only drops
    // entries whose object is gone.
    for (auto& r : chosen)
        if (DynamicEffect* e = r.Get()) e->OnGetRemove();
    // Entries whose effect object is gone.
    std::erase_if(myEffects, [](const auto& r) { return !r; });
}

// Takes off every effect of the type, whereas the overload with an id stops at the first match.
void BaseUnit::RemoveEffect(DynamicEffect::EFFECT_TYPE type) {
    RemoveEffectsWhere([type](const DynamicEffect& e) { return e.myType == type; });
}

void BaseUnit::RemoveEffect(int effectId) {
    for (auto& r : myEffects)
        if (r && r->id == effectId) {
            // The removal changes the list this loop walks, so the loop must be left at once.
            r->OnGetRemove();
            return;
        }
}

void BaseUnit::RemoveAllEffect(int effectId) {
    RemoveEffectsWhere([effectId](const DynamicEffect& e) { return e.id == effectId; });
}

void BaseUnit::RemoveAllEffectDebuff() {
    RemoveEffectsWhere([](const DynamicEffect& e) { return e.IsDebuffEffect(); });
}

void BaseUnit::RemoveAllEffectDebuff(int effectIgnoreId) {
    // Wider than the version without an argument: an effect that is neither a buff nor of a debuff
    // kind stays there but is removed here.
    RemoveEffectsWhere([this, effectIgnoreId](const DynamicEffect& e) {
        return !CheckIsEffectBuff(&e) && e.id != effectIgnoreId;
    });
}

void BaseUnit::RemoveAllEffect() {
    RemoveEffectsWhere([](const DynamicEffect&) { return true; });
}

// Immunity has no flag of its own; being subscribed is the state. Each call builds an equal
// handler, which is how Remove and Contains find the one added before. Clearing OnNewEffectAdded
// therefore ends immunity too. The cast lets the const IsImmune use it.
EffectEvent::Handler BaseUnit::ImmuneHandler() const {
    return EffectEvent::Handler::Bind(const_cast<BaseUnit*>(this), &BaseUnit::HandleOnNewEffectAdded);
}

void BaseUnit::Immune() {
    auto h = ImmuneHandler();
    // Removing first keeps a single subscription, so one RemoveImmune ends the immunity however
    // often Immune was called.
    OnNewEffectAdded.Remove(h);
    OnNewEffectAdded.Add(h);
}

void BaseUnit::RemoveImmune() { OnNewEffectAdded.Remove(ImmuneHandler()); }

void BaseUnit::HandleOnNewEffectAdded(DynamicEffect* effect) {
    // The refusal is only a mark on the effect; nothing is detached or destroyed here, and a
    // buff's mark is left as it was.
    if (effect && effect->IsDebuffEffect()) effect->isAcceptable = false;
}

// ---- Presentation and geometry

engine::Vec3 BaseUnit::Position() const { return gameObject() ? gameObject()->position() : engine::Vec3{}; }

engine::Vec3 BaseUnit::EffectPoint() const { return Position() + effectPoint; }

engine::Vec3 BaseUnit::EffectHeadPoint() const { return Position() + effectHeadPoint; }

engine::Vec3 BaseUnit::GetFuturePosition(float) { return Position(); }

void BaseUnit::SetFlip(bool flip) {
    if (auto* r = myRenderer.Get()) r->SetFlipX(flip);
}

void BaseUnit::SetAttackAnimationSpeed(float ratio) {
    // A ratio of 0 means the base speed, not a frozen animation: with AttackAnimationSpeed 1.5, a
    // ratio of 2 gives 3 and a ratio of 0 gives 1.5.
    if (auto* a = myAnim.Get()) a->SetFloat("attack_speed", ratio == 0 ? AttackAnimationSpeed : AttackAnimationSpeed * ratio);
}

void BaseUnit::SetMoveAnimationSpeed(float ratio) {
    if (auto* a = myAnim.Get()) a->SetFloat("move_speed", ratio == 0 ? MoveAnimationSpeed : MoveAnimationSpeed * ratio);
}

void BaseUnit::SetLayer(int layer) {
    if (gameObject()) gameObject()->SetLayer(layer);
}

void BaseUnit::SelectUnit() {
    if (IsDeath()) return;
    EventManager::OnSelectUnit(this);
}

// ---- The damage road

void BaseUnit::EventAttack(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    OnAttack.Raise(damage, type, attackType, attacker, tgt);
}

// Call this on the unit being hit, not on the attacker: the handlers that follow reduce the health
// of the unit whose event was raised.
void BaseUnit::EventGetAttacked(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                BaseUnit* tgt) {
    OnGetAttacked.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::EventTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                               BaseUnit* tgt) {
    OnTakeDamage.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::EventDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                               BaseUnit* tgt) {
    OnDealDamage.Raise(damage, type, attackType, attacker, tgt);
}

// Announces a death without touching health or isDead. The base handler then credits the killer
// and may show a death text.
void BaseUnit::EventGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* killer,
                              BaseUnit* victim) {
    OnGetKilled.Raise(damage, type, attackType, killer, victim);
}

void BaseUnit::EventKill(float damage, DamageType type, AttackType attackType, BaseUnit* killer, BaseUnit* victim) {
    OnKill.Raise(damage, type, attackType, killer, victim);
}

// Gives the critical's reactions only; the extra damage is worked out in HandleOnAttack.
void BaseUnit::EventOnCrit(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    OnCrit.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::Attack() {
    BaseUnit* t = target.Get();
    if (!t || t->IsDeath()) return;
    // A negative amount would heal the target further down the road, so the roll is cut off at 0.
    OnAttack.Raise(std::max(0.0f, RandomUtils::Range(minDamage, maxDamage)), damageType, AttackType::MELEE, this, t);
}

void BaseUnit::HandleOnAttack(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* tgt) {
    // The comparison is strict, so a chance of 0 does not win even against a roll of 0.
    if (RandomUtils::Range(0, 100) < critChance) {
        // critDamage comes on top of the hit: 40 damage with critDamage 50 gives 40 * 50 / 100 +
        // 40 = 60.
        damage = damage * critDamage / 100.0f + damage;
        OnCrit.Raise(damage, type, attackType, attacker, tgt);
    }
    if (IsLiveUnit(tgt)) tgt->OnGetAttacked.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::HandleOnCrit(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return;
    if (auto* text = spawner->GetEffect<TextEffect>(EffectIdConstants::DEAD_VOICE_EFFECT)) {
        text->SetPosition(EffectHeadPoint());
        text->Init(TextEffect::TEXT_TYPE::CRIT);
    }
}

void BaseUnit::HandleOnGetAttacked(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    if (IsDeath()) return;
    OnTakeDamage.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::HandleOnTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                  BaseUnit* tgt) {
    // Asked again because EventTakeDamage enters here directly. It also keeps a hit on a dead unit
    // from raising another OnGetKilled.
    if (IsDeath()) return;
    // On the road from HandleOnAttack the target is this very unit. The fallback lets the loss be
    // measured when a hit was raised without a live target.
    BaseUnit* victim = IsLiveUnit(tgt) ? tgt : this;
    float h0 = victim->health;
    TakeDamage(damage, type, attackType, attacker, tgt);
    // Measured from health, so it counts what was really lost: a hit of 50 on 30 health gives 30,
    // a blocked hit 0, a heal a negative number. The attacker's OnDealDamage is raised in all
    // these cases.
    float removed = h0 - victim->health;
    if (IsLiveUnit(attacker)) attacker->OnDealDamage.Raise(removed, type, attackType, attacker, this);
    if (IsDeath()) OnGetKilled.Raise(removed, type, attackType, attacker, this);
}

float BaseUnit::GetDealDamage(float d, DamageType type) const {
    // Both branches give v at r = 0, and the split keeps the divisor at 100 or more. For 100
    // damage, armour 100 gives 50 and armour -100 gives 100 * (2 - 100 / 200) = 150; negative
    // armour approaches double damage but does not reach it.
    auto mitigate = [](float v, float r) { return r >= 0 ? v * 100.0f / (100.0f + r) : v * (2.0f - 100.0f / (100.0f - r)); };
    switch (type) {
    case DamageType::MAGIC: return mitigate(d, resistance);
    case DamageType::PHYSICS: return mitigate(d, armor);
    case DamageType::KO: return DAMAGE_KO;
    default: return d;
    }
}

float BaseUnit::GetModifyDealDamage(float damage, DamageType, AttackType, BaseUnit*, BaseUnit*) { return damage; }

float BaseUnit::GetModifyDamageTaken(float d, DamageType type) const {
    // Heals and empty hits are not scaled by the holders.
    if (d <= 0) return d;
    const ChangeTakenDamagePercentData* h = nullptr;
    switch (type) {
    case DamageType::PHYSICS: h = &changeDamagePhysic; break;
    case DamageType::MAGIC: h = &changeDamageMagic; break;
    case DamageType::DIRECT: h = &changeDamageDirect; break;
    default: return d;
    }
    // Percent is a fraction, and the two holders add up instead of multiplying: 100 damage with
    // 0.2 for its type and 0.1 for any type gives 130, not 132.
    return d + d * h->Percent + d * changeDamageAny.Percent;
}

void BaseUnit::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    float d = damage;
    if (IsLiveUnit(attacker)) d = attacker->GetModifyDealDamage(d, type, attackType, attacker, tgt);
    if (IsDeath()) return;
    // Immortality stops hits of zero or more, and the listeners at the end of this method hear
    // nothing of them. Negative amounts pass, so an immortal unit can still be healed.
    if (isImportal && d >= 0) return;
    // DIRECT and KO damage skip armour and resistance and keep the amount they came with.
    if (type == DamageType::MAGIC || type == DamageType::PHYSICS) d = GetDealDamage(d, type);
    if (type == DamageType::PHYSICS && attackType == AttackType::MELEE) {
        if (auto* spawner = EffectSpawner::Instance())
            if (auto* hit = spawner->GetEffect(EffectIdConstants::DEAL_DAMAGE)) hit->Init(EffectPoint());
    }
    d = GetModifyDamageTaken(d, type);
    float before = health;
    health -= d;
    if (health <= 0) {
        // The flag outlasts the health value: raising health later does not bring the unit back,
        // since IsDeath stays true until Init clears it.
        isDead = true;
        health = 0;
    } else if (health > maxHealth) {
        health = maxHealth;
    }
    // Reports the change after clamping beside the damage as it came in, before the attacker's
    // bonus and the mitigation. At 95 of 100 health, a hit of -10 reports -5. OnHitLook below
    // hears real losses only.
    if (onTakeDamage) onTakeDamage(before - health, damage, type, attackType, attacker, this);
    if (before > health) OnHitLook.Raise(this, before - health, type, attackType);
}

void BaseUnit::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* tgt) {
    CallbackGetKilledEvents(damage, type, attackType, attacker, tgt);
    ShowDeathEffect(damage, type, attackType, attacker, tgt);
}

void BaseUnit::CallbackGetKilledEvents(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                       BaseUnit* tgt) {
    // The credit needs only the attacker's object, so an attacker that has died meanwhile still
    // gets its OnKill.
    if (IsLiveUnit(attacker)) attacker->OnKill.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::ShowDeathEffect(float, DamageType type, AttackType attackType, BaseUnit*, BaseUnit*) {
    // Drawn before the attack type is looked at, so each call uses up one random number. Drawing
    // it later would shift the rolls that follow whenever a death shows no text.
    bool draw = RandomUtils::GetBool(0.5f);
    if (attackType == AttackType::DAMAGE_OVER_TIME || attackType == AttackType::AOE || !draw) return;
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return;
    TextEffect::TEXT_TYPE kind = TextEffect::TEXT_TYPE::MELEE;
    if (attackType == AttackType::RANGED)
        kind = type == DamageType::PHYSICS ? TextEffect::TEXT_TYPE::BOW
               : type == DamageType::MAGIC ? TextEffect::TEXT_TYPE::MAGIC
                                           : TextEffect::TEXT_TYPE::MELEE;
    if (auto* text = spawner->GetEffect<TextEffect>(EffectIdConstants::DEAD_VOICE_EFFECT)) {
        text->SetPosition(EffectHeadPoint());
        text->Init(kind);
    }
}

void BaseUnit::AddChangeTakeDamageAttack(float percent, DamageChangeType type) {
    // The holders are sums, so a change is undone by adding the same percent with the opposite
    // sign.
    if (auto* h = GetChangeDamageAttack(type)) h->Percent += percent;
}

ChangeTakenDamagePercentData* BaseUnit::GetChangeDamageAttack(DamageChangeType type) {
    switch (type) {
    case DamageChangeType::PHYSICS: return &changeDamagePhysic;
    case DamageChangeType::MAGIC: return &changeDamageMagic;
    case DamageChangeType::DIRECT: return &changeDamageDirect;
    case DamageChangeType::KO: return &changeDamageKO;
    case DamageChangeType::ANY: return &changeDamageAny;
    }
    Log::Error("[DamageChange] damage type not implement");
    return nullptr;
}

DamageChangeType BaseUnit::GetDamageChangeType(DamageType type, bool isApplyAll) {
    if (isApplyAll) return DamageChangeType::ANY;
    switch (type) {
    case DamageType::PHYSICS: return DamageChangeType::PHYSICS;
    case DamageType::MAGIC: return DamageChangeType::MAGIC;
    case DamageType::DIRECT: return DamageChangeType::DIRECT;
    case DamageType::KO: return DamageChangeType::KO;
    }
    return DamageChangeType::ANY;
}

float BaseUnit::BonusAttackSpeed(float bonus) {
    float before = attackSpeed;
    attackSpeed = StatsUtils::ClampAttackSpeed(attackSpeed + bonus);
    // The caller should undo with this value, not with the bonus it asked for: 7.5 with a bonus of
    // 1 is clamped to 8 and returns 0.5, and taking back 1 would leave 7.
    return attackSpeed - before;
}

float BaseUnit::BonusLifeSteall(float bonus) {
    lifeSteal += bonus;
    return bonus;
}

// ---- Targeting

BaseUnit* BaseUnit::FindEnemyDectected(int index) {
    // Entries before the target are passed over and dead ones are not counted. With A, target B,
    // dead C and D in sight, index 0 gives B, index 1 gives D, and index 2 falls back to B.
    // Without a target the result is null.
    bool following = false;
    int count = 0;
    BaseUnit* t = target.Get();
    for (auto& r : enemyInSight) {
        BaseUnit* e = r.Get();
        if (!following && !(t && e == t)) continue;
        following = true;
        if (!e || e->IsDeath()) continue;
        if (count == index) return e;
        ++count;
    }
    return t;
}

void BaseUnit::SetUnitDetectAttack(bool value) {
    auto* o = gameObject();
    if (!o) return;
    if (!value) {
        // Stored on the first hide only; a repeated hide would otherwise record layer 0 as the one
        // to return to.
        if (!hidden_) layerPrevious = o->layer();
        hidden_ = true;
        o->SetLayer(0);
    } else {
        if (hidden_) o->SetLayer(layerPrevious);
        hidden_ = false;
    }
}

void BaseUnit::SetUnitDeteckAttack(float time) {
    SetUnitDetectAttack(false);
    // An older countdown would show the unit before the new time is up.
    BattleTimer::Stop(showRoutine_);
    showRoutine_ = BattleTimer::After(this, time, [this] { ShowUnitAgain(); });
}

namespace {
// The x of the enemy's walking direction.
float WalkingX(const BaseUnit* enemy) { return const_cast<BaseUnit*>(enemy)->WalkingDirection().x; }
} // namespace

engine::Vec3 BaseUnit::GetCombatPoint(const BaseUnit* enemy) const {
    if (!enemy) return {};
    engine::Vec3 p = enemy->Position();
    // An enemy with no horizontal movement counts as walking right. With 0.3 for each fighter and
    // the enemy at x = 2, the point lies at 2.6 when it walks right and at 1.4 when it walks left.
    float side = WalkingX(enemy) >= 0 ? 1.0f : -1.0f;
    p.x += side * (distanceAttack + enemy->distanceAttack);
    p.z = p.y / 10.0f;
    return p;
}

engine::Vec3 BaseUnit::GetRapePoint(const BaseUnit* enemy) const {
    if (!enemy) return {};
    engine::Vec3 p = enemy->Position();
    float side = WalkingX(enemy) >= 0 ? -1.0f : 1.0f;
    p.x += side * (distanceAttack + enemy->distanceAttack) + RandomUtils::Range(-0.1f, 0.1f);
    // Scattered before z is derived, so z still matches the final y. Every call rolls anew, so a
    // caller that needs a steady spot must keep the result.
    p.y += RandomUtils::Range(-0.1f, 0.1f);
    p.z = p.y / 10.0f;
    return p;
}

// Goes through SetIsStun, so a kind's OnStunned runs, which the base Stun does not do. No timer
// starts here; the hold lasts until the flag is cleared.
void BaseUnit::HoldByResistanceBreak(float) { SetIsStun(true); }

void BaseUnit::ReleaseFromResistanceBreak() { SetIsStun(false); }
