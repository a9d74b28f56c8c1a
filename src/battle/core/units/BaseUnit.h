#pragma once
// BaseUnit: what every fighting thing of a battle shares (towers and their shooters, soldiers,
// minions, heroes, enemies): paired maximum and current stats, its kinds and size, its target
// and the enemies it sees, the status effects on it, the stun, silence, death and immortality
// flags, the seven combat events with the two effect events, and the taken-damage holders.
//
// The road of one hit: EventAttack on the attacker (critical roll, OnAttack/OnCrit) -> the
// target's OnGetAttacked -> its OnTakeDamage -> TakeDamage (the attacker's bonus, immortality,
// armour or resistance, the taken-damage holders, health) -> the attacker's OnDealDamage with the
// health actually removed -> on a death the target's OnGetKilled and the attacker's OnKill.
// EventGetAttacked enters at the target (no critical roll), EventTakeDamage one step later (no
// got-attacked reactions). The unit's own handlers are subscribed first, when its object is
// created, so they always run before anybody else's.
//
// Pooling: when the unit's object is switched off (back to its pool, off the field) every status
// effect is removed and undone, the holders, immunity and hidden layer are reset; when it is
// switched on again every handler that others added to its events in the last life is dropped,
// so a reused unit starts with its own handlers only. SetData/Init then set up the new life.
#include <functional>
#include <string>
#include <vector>

#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/units/UnitTypes.h"
#include "battle/core/effects/EffectTimer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/core/Constants.h"
#include "foundation/events/MulticastEvent.h"

class BaseUnitData;
class BaseUnit;
class BaseEnemy;
namespace engine {
class Animator;
class SpriteRenderer;
} // namespace engine

// damage, damage type, attack type, attacker, target.
using CombatEvent = MulticastEvent<float, DamageType, AttackType, BaseUnit*, BaseUnit*>;
// A status effect about to attach (its judges may refuse it).
using EffectEvent = MulticastEvent<DynamicEffect*>;
// A status effect that left the unit: the unit, the effect.
using EffectEvent2 = MulticastEvent<BaseUnit*, DynamicEffect*>;

class BaseUnit : public engine::Component, public IStunAble {
public:
    static constexpr float DAMAGE_KO = 1e13f;
    // Told of every hit a unit takes (health taken, damage, its types, attacker, the unit): the
    // battle's analytics install it when a stage starts (battle/game/AnalyticsGamePlay).
    static inline std::function<void(float, float, DamageType, AttackType, BaseUnit*, BaseUnit*)> onTakeDamage;
    // Told of every hit that took health, for the battle's looks only (floating numbers, shakes):
    // the unit, the health it lost, the damage's types. Listeners must not change the battle.
    static inline MulticastEvent<BaseUnit*, float, DamageType, AttackType> OnHitLook;

