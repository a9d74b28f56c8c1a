/*
 * Runs a barrack soldier as a state machine that UpdateManually steps: RALLY walks to the
 * formation slot without sight, NONE heals and looks for enemies, ATTACK walks to a combat point
 * and then strikes, and DIE waits for the body to leave. Enemies come from the melee circle or
 * from a search of the spawner's grid, and DetectNewEnemy decides between blocking a free one and
 * joining a fight over a held one. ReleaseTarget is the common way out of a fight and frees the
 * enemy only if this soldier blocks it. Strike readiness, regeneration after a hit, idle turns and
 * the removal of the body run on timers of the shared scheduler, so death and the return to the
 * pool cancel them first.
 */
#include <algorithm>
#include "battle/towers/barrack/Soldier.h"

#include "engine/render/SpriteRenderer.h"

#include "battle/core/TemplateReads.h"
#include "data/towers/TowerData.h"

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "engine/anim/Animator.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/util/RandomUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

using ModuleUpdateManager::UpdateManager;

namespace {
constexpr float kLeaveFieldDelay = 3.0f;
constexpr float kRegenWait = 2.0f;
// Spaces out both the melee look-around and the search of a shooter that found nobody, so neither
// walks the enemy grid on each update.
constexpr float kLookAroundInterval = 0.2f;
Invoke::IInvoke& Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

void Soldier::ReadFields(const nlohmann::json& fields) {
    BaseUnit::ReadFields(fields);
    TemplateReads::Read(fields, "id", id, "detectRange", detectRange, "canShoot", canShoot, "shotBullet", shotBullet,
                        "shotFlyTime", shotFlyTime);
}

void Soldier::Awake() {
    BaseUnit::Awake();
    if (!gameObject()) return;
    healthBarModule = HealthBarModule::Ensure(gameObject());
    // The comparison skips a component on the soldier's own object, and the first one on a child
    // wins. The melee circle gets this soldier as its host, while the shooting circle needs none
    // because ShootTarget reads its list directly.
    for (Unit::range* r : gameObject()->GetComponentsInChildren<Unit::range>(true))
        if (r->gameObject() != gameObject()) {
            myDetectRange = r;
            r->SetHost(this);
            break;
        }
    for (RangeUnit* r : gameObject()->GetComponentsInChildren<RangeUnit>(true))
        if (r->gameObject() != gameObject()) {
            shootRange = r;
            break;
        }
    ActiveDetectRange(false);
}

// Sight is switched through the collision layer, and the circle objects stay active. The radii are
// written again on both switches, so a changed detectRange or attackRange reaches the colliders at
// the next call.
void Soldier::ActiveDetectRange(bool active) {
    int layer = active ? LayerConstants::ENEMY_ONLY : LayerConstants::DEFAULT;
    if (Unit::range* r = myDetectRange.Get()) {
        r->gameObject()->SetLayer(layer);
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(detectRange);
    }
    if (RangeUnit* r = shootRange.Get()) {
        r->gameObject()->SetLayer(layer);
        // An attackRange of 0 falls back to the maximum: 0 with a maxAttackRange of 2.5 gives a
        // radius of 2.5.
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>())
            c->SetRadius(attackRange > 0 ? attackRange : maxAttackRange);
    }
    // Both lists are emptied by hand, so a soldier without sight cannot pick a target that was
    // noted earlier.
    if (!active) {
        enemyInSight.clear();
        if (RangeUnit* r = shootRange.Get()) r->list.clear();
    }
}

// Flying enemies are left out because a soldier on the ground does not block them. A stunned
// soldier still notes the enemy, and EnemyInSight finds it in the list once the stun is over.
void Soldier::OnDetectEnemyInRange(BaseUnit* unit) {
    auto* enemy = dynamic_cast<BaseEnemy*>(unit);
    if (!enemy || enemy->IsType(UnitType::FLY)) return;
    for (auto& r : enemyInSight)
        if (r.Get() == unit) return;
    enemyInSight.emplace_back(unit);
    if (!isStun()) DetectNewEnemy(enemy);
}

void Soldier::OnEnemyGetOutRange(BaseUnit* unit) {
    if (!unit || unit->IsType(UnitType::FLY)) return;
    // The sweep also drops references whose unit no longer exists.
    std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == unit; });
    if (target.Get() == unit && state_ == AI_STATE::ATTACK) OnCancelCombat();
}

