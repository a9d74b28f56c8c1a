/*
 * Drives a tower figure that picks its own targets and keeps its own attack pace. The range circle
 * reports enemies coming and going into enemyInSight, and UpdateManually, run while the figure is
 * registered with UpdateManager, prunes that list, renews the target, counts down the pause and
 * begins attacks. Range, pause and stun are read from the owning tower, so InitFromTower has to
 * run before the figure can fight. DrStrange changes just the choice made when an enemy enters.
 */
#include "battle/towers/mage/Mage.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleState.h"
#include "battle/towers/common/ShooterTower.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/TimeManager.h"

using ModuleUpdateManager::UpdateManager;

// Expects degrees from -180 to 180, as atan2 gives them. A target up and to the left at 135 gives
// {true, false}; one down and to the right at -45 gives {false, true}. Exactly 0 counts as right
// and down, exactly 90 as right and up.
std::pair<bool, bool> Mage::Facing(float a) {
    if (a > 90) return {true, false};
    if (a > 0) return {false, false};
    return {a <= -90, true};
}

void Mage::Awake() {
    ShotFigure::Awake();
    if (!gameObject()) return;
    for (Unit::range* r : gameObject()->GetComponentsInChildren<Unit::range>(true))
        if (r->gameObject() != gameObject()) {
            // The first range on a child is taken; one on the figure's own object is passed over.
            // Without any, UpdateManually returns at once and PacesItself answers false.
            myRange = r;
            r->SetHost(this);
            break;
        }
    if (!myRange) Log::Error("[TowerFigure] " + gameObject()->name() + " has no \"range\" child: its tower aims for it");
}

void Mage::OnEnable() { UpdateManager::Instance().Register(this); }

void Mage::OnDisable() { UpdateManager::Instance().Unregister(this); }

void Mage::InitFromTower(BaseTower* tower) {
    ShotFigure::InitFromTower(tower);
    readyToAttack = true;
    readyIn_ = 0;
    canAttack = true;
    AIState = AI_STATE::NONE;
    target.Reset();
    // Sight and target belong to the previous post and would otherwise carry over to the new
    // tower.
    enemyInSight.clear();
    if (Unit::range* r = myRange.Get()) {
        // The circle is the tower's: centred on it, on the layer that meets enemies.
        if (tower) r->gameObject()->SetPosition(tower->Position());
        r->gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
    }
    UpdateRanged(tower && tower->attackRange > 0 ? tower->attackRange : maxAttackRange);
}

void Mage::UpdateRanged(float range) {
    attackRange = range;
    if (Unit::range* r = myRange.Get())
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(range);
}

bool Mage::Usable(const BaseUnit* u) const {
    if (!u || !IsLiveUnit(u) || u->IsDeath() || !u->AsEnemy() || !u->gameObject() || !u->gameObject()->activeInHierarchy())
        return false;
    // The circle meets the enemy's body; the enemy is in reach once its feet are within range.
    const BaseTower* tower = OwnerTower();
    const engine::Vec3 from = tower ? tower->Position() : Position();
    const float range = tower ? tower->attackRange : attackRange;
    // Squares are compared, which spares a root: with range 3, an offset of (2, 2) gives 8 against
    // 9 and is in reach, while (3, 1) gives 10 and is not.
    return (u->Position().xy() - from.xy()).SqrLength() <= range * range;
}

void Mage::OnDetectEnemyInRange(BaseUnit* enemy) {
    if (!enemy || !enemy->AsEnemy()) return;
    // An enemy is listed once, even when its feet are still out of reach; UpdateManually can pick
    // it up from the list later.
    if (std::find(enemyInSight.begin(), enemyInSight.end(), enemy) == enemyInSight.end()) enemyInSight.emplace_back(enemy);
    if (!Usable(target.Get()) && Usable(enemy)) {
        target = enemy;
        AIState = AI_STATE::ATTACK;
    }
}

