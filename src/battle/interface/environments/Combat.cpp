/*
 * Keeps two fighters swinging on separate timers, each blow scheduling the next after a fresh
 * random delay. Start finds the animators, subscribes to the end of the game and starts both
 * timers; a victory cancels them and sets the final poses. A second small component plays a
 * fighter's fall sound when its animation sends the message.
 */
#include "battle/interface/environments/Combat.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

void Combat::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "soldier", soldierName_, "enemy", enemyName_);
}

void Combat::Start() {
    auto animOf = [this](const std::string& name) -> engine::Animator* {
        engine::Object* o = Environments::FindPart(gameObject(), name);
        return o ? o->GetComponent<engine::Animator>() : nullptr;
    };
    // An animator already assigned is kept; otherwise the child is looked up by name, and a
    // missing one leaves the handle empty.
    if (!soldierAnim) soldierAnim = animOf(soldierName_);
    if (!enemyAnim) enemyAnim = animOf(enemyName_);
    Environments::PlaceAtDepth(gameObject());
    finish_ = MulticastEvent<bool>::Handler::Bind(this, &Combat::EventManager_FinishGame);
    EventManager::FinishGame.Remove(finish_);
    EventManager::FinishGame.Add(finish_);
    auto& invoke = Invoke::InvokeProxy::Iinvoke();
    // Two separate draws keep the fighters from striking in step.
    invoke.Invoke(this, &Combat::SoldierAttack, RandomUtils::Range(0.0f, 2.0f));
    invoke.Invoke(this, &Combat::EnemyAttack, RandomUtils::Range(0.0f, 2.0f));
}

void Combat::OnDestroy() {
    EventManager::FinishGame.Remove(finish_);
    // Cancels whatever is pending for this object, since each timer always has a next call
    // waiting.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
}

void Combat::SoldierAttack() {
    if (auto* a = soldierAnim.Get()) a->SetTrigger("attack");
    // The blow is counted and the next one scheduled even without an animator, so a missing
    // fighter does not stop the loop.
    ++soldierBlows;
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &Combat::SoldierAttack, RandomUtils::Range(0.0f, 2.0f));
}

void Combat::EnemyAttack() {
    if (auto* a = enemyAnim.Get()) a->SetTrigger("attack");
    ++enemyBlows;
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &Combat::EnemyAttack, RandomUtils::Range(0.0f, 2.0f));
}

void Combat::EventManager_FinishGame(bool isVictory) {
    if (!isVictory) return;
    if (auto* a = soldierAnim.Get()) a->SetTrigger("idle");
    if (auto* a = enemyAnim.Get()) a->SetTrigger("die");
    auto& invoke = Invoke::InvokeProxy::Iinvoke();
    // Without these cancellations the pending blows would trigger "attack" again over the final
    // poses and keep rescheduling themselves.
    invoke.CancelInvoke(this, &Combat::SoldierAttack);
    invoke.CancelInvoke(this, &Combat::EnemyAttack);
}

void Combatant::ReadFields(const nlohmann::json& f) { Environments::Read(f, "dieSound", dieSound); }

void Combatant::Awake() { OnMessage("PlayDieSound", [this] { PlayDieSound(); }); }

void Combatant::PlayDieSound() {
    // Counts every request, including those with no sound set.
    ++diedSounds;
    if (dieSound.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(dieSound);
}
