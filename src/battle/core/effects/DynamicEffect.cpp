/*
 * Ties an effect to a unit from Init to Expire. Init lets the effects already on the unit judge
 * the newcomer, then enters it in the unit's list, subscribes to its events and starts the expiry
 * timer; UpdateManually keeps it at the unit's side. Time running out, a kill, a newcomer of equal
 * or higher priority and the unit going inactive all lead to Expire, which undoes the attachment
 * and returns the effect to the pool. `target` must be set before Init, and `attached_` tells
 * whether there is anything to undo.
 */
#include "battle/core/effects/DynamicEffect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectTimer.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

using ModuleUpdateManager::UpdateManager;

void DynamicEffect::ReadFields(const nlohmann::json& fields) {
    BaseEffect::ReadFields(fields);
    TemplateReads::Read(fields, "priority", priority);
    // Non-integers and values outside the enum are ignored, and the present type stays.
    if (auto it = fields.find("myType"); it != fields.end() && it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v <= int(EFFECT_TYPE::CLEANSE)) myType = EFFECT_TYPE(v);
    }
    TemplateReads::Read(fields, "isStackable", isStackable);
    if (auto it = fields.find("typePoint"); it != fields.end() && it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v <= int(EFFECT_POINT::BOT)) typePoint = EFFECT_POINT(v);
    }
}

void DynamicEffect::OnEnable() {
    if (registered_) return;
    registered_ = true;
    UpdateManager::Instance().Register(this);
}

void DynamicEffect::OnDisable() {
    BaseEffect::OnDisable();
    // Only timers and the update registration stop here; leaving the unit's list and events is
    // Expire's work.
    BattleTimer::Stop(expireCall_);
    if (!registered_) return;
    registered_ = false;
    UpdateManager::Instance().Unregister(this);
}

void DynamicEffect::PoolReset() {
    BaseEffect::PoolReset();
    target.Reset();
}

bool DynamicEffect::IsDebuffType(EFFECT_TYPE type) {
    switch (type) {
    case EFFECT_TYPE::SLOW:
    case EFFECT_TYPE::DOT:
    case EFFECT_TYPE::STUN:
    case EFFECT_TYPE::SILENT:
    case EFFECT_TYPE::BLEED:
    case EFFECT_TYPE::DEBUFF:
    case EFFECT_TYPE::SIGNS_OF_EXPLOSION:
    case EFFECT_TYPE::POISON:
    case EFFECT_TYPE::REDUCE_DAMAGE:
    case EFFECT_TYPE::IGNITE:
    case EFFECT_TYPE::REDUCE_ATTACK_SPEED:
    case EFFECT_TYPE::MARK:
    case EFFECT_TYPE::LAVA_IGNITE: return true;
    // A type added to the enum counts as no debuff until it is listed above.
    default: return false;
    }
}

bool DynamicEffect::CheckCanAddAffect(BaseUnit*) { return true; }

void DynamicEffect::SetData(float time, engine::Vec3 position, BaseUnit* unit, float size, bool isFlip) {
    liveTime = time;
    SetPosition(position);
    target = unit;
    SetSize(size);
    SetFlip(isFlip);
}

