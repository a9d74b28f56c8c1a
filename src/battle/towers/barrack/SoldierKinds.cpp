/*
 * Runs the barrack troops that do more than a plain soldier: ranged soldiers, dragoons with their
 * soul form, skeletons and elves. Detection fills target for melee or rangeTarget for shooting,
 * the idle and attack states choose a strike from them, and the strike sets an animator trigger;
 * the hit method that deals the damage or releases the arrow is then reached through a message, or
 * directly when there is no animator. Melee goes before shooting, so taking a melee target drops
 * the ranged one. A dragoon's skills are components working on its ownSkills_ slots, so a slot's
 * data has to be filled before its component is initialised.
 */
#include "battle/towers/barrack/SoldierKinds.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/DragoonSkills.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/core/units/UnitRanges.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "battle/towers/common/TowerFx.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "data/units/EnvironmentData.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
// The purple barrack: the barrack record whose troops are dragoons.
constexpr int PURPLE_ROW = 5;
} // namespace

namespace {
Invoke::IInvoke& Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// A null unit gives false, so callers can pass Ref::Get() or a failed cast straight in. A unit
// whose object is inactive in the hierarchy does not count either, even with health left.
bool Alive(const BaseUnit* u) {
    return u && IsLiveUnit(u) && !u->IsDeath() && u->gameObject() && u->gameObject()->activeInHierarchy();
}
} // namespace

// ---- ranged soldier ----

void RangedSoldier::Awake() {
    Soldier::Awake();
    if (!gameObject()) return;
    // The search can also return a range on the soldier's own object, so the first one found on
    // another object is taken as the shooting circle.
    for (DetectRange* r : gameObject()->GetComponentsInChildren<DetectRange>(true))
        if (r->gameObject() != gameObject()) {
            _detectRanged = r;
            break;
        }
    // Bound once here, however often the soldier comes back from the pool.
    if (DetectRange* r = _detectRanged.Get()) {
        // The handlers hold a Ref and test it at each call, so they do nothing once it no longer
        // yields a soldier.
        engine::Ref<RangedSoldier> self(this);
        r->EnemyInRange = [self](BaseUnit* u) {
            if (RangedSoldier* s = self.Get()) s->OnDetectEnemyInRangedAttack(u);
        };
        r->EnemyOutRange = [self](BaseUnit* u) {
            if (RangedSoldier* s = self.Get()) s->OnDetectEnemyOutRangedAttack(u);
        };
    }
    // Besides switching detection off, this stores the child's own radius in _detectRangedCache,
    // if it is above zero, before setting it to 0.
    SetActiveDetectRange(false);
}

// Clears what an earlier life may have left, so that no old enemy is shot at. With maxAttackRange
// 3 and attackRange 1 the shooting radius is 3; with maxAttackRange 0 it falls back to 1.
void RangedSoldier::OnSoldierInit() {
    rangeTarget.Reset();
    _attackType = AttackType::MELEE;
    _detectRangedCache = maxAttackRange > 0 ? maxAttackRange : attackRange;
    if (DetectRange* r = _detectRanged.Get()) {
        r->list.clear();
        r->SetRange(_detectRangedCache);
    }
}

void RangedSoldier::ActiveDetectRange(bool active) {
    Soldier::ActiveDetectRange(active);
    if (DetectRange* r = _detectRanged.Get()) {
        r->gameObject()->SetLayer(active ? LayerConstants::ENEMY_ONLY : LayerConstants::DEFAULT);
        // Emptied by hand, because CheckDetecctNewRangedEnemy picks from this list and would
        // otherwise find enemies gathered before the switch-off.
        if (!active) r->list.clear();
    }
}

// The radius survives being switched off because it is cached before it is zeroed. Switching off
// twice is harmless to it: from radius 3 the first call caches 3 and sets 0, the second sees 0 and
// leaves the cache alone, and switching on restores 3.
void RangedSoldier::SetActiveDetectRange(bool isActive) {
    DetectRange* r = _detectRanged.Get();
    if (!r) {
        ActiveDetectRange(isActive);
        return;
    }
    if (isActive) {
        r->SetRange(_detectRangedCache);
        ActiveDetectRange(true);
    } else {
        if (r->GetRange() > 0) _detectRangedCache = r->GetRange();
        r->SetRange(0);
        ActiveDetectRange(false);
    }
}

bool RangedSoldier::HasLiveMeleeTarget() const { return Alive(target.Get()); }

bool RangedSoldier::HasLiveRangeTarget() const { return Alive(rangeTarget.Get()); }

