/*
 * Adds shooting to a lane walker by keeping two targets apart: the blocker in melee and a unit
 * reported by the detection circle. The reports fill a list of units in sight; one that enters
 * while the enemy can attack stops its walk, and a ready attack turn then plays a skill, a melee
 * blow or a shot. When the range target is lost, the list supplies the next one or the enemy walks
 * on. A challenge clears the range target and turns detection off until the fight ends.
 */
#include "battle/enemies/BaseRangedEnemy.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Constants.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

void BaseRangedEnemy::Awake() {
    BaseEnemy::Awake();
    OnMessage("AttackRange", [this] { AttackRange(); });
}

void BaseRangedEnemy::ReadFields(const nlohmann::json& fields) {
    BaseEnemy::ReadFields(fields);
    if (auto it = fields.find("attackRangeSound"); it != fields.end()) AttackRangeSounds.Read(*it);
    if (auto it = fields.find("firePoint"); it != fields.end() && it->is_array() && it->size() >= 2)
        firePointOffset = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
}

void BaseRangedEnemy::SetReferentNewEnemy() {
    BaseEnemy::SetReferentNewEnemy();
    if (myRange || !gameObject()) return;
    for (Unit::range* r : gameObject()->GetComponentsInChildren<Unit::range>(true)) {
        if (r->gameObject()->name() != "range") continue;
        myRange = r;
        r->SetHost(this);
        break;
    }
}

void BaseRangedEnemy::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    isChallenged = false;
    // With `attackRange` 3 the radius falls between 2.8 and 3.2; the clamp matters below 0.2,
    // where the lower bound turns negative.
    detectRadius_ = std::max(0.0f, RandomUtils::Range(attackRange - 0.2f, attackRange + 0.2f));
    rangeTarget.Reset();
    tempRangeTarget.Reset();
    enemyInSight.clear();
    // A wait left from an earlier spawn must end first, or two routines would both switch
    // detection on.
    detectRangeCoroutine.Stop();
    DisableDetectRange();
    detectRangeCoroutine = StartRoutine(IEEnableDetectRange());
}

engine::Routine BaseRangedEnemy::IEEnableDetectRange() {
    DisableDetectRange();
    while (currentPoint == 0) co_await engine::EndOfFrame{};
    EnableDetectRange();
}

void BaseRangedEnemy::EnableDetectRange() {
    if (IsDeath()) return;
    detectEnabled_ = true;
    if (Unit::range* r = myRange.Get()) {
        r->gameObject()->SetLayer(LayerConstants::ALLY_ONLY);
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(detectRadius_);
    }
}

void BaseRangedEnemy::DisableDetectRange() {
    // The flag goes down even without a circle object, and OnDetectEnemyInRange ignores reports
    // while it is down.
    detectEnabled_ = false;
    if (Unit::range* r = myRange.Get()) r->gameObject()->SetLayer(LayerConstants::DEFAULT);
}

void BaseRangedEnemy::OnDetectEnemyInRange(BaseUnit* unit) {
    if (!detectEnabled_ || !IsLiveUnit(unit) || unit->IsDeath()) return;
    // A unit that enters while the enemy can't attack is still remembered, so FindEnemy can pick
    // it later.
    if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.emplace_back(unit);
    if (CheckCanAttack()) DetectNewEnemy(unit);
}

void BaseRangedEnemy::DetectNewEnemy(BaseUnit* unit) {
    if (rangeTarget) return;
    rangeTarget = unit;
    if (AIState == AI_STATE::MOVE) {
        ResetAnimMove();
        SetTrigger("idle");
    }
    AIState = AI_STATE::ATTACK;
}

void BaseRangedEnemy::OnEnemyGetOutRange(BaseUnit* unit) {
    // The leaving unit comes off the list before FindEnemy runs, otherwise it could be chosen
    // again at once.
    enemyInSight.erase(std::remove_if(enemyInSight.begin(), enemyInSight.end(),
                                      [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == unit; }),
                       enemyInSight.end());
    if (!IsDeath() && !isChallenged && rangeTarget.Get() == unit) FindEnemy();
}

void BaseRangedEnemy::DropDeadInSight() {
    enemyInSight.erase(std::remove_if(enemyInSight.begin(), enemyInSight.end(),
                                      [](const engine::Ref<BaseUnit>& r) { return !IsLiveUnit(r.Get()) || r->IsDeath(); }),
                       enemyInSight.end());
}

void BaseRangedEnemy::FindEnemy() {
    DropDeadInSight();
    if (!enemyInSight.empty()) {
        AIState = AI_STATE::ATTACK;
        // The front is the live unit that has been in the list longest.
        rangeTarget = enemyInSight.front();
        return;
    }
    AIState = AI_STATE::MOVE;
    rangeTarget.Reset();
    const auto& lane = Lane();
    if (nextPoint >= 0 && nextPoint < int(lane.size())) {
        engine::Vec2 d = lane[size_t(nextPoint)].xy() - Position().xy();
        float len = d.Length();
        // From (0, 0) towards a point at (3, 4) the length is 5 and the direction (0.6, 0.8);
        // standing on the point gives a zero direction instead of a division by zero.
        SetDirection(len > 1e-6f ? engine::Vec3{d.x / len, d.y / len, 0} : engine::Vec3{});
    }
}