// Entry order decides, with free enemies before held ones. For a list of held A, free B and free C
// the result is B; with A alone it is A, which the soldier then joins as a second fighter.
BaseEnemy* Soldier::EnemyInSight() const {
    BaseEnemy* any = nullptr;
    for (auto& r : enemyInSight) {
        auto* e = dynamic_cast<BaseEnemy*>(r.Get());
        if (!e || !IsLiveUnit(e) || e->IsDeath() || !e->gameObject() || !e->gameObject()->activeInHierarchy()) continue;
        if (!e->IsBlocked()) return e;
        if (!any) any = e;
    }
    return any;
}

// The first live enemy in the circle's list is taken whatever its distance; only the search below
// prefers the nearest.
BaseEnemy* Soldier::ShootTarget() const {
    if (RangeUnit* r = shootRange.Get())
        for (auto& u : r->list) {
            auto* e = dynamic_cast<BaseEnemy*>(u.Get());
            if (e && IsLiveUnit(e) && !e->IsDeath()) return e;
        }
    // Enemies without a body never enter the circle: look around for them (flying ones too).
    return FindEnemy(attackRange, false, true);
}

size_t Soldier::myOfficeSkillCount() const { return myOffice ? myOffice->mySkills.size() : 0; }

// Checks neither the tower nor the slot, so a caller must do that first, as OfficeSkill does.
const Skills& Soldier::OfficeSlot(int slot) const { return myOffice->mySkills[size_t(slot)]; }

void Soldier::HandleOnAttack(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                             BaseUnit* tgt) {
    BaseUnit::HandleOnAttack(damage, type, attackType, attacker, tgt);
    // Shots and damage over time earn no armor bonus, nor does a target that the hit has already
    // killed.
    if (!myOffice || !tgt || tgt->IsDeath() || attackType != AttackType::MELEE) return;
    for (size_t i = 0; i < myOffice->mySkills.size(); ++i) {
        const Skills& slot = myOffice->mySkills[i];
        auto* bonus = dynamic_cast<MagicBonusDamageSkill*>(slot.skill.Get());
        if (!bonus || slot.level < 0) continue;
        // The bonus grows with the target's maximum armor: 40 armor at 25 percent adds 10 magic
        // damage. Several slots with such a skill add one after the other.
        float extra = tgt->maxArmor * bonus->ArmorPercentAt(slot.level) / 100;
        if (extra > 0) tgt->EventGetAttacked(extra, DamageType::MAGIC, AttackType::MELEE, this, tgt);
    }
}

void Soldier::HandleOnDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* tgt) {
    BaseUnit::HandleOnDealDamage(damage, type, attackType, attacker, tgt);
    HandleUpdateLifeSteal(damage);
    upgradeHooks.AfterHit(this, tgt, damage, int(type));
}