// Flying enemies never become melee targets here. An enemy already in enemyInSight stops at the
// loop, so it is neither listed twice nor offered as a target again.
void RangedSoldier::OnDetectEnemyInRange(BaseUnit* unit) {
    auto* enemy = dynamic_cast<BaseEnemy*>(unit);
    if (!enemy || enemy->IsType(UnitType::FLY) || !canAttack || isStun()) return;
    for (auto& r : enemyInSight)
        if (r.Get() == unit) return;
    enemyInSight.emplace_back(unit);
    DetectMeleeAttackEnemy(enemy);
}

// Does nothing while a melee target is held. The ranged target is dropped before the state
// changes, so the attack state finds the melee target alone.
void RangedSoldier::DetectMeleeAttackEnemy(BaseEnemy* enemy) {
    if (target || !Alive(enemy)) return;
    target = enemy;
    rangeTarget.Reset();
    if (myState() == AI_STATE::NONE) SetState(AI_STATE::ATTACK);
    // During a rally the target is remembered but not engaged, so the soldier goes on moving to
    // its rally point.
    if (myState() == AI_STATE::RALLY || myState() == AI_STATE::DIE) return;
    // An enemy that is already blocked is not challenged now; ExecuteAttackState challenges it
    // later if this soldier holds it as a secondary target and the block ends.
    if (enemy->IsBlocked()) RapeEnemy(enemy);
    else ChallengeEnemy(enemy);
}

void RangedSoldier::OnEnemyGetOutRange(BaseUnit* unit) {
    if (!unit) return;
    // Also sweeps out references that have become empty, so the list does not grow with enemies
    // that vanished without leaving the circle.
    std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) { return !r || r.Get() == unit; });
    if (target.Get() == unit) OnCancelCombat();
}

void RangedSoldier::OnDetectEnemyInRangedAttack(BaseUnit* unit) {
    if (!canAttack || isStun()) return;
    DetectNewRangedAttackEnemy(dynamic_cast<BaseEnemy*>(unit));
}

// Holding a target of either kind refuses a new one, so a shooter stays on its enemy instead of
// switching to the latest arrival. A failed cast arrives here as null and is stopped by Alive.
void RangedSoldier::DetectNewRangedAttackEnemy(BaseEnemy* enemy) {
    if (rangeTarget || target || !Alive(enemy)) return;
    if (myState() == AI_STATE::NONE) SetState(AI_STATE::ATTACK);
    rangeTarget = enemy;
}

// Any exit from the shooting circle is also used to notice that the held targets have died, not
// just that the leaving unit was one of them.
void RangedSoldier::OnDetectEnemyOutRangedAttack(BaseUnit* unit) {
    if (rangeTarget && (rangeTarget.Get() == unit || !Alive(rangeTarget.Get()))) {
        rangeTarget.Reset();
        OnCancelCombat();
    }
    // The melee target is read afresh, since the cancel above may already have dropped it.
    if (target && (target.Get() == unit || !Alive(target.Get()))) OnCancelCombat();
}

// Dead entries are purged first, so the first enemy left in the list is a valid choice. The result
// tells whether a ranged target is held afterwards, not whether a new one was found.
bool RangedSoldier::CheckDetecctNewRangedEnemy() {
    if (DetectRange* r = _detectRanged.Get()) {
        std::erase_if(r->list, [](const engine::Ref<BaseUnit>& u) { return !Alive(u.Get()); });
        for (auto& u : r->list)
            if (auto* e = dynamic_cast<BaseEnemy*>(u.Get())) {
                DetectNewRangedAttackEnemy(e);
                break;
            }
    }
    // Enemies without a body never enter the circle: look around for them (flying ones too).
    if (!rangeTarget && (!_detectRanged || _detectRanged->list.empty()))
        if (BaseEnemy* e = FindEnemy(_detectRangedCache, false, true)) DetectNewRangedAttackEnemy(e);
    return bool(rangeTarget);
}

void RangedSoldier::ExecuteNoneState(float dt) {
    // Idle holds no shot: one kept through a rally is chosen again from the circle.
    rangeTarget.Reset();
    // Regeneration comes before the stun test, so a stunned idle soldier still gets this call.
    RegenWhileIdle(dt);
    if (!canAttack || isStun()) return;
    // The shooting circle is consulted only when the melee check finds nobody, which keeps
    // blocking ahead of shooting.
    if (!CheckDetectNewMeleEnemy(dt)) CheckDetecctNewRangedEnemy();
}

