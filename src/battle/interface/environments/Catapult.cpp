/*
 * Drives a stationary thrower through range callbacks, a cooldown and an animation message.
 * Detection callbacks maintain enemyInSight and target, and AIState follows whether there is a
 * target. UpdateManually starts a throw when one is due and remembers its victim in tempTarget;
 * Attack later releases the rock, called by the animation or directly. ReadyToAttack, scheduled
 * when the throw starts, permits the next one.
 */
#include "battle/interface/environments/Catapult.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

#include "battle/core/bullets/projectiles/ThrownBullets.h"

void Catapult::ReadFields(const nlohmann::json& f) {
    BaseUnit::ReadFields(f);
    TemplateReads::Read(f, "text", text, "myName", myName, "firePoint", firePointName_, "readyToAttack", readyToAttack,
                           "attackSpeed", maxAttackSpeed, "minDamage", minRangedDamage, "maxDamage", maxRangedDamage,
                           "radius", radius, "critChance", maxCritChance, "critDamage", maxCritDamage);
    // The live values start equal to their maxima, so the template gives only one number for each.
    attackSpeed = maxAttackSpeed;
    critChance = maxCritChance;
    critDamage = maxCritDamage;
}

void Catapult::Awake() {
    BaseUnit::Awake();
    if (!myAnim) myAnim = object().GetComponent<engine::Animator>();
    if (!firePointName_.empty()) firePoint = Environments::FindPart(gameObject(), firePointName_);
    OnMessage("Attack", [this] { Attack(); });
}

void Catapult::Start() {
    if (!text.empty())
        Environments::ReadDifficultyRow(text,
                                        {{"cooldown", [this](float v) { maxAttackSpeed = attackSpeed = v; }},
                                         {"min_damage", [this](float v) { minRangedDamage = v; }},
                                         {"max_damage", [this](float v) { maxRangedDamage = v; }},
                                         {"radius", [this](float v) { radius = v; }}},
                                        "Catapult");
    canAttack = true;
}

void Catapult::OnDestroy() {
    // A pending ReadyToAttack must not reach a destroyed unit.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    BaseUnit::OnDestroy();
}

void Catapult::OnDetectEnemyInRange(BaseUnit* enemy) {
    if (!enemy || enemy->IsType(UnitType::FLY)) return;
    // New entrants go to the back, so the list stays in order of arrival, which FindTarget relies
    // on.
    enemyInSight.emplace_back(enemy);
    if (!target) {
        target = enemy;
        AIState = AI_STATE::ATTACK;
    }
}

void Catapult::OnEnemyGetOutRange(BaseUnit* enemy) {
    if (!enemy || enemy->IsType(UnitType::FLY)) return;
    // Besides the leaver, this sweeps out handles to units that no longer exist.
    enemyInSight.erase(std::remove_if(enemyInSight.begin(), enemyInSight.end(),
                                      [enemy](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == enemy; }),
                       enemyInSight.end());
    // The target is chosen again only if it was the one leaving or is already gone. If A, B, C
    // arrived in that order and A leaves, B is next; if B leaves, A stays the target.
    if (target.Get() == enemy || !target) {
        target = FindTarget();
        AIState = target ? AI_STATE::ATTACK : AI_STATE::NONE;
    }
}

BaseUnit* Catapult::FindTarget() const {
    for (auto& r : enemyInSight)
        if (BaseUnit* u = r.Get()) return u;
    return nullptr;
}

void Catapult::UpdateManually() {
    if (AIState != AI_STATE::ATTACK || !readyToAttack || !target) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayGolemCast();
    readyToAttack = false;
    // The throw keeps its own victim, because target may change between the start of the animation
    // and the release.
    tempTarget = target;
    // The cooldown counts from the start of the throw, so the length of the animation does not add
    // to the interval.
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &Catapult::ReadyToAttack, attackSpeed);
    if (auto* anim = myAnim.Get(); anim && anim->HasParameter(engine::Animator::StringToHash("attack")))
        anim->SetTrigger("attack");
    else
        Attack();  // a template without a throw animation releases at once
}

void Catapult::ReadyToAttack() { readyToAttack = true; }

engine::Vec3 Catapult::FirePosition() const {
    if (auto* p = firePoint.Get()) return p->position();
    return object().position();
}

float Catapult::RollDamage() const {
    // Equal or reversed bounds skip the draw: 20 and 10 give 20, and 5 and 5 give 5. Negative
    // results are raised to 0.
    if (minRangedDamage >= maxRangedDamage) return std::max(0.0f, minRangedDamage);
    return std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
}

// Releases the rock for the throw under way. If the victim is gone by now, or no pool or bullet is
// available, nothing flies, yet the cooldown already started still has to run out.
void Catapult::Attack() {
    BaseUnit* victim = tempTarget.Get();
    if (!victim) return;
    float damage = RollDamage();
    auto* pool = BulletSpawner::Instance();
    if (!pool) return;
    auto* rock = pool->GetBullet<RockThrow>(ROCK_BULLET);
    if (!rock) return;
    rock->SetPosition(FirePosition());
    rock->Init(damage, radius, FLY_TIME, this, victim);
    // Counts launched rocks only; the early returns above leave it unchanged.
    ++throws;
}