    int id = 0;
    std::string myIcon;
    std::string myAvatar;
    std::string myName;
    float maxHealth = 0, health = 0;
    // The interval in seconds between two attacks: smaller attacks more often.
    float maxAttackSpeed = 0, attackSpeed = 0;
    float maxArmor = 0, armor = 0;
    float maxResistance = 0, resistance = 0;
    float maxDamageInit = 0, maxDamage = 0, minDamageInit = 0, minDamage = 0;
    float maxRangedDamageInit = 0, maxRangedDamage = 0, minRangedDamageInit = 0, minRangedDamage = 0;
    float maxAttackRange = 0, attackRange = 0;
    int maxCritChance = 0, critChance = 0;  // percent
    float maxCritDamage = 0, critDamage = 0;  // percent of the hit added on a critical
    int cost = 0;
    float regenRate = 0;
    float maxRegenRate = 0;
    float lifeSteal = 0;
    float MaxLifeSteal = 0;
    float distanceAttack = 0.3f;
    std::vector<UnitType> myType;
    UnitSize mySize = UnitSize::TINY;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<BaseUnit> target;
    std::vector<engine::Ref<BaseUnit>> enemyInSight;  // in order of entry
    std::vector<engine::Ref<DynamicEffect>> myEffects;  // in order of arrival
    engine::Ref<engine::SpriteRenderer> myRenderer;
    engine::Vec3 effectPoint;
    engine::Vec3 effectHeadPoint;
    EffectEvent OnNewEffectAdded;
    EffectEvent2 OnEffectRemoved;
    CombatEvent OnAttack, OnGetAttacked, OnDealDamage, OnTakeDamage, OnGetKilled, OnKill, OnCrit;
    bool canAttack = false;
    DamageType damageType = DamageType::PHYSICS;
    DamageType damageRangeType = DamageType::PHYSICS;
    bool isDead = false;
    float AttackAnimationSpeed = 1;
    float MoveAnimationSpeed = 1;
    bool isImportal = false;
    ChangeTakenDamagePercentData changeDamagePhysic{0, DamageType::PHYSICS};
    ChangeTakenDamagePercentData changeDamageMagic{0, DamageType::MAGIC};
    ChangeTakenDamagePercentData changeDamageDirect{0, DamageType::DIRECT};
    ChangeTakenDamagePercentData changeDamageKO{0, DamageType::KO};
    ChangeTakenDamagePercentData changeDamageAny{0, DamageType::DIRECT};
    ChangeTakenDamagePercentData ignoreResistance{0, DamageType::MAGIC};
    int layerPrevious = 0;

    ~BaseUnit() override;

    // Template fields: "myType" (list of kind numbers), "mySize", "effectPoint", "effectHeadPoint"
    // ([x, y] or [x, y, z]), "distanceAttack", "myIcon", "myAvatar", "damageType", "damageRangeType".
    void ReadFields(const nlohmann::json& fields) override;

    virtual const std::string& MyName() const { return myName; }
    virtual void SetMyName(const std::string& name) { myName = name; }

    void Awake() override;
    void OnDestroy() override;

    // ---- Lifecycle and data
    // Copies the maxima from a stat record; nothing for none.
    virtual void SetData(const BaseUnitData* data);
    // Current stats back to the maxima, nobody in sight, able to attack, not stunned, silenced,
    // immortal or dead. The damage ranges are left as they are.
    virtual void Init();
    void Reset() { canAttack = false; }
    void SetDamageType(DamageType type) { damageType = type; }
    void SetRangedDamageType(DamageType type) { damageRangeType = type; }
    float GetDamageRandom() const;
    float GetRangedDamageRandom() const;
    bool IsType(UnitType type) const;
    // The unit's kind as core code needs it without knowing the kinds: an enemy (and the moves
    // areas put on it) or a tower. Each kind's base answers for itself.
    virtual BaseEnemy* AsEnemy() { return nullptr; }
    virtual const BaseEnemy* AsEnemy() const { return nullptr; }
    virtual EnemyMoves* AsEnemyMoves() { return nullptr; }
    virtual bool IsTowerUnit() const { return false; }
    virtual std::string GetUnitTagKey() const { return std::to_string(id); }
    std::string GetUnitTag() const;
    virtual engine::Object* GetDefaultMaterial() const { return nullptr; }
    // Everything from the last life gone: effects removed and undone, foreign handlers dropped,
    // holders zero, not immune, not hidden. The unit's own handlers stay. Pools call it through
    // the unit's switch-off and switch-on; callers may also call it directly.
    void ClearLastLife();
    // Which life of the object this is: counts the times it was switched on again.
    unsigned Life() const { return life_; }