// First checks that the fight still stands, then strikes if the soldier is in place and its
// interval is over. Under stun both parts are skipped and the targets are kept.
void RangedSoldier::ExecuteAttackState(float dt) {
    auto* enemy = dynamic_cast<BaseEnemy*>(target.Get());
    if (!isStun()) {
        if (!HasLiveMeleeTarget()) {
            if (target) ReleaseTarget();
            if (HasLiveRangeTarget()) {
                closeToAttack = true;  // it shoots from where it stands
            } else {
                OnCancelCombat();
                return;
            }
        } else {
            // A main target must still name this soldier as its blocker; if it does not, the fight
            // is over. A secondary target is exempt, because somebody else blocks it.
            if (!secondaryTarget && enemy->Blocker() != this) {
                OnCancelCombat();
                return;
            }
            // No strike happens until the combat point is reached. On arrival only the main
            // blocker tells the enemy, as a secondary attacker is not the one it is held by.
            if (!closeToAttack && MoveTo(combatPoint, dt)) {
                closeToAttack = true;
                if (!secondaryTarget) enemy->OnTargetComeClose(this);
            }
        }
    }
    if (canAttack && closeToAttack && readyToAttack && !isStun()) {
        if (isSilent()) {
            NormalAttack();
        } else {
            SkillAttack();
            // A skill that takes the turn clears readyToAttack, so testing the flag again keeps
            // the normal strike from following in the same frame.
            if (readyToAttack) NormalAttack();
        }
    }
    // Read again because the strike above may have killed or dropped the target.
    enemy = dynamic_cast<BaseEnemy*>(target.Get());
    if (Alive(enemy) && secondaryTarget && !enemy->IsBlocked()) ChallengeEnemy(enemy);
}

void RangedSoldier::NormalAttack() {
    readyToAttack = false;
    // attackSpeed is the wait between strikes, not a rate: 0.8 makes the soldier ready again after
    // 0.8, and zero or less falls back to 1. StartAvengeSkill cancels this call with the same
    // Soldier pointer and method, so the two must stay alike.
    Scheduler().Invoke(static_cast<Soldier*>(this), &Soldier::ReadyToAttack, attackSpeed > 0 ? attackSpeed : 1.0f);
    if (HasLiveMeleeTarget()) StartAttackMelee();
    else if (HasLiveRangeTarget()) StartAttackRange();
    else OnCancelCombat();
}

void RangedSoldier::StartAttackMelee() {
    if (auto* a = myAnim.Get()) {
        a->SetTrigger(RandomUtils::GetBool(0.5f) ? "attack" : "attack1");
        return;
    }
    MeleeAttack();  // no clip to call the hit frame
}

void RangedSoldier::StartAttackRange() {
    // A shooter does not walk to its enemy, so it has to be turned towards it here before the clip
    // starts.
    if (BaseUnit* t = rangeTarget.Get()) Face(t->Position());
    PlayAttackRangeSound();
    if (auto* a = myAnim.Get()) {
        a->SetTrigger("attack_range");
        return;
    }
    RangedAttack();
}

void RangedSoldier::MeleeAttack() { Attack(); }

// Just records the kind of attack; a kind that really shoots extends this, as DragoonSoldier does.
void RangedSoldier::RangedAttack() {
    if (rangeTarget) _attackType = AttackType::RANGED;
}

void RangedSoldier::OnCancelCombat() {
    // A shot trigger still waiting in the animator would otherwise play after the fight has ended.
    if (auto* a = myAnim.Get()) a->ResetTrigger("attack_range");
    rangeTarget.Reset();
    Soldier::OnCancelCombat();
}

// ---- dragoon ----

void DragoonSoldier::ReadFields(const nlohmann::json& fields) {
    RangedSoldier::ReadFields(fields);
    TemplateReads::Read(fields, "shootPoint", _shootPoint, "rangedAttackSounds", _rangedAttackSounds);
}

void DragoonSoldier::Awake() {
    RangedSoldier::Awake();
    // The two skill components sit on the dragoon's own object; a template without them gets them.
    if (!gameObject()) return;
    // DragoonSoul adds its own kind of avenge before it calls this method, so the test finds that
    // one and leaves it in place.
    if (!gameObject()->GetComponent<AvengeSkill>()) {
        Log::Warning("[Dragoon] " + gameObject()->name() + " has no avenge component; one is added");
        gameObject()->AddComponent<AvengeSkill>();
    }
    if (!gameObject()->GetComponent<CritSkill>()) {
        Log::Warning("[Dragoon] " + gameObject()->name() + " has no crit component; one is added");
        gameObject()->AddComponent<CritSkill>();
    }
    // The hit frames of the two forms' clips.
    OnMessage("MeleeAttack", [this] { MeleeAttack(); });
    OnMessage("RangedAttack", [this] { RangedAttack(); });
    OnMessage("AvengeAttackMelee2", [this] { AvengeAttackMelee2(); });
    OnMessage("CallbackAttackEvents", [this] { CallbackAttackEvents(); });
    OnMessage("DealCritDamage", [this] {
        if (CritSkill* c = skill1()) c->DealCritDamage();
    });
}

