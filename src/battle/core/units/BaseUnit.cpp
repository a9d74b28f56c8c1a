#include "battle/core/units/BaseUnit.h"

#include <algorithm>

#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "foundation/util/RandomUtils.h"

bool IsLiveUnit(const BaseUnit* unit) {
    return unit && !unit->IsDestroyed() && unit->gameObject() && !unit->gameObject()->destroyPending();
}

void BaseUnit::Awake() {
    if (subscribed_) return;
    subscribed_ = true;
    OnAttack.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnAttack));
    OnGetAttacked.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnGetAttacked));
    OnDealDamage.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnDealDamage));
    OnTakeDamage.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnTakeDamage));
    OnGetKilled.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnGetKilled));
    OnKill.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnKill));
    OnCrit.Add(CombatEvent::Handler::Bind(this, &BaseUnit::HandleOnCrit));
}

void BaseUnit::OnDestroy() {
    for (CombatEvent* e : {&OnAttack, &OnGetAttacked, &OnDealDamage, &OnTakeDamage, &OnGetKilled, &OnKill, &OnCrit})
        e->Clear();
}

void BaseUnit::SetData(const BaseUnitData* data) {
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
    maxCritChance = int(data->critChance);
    maxCritDamage = data->critDamage;
    SetMyName(data->MyName);
    damageType = data->GetDamageType();
    damageRangeType = data->DamageRangeType();
}

void BaseUnit::Init() {
    health = maxHealth;
    moveSpeed = maxMoveSpeed;
    attackSpeed = maxAttackSpeed;
    armor = maxArmor;
    resistance = maxResistance;
    attackRange = maxAttackRange;
    critChance = maxCritChance;
    critDamage = maxCritDamage;
    canAttack = true;
    isImportal = false;
    isDead = false;
}

bool BaseUnit::IsType(UnitType type) const { return std::find(myType.begin(), myType.end(), type) != myType.end(); }

engine::Vec3 BaseUnit::Position() const { return gameObject() ? gameObject()->position() : engine::Vec3{}; }

engine::Vec3 BaseUnit::EffectPoint() const { return Position() + effectPoint; }

engine::Vec3 BaseUnit::GetFuturePosition(float) { return Position(); }

float BaseUnit::GetDamageRandom() const { return RandomUtils::Range(minDamage, maxDamage); }

float BaseUnit::GetRangedDamageRandom() const { return RandomUtils::Range(minRangedDamage, maxRangedDamage); }

void BaseUnit::EventAttack(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    OnAttack.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::EventGetAttacked(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                BaseUnit* tgt) {
    OnGetAttacked.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::EventTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                               BaseUnit* tgt) {
    OnTakeDamage.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::HandleOnAttack(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* tgt) {
    if (RandomUtils::Range(0, 100) < critChance) {
        damage = damage * critDamage / 100.0f + damage;
        OnCrit.Raise(damage, type, attackType, attacker, tgt);
    }
    if (IsLiveUnit(tgt)) tgt->OnGetAttacked.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::HandleOnGetAttacked(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    if (IsDeath()) return;
    OnTakeDamage.Raise(damage, type, attackType, attacker, tgt);
}

void BaseUnit::HandleOnTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                  BaseUnit* tgt) {
    if (IsDeath()) return;
    float h0 = health;
    TakeDamage(damage, type, attackType, attacker, tgt);
    float removed = h0 - health;
    if (IsLiveUnit(attacker)) attacker->OnDealDamage.Raise(removed, type, attackType, attacker, this);
    if (IsDeath()) OnGetKilled.Raise(removed, type, attackType, attacker, this);
}

float BaseUnit::GetDealDamage(float d, DamageType type) const {
    auto mitigate = [](float v, float r) { return r >= 0 ? v * 100.0f / (100.0f + r) : v * (2.0f - 100.0f / (100.0f - r)); };
    switch (type) {
    case DamageType::MAGIC: return mitigate(d, resistance);
    case DamageType::PHYSICS: return mitigate(d, armor);
    case DamageType::KO: return DAMAGE_KO;
    default: return d;
    }
}

float BaseUnit::GetModifyDealDamage(float damage, DamageType, AttackType, BaseUnit*, BaseUnit*) { return damage; }

void BaseUnit::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    float d = damage;
    if (IsLiveUnit(attacker)) d = attacker->GetModifyDealDamage(d, type, attackType, attacker, tgt);
    if (IsDeath()) return;
    if (isImportal && d >= 0) return;
    if (d > 0 && type != DamageType::KO) d = GetDealDamage(d, type);
    health -= d;
    if (health <= 0) {
        isDead = true;
        health = 0;
    } else if (health > maxHealth) {
        health = maxHealth;
    }
}

void BaseUnit::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* tgt) {
    CallbackGetKilledEvents(damage, type, attackType, attacker, tgt);
}

void BaseUnit::CallbackGetKilledEvents(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                       BaseUnit* tgt) {
    if (IsLiveUnit(attacker)) attacker->OnKill.Raise(damage, type, attackType, attacker, tgt);
}