    // ---- Flags
    bool isStun() const { return isStun_; }
    // Writing true runs OnStunned, writing false OnStunExpired.
    void SetIsStun(bool value);
    bool isSilent() const { return isSilent_; }
    void SetIsSilent(bool value) { isSilent_ = value; }
    // The base only sets the flag (no hooks); unit kinds stop and resume there.
    void Stun(float time) override;
    void RemoveStun() override;
    virtual void OnStunned() {}
    virtual void OnStunExpired() {}
    // A resistance break holds the unit for `time` seconds and lets it go again; each kind stops
    // and resumes as it does (the base only sets the stun flag).
    virtual void HoldByResistanceBreak(float time);
    virtual void ReleaseFromResistanceBreak();
    // Dead, or no health left.
    bool IsDeath() const { return health <= 0 || isDead; }
    void SetImportal(bool value);
    // Immortal for `time` seconds of battle time; a later call restarts the countdown.
    void SetImportal(float time);

    // ---- Status effects (the effects maintain the list themselves)
    bool HasEffect(int effectId) const;
    std::vector<DynamicEffect*> GetEffects(int effectId) const;
    template <class T>
    bool HasEffect() const { return CountEffects<T>(2) > 0; }
    template <class T>
    bool HasMoreEffect() const { return CountEffects<T>(2) > 1; }
    template <class T>
    std::vector<T*> GetEffects() const {
        std::vector<T*> out;
        for (auto& r : myEffects)
            if (auto* t = dynamic_cast<T*>(r.Get())) out.push_back(t);
        return out;
    }
    bool CheckIsEffectBuff(const DynamicEffect* effect) const { return effect && effect->IsEffectBuff(); }
    virtual void RemoveEffect(DynamicEffect::EFFECT_TYPE type);
    void RemoveEffect(int effectId);
    void RemoveAllEffect(int effectId);
    // Every effect of a debuff kind.
    virtual void RemoveAllEffectDebuff();
    // Every effect that does not call itself a buff, except those of the id.
    virtual void RemoveAllEffectDebuff(int effectIgnoreId);
    virtual void RemoveAllEffect();
    // Refuse newcomers of debuff kinds from now on (effects already on the unit stay).
    void Immune();
    void RemoveImmune();
    bool IsImmune() const { return OnNewEffectAdded.Contains(ImmuneHandler()); }
    void EventNewEffectAdded(DynamicEffect* effect) { OnNewEffectAdded.Raise(effect); }
    void EventEffectRemoved(BaseUnit* unit, DynamicEffect* effect) { OnEffectRemoved.Raise(unit, effect); }

    // ---- Presentation and geometry
    engine::Vec3 Position() const;
    // Where hits and effects aim: the position plus `effectPoint`.
    engine::Vec3 EffectPoint() const;
    engine::Vec3 EffectHeadPoint() const;
    engine::Vec3 EffectUnderPoint() const { return Position(); }
    virtual engine::Vec3 GetEffectPosition() const { return Position(); }
    // Where the unit will be after `time` seconds; the base stands still.
    virtual engine::Vec3 GetFuturePosition(float time);
    // Where the unit is heading: the step it makes next (an enemy keeps its lane's direction
    // while it stands).
    virtual engine::Vec3 WalkingDirection() { return GetFuturePosition(0.1f) - Position(); }
    virtual engine::Vec3 GetEffectPointFuturePosition(float time) { return GetFuturePosition(time) + effectPoint; }
    virtual void SetFlip(bool flip);
    void SetAttackAnimationSpeed(float ratio);
    void SetMoveAnimationSpeed(float ratio);
    virtual void SetLayer(int layer);
    virtual void SelectUnit();
    virtual void OnCancelCombat() {}
    virtual void OnHideAllObjEffect() {}