AvengeSkill* DragoonSoldier::skill0() { return gameObject() ? gameObject()->GetComponent<AvengeSkill>() : nullptr; }

CritSkill* DragoonSoldier::skill1() { return gameObject() ? gameObject()->GetComponent<CritSkill>() : nullptr; }

// The component getters are not const, hence the cast; nothing is changed. Without an avenge
// component the dragoon is never a soul.
bool DragoonSoldier::IsSoul() const {
    auto* self = const_cast<DragoonSoldier*>(this);
    AvengeSkill* a = self->skill0();
    return a && a->IsSoul();
}

bool DragoonSoldier::Rising() const {
    auto* self = const_cast<DragoonSoldier*>(this);
    AvengeSkill* a = self->skill0();
    return a && a->skillInit;
}

// Only the sign of x follows the sprite; a flipped one shoots to the right. With the default
// offset and the dragoon at (2, 1), arrows start at (2.25, 1.45) when flipped and at (1.75, 1.45)
// when not flipped or without a renderer.
engine::Vec3 DragoonSoldier::GetShootPoint() const {
    engine::Vec3 offset = _shootPoint;
    const engine::SpriteRenderer* r = myRenderer.Get();
    offset.x = (r && r->flipX()) ? std::abs(offset.x) : -std::abs(offset.x);
    return Position() + offset;
}

void DragoonSoldier::UpdateAttackAnimationSpeed() {
    float interval = attackSpeed > 0 ? attackSpeed : maxAttackSpeed;
    // An interval shorter than the clip speeds the clip up until it fits: an interval of 0.2
    // against the clip's 0.4 plays it at speed 2.
    if (interval > 0 && interval < ATTACK_ANIMATION_DURATION) {
        AttackAnimationSpeed = ATTACK_ANIMATION_DURATION / interval;
        SetAttackAnimationSpeed(AttackAnimationSpeed);
    } else {
        SetAttackAnimationSpeed(AttackAnimationSpeed);
    }
}

void DragoonSoldier::ChangeAniamtor(const std::string& controller) {
    if (auto* a = myAnim.Get()) a->SetController(controller);
}

// Empties both detection lists but leaves target and rangeTarget as they are.
void DragoonSoldier::ClearEnemyDetect() {
    enemyInSight.clear();
    if (DetectRange* r = _detectRanged.Get()) r->list.clear();
}

// In soul form this does more than its name says: it refills health, and HandleOnTakeDamage counts
// on that for each hit a soul receives.
void DragoonSoldier::ShowHealthBar() {
    if (!IsSoul()) {
        RangedSoldier::ShowHealthBar();
        return;
    }
    health = maxHealth;
    if (HealthBarModule* bar = healthBarModule.Get()) bar->Hide();
}

AvengeSkillData* DragoonSoldier::AvengeData() const { return OfficeSkill<AvengeSkillData>(0, nullptr); }

CritSkilllData* DragoonSoldier::CritData() const { return OfficeSkill<CritSkilllData>(1, nullptr); }

// The order matters: old callbacks and scheduled work go first, then the slots are reset and given
// their data, then the components are initialised with them, and the tower's levels are applied
// last.
void DragoonSoldier::OnSoldierInit() {
    RangedSoldier::OnSoldierInit();
    // The bindings of the last life go; the skills bind again below.
    onAttack = nullptr;
    onResetSkill1 = nullptr;
    // Whatever the avenge still had scheduled from the last life stops.
    if (AvengeSkill* a = skill0()) a->OnSell();
    arrowsShot = 0;
    crits = 0;
    // A new life: own skills ready and unbought; the tower's levels follow.
    for (Skills& s : ownSkills_) {
        s.isReady = true;
        // Level -1 means not bought; levels count from 0.
        s.level = -1;
    }
    ownSkills_[0].skill = AvengeData();
    ownSkills_[1].skill = CritData();
    InitSkill0();
    InitSkill1();
    for (int slot = 0; slot < 2; ++slot) {
        int level = -1;
        if (slot == 0) OfficeSkill<AvengeSkillData>(0, &level);
        else OfficeSkill<CritSkilllData>(1, &level);
        // Without a tower no level is applied here, and the slot stays as the initialisation above
        // left it.
        if (myOffice && level >= 0) UpgradeSkill(slot, level);
    }
}