bool BaseRangedEnemy::GetChallenged(BaseUnit* challenger) {
    if (!BaseEnemy::GetChallenged(challenger)) return false;
    rangeTarget.Reset();
    isChallenged = true;
    DisableDetectRange();
    return true;
}

void BaseRangedEnemy::OnCancelCombat() {
    BaseEnemy::OnCancelCombat();
    // Detection comes back only for a living enemy, while the range target is cleared either way;
    // units still in the list stay there.
    if (!IsDeath()) {
        isChallenged = false;
        EnableDetectRange();
    }
    canAttack = true;
    rangeTarget.Reset();
}

bool BaseRangedEnemy::IsTarget(const BaseUnit* unit) const {
    return unit && (target.Get() == unit || rangeTarget.Get() == unit);
}

// Reads `tempRangeTarget`, which AimRangeShot sets first. A target 3 to the left and 4 up gives
// the direction (-0.6, 0.8) and SetFlip(false); one on the same spot keeps the old direction.
void BaseRangedEnemy::UpdateDirectionRange() {
    BaseUnit* t = tempRangeTarget.Get();
    if (!t) return;
    // It faces what it shoots (no walking clip): fire points read the direction.
    engine::Vec2 d = t->Position().xy() - Position().xy();
    const float len = d.Length();
    if (len > 1e-6f) StoreDirection({d.x / len, d.y / len, 0});
    SetFlip(d.x > 0);
}

void BaseRangedEnemy::PlayAttackRangeSound() {
    std::string clip = AttackRangeSounds.GetRandomClipByRatio();
    if (!clip.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}

void BaseRangedEnemy::UpdateManually() {
    if (AIState == AI_STATE::ATTACK) {
        // A blocker that fell (or went back to its pool) without letting go would hold the enemy
        // swinging at nothing for good: it walks on at once, as a walker does.
        BaseUnit* held = target.Get();
        if (held && !IsDeath() && (!Blocker() || !held->gameObject()->activeInHierarchy())) {
            OnCancelCombat();
            return;
        }
        if (!AttackTurnReady()) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        if (skill && CheckCanUseSkill()) {
            // The wait for the next turn starts before the skill plays, and the skill uses up this
            // turn, so no plain blow follows in the same frame.
            SetReadyAttack(attackSpeed);
            skill->PlaySkill();
            return;
        }
        SetReadyAttack(attackSpeed);
        StrikeOrShoot();
        return;
    }
    BaseEnemy::UpdateManually();
}

bool BaseRangedEnemy::AttackTurnReady() {
    if (!canAttack || !readyToAttack || IsStunned() || isAnim || IsDeath()) return false;
    if (rangeTarget && (!IsLiveUnit(rangeTarget.Get()) || rangeTarget->IsDeath())) {
        // With another live unit in sight the enemy stays in ATTACK and this same turn can go to
        // it; with none it is walking again and the turn ends.
        OnEnemyGetOutRange(rangeTarget.Get());
        if (AIState != AI_STATE::ATTACK) return false;
    }
    return true;
}

void BaseRangedEnemy::StrikeOrShoot() {
    if (target) {
        UpdateDirection();
        SetTrigger("attack");
        // Without an animator no clip event will come, so the blow lands here.
        if (!Anim()) Attack();
    } else if (rangeTarget) {
        AimRangeShot();
        if (!Anim()) AttackRange();
    }
}

void BaseRangedEnemy::AimRangeShot() {
    // The shot keeps its own reference because `rangeTarget` can change or be cleared before the
    // clip fires.
    tempRangeTarget = rangeTarget;
    UpdateDirectionRange();
    SetTrigger("attack_range");
    PlayAttackRangeSound();
}

bool BaseRangedEnemy::SwingAtBlocker() {
    if (!Blocker()) {
        OnCancelCombat();
        return false;
    }
    UpdateDirection();
    SetTrigger("attack");
    return true;
}

bool BaseRangedEnemy::AimRangeShotAtLive() {
    BaseUnit* t = rangeTarget.Get();
    if (!IsLiveUnit(t) || t->IsDeath()) {
        // Copied first, because OnCancelCombat clears `rangeTarget`.
        tempRangeTarget = rangeTarget;
        OnCancelCombat();
        return false;
    }
    AimRangeShot();
    return true;
}

void BaseRangedEnemy::ShootMagicBall(int bulletId, BaseUnit* t, engine::Vec3 from) {
    auto* pool = BulletSpawner::Instance();
    if (!pool) return;
    auto* ball = pool->GetBullet<MagicBall>(bulletId);
    if (!ball) return;
    ball->SetPosition(from);
    ball->Init(RandomUtils::Range(minRangedDamage, maxRangedDamage), this, t, nullptr, false, 0);
}

void BaseRangedEnemy::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                        BaseUnit* tgt) {
    BaseEnemy::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    DisableDetectRange();
}

void BaseRangedEnemy::StopLife() {
    BaseEnemy::StopLife();
    // The routine stops before detection goes off, so it can't switch it on again once this life
    // has ended.
    detectRangeCoroutine.Stop();
    DisableDetectRange();
    rangeTarget.Reset();
    tempRangeTarget.Reset();
    enemyInSight.clear();
}