    // ---- The damage road: the three entry points and the direct raisers
    void EventAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    void EventGetAttacked(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                          BaseUnit* target);
    void EventTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                         BaseUnit* target);
    void EventDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                         BaseUnit* target);
    void EventGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* killer, BaseUnit* victim);
    void EventKill(float damage, DamageType damageType, AttackType attackType, BaseUnit* killer, BaseUnit* victim);
    void EventOnCrit(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    // A melee swing at `target` when it is alive.
    virtual void Attack();

    // Mitigation and the change of health.
    virtual void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);
    // The attacker's say on a hit it deals (bonuses); the base passes it through.
    virtual float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                      BaseUnit* target);
    // What `damage` of the type would come to against this unit after armour or resistance
    // (no immortality, no holders); KO gives DAMAGE_KO.
    float GetDealDamage(float damage, DamageType damageType) const;
    float GetDealDamage(float damage, DamageType damageType, AttackType) const { return GetDealDamage(damage, damageType); }
    float GetModifyTakeDamage(float damage, DamageType) const { return damage; }
    // The holders applied to a positive PHYSICS, MAGIC or DIRECT hit.
    float GetModifyDamageTaken(float damage, DamageType damageType) const;
    virtual bool CheckCanTakeDamage() const { return false; }
    void AddChangeTakeDamageAttack(float percent, DamageChangeType type);
    // The holder of the kind; none (with an error line) for any other value.
    ChangeTakenDamagePercentData* GetChangeDamageAttack(DamageChangeType type);
    static DamageChangeType GetDamageChangeType(DamageType type, bool isApplyAll);
    void SetIgnoreResistance(float value) { ignoreResistance.Percent += value; }
    // attackSpeed <- clamp(attackSpeed + bonus, 0.125, 8); returns the change applied.
    virtual float BonusAttackSpeed(float bonus);
    virtual float BonusLifeSteall(float bonus);
    virtual bool CanGetSoul() const { return true; }

    // ---- Targeting
    // The living unit numbered `index` of enemyInSight from the target on; the target when the
    // list ends first or does not hold it.
    virtual BaseUnit* FindEnemyDectected(int index);
    virtual bool CanTarget() const { return true; }
    virtual bool IsTarget(const BaseUnit* unit) const { return unit && target.Get() == unit; }
    // False hides the unit from detection (layer DEFAULT, the old one kept); true restores it.
    virtual void SetUnitDetectAttack(bool value);
    // Hidden now, back after `time` seconds of battle time.
    virtual void SetUnitDeteckAttack(float time);
    bool IsHiddenFromDetection() const { return hidden_; }
    // Where a melee fighter stands to engage `enemy`: in front of its walking direction.
    engine::Vec3 GetCombatPoint(const BaseUnit* enemy) const;
    // The same point behind it, a little scattered; zero for none.
    engine::Vec3 GetRapePoint(const BaseUnit* enemy) const;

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
    void HandleOnCrit(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    virtual void CallbackGetKilledEvents(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                         BaseUnit* target);
    virtual void ShowDeathEffect(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* target);
    // Immunity's judge: refuses newcomers of debuff kinds.
    void HandleOnNewEffectAdded(DynamicEffect* effect);

private:
    friend class UnitLifeGuard;
    template <class T>
    int CountEffects(int limit) const {
        int n = 0;
        for (auto& r : myEffects)
            if (dynamic_cast<T*>(r.Get()) && ++n >= limit) break;
        return n;
    }
    EffectEvent::Handler ImmuneHandler() const;
    void SubscribeOwnHandlers();
    void ExpireImmortal();
    void ShowUnitAgain() { SetUnitDetectAttack(true); }
    // Removes (and undoes) every effect matching `pick`, in list order.
    template <class P>
    void RemoveEffectsWhere(P pick);
    void OnSwitchedOff();
    void OnSwitchedOn();

    bool isStun_ = false;
    bool isSilent_ = false;
    bool subscribed_ = false;
    bool hidden_ = false;
    unsigned life_ = 0;
    BattleTimer::Handle immortalRoutine_;
    BattleTimer::Handle showRoutine_;

public:
    // Last: next to the fields of a kind that follow the unit's, which its every-frame step reads
    // (an enemy's walk), so that a walking step finds its speed in a line it reads anyway.
    float maxMoveSpeed = 0, moveSpeed = 0;
};

// True when `unit` is a unit whose object still exists.
bool IsLiveUnit(const BaseUnit* unit);