// The avenge component is initialised even when the skill is not bought; CanAvenge checks the
// level later.
void DragoonSoldier::InitSkill0() {
    if (AvengeSkill* a = skill0()) a->Init(this, &ownSkills_[0], ownSkills_[0].skill.Get());
    _bulletId = BulletIdConstants::DRAGOON_SOLDIER_ARROW_BULLET;
    if (IsMoving())
        if (auto* a = myAnim.Get()) a->SetTrigger("move");
}

// Unlike the avenge, the crit is bound only once its slot has a level. A purchase made later
// reaches it through UpgradeSkill.
void DragoonSoldier::InitSkill1() {
    if (ownSkills_[1].level < 0) return;
    if (CritSkill* c = skill1()) c->Init(this, ownSkills_[1].skill.Get(), &ownSkills_[1]);
}

// Does not check the slot itself; UpgradeSkill does so before calling. Levels outside the range
// are pulled to its nearest end.
void DragoonSoldier::SetOwnSkill(int slot, int level) { ownSkills_[slot].level = std::clamp(level, -1, BaseSkill::MAX_LEVEL - 1); }

void DragoonSoldier::UpgradeSkill(int slot, int level) {
    if (slot < 0 || slot > 1 || ownSkills_[slot].level >= BaseSkill::MAX_LEVEL) return;
    SetOwnSkill(slot, level);
    if (slot == 1) {
        if (!ownSkills_[1].skill) ownSkills_[1].skill = CritData();
        if (ownSkills_[1].level >= 0)
            if (CritSkill* c = skill1()) c->UpgradeSkill(this, ownSkills_[1].skill.Get(), &ownSkills_[1]);
    } else {
        // The data may have been absent when this life began, so it is looked up again at the
        // purchase.
        if (!ownSkills_[0].skill) ownSkills_[0].skill = AvengeData();
        if (AvengeSkill* a = skill0()) a->UpgradeSkill(this, &ownSkills_[0], ownSkills_[0].skill.Get());
    }
}

// StartAvengeSkill clears isReady and OnSoldierInit sets it again, which is how these methods hold
// the rise to once a life.
bool DragoonSoldier::CanAvenge() const {
    const Skills& s = ownSkills_[0];
    return s.skill && s.isReady && s.level >= 0 && !IsSoul();
}

void DragoonSoldier::StartAvengeSkill() {
    readyToAttack = false;
    // A ReadyToAttack still pending from the last strike would turn the flag back on during the
    // rise.
    Scheduler().CancelInvoke(static_cast<Soldier*>(this), &Soldier::ReadyToAttack);
    // Triggers set before the killing blow are withdrawn, so no leftover strike or step plays over
    // the rise.
    if (auto* a = myAnim.Get())
        for (const char* t : {"attack", "attack1", "attack_range", "skill1", "move"}) a->ResetTrigger(t);
    if (AvengeSkill* a = skill0()) a->PlaySkill();
    ownSkills_[0].isReady = false;
    SetImportal(true);
    ShowHealthBar();
    _bulletId = BulletIdConstants::DRAGOON_SOUL_ARROW_BULLET;
    if (onResetSkill1) onResetSkill1();
}

void DragoonSoldier::UpdateManually() {
    // The AI waits while the rise runs.
    if (Rising()) return;
    RangedSoldier::UpdateManually();
}

// Reports the health really lost, not the raw damage: if health goes from 50 to 38, listeners get
// 12 whatever the blow was before reductions.
void DragoonSoldier::HandleOnTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                        BaseUnit* tgt) {
    if (IsDeath()) return;
    if (IsSoul()) {
        // A soul takes nothing, and is shown whole whatever lowered its health.
        ShowHealthBar();
        return;
    }
    const float h0 = health;
    TakeDamage(damage, type, attackType, attacker, tgt);
    if (IsLiveUnit(attacker)) attacker->OnDealDamage.Raise(h0 - health, type, attackType, attacker, this);
    if (!IsDeath()) return;
    // The rise comes between the damage and the kill event. IsDeath is then asked again, so a
    // dragoon whose health has been restored raises no kill.
    if (CanAvenge()) StartAvengeSkill();
    if (IsDeath()) OnGetKilled.Raise(h0 - health, type, attackType, attacker, this);
}