void Mage::OnEnemyGetOutRange(BaseUnit* enemy) {
    if (!enemy) return;
    // The leaver must go from the list before FindTarget runs, or it could be chosen again while
    // its feet are still within range.
    std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == enemy; });
    if (target.Get() != enemy) return;
    BaseUnit* next = FindTarget();
    if (next) {
        target = next;
        AIState = AI_STATE::ATTACK;
        return;
    }
    target.Reset();
    AIState = AI_STATE::NONE;
    if (auto* a = myAnim.Get(); a && a->isActiveAndEnabled() && a->HasParameter(engine::Animator::StringToHash(IDLE)))
        a->SetTrigger(IDLE);
}

BaseUnit* Mage::FindTarget() const {
    for (const auto& r : enemyInSight)
        if (Usable(r.Get())) return r.Get();
    return nullptr;
}

float Mage::AttackPause() const {
    const BaseTower* tower = OwnerTower();
    const float pause = tower ? tower->attackSpeed : attackSpeed;
    // attackSpeed is a pause in seconds, so smaller is faster; zero or less falls back to one
    // second.
    return pause > 0 ? pause : 1.0f;
}

void Mage::DelayShot(float seconds) {
    // Zero or a negative wait makes the figure ready at once.
    readyToAttack = seconds <= 0;
    readyIn_ = std::max(0.0f, seconds);
}

void Mage::UpdateManually() {
    BaseTower* tower = OwnerTower();
    if (!myRange || !tower || !tower->IsInService() || !tower->canAttack || BattleState::IsEndGame()) return;
    // The pause runs in battle time, also while the tower is stunned.
    if (!readyToAttack && (readyIn_ -= TimeManager::Instance().GetDeltaTime()) <= 0) ReadyToAttack();
    // The sight forgets enemies gone from the field without leaving the circle (dead, pooled).
    std::erase_if(enemyInSight, [](const engine::Ref<BaseUnit>& r) {
        BaseUnit* u = r.Get();
        return !u || !IsLiveUnit(u) || u->IsDeath() || !u->gameObject() || !u->gameObject()->activeInHierarchy();
    });
    // Checked after the pruning, so a target that died or walked out of reach is replaced in the
    // same frame.
    if (!Usable(target.Get())) {
        if (BaseUnit* next = FindTarget()) target = next;
        else target.Reset();
    }
    BaseUnit* t = target.Get();
    AIState = t ? AI_STATE::ATTACK : AI_STATE::NONE;
    if (!t || !readyToAttack || !canAttack || tower->isStun()) return;
    auto* host = dynamic_cast<ShooterTower*>(tower);
    // A skill cast in the place of this attack sets the next pause itself (or none: the attack
    // follows in the next frame).
    if (host && host->SkillTakesShot(this, t)) return;
    readyToAttack = false;
    // The pause is fixed as the attack begins; a change of the tower's speed during it counts from
    // the next attack.
    readyIn_ = AttackPause();
    if (host) ++host->attacksBegun;
    BeginAttack(t);
}

void Mage::BeginAttack(BaseUnit* t) {
    if (!t) return;
    // Kept apart from `target`, which may change before the clip releases the ball.
    tempTarget = t;
    if (auto* sound = SoundManager::Instance()) sound->PlayMageCast();
    const engine::Vec3 d = t->Position() - Position();
    const auto [left, down] = Facing(std::atan2(d.y, d.x) * 57.29578f);
    left_ = left;
    down_ = down;
    SetAnimBool(LEFT, left_);
    SetAnimBool(DOWN, down_);
    Play(ATTACK, Shot::NORMAL);
}

bool DrStrange::Preferred(const BaseUnit* u) { return u && (u->IsType(UnitType::BOSS) || u->IsType(UnitType::CASTER)); }

void DrStrange::OnDetectEnemyInRange(BaseUnit* enemy) {
    BaseUnit* before = target.Get();
    Mage::OnDetectEnemyInRange(enemy);
    // The base class has had its choice first. If it changed the target, or there was none before,
    // nothing is left to decide.
    if (!enemy || !enemy->AsEnemy() || target.Get() != before || !before) return;
    // With an ordinary target, an entering boss takes over; a caster arriving after that finds a
    // preferred target and leaves it in place.
    if (Preferred(enemy) && !Preferred(before) && Usable(enemy)) {
        target = enemy;
        AIState = AI_STATE::ATTACK;
    }
}