// Healing is sent as negative damage: a lifeSteal of 0.1 on 50 dealt passes -5 to TakeDamage.
// Because the figure is not above zero, it does not interrupt regeneration there.
void Soldier::HandleUpdateLifeSteal(float dealt) {
    if (lifeSteal <= 0 || dealt <= 0 || IsDeath()) return;
    TakeDamage(-(lifeSteal * dealt), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
    if (auto* pool = EffectSpawner::Instance())
        if (BaseEffect* fx = pool->GetEffect(EffectIdConstants::REGEN_2)) fx->Init(EffectPoint());
}

void Soldier::HoldAttacks(float seconds) {
    readyToAttack = false;
    // A strike timer that is already running has to go first. With 0.4 s left on it and a hold of
    // 2 s, the soldier would otherwise be ready after 0.4 s.
    Scheduler().CancelInvoke(this, &Soldier::ReadyToAttack);
    Scheduler().Invoke(this, &Soldier::ReadyToAttack, seconds);
    // The larger value wins, so a hold of 2 s does not shorten a shot wait of 3 s. This clock runs
    // down only in ExecuteNoneState, not during a walk or a fight.
    shootCooldown_ = std::max(shootCooldown_, seconds);
}

void Soldier::Face(engine::Vec3 point) {
    // A point straight above or below keeps the present facing.
    if (point.x != Position().x) SetFlip(point.x > Position().x);
}

void Soldier::ScheduleTurnAround() {
    // TurnAround schedules itself again, so without this cancel a return to idle could leave two
    // chains of turns running.
    Scheduler().CancelInvoke(this, &Soldier::TurnAround);
    Scheduler().Invoke(this, &Soldier::TurnAround, float(RandomUtils::Range(5, 11)));
}

void Soldier::TurnAround() {
    // Outside idle the chain simply ends here; SetState starts a new one when the soldier comes
    // back to NONE.
    if (state_ != AI_STATE::NONE) return;
    // Templates whose animator has a "turn" parameter play that clip; the others just mirror the
    // sprite.
    if (auto* a = myAnim.Get(); a && a->HasParameter(engine::Animator::StringToHash("turn"))) a->SetTrigger("turn");
    else if (auto* r = myRenderer.Get()) SetFlip(!r->flipX());
    ScheduleTurnAround();
}

void Soldier::OnEnable() { UpdateManager::Instance().Register(this); }

void Soldier::OnDisable() {
    // A soldier leaving the field never keeps an enemy standing, nor anyone following it.
    OnPositionChanged = nullptr;
    OnMoveDone = nullptr;
    ReleaseTarget();
    // OnSell enters NONE after it has cancelled the soldier's timers, which can start a turn timer
    // again. This cancel catches it when the object is switched off.
    Scheduler().CancelInvoke(this, &Soldier::TurnAround);
    UpdateManager::Instance().Unregister(this);
}

void Soldier::SetState(AI_STATE s) {
    // Only a real change into NONE starts the turn timer; setting NONE twice leaves the running
    // one alone. The regeneration clock restarts either way, so part of a second does not carry
    // over into the next state.
    const bool idleAgain = s == AI_STATE::NONE && state_ != AI_STATE::NONE;
    state_ = s;
    regenClock_ = 0;
    if (idleAgain) ScheduleTurnAround();
}

void Soldier::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    // Without a record the soldier keeps the figures it has.
    if (data) BaseTower::ReadRecordFigures(*this, data, lu, lp);
}

void Soldier::Init(BarrackTower* office, engine::Vec3 firstPos, int variation) {
    BaseUnit::Init();
    myOffice = office;
    secondaryTarget = false;
    closeToAttack = false;
    readyToAttack = true;
    canRegen = true;
    hits = 0;
    target.Reset();
    // One cooldown for each skill slot the tower has now, all ready. SkillAttack stops at this
    // size, so a slot added to the tower later is not cast until the next Init.
    skillCooldown_.assign(office ? office->mySkills.size() : 0, 0.0f);
    if (HealthBarModule* bar = healthBarModule.Get()) bar->Hide();
    if (gameObject()) gameObject()->SetLayer(LayerConstants::ALLY);
    enemyInSight.clear();
    soldierRallyModule.Init(variation);
    SetNewRallyPoint(firstPos, false);
    // Runs last, so a kind's own reset can override what was set above.
    OnSoldierInit();
}

void Soldier::SetNewRallyPoint(engine::Vec3 point, bool isRallyFromTower) {
    // The point is stored even for a fallen soldier; only the walk is skipped for it.
    soldierRallyModule.Rally(point);
    // A fallen soldier stays down, whoever moves the flag.
    (void)isRallyFromTower;
    if (state_ == AI_STATE::DIE) return;
    // The soldier leaves for the new place at once. Its fight is not given up on the way: the
    // enemy stays held until the soldier arrives (ExecuteRallyState lets it go there).
    ActiveDetectRange(false);
    SetState(AI_STATE::RALLY);
}

// A resistance break leaves a soldier standing idle.
void Soldier::HoldByResistanceBreak(float) {
    // The duration is not used: the stun flag is set and no timer is started here.
    if (auto* a = myAnim.Get()) a->SetTrigger("idle");
    SetIsStun(true);
}

// A soldier stunned beside its enemy keeps its hold, since ExecuteAttackState merely waits. One
// stunned on the way goes to RALLY, where it stands until the stun ends.
void Soldier::Stun(float time) {
    BaseUnit::Stun(time);
    // Stunned on the way to its enemy, the soldier gives the fight up; it walks back once free.
    if (state_ == AI_STATE::ATTACK && !closeToAttack) OnCancelCombat();
}