void DragoonSoldier::Death() {
    if (auto* enemy = dynamic_cast<BaseEnemy*>(target.Get()); enemy && IsLiveUnit(enemy) && enemy->health > 0 &&
                                                              !enemy->IsDeath())
        if (enemy->Blocker() == this) enemy->OnCancelCombat();
    RemoveAllEffect();
    // Takes back what StartAvengeSkill set, and does so before the final blow.
    SetImportal(false);
    EventTakeDamage(DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void DragoonSoldier::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                       BaseUnit* tgt) {
    // The state is read before the base call, which may change it to DIE. This keeps the death
    // clip and sound from playing again if the handler runs for a soldier already dying.
    const bool first = myState() != AI_STATE::DIE;
    RangedSoldier::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    if (first) SetDeathState();
}

void DragoonSoldier::SetDeathState() {
    if (auto* a = myAnim.Get()) a->SetTrigger("die");
    if (const AvengeSkillData* d = dynamic_cast<const AvengeSkillData*>(ownSkills_[0].skill.Get());
        d && !d->dieSounds.empty())
        if (auto* s = SoundManager::Instance()) s->PlayRandomSound(d->dieSounds);
}

void DragoonSoldier::OnSell() {
    RangedSoldier::OnSell();
    if (AvengeSkill* a = skill0()) a->OnSell();
}

// Returns true when the crit has taken the turn, which shows in readyToAttack being cleared by
// PlaySkill. If the crit does not start, the flag stays set and ExecuteAttackState goes on to the
// normal strike.
bool DragoonSoldier::SkillAttack() {
    const Skills& crit = ownSkills_[1];
    if (!crit.skill || crit.level < 0 || !crit.isReady || isSilent()) return false;
    CritSkill* c = skill1();
    if (!c) return false;
    c->PlaySkill();
    return !readyToAttack;
}

// onAttack is tested in each round, so a handler that clears it during the first notification is
// not called through an empty function in the second.
void DragoonSoldier::NotifyAttack(int times) {
    for (int i = 0; i < times; ++i)
        if (onAttack) onAttack();
}

void DragoonSoldier::MeleeAttack() {
    if (IsSoul()) {
        // The soul strikes with its own two hits.
        AvengeAttackMelee1();
        return;
    }
    RangedSoldier::MeleeAttack();
    // Two notifications for one blow; the same number is sent for an arrow and for the soul's
    // first hit.
    NotifyAttack(2);
}

void DragoonSoldier::CallbackAttackEvents() { NotifyAttack(1); }

void DragoonSoldier::AvengeAttackMelee1() {
    const auto* d = dynamic_cast<const AvengeSkillData*>(ownSkills_[0].skill.Get());
    AvengeAttackMelee(d && !d->attackSounds.empty() ? d->attackSounds[0] : std::string());
    NotifyAttack(2);
    // Without a clip, the second hit of the pair follows at once.
    if (!myAnim) AvengeAttackMelee2();
}

// Sends no notification, so the soul's pair of hits counts as much as one ordinary strike.
void DragoonSoldier::AvengeAttackMelee2() {
    const auto* d = dynamic_cast<const AvengeSkillData*>(ownSkills_[0].skill.Get());
    AvengeAttackMelee(d && d->attackSounds.size() > 1 ? d->attackSounds[1] : std::string());
}

// Each hit of the pair makes its own roll and deals half of it: rolls of 20 and 30 give 10 and 15.
// The target is checked for each hit, so the second does nothing if the first left no live target.
void DragoonSoldier::AvengeAttackMelee(const std::string& clip) {
    BaseUnit* t = target.Get();
    if (!t || !IsLiveUnit(t)) return;
    lastAttackType = AttackType::MELEE;
    ++hits;
    const float roll = GetDamageRandom();
    OnAttack.Raise(std::max(roll * 0.5f, 0.0f), damageType, AttackType::MELEE, this, t);
    UpdateOffice(t);
    if (!clip.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}

void DragoonSoldier::PlayAttackRangeSound() {
    if (_rangedAttackSounds.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlayRandomSound(_rangedAttackSounds);
}

void DragoonSoldier::RangedAttack() {
    RangedSoldier::RangedAttack();
    // The target can be dropped between the clip's start and this frame; then no arrow leaves and
    // nothing is counted.
    auto* e = dynamic_cast<BaseEnemy*>(rangeTarget.Get());
    if (!e) return;
    const float damage = std::max(0.0f, GetRangedDamageRandom());
    lastAttackType = AttackType::RANGED;
    auto* pool = BulletSpawner::Instance();
    Arrow* arrow = pool ? pool->GetBullet<Arrow>(_bulletId) : nullptr;
    // With no arrow from the pool the shot is lost: it is logged, but neither counted nor notified
    // to the crit.
    if (!arrow) {
        Log::Error("[Dragoon] no arrow " + std::to_string(_bulletId) + " in the bullet pool");
        return;
    }
    arrow->SetPosition(GetShootPoint());
    // The arrow may finish its flight after the dragoon is gone, so the callback goes through a
    // Ref that it tests first.
    engine::Ref<DragoonSoldier> self(this);
    arrow->Init(damage, RANGED_BULLET_FLY_DURATION, this, e,
                [self](BaseUnit* hit) {
                    if (DragoonSoldier* d = self.Get()) d->HandleOnFinish(hit);
                },
                ARROW_DELAY_PUSH);
    arrow->_damageType = damageRangeType;
    ++arrowsShot;
    ++hits;
    NotifyAttack(2);
}

// Called when the arrow finishes, so on-hit effects such as the soul's stun come then and not at
// the release.
void DragoonSoldier::HandleOnFinish(BaseUnit* unit) { UpdateOffice(unit); }

// ---- dragoon soul ----

void DragoonSoul::Awake() {
    // The soul's avenge is the summoned kind.
    if (gameObject() && !gameObject()->GetComponent<AvengeSkill>()) gameObject()->AddComponent<ZerovorSoulSkill>();
    // Must follow the line above, because the base Awake adds a plain AvengeSkill when it finds
    // none.
    DragoonSoldier::Awake();
    // Its avenge and crit data sit on its own template.
    if (gameObject()) {
        // These have to be found before Init, since OnSoldierInit fetches the slots' data through
        // AvengeData and CritData, which return them.
        avenge_ = gameObject()->GetComponent<AvengeSkillData>();
        crit_ = gameObject()->GetComponent<CritSkilllData>();
    }
    if (AvengeSkillData* a = avenge_.Get()) a->EnsureData();
    else Log::Error("[DragoonSoul] no avenge data on the template");
    if (CritSkilllData* c = crit_.Get()) c->EnsureData();
}

void DragoonSoul::InitSkill0() {
    // The life time is handed over before the rise starts at the end of this method.
    if (auto* z = dynamic_cast<ZerovorSoulSkill*>(skill0())) z->lifeTime = lifeTime;
    DragoonSoldier::InitSkill0();
    // The base call has just chosen the living soldier's arrow, so the soul's is set after it.
    _bulletId = BulletIdConstants::DRAGOON_SOUL_ARROW_BULLET;
    // A soul from the start: the rise runs at once, and it dies when its time is up.
    StartAvengeSkill();
}

// The stun values are zeroed each time, so a reused soul keeps none from an earlier summoning. At
// levelUpgrade 4 they stay 0 and UpdateOffice returns at once; at 5 they are read from the purple
// row.
void DragoonSoul::Init(BarrackTower*, engine::Vec3 firstPos, int variation, int levelUpgrade) {
    _levelUpgrade = levelUpgrade;
    purpleStuns = 0;
    // The barracks' purple star 5: the stun on its hits.
    _attackRate = _stunTime = _bonusDamageFromStunPercent = 0;
    if (levelUpgrade >= UPGRADE_PURPLE_LEVEL_5) {
        auto& data = BaseData::Instance();
        // The row is an index, so more than 5 records are needed for record 5 to exist.
        if (data.HasLocalData(LocalDataType::Barrack) && data.GetNumberFromMap(LocalDataType::Barrack) > PURPLE_ROW)
            if (auto row = data.GetLocalData<BarrackTowerData>(LocalDataType::Barrack, PURPLE_ROW))
                if (const UpgradeBarrackPurpleData* p = row->UpgradeBarrackPurpleData.get()) {
                    _attackRate = p->attack_rate_percent;
                    _stunTime = p->stun_time;
                    _bonusDamageFromStunPercent = p->bonus_damage_from_stun_percent;
                }
    }
    // The soul keeps no tower; its rise starts in its InitSkill0.
    Soldier::Init(nullptr, firstPos, variation);
    id = SOUL_ID;
    regenRate = maxRegenRate;
    if (HealthBarModule* bar = healthBarModule.Get()) bar->Hide();
}

const std::string& DragoonSoul::MyName() const {
    // One buffer per thread serves all souls; the returned reference stays valid, but the next
    // call on that thread overwrites its text.
    static thread_local std::string text;
    text = LocalizeUtils::GetText("tower/tower_name_1_" + std::to_string(PURPLE_ROW));
    return text;
}

void DragoonSoul::UpdateOffice(BaseUnit* t) {
    // The random draw comes last, so no chance is rolled for a missing or dead target or when the
    // stun is not unlocked.
    if (_attackRate <= 0 || !t || !IsLiveUnit(t) || t->IsDeath() || !RandomUtils::GetBool(_attackRate)) return;
    ++purpleStuns;
    BarrackTower::PurpleStun(t, _stunTime, _bonusDamageFromStunPercent);
}

// ---- skeletons ----

const std::string& SkeletonWarrior::MyName() const {
    // Warriors and giants share this buffer, so a name has to be copied if it is kept past the
    // next call on the same thread.
    static thread_local std::string text;
    text = LocalizeUtils::GetText(NameKey());
    return text;
}

void SkeletonWarrior::ReturnToPool() {
    if (gameObject()) gameObject()->SetActive(false);
}

// ---- elf warrior ----

namespace {
// The elf sentinels: the tower's skill 1 is the troops' bleed (their own skill 0).
constexpr int ELF_BLEED_SLOT = 1;
} // namespace

// The level is reset before it is read, so a reused elf does not keep a bleed its present tower
// has not bought.
void ElfWarrior::OnSoldierInit() {
    bleedLevel_ = -1;
    bleedCooldown_ = 0;
    int level = -1;
    if (OfficeSkill<BleedSkill>(ELF_BLEED_SLOT, &level) && level >= 0) bleedLevel_ = level;
}

// The slot is the tower's number, not the troop's own, so slot 0 is ignored. A cooldown already
// running is not shortened.
void ElfWarrior::UpgradeSkill(int slot, int level) {
    if (slot == ELF_BLEED_SLOT && OfficeSkill<BleedSkill>(ELF_BLEED_SLOT, nullptr))
        bleedLevel_ = std::clamp(level, -1, BaseSkill::MAX_LEVEL - 1);
}

void ElfWarrior::UpdateManually() {
    // Counted down before the AI runs, so a bleed that becomes ready in this frame can be used in
    // it. It may end slightly below zero, which SkillAttack treats as ready.
    if (bleedCooldown_ > 0) bleedCooldown_ -= TimeManager::Instance().GetDeltaTime();
    Soldier::UpdateManually();
}

void ElfWarrior::Attack() {
    BaseUnit* t = target.Get();
    if (!t || !IsLiveUnit(t)) return;
    lastAttackType = AttackType::MELEE;
    ++hits;
    // Half a roll, always physical: a roll of 20 deals 10 here, while BleedAttack would deal the
    // full 20 in the elf's own damage type.
    EventAttack(std::max(0.0f, GetDamageRandom()) * 0.5f, DamageType::PHYSICS, AttackType::MELEE, this, t);
    UpdateOffice(t);
    if (auto* s = SoundManager::Instance()) s->PlayBarrackCast();
}

bool ElfWarrior::SkillAttack() {
    // The troops' one skill is their bleed; the tower's other skill is the tower's own.
    BleedSkill* bleed = OfficeSkill<BleedSkill>(ELF_BLEED_SLOT, nullptr);
    if (!bleed || bleedLevel_ < 0 || isSilent() || bleedCooldown_ > 0 || !TowerFx::Alive(target.Get())) return false;
    // Charged when the strike starts, not when it lands, so a target lost before the hit frame
    // still costs the cooldown.
    bleedCooldown_ = bleed->GetCooldown(bleedLevel_);
    readyToAttack = false;
    Scheduler().Invoke(static_cast<Soldier*>(this), &Soldier::ReadyToAttack, attackSpeed > 0 ? attackSpeed : 1.0f);
    if (auto* a = myAnim.Get(); a && !bleed->trigger.empty()) {
        a->SetTrigger(bleed->trigger);
        return true;
    }
    BleedAttack();  // no clip to call the hit frame
    return true;
}

void ElfWarrior::BleedAttack() {
    BaseUnit* t = target.Get();
    if (!t || !IsLiveUnit(t)) return;
    lastAttackType = AttackType::MELEE;
    ++hits;
    EventAttack(std::max(0.0f, GetDamageRandom()), damageType, AttackType::MELEE, this, t);
    // The blow itself may have killed the target, so it is checked again before any bleeding is
    // applied.
    if (TowerFx::Alive(t)) {
        const auto* bleed = OfficeSkill<BleedSkill>(ELF_BLEED_SLOT, nullptr);
        // Stays 0 when the record is missing; the target then bleeds without an attack reduction.
        float reduce = 0;
        auto& data = BaseData::Instance();
        if (data.HasLocalData(LocalDataType::BLEED_AFFECT_STAT_DATA))
            if (auto rec = data.GetLocalData<BleedAffectStatData>(LocalDataType::BLEED_AFFECT_STAT_DATA, 0))
                reduce = rec->reduceAttackPercent;
        if (bleed && bleedLevel_ >= 0) {
            ++bleeds;
            TowerFx::Bleed(t, this, BaseSkill::At(bleed->damage, bleedLevel_), BaseSkill::At(bleed->duration, bleedLevel_),
                           reduce);
        }
    }
    if (auto* s = SoundManager::Instance()) s->PlayBarrackCast();
}
