#pragma once
// DynamicEffect: a status effect that sits on one unit for a while (a stun, a slow, a poison, a
// stat change, a mark). It is a pooled effect (BaseEffect) that adds the unit it sits on, its
// kind and priority, the judging of newcomers of its kind, following the unit, and expiry.
//
// Init attaches or refuses: no target or CheckCanAddAffect false -> refused; else the target's
// OnNewEffectAdded is raised and every judge (effects already there, immunity, anti-debuff) may
// set isAcceptable false. A refused effect goes back to the pool with nothing applied. An
// accepted one is listed on its target, judges later newcomers, follows the target, and expires
// after its live time (halved on bosses unless it calls itself a buff).
//
// Concrete effects call the base Init first and apply their change only when isAcceptable is
// still true; their Expire takes back exactly what was applied and then calls the base Expire.
// OnGetRemove is the one way to strip an effect early (death, cleanse, replacement, pool reset):
// it cancels the effect's calls and runs Expire, so every acceptance is undone exactly once.
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/units/UnitTypes.h"
#include "engine/core/Handle.h"
#include "foundation/time/UpdateManager.h"

class BaseUnit;

class DynamicEffect : public BaseEffect, public ModuleUpdateManager::IUpdatable {
public:
    enum class EFFECT_TYPE : int {
        NONE = 0,
        SLOW = 1,
        DOT = 2,
        BUFF = 3,
        STUN = 4,
        SILENT = 5,
        BLEED = 6,
        DEBUFF = 7,
        PURIFY = 8,
        IMMORTAL = 9,
        UNDYING = 10,
        ATTACK_DAMAGE = 11,
        LIFE_STEAL = 12,
        CRIT_RATE = 13,
        CRIT_DAMAGE = 14,
        MOVE_SPEED = 15,
        EFFECT_BUFF = 16,
        SIGNS_OF_EXPLOSION = 17,
        POISON = 18,
        REDUCE_DAMAGE = 19,
        BUFF_HEALING = 20,
        IGNITE = 21,
        ATTACK_SPEED = 22,
        REDUCE_ATTACK_SPEED = 23,
        ARMOR = 24,
        RESISTANCE = 25,
        MARK = 26,
        LAVA_IGNITE = 27,
        TRUE_DAMAGE = 28,
        COUNTER_ATTACK = 29,
        CLEANSE = 30,
    };
    enum class EFFECT_POINT : int { CENTER = 0, HEAD = 1, BOT = 2 };

    static constexpr engine::Vec3 BOTTOM_POSITION{0, 0, -0.01f};

    int priority = 0;
    bool isAcceptable = false;
    EFFECT_TYPE myType = EFFECT_TYPE::NONE;
    bool isStackable = false;
    engine::Ref<BaseUnit> target;
    EFFECT_POINT typePoint = EFFECT_POINT::CENTER;
    bool canCheckActive = false;
    engine::Vec3 effectPoint;

    // Template fields: those of BaseEffect and "priority", "myType", "isStackable", "typePoint".
    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    void PoolReset() override;
    void Init() override;
    using BaseEffect::Init;
    void UpdateManually() override;
    virtual bool CheckCanAddAffect(BaseUnit* targer);
    virtual void Expire();
    virtual void OnGetRemove();
    // How this effect judges a newcomer on its unit.
    virtual void HandleOnNewEffectAdded(DynamicEffect* e);
    virtual bool IsEffectBuff() const { return myType == EFFECT_TYPE::EFFECT_BUFF; }
    virtual void ApplyLiveTime(float liveTime);

    void SetData(float time, engine::Vec3 position, BaseUnit* target, float size, bool isFlip);
    bool IsDebuffEffect() const { return IsDebuffType(myType); }
    static bool IsDebuffType(EFFECT_TYPE type);
    // Restarts the countdown from the full live time (the argument is not consulted).
    void IncreaseTime(float time);
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target);
    BaseUnit* Target() const { return target.Get(); }
    // True between acceptance and expiry.
    bool IsAttached() const { return attached_; }

protected:
    // Schedules Expire after `time` seconds, replacing a pending expiry.
    void ScheduleExpire(float time);
    BattleTimer::Handle expireCall_;

private:
    bool attached_ = false;
    bool registered_ = false;
};