bool Soldier::IsMoving() const {
    return state_ == AI_STATE::RALLY || (state_ == AI_STATE::ATTACK && !closeToAttack);
}

bool Soldier::MoveTo(engine::Vec3 point, float dt) {
    engine::Vec2 p = Position().xy();
    float step = moveSpeed * dt;
    if ((point.xy() - p).SqrLength() <= step * step) {
        gameObject()->SetPosition({point.x, point.y, point.y / 10.0f});
        return true;
    }
    p = engine::Vec2::MoveTowards(p, point.xy(), step);
    gameObject()->SetPosition({p.x, p.y, p.y / 10.0f});
    return false;
}

BaseEnemy* Soldier::FindEnemy(float range, bool freeOnly, bool withFlying) const {
    auto* spawner = EnemySpawner::Instance();
    if (!spawner) return nullptr;
    engine::Vec2 me = Position().xy();
    // The nearest; of equals, the last to come out.
    BaseEnemy* best = nullptr;
    // Distances are compared squared, so a range of 2 starts the limit at 4. An enemy exactly on
    // the edge still counts while nothing better is found. Of two at distance 1 with ranks 7 and
    // 9, rank 9 is taken.
    float bestD = range * range;
    uint64_t bestRank = 0;
    spawner->ActiveGrid().ForEachAround(me, range, [&](BaseUnit* u, uint64_t rank, float d) {
        // The unchecked cast relies on the grid holding nothing but enemies.
        auto* e = static_cast<BaseEnemy*>(u);
        if (e->IsDeath() || (!withFlying && e->IsType(UnitType::FLY))) return;
        if (freeOnly && e->IsBlocked()) return;
        if (d < bestD || (d == bestD && (!best || rank > bestRank))) {
            bestD = d;
            best = e;
            bestRank = rank;
        }
    });
    return best;
}

void Soldier::UpdateManually() {
    if (BattleState::IsEndGame()) return;
    float dt = TimeManager::Instance().GetDeltaTime();
    // Skill cooldowns run in all states, also while the soldier walks or is stunned. They may end
    // a little below zero, so readiness is tested as "not above 0".
    for (float& c : skillCooldown_)
        if (c > 0) c -= dt;
    switch (state_) {
    case AI_STATE::NONE: ExecuteNoneState(dt); break;
    case AI_STATE::RALLY: ExecuteRallyState(dt); break;
    case AI_STATE::ATTACK: ExecuteAttackState(dt); break;
    case AI_STATE::DIE: break;
    }
}

void Soldier::ExecuteRallyState(float dt) {
    if (isStun()) return;
    const bool arrived = MoveTo(soldierRallyModule.rallyPoint, dt);
    if (arrived) {
        // A fight carried over from before the rally ends here; an enemy still near is met again.
        if (target) ReleaseTarget();
        // NONE has to be set before sight opens, because DetectNewEnemy turns away enemies
        // reported while the state is still RALLY.
        SetState(AI_STATE::NONE);
        ActiveDetectRange(true);
    }
    // The listeners are called through copies: one may drop itself while it runs.
    if (auto changed = OnPositionChanged) changed(Position());
    // OnMoveDone is read only after the position listener has run. If that call took the soldier
    // off the field, OnDisable has emptied it and nothing more is called.
    if (arrived)
        if (auto done = OnMoveDone) done(Position());
}

