#pragma once
// BaseUnit: what every fighting thing of a battle shares (towers and their shooters, soldiers,
// heroes, enemies): paired maximum and current stats, its kinds and size, its target, the
// death and immortality flags and the seven combat events that every hit travels.
//
// The road of one hit: EventAttack on the attacker (critical roll, OnAttack/OnCrit) -> the
// target's OnGetAttacked -> its OnTakeDamage -> TakeDamage (armour or resistance, health) ->
// the attacker's OnDealDamage with the health actually removed -> on a death the target's
// OnGetKilled and the attacker's OnKill. The unit's own handlers are subscribed first, when its
// object is created, so they always run before anybody else's.
#include <string>
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/core/Constants.h"
#include "foundation/events/MulticastEvent.h"

class BaseUnitData;
class BaseUnit;

// damage, damage type, attack type, attacker, target.
using CombatEvent = MulticastEvent<float, DamageType, AttackType, BaseUnit*, BaseUnit*>;

class BaseUnit : public engine::Component {
public:
    static constexpr float DAMAGE_KO = 1e13f;

    int id = 0;
    std::string myName;
    float maxHealth = 0, health = 0;
    float maxMoveSpeed = 0, moveSpeed = 0;
    float maxAttackSpeed = 0, attackSpeed = 0;
    float maxArmor = 0, armor = 0;
    float maxResistance = 0, resistance = 0;
    float maxDamage = 0, minDamage = 0;
    float maxRangedDamage = 0, minRangedDamage = 0;
    float maxAttackRange = 0, attackRange = 0;
    int maxCritChance = 0, critChance = 0;
    float maxCritDamage = 0, critDamage = 0;
    int cost = 0;
    std::vector<UnitType> myType;
    UnitSize mySize = UnitSize::TINY;
    engine::Ref<BaseUnit> target;
    engine::Vec3 effectPoint;
    engine::Vec3 effectHeadPoint;
    DamageType damageType = DamageType::PHYSICS;
    DamageType damageRangeType = DamageType::PHYSICS;
    bool canAttack = false;
    bool isDead = false;
    bool isImportal = false;

    CombatEvent OnAttack, OnGetAttacked, OnDealDamage, OnTakeDamage, OnGetKilled, OnKill, OnCrit;

    virtual const std::string& MyName() const { return myName; }
    virtual void SetMyName(const std::string& name) { myName = name; }

    void Awake() override;
    void OnDestroy() override;

    // Copies the maxima from a stat record; nothing for none.
    virtual void SetData(const BaseUnitData* data);
    // Current stats back to the maxima, alive, able to attack.
    virtual void Init();
    void Reset() { canAttack = false; }

    bool IsType(UnitType type) const;
    // Dead, or no health left.
    bool IsDeath() const { return health <= 0 || isDead; }
    engine::Vec3 Position() const;
    // Where hits and effects aim: the position plus `effectPoint`.
    engine::Vec3 EffectPoint() const;
    // Where the unit will be after `time` seconds; the base stands still.
    virtual engine::Vec3 GetFuturePosition(float time);
    float GetDamageRandom() const;
    float GetRangedDamageRandom() const;

    // The three entry points of the road.
    void EventAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    void EventGetAttacked(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                          BaseUnit* target);
    void EventTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                         BaseUnit* target);

    // Mitigation and the change of health.
    virtual void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);
    // The attacker's say on a hit it deals (bonuses); the base passes it through.
    virtual float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                      BaseUnit* target);
    // What `damage` of the type would come to against this unit after armour or resistance.
    float GetDealDamage(float damage, DamageType damageType) const;

protected:
    virtual void HandleOnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                BaseUnit* target);
    virtual void HandleOnGetAttacked(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                     BaseUnit* target);
    virtual void HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {}
    virtual void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                    BaseUnit* target);
    virtual void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* target);
    virtual void HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {}
    void HandleOnCrit(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {}
    virtual void CallbackGetKilledEvents(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                         BaseUnit* target);

private:
    bool subscribed_ = false;
};

// True when `unit` is a unit whose object still exists.
bool IsLiveUnit(const BaseUnit* unit);