void DynamicEffect::Init() {
    isAcceptable = true;
    BaseUnit* unit = target.Get();
    if (!unit || attached_ || !CheckCanAddAffect(unit)) {
        isAcceptable = false;
        // An effect that is already on its unit is never handed to a second one.
        if (!attached_) PushEffect();
        return;
    }
    // This effect subscribes only further down, so the judging is done by those already attached.
    // A handler refuses it by clearing isAcceptable.
    unit->EventNewEffectAdded(this);
    if (!isAcceptable || !target.Get()) {
        isAcceptable = false;
        PushEffect();
        return;
    }
    attached_ = true;
    unit->myEffects.push_back(this);
    auto judge = EffectEvent::Handler::Bind(this, &DynamicEffect::HandleOnNewEffectAdded);
    // Removing before adding keeps a single subscription per effect.
    unit->OnNewEffectAdded.Remove(judge);
    unit->OnNewEffectAdded.Add(judge);
    auto killed = CombatEvent::Handler::Bind(this, &DynamicEffect::HandleOnGetKilled);
    unit->OnGetKilled.Remove(killed);
    unit->OnGetKilled.Add(killed);
    switch (typePoint) {
    case EFFECT_POINT::CENTER:
        SetPosition(unit->Position() + unit->effectPoint);
        effectPoint = unit->effectPoint;
        break;
    case EFFECT_POINT::HEAD:
        SetPosition(unit->Position() + unit->effectHeadPoint);
        effectPoint = unit->effectHeadPoint;
        break;
    case EFFECT_POINT::BOT:
        SetPosition(unit->Position() + BOTTOM_POSITION);
        effectPoint = BOTTOM_POSITION;
        break;
    }
    ApplyLiveTime(liveTime);
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
    canCheckActive = true;
}

void DynamicEffect::ScheduleExpire(float time) {
    BattleTimer::Stop(expireCall_);
    expireCall_ = BattleTimer::After(this, time, [this] { Expire(); });
}

void DynamicEffect::ApplyLiveTime(float t) {
    // No timer for 0 or less: the effect stays until something removes it.
    if (t <= 0) return;
    BaseUnit* unit = target.Get();
    // A boss bears anything but a buff for half the time: 4 s becomes 2 s.
    if (unit && unit->IsType(UnitType::BOSS) && !IsEffectBuff()) t *= 0.5f;
    ScheduleExpire(t);
}

void DynamicEffect::IncreaseTime(float) {
    // The argument is not used; the full `liveTime` starts again from now. A 3 s effect with 1 s
    // left has 3 s left afterwards, or 1.5 s if it is no buff and sits on a boss.
    if (gameObject() && gameObject()->activeInHierarchy() && attached_) ApplyLiveTime(liveTime);
}

void DynamicEffect::UpdateManually() {
    BaseUnit* unit = target.Get();
    if (!unit) {
        // The unit was destroyed under the effect: nothing left to undo on it.
        if (attached_ && canCheckActive) OnGetRemove();
        return;
    }
    SetPosition(unit->GetEffectPosition() + effectPoint);
    if (canCheckActive && (!unit->gameObject() || !unit->gameObject()->activeInHierarchy())) {
        canCheckActive = false;
        OnGetRemove();
    }
}

void DynamicEffect::Expire() {
    BattleTimer::Stop(expireCall_);
    if (BaseUnit* unit = target.Get(); unit && attached_) {
        unit->OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &DynamicEffect::HandleOnNewEffectAdded));
        unit->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &DynamicEffect::HandleOnGetKilled));
        auto& list = unit->myEffects;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) list.erase(it);
        // Cleared before the unit is told, so a handler that ends this effect again skips this
        // block.
        attached_ = false;
        unit->EventEffectRemoved(unit, this);
    }
    attached_ = false;
    canCheckActive = false;
    PushEffect();
}

void DynamicEffect::OnGetRemove() {
    BattleTimer::Stop(expireCall_);
    BattleTimer::Stop(endCall_);
    CancelInvoke();
    // Virtual, so a derived class undoes its own changes on an early removal too.
    Expire();
}

void DynamicEffect::HandleOnNewEffectAdded(DynamicEffect* e) {
    if (!e || e == this || !e->isAcceptable) return;
    // Stackable effects of different ids live side by side; otherwise a shared type is settled by
    // priority. Against priority 2, a newcomer with 2 or 3 drives this effect out and one with 1
    // is refused.
    if (isStackable && e->id != id) return;
    if (e->myType != myType) return;
    if (e->priority >= priority) OnGetRemove();
    else e->isAcceptable = false;
}

void DynamicEffect::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { OnGetRemove(); }