void Soldier::RegenWhileIdle(float dt) {
    if (canRegen && health < maxHealth && regenRate > 0) {
        regenClock_ += dt;
        if (regenClock_ >= 1.0f) {
            regenClock_ -= 1.0f;
            EventGetAttacked(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
            if (health > maxHealth) health = maxHealth;
        }
    }
}

// True means that an enemy was handed to DetectNewEnemy, not that a fight began: a refused
// challenge sends the soldier back to RALLY.
bool Soldier::CheckDetectNewMeleEnemy(float dt) {
    if (myDetectRange) {
        // The melee circle tells who is near. Enemies without a body collider never enter it, so
        // for them the soldier still looks around, a few times a second.
        BaseEnemy* e = EnemyInSight();
        // The scan clock counts down only while the circle offers nobody, since the first test
        // cuts the expression short.
        if (!e && (scanClock_ -= dt) <= 0) {
            scanClock_ = kLookAroundInterval;
            e = FindEnemy(detectRange, true);
            if (!e) e = FindEnemy(detectRange, false);
        }
        if (e) {
            DetectNewEnemy(e);
            return true;
        }
    } else {
        if (BaseEnemy* free = FindEnemy(detectRange, true)) {
            DetectNewEnemy(free);
            return true;
        }
        if (BaseEnemy* any = FindEnemy(detectRange, false)) {
            DetectNewEnemy(any);
            return true;
        }
    }
    return false;
}

// Healing comes before the checks, so it goes on for a soldier that is stunned or may not attack.
// Melee comes before shooting: a shot is considered only when nobody was found to fight.
void Soldier::ExecuteNoneState(float dt) {
    RegenWhileIdle(dt);
    if (!canAttack || isStun()) return;
    if (CheckDetectNewMeleEnemy(dt)) return;
    if (canShoot) {
        shootCooldown_ -= dt;
        if (shootCooldown_ > 0) return;
        BaseEnemy* e = ShootTarget();
        // Nobody to shoot: look again a little later.
        if (!e) shootCooldown_ = kLookAroundInterval;
        if (e) {
            shootCooldown_ = shootInterval > 0 ? shootInterval : 1.0f;
            RangedShot(e);
        }
    }
}

// An idle soldier blocks a free enemy or joins the fight over a held one. In a fight, only a
// second fighter reacts, and only by leaving for a free newcomer; a blocker keeps its enemy.
// During RALLY and DIE the report is ignored.
void Soldier::DetectNewEnemy(BaseEnemy* enemy) {
    if (!canAttack || !enemy) return;
    if (state_ == AI_STATE::ATTACK) {
        if (secondaryTarget && !enemy->IsBlocked()) ChallengeEnemy(enemy);
        return;
    }
    if (state_ != AI_STATE::NONE) return;
    SetState(AI_STATE::ATTACK);
    if (enemy->IsBlocked()) RapeEnemy(enemy);
    else ChallengeEnemy(enemy);
}

void Soldier::ChallengeEnemy(BaseEnemy* enemy) {
    // GetChallenged comes last so that the enemy is asked only when the other conditions hold. Any
    // refusal sends the soldier back to its rally point.
    if (!enemy || enemy->IsDeath() || !canAttack || !enemy->GetChallenged(this)) {
        OnCancelCombat();
        return;
    }
    secondaryTarget = false;
    target = enemy;
    SetState(AI_STATE::ATTACK);
    // In front of the enemy, where it walks.
    combatPoint = GetCombatPoint(enemy);
    Face(enemy->Position());
    closeToAttack = false;
}

// Joins without calling GetChallenged, so the enemy's blocker does not change here. The
// secondaryTarget flag exempts this soldier from the blocker test in ExecuteAttackState.
void Soldier::RapeEnemy(BaseEnemy* enemy) {
    if (!enemy) return;
    secondaryTarget = true;
    target = enemy;
    SetState(AI_STATE::ATTACK);
    // Behind the enemy, a little aside from the others who joined.
    combatPoint = GetRapePoint(enemy);
    Face(enemy->Position());
    closeToAttack = false;
}

void Soldier::ExecuteAttackState(float dt) {
    auto* enemy = dynamic_cast<BaseEnemy*>(target.Get());
    bool gone = !enemy || enemy->IsDeath() || !enemy->gameObject() || !enemy->gameObject()->activeInHierarchy();
    // A blocker's fight lasts only while the enemy names this soldier as its blocker.
    if (!gone && !secondaryTarget && enemy->Blocker() != this) gone = true;
    if (gone) {
        OnCancelCombat();
        return;
    }
    // Tested after the check for a lost enemy, so even a stunned soldier lets go of a dead one.
    if (isStun()) return;
    if (!closeToAttack) {
        if (MoveTo(combatPoint, dt)) {
            closeToAttack = true;
            if (!secondaryTarget) enemy->OnTargetComeClose(this);
        }
        return;
    }
    if (canAttack && readyToAttack) {
        // Silence rules out skills but not the plain strike. A cast skill takes the place of the
        // strike and sets its own readiness timer.
        if (isSilent() || !SkillAttack()) {
            // The timer starts before the strike, so a HoldAttacks called during Attack can cancel
            // it; started afterwards, it would end the hold early. attackSpeed is used as seconds
            // between strikes, with 1 s in place of 0.
            readyToAttack = false;
            Scheduler().Invoke(this, &Soldier::ReadyToAttack, attackSpeed > 0 ? attackSpeed : 1.0f);
            Attack();
        }
    }
    // The strike may have killed the enemy, so it is checked again. When the blocker is gone, a
    // second fighter takes over the block.
    if (IsLiveUnit(enemy) && !enemy->IsDeath() && secondaryTarget && !enemy->IsBlocked()) ChallengeEnemy(enemy);
}

bool Soldier::SkillAttack() {
    if (!myOffice) return false;
    // Slot order is the priority: the first skill that passes the tests is cast, and the rest wait
    // for a later attack.
    for (size_t i = 0; i < myOffice->mySkills.size() && i < skillCooldown_.size(); ++i) {
        const Skills& slot = myOffice->mySkills[i];
        BaseSkill* skill = slot.skill.Get();
        if (!skill || !skill->ForTroops() || skill->myType == BaseSkill::SKILL_TYPE::PASSIVE) continue;
        // A negative level means the skill is not bought.
        if (slot.level < 0 || skillCooldown_[i] > 0 || !skill->CheckCondition(slot.level, this)) continue;
        // The rage shows in the soldier's own animation; the effect clears it when it ends.
        if (dynamic_cast<BerserkSkill*>(skill))
            if (auto* a = myAnim.Get()) a->SetBool("berserk", true);
        skill->PlaySkill(slot.level, this);
        skillCooldown_[i] = skill->GetCooldown(slot.level);
        readyToAttack = false;
        Scheduler().Invoke(this, &Soldier::ReadyToAttack, attackSpeed > 0 ? attackSpeed : 1.0f);
        return true;
    }
    return false;
}

void Soldier::RangedShot(BaseEnemy* e) {
    if (!e) return;
    lastAttackType = AttackType::RANGED;
    const float damage = std::max(0.0f, GetRangedDamageRandom());
    // An arrow from the pool hits when it lands; an enemy without a body to meet, or no arrow to
    // take, is hit at once.
    auto* pool = BulletSpawner::Instance();
    Arrow* arrow = e->gameObject() && e->gameObject()->GetComponentInChildren<engine::Collider2D>() && pool
                       ? pool->GetBullet<Arrow>(shotBullet)
                       : nullptr;
    if (!arrow) {
        ++hits;
        EventAttack(damage, damageRangeType, AttackType::RANGED, this, e);
        UpdateOffice(e);
        return;
    }
    engine::Vec3 from = Position() + engine::Vec3{0, 0.3f, 0};
    arrow->SetPosition(from);
    // The arrow can land after the soldier is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    engine::Ref<Soldier> self(this);
    arrow->Init(damage, shotFlyTime, this, e,
                [self](BaseUnit* hit) {
                    Soldier* s = self.Get();
                    if (!s || !hit) return;
                    ++s->hits;
                    s->UpdateOffice(hit);
                },
                1.0f);
    // Set after Init, so this value stands whatever Init wrote.
    arrow->_damageType = damageRangeType;
}

void Soldier::UpdateOffice(BaseUnit* t) {
    // A soldier that was sold or pooled has no tower, so an arrow landing after that brings no
    // purple effect.
    if (myOffice && myOffice->CheckAffectUpgradePurple(t)) myOffice->ApplyAffectUpgradePurple(t);
}

void Soldier::Attack() {
    BaseUnit* t = target.Get();
    if (!t || !IsLiveUnit(t)) return;
    lastAttackType = AttackType::MELEE;
    float damage = GetDamageRandom();
    if (damage < 0) damage = 0;
    // Counted before the event, so whatever reacts to the attack already sees this hit included.
    ++hits;
    EventAttack(damage, damageType, AttackType::MELEE, this, t);
    UpdateOffice(t);
}

// Only the blocker tells the enemy to walk on; a second fighter leaving must not free an enemy
// that another soldier holds. The state is untouched, so death, sale and pooling can use this too.
void Soldier::ReleaseTarget() {
    if (auto* enemy = dynamic_cast<BaseEnemy*>(target.Get()); enemy && IsLiveUnit(enemy))
        if (enemy->Blocker() == this) enemy->OnCancelCombat();
    target.Reset();
    closeToAttack = false;
    secondaryTarget = false;
}

void Soldier::OnCancelCombat() {
    ReleaseTarget();
    // A dead soldier drops its target but must not get up and walk back.
    if (!IsDeath() && state_ != AI_STATE::DIE) {
        // Blind on the way back; the circle opens again at the rally point.
        ActiveDetectRange(false);
        SetState(AI_STATE::RALLY);
    }
}

void Soldier::TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                         BaseUnit* tgt) {
    BaseUnit::TakeDamage(damage, damageType, attackType, attacker, tgt);
    ShowHealthBar();
    // Healing arrives here as negative damage and must not pause regeneration.
    if (damage > 0 && !IsDeath()) {
        canRegen = false;
        Scheduler().Invoke(this, &Soldier::WaitToRegen, kRegenWait);
    }
}

