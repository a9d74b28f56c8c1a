/*
 * Runs damage over time and marks. A setter fills the effect, then Init() calls
 * DynamicEffect::Init() and goes on only if isAcceptable still holds; timers, listeners and
 * bonuses start after that point, and Expire() undoes them before handing over to
 * DynamicEffect::Expire(). Poison ticks on a timer, bleed reacts to its unit's OnAttack event, and
 * Elowyn's mark starts a poison that it removes when it ends. Slows and weakenings go out as
 * separate AffectStatEffect objects that nothing here holds on to, so they run for their own time.
 */
#include "battle/core/effects/dot/DotEffects.h"

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/EffectTimer.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "data/hub/BaseData.h"
#include "data/units/EnvironmentData.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"

namespace {
// A stat effect of its own (effect 113) lowering the stat by a share for `time`.
void StartReduction(float share, BaseUnit* shooter, BaseUnit* target, DynamicEffect::EFFECT_TYPE kind, StatType stat,
                    float time) {
    auto* spawner = EffectSpawner::Instance();
    if (!spawner || !target) return;
    if (auto* e = spawner->GetEffect<AffectStatEffect>(EffectIdConstants::AFFECT_STAT_NONE_EFFECT)) {
        // `true` makes the share a fraction of the current stat and `false` makes it a decrease: a
        // share of 0.3 on a move speed of 2 asks for -0.6, before StatsUtils clamps it.
        e->SetAffectData(share, true, shooter, target, kind, stat, false, time);
        e->Init();
    }
}
} // namespace

// ---- PoisonEffect

void PoisonEffect::SetPoisonData(float t, engine::Vec3 position, BaseUnit* unit, float size, float perSec,
                                 float moveShare, float attackShare) {
    SetData(t, position, unit, size, false);
    damagePerSec = perSec;
    // A poison set up without an attacker must not credit its ticks to the attacker of an earlier
    // use.
    shooter.Reset();
    reduceMoveSpeedPercent = moveShare;
    reduceAttackSpeedPercent = attackShare;
}

void PoisonEffect::SetPoisonData(float t, engine::Vec3 position, BaseUnit* unit, float size, float perSec,
                                 BaseUnit* attacker, float moveShare, float attackShare) {
    SetPoisonData(t, position, unit, size, perSec, moveShare, attackShare);
    // Has to come after the call above, which clears the shooter.
    shooter = attacker;
}

void PoisonEffect::PoolReset() {
    DynamicEffect::PoolReset();
    shooter.Reset();
    reduceMoveSpeedPercent = reduceAttackSpeedPercent = 0;
}

bool PoisonEffect::CheckCanAddAffect(BaseUnit* unit) { return unit && !unit->IsDeath(); }

void PoisonEffect::ApplyLiveTime(float t) {
    // A time of zero or less schedules no end here. A 4 s poison ends after 4.5 s, on a boss after
    // 4 * 0.5 + 0.5 = 2.5 s; the added half second makes up for the delay before the first tick.
    // liveTime itself stays unhalved, and Init() hands that full value to the slows.
    if (t <= 0) return;
    BaseUnit* unit = target.Get();
    if (unit && unit->IsType(UnitType::BOSS) && myType != EFFECT_TYPE::BUFF) t *= 0.5f;
    ScheduleExpire(t + DELAY_IGNITE);
}

void PoisonEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    // Without this stop, a second Init() on the same object would leave two timers ticking.
    BattleTimer::Stop(ticks_);
    ticks_ = BattleTimer::Every(this, DELAY_IGNITE, 1.0f, [this] { Poisoning(); });
    BaseUnit* unit = target.Get();
    // A liveTime of 0 starts no slow, because AffectStatEffect::Init() schedules no end for a time
    // of 0.
    if (reduceMoveSpeedPercent != 0 && liveTime != 0)
        StartReduction(reduceMoveSpeedPercent, shooter.Get(), unit, EFFECT_TYPE::MOVE_SPEED, StatType::MOVE_SPEED,
                       liveTime);
    if (reduceAttackSpeedPercent != 0 && liveTime != 0)
        StartReduction(reduceAttackSpeedPercent, shooter.Get(), unit, EFFECT_TYPE::REDUCE_ATTACK_SPEED,
                       StatType::ATTACK_SPEED, liveTime);
}

void PoisonEffect::Poisoning() {
    BaseUnit* unit = target.Get();
    if (!unit || unit->IsDeath()) return;
    BaseUnit* by = shooter.Get();
    // `by` may be null, as it is for the poison of Elowyn's mark; the tick is dealt all the same,
    // only without an attacker.
    unit->EventGetAttacked(damagePerSec, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, by, unit);
}

void PoisonEffect::Expire() {
    // Stopped whether or not the effect was accepted, so no tick can follow the end.
    BattleTimer::Stop(ticks_);
    DynamicEffect::Expire();
}

// ---- BleedEffect

void BleedEffect::SetData(float t, engine::Vec3 position, BaseUnit* by, BaseUnit* unit, float size, float perAttack,
                          float attackShare) {
    DynamicEffect::SetData(t, position, unit, size, false);
    // This is the damage for one attack of the bleeding unit, not for one second.
    damageBleed = perAttack;
    reduceAttackPercent = attackShare;
    shooter = by;
}

void BleedEffect::PoolReset() {
    DynamicEffect::PoolReset();
    target.Reset();
    shooter.Reset();
    damageBleed = reduceAttackPercent = 0;
}

void BleedEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    BaseUnit* unit = target.Get();
    if (!unit) return;
    // Expire() takes this listener off by binding the same object and method, so the two must name
    // the same handler.
    ListenOnce(unit->OnAttack, this, &BleedEffect::HandleOnAttack);
    if (reduceAttackPercent != 0 && liveTime != 0)
        StartReduction(reduceAttackPercent, nullptr, unit, EFFECT_TYPE::ATTACK_DAMAGE, StatType::DAMAGE, liveTime);
}

void BleedEffect::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    BaseUnit* unit = target.Get();
    if (!unit) return;
    // The arguments of the attack are ignored: a weak and a strong attack both cost the unit the
    // same damageBleed. The bleeding unit is the victim here, although it is the one that
    // attacked.
    unit->OnGetAttacked.Raise(damageBleed, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, shooter.Get(), unit);
}

void BleedEffect::Expire() {
    if (BaseUnit* unit = target.Get()) unit->OnAttack.Remove(CombatEvent::Handler::Bind(this, &BleedEffect::HandleOnAttack));
    DynamicEffect::Expire();
}

// ---- ElowynMarkEffect

void ElowynMarkEffect::ElowynMarkSetData(float perTick, float bonus, DamageType type, bool all,
                                         std::function<void(BaseUnit*)> done) {
    // Target and liveTime are not set here. Init() reads both, so they must be in place before it
    // runs.
    poisonDamage = perTick;
    damageBonusPercent = bonus;
    damageBonusType = type;
    isApplyDamageBonusAll = all;
    onExpire = std::move(done);
}

void ElowynMarkEffect::PoolReset() {
    DynamicEffect::PoolReset();
    onExpire = nullptr;
    target.Reset();
    poisonEffect.Reset();
    applied_ = false;
}

bool ElowynMarkEffect::CheckCanAddAffect(BaseUnit* unit) { return unit && !unit->IsDeath(); }

DamageChangeType ElowynMarkEffect::Kind() const {
    // Init() and Expire() both derive the kind here, so the bonus comes off the same kind it went
    // onto, provided the type and the "all" flag stay unchanged in between.
    return BaseUnit::GetDamageChangeType(damageBonusType, isApplyDamageBonusAll);
}

void ElowynMarkEffect::Init() {
    applied_ = false;
    DynamicEffect::Init();
    if (!isAcceptable) return;
    BaseUnit* unit = target.Get();
    if (!unit) return;
    float moveShare = 0, attackShare = 0;
    // Without this row both shares stay 0, and PoisonEffect::Init() then starts no slow.
    if (auto row = BaseData::Instance().GetLocalData<PoisonAffectStatData>(LocalDataType::POISON_AFFECT_STAT_DATA, 0)) {
        moveShare = row->reduceMoveSpeedPercent;
        attackShare = row->reduceAttackSpeedPercent;
    }
    if (auto* spawner = EffectSpawner::Instance())
        if (auto* poison = spawner->GetEffect<PoisonEffect>(EffectIdConstants::POISON)) {
            // Stored before the poison starts: if the mark ends during poison->Init(), Expire()
            // needs this reference to remove the poison.
            poisonEffect = poison;
            poison->SetPoisonData(liveTime, unit->Position(), unit, 1.0f, poisonDamage, moveShare, attackShare);
            poison->Init();
        }
    // The poison may have ended this mark already (a death on its first tick cannot happen
    // before 0.5 s, but a judge may have removed it).
    if (!IsAttached()) return;
    unit->AddChangeTakeDamageAttack(damageBonusPercent, Kind());
    // Tells Expire() that there is a bonus to take back. A mark that ended before this point never
    // added one.
    applied_ = true;
}

void ElowynMarkEffect::Expire() {
    if (IsAttached()) {
        // A poison that is already back in its pool must not be removed again, since the object
        // may no longer belong to this mark.
        if (PoisonEffect* poison = poisonEffect.Get(); poison && !poison->IsPushEffect()) poison->OnGetRemove();
        poisonEffect.Reset();
        BaseUnit* unit = target.Get();
        // Adding the negative takes back just this mark's part: +0.2 in Init() and -0.2 here
        // cancel out, whatever others added meanwhile.
        if (unit && applied_) unit->AddChangeTakeDamageAttack(-damageBonusPercent, Kind());
        applied_ = false;
        // The callback gets null when the unit is gone, so it has to check its argument.
        if (onExpire) onExpire(unit);
    }
    DynamicEffect::Expire();
}

// ---- StackMarkEffect

void StackMarkEffect::SetStackMarkData(int current, int max, std::function<void(StackMarkEffect*)> onIncrease) {
    stackCurrent = current;
    maxStack = max;
    onIncreaseStack = std::move(onIncrease);
}

void StackMarkEffect::SetIncreaseStack() {
    // The count has no upper limit here. The callback runs after the increase and so sees the new
    // count: with maxStack 3 and a start of 0, IsMaxStack() is true from the second call on.
    ++stackCurrent;
    if (onIncreaseStack) onIncreaseStack(this);
}

void StackMarkEffect::SetIncreaseTimeExpire(float t) {
    // The new time replaces the old one instead of adding to it: a liveTime of 5 and t = 3 give 3.
    liveTime = t;
    ApplyLiveTime(t);
}

void StackMarkEffect::SetAlpha(float a) {
    if (auto* r = myRenderer.Get()) r->SetAlpha(a);
}

void StackMarkEffect::PoolReset() {
    DynamicEffect::PoolReset();
    // Dropping the callback releases what it captured and keeps the next use of this object from
    // notifying the previous owner.
    onIncreaseStack = nullptr;
    stackCurrent = maxStack = 0;
}
