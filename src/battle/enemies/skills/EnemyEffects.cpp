/*
 * Takes effects from the pool by id, fills in their data and starts them with Init. The three
 * status functions first make sure the target is alive, and they read isAcceptable only after
 * Init, so the answer is the effect's state once started. Show needs no unit and hands the effect
 * itself back.
 */
#include "battle/enemies/skills/EnemyEffects.h"

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "data/hub/BaseData.h"
#include "data/units/EnvironmentData.h"

namespace enemyfx {

namespace {
template <class T>
T* Take(int id) {
    auto* pool = EffectSpawner::Instance();
    // A negative id, such as the -1 a skill keeps when its template names no effect, ends as null
    // just like a missing pool.
    return pool && id >= 0 ? pool->GetEffect<T>(id) : nullptr;
}
bool Alive(BaseUnit* u) { return IsLiveUnit(u) && !u->IsDeath(); }
}  // namespace

bool Bleed(int effectId, BaseUnit* shooter, BaseUnit* target, float time, float damagePerSec) {
    if (!Alive(target)) return false;
    auto* fx = Take<BleedEffect>(effectId);
    if (!fx) return false;
    float reduce = 0;
    // Without row 0 of the table the bleed still runs, with a reduction of 0.
    if (auto row = BaseData::Instance().GetLocalData<BleedAffectStatData>(LocalDataType::BLEED_AFFECT_STAT_DATA, 0))
        reduce = row->ReduceAttackPercent();
    fx->SetData(time, target->Position(), shooter, target, 1, damagePerSec, reduce);
    fx->Init();
    return fx->isAcceptable;
}

bool Poison(int effectId, BaseUnit* attacker, BaseUnit* target, float time, float damagePerSec, bool tableSlows) {
    if (!Alive(target)) return false;
    auto* fx = Take<PoisonEffect>(effectId);
    if (!fx) return false;
    float slowMove = 0, slowAttack = 0;
    // The slows stay 0 unless the caller asks for them and row 0 exists; the damage is the same
    // either way.
    if (tableSlows)
        if (auto row =
                BaseData::Instance().GetLocalData<PoisonAffectStatData>(LocalDataType::POISON_AFFECT_STAT_DATA, 0)) {
            slowMove = row->ReduceMoveSpeedPercent();
            slowAttack = row->ReduceAttackSpeedPercent();
        }
    fx->SetPoisonData(time, target->Position(), target, 1, damagePerSec, attacker, slowMove, slowAttack);
    fx->Init();
    return fx->isAcceptable;
}

bool Stun(int effectId, BaseUnit* target, float time) {
    if (!Alive(target)) return false;
    auto* fx = Take<StunEffect>(effectId);
    if (!fx) return false;
    fx->typePoint = DynamicEffect::EFFECT_POINT::HEAD;
    fx->SetStunData(time, target->Position(), false, target, 1);
    fx->Init();
    return fx->isAcceptable;
}

BaseEffect* Show(int effectId, engine::Vec3 position, float time, bool flip, float size) {
    auto* fx = Take<BaseEffect>(effectId);
    if (!fx) return nullptr;
    // With a time of 0 the whole call is skipped, so flip and size count only when a time is given
    // too.
    if (time > 0) fx->SetData(time, position, flip, size);
    fx->Init(position);
    return fx;
}

}  // namespace enemyfx