void Soldier::ShowHealthBar() {
    if (HealthBarModule* bar = healthBarModule.Get()) bar->SetMinionHp(health, maxHealth);
}

void Soldier::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                BaseUnit* tgt) {
    BaseUnit::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    // A second report of the same death stops here, so the timer that removes the body is not
    // started again.
    if (state_ == AI_STATE::DIE) return;
    if (gameObject()) gameObject()->SetLayer(LayerConstants::DEFAULT);
    // The enemy it held walks on at once, not when the body leaves.
    ReleaseTarget();
    SetState(AI_STATE::DIE);
    ActiveDetectRange(false);
    // Clears all timers of this soldier before the removal timer starts; in the other order that
    // one would be cancelled as well.
    Scheduler().CancelInvoke(Invoke::Caller(this));
    Scheduler().Invoke(this, &Soldier::PushSoldier, kLeaveFieldDelay);
}

void Soldier::ReturnToPool() {
    if (auto* spawner = SoldierSpawner::Instance()) spawner->PushSoldier(this);
    else if (gameObject()) gameObject()->SetActive(false);
}

void Soldier::PushSoldier() {
    Scheduler().CancelInvoke(Invoke::Caller(this));
    ReleaseTarget();
    // The tower is remembered locally because the field is cleared before pooling. It is told
    // last, when the soldier has already been handed back.
    BarrackTower* office = myOffice;
    myOffice = nullptr;
    ReturnToPool();
    if (office) office->OnSoldierGetKilled(this);
}

void Soldier::OnSell() {
    Scheduler().CancelInvoke(Invoke::Caller(this));
    ReleaseTarget();
    myOffice = nullptr;
    SetState(AI_STATE::NONE);
    ReturnToPool();
}

void Soldier::OnUpgradeFrom(Soldier* old) {
    if (!old || !gameObject() || old == this) return;
    soldierRallyModule.Upgrade(old->soldierRallyModule.rallyPoint);
    switch (old->myState()) {
    case AI_STATE::ATTACK: {
        gameObject()->SetPosition(old->Position());
        auto* enemy = dynamic_cast<BaseEnemy*>(old->target.Get());
        const bool second = old->secondaryTarget;
        // The old soldier lets go without releasing the enemy: the fight passes to this one.
        old->target.Reset();
        old->secondaryTarget = false;
        ActiveDetectRange(true);
        SetState(AI_STATE::ATTACK);
        if (!enemy || enemy->IsDeath() || !IsLiveUnit(enemy)) {
            OnCancelCombat();
        } else if (second) {
            RapeEnemy(enemy);
        } else {
            ChallengeEnemy(enemy);
        }
        break;
    }
    // Here and in NONE only the place is taken over, in RALLY the facing too. The new soldier's
    // state stays as it is, so if it is in RALLY it walks to its slot from there.
    case AI_STATE::RALLY:
        gameObject()->SetPosition(old->Position());
        if (auto* r = old->myRenderer.Get()) SetFlip(r->flipX());
        break;
    case AI_STATE::NONE:
        gameObject()->SetPosition(old->Position());
        break;
    // A dead predecessor passes on its rally point only; the new soldier stays where it was
    // placed.
    case AI_STATE::DIE: break;
    }
}
