/*
 * Drives a hero who walks to near points and flies to far ones, and who calls up weaker clones of
 * himself. A move order goes from Zevire::Move, for a new flight by way of a take-off clip, to the
 * movement module, which chooses walking or flying and reports arrival back to the hero. Clones
 * are objects of the same class marked by CLONE_ID; skill 0 sets them up, and PushHero returns
 * them to the spawner and counts them for reuse. The counter strike gives way to a smash that is
 * due. The reduction skill changes the hero's reduceDamage, which TakeDamage applies to incoming
 * hits.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/zevire/Zevire.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

namespace {
constexpr int LAYER_ENEMY_ONLY = 11;
// The squared distance in the plane, with z left out. Callers compare it with squared limits,
// which saves the root.
float Dist2(engine::Vec3 a, engine::Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
} // namespace

// ---- the movement module

namespace Unit {

// Decides between flying and walking. With a limit of 3, a point 4 away is flown to (16 > 9) and
// one exactly 3 away is walked to. A flight under way stays a flight even for a near point, and a
// limit of 0 allows no new flights.
bool ZevireMovementModule::CheckCanMoveFly(engine::Vec3 p) const {
    if (!CheckCanMove()) return false;
    if (moveType == MoveType::FLY && IsMove) return true;
    return LimitMoveFast > 0 && Dist2(p, myHero->Position()) > LimitMoveFast * LimitMoveFast;
}

// Stores the order and passes it to one of four ways of moving. If he cannot move now, the order
// is dropped and onComplete is not called.
void ZevireMovementModule::Move(engine::Vec3 p, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) {
    if (!CheckCanMove()) return;
    NextPoint = Normalise(p);
    MoveSpeed = moveSpeed;
    heroMoveType = type;
    onMoveComplete = std::move(onComplete);
    // Asked before IsMove is set below. The test reads IsMove together with moveType, and an early
    // true would make a finished flight look as if it were still running.
    bool fly = CheckCanMoveFly(p);
    if (type == HeroMoveType::AI) {
        if (fly) MoveFlyAI(p);
        else MoveAI(p);
    } else {
        if (fly) MoveFly(p);
        else MoveNotAI(p);
    }
    IsMove = true;
}

// Flies straight to the point for a computed time instead of following the agent, which is stopped
// first so that the two do not both steer him. MoveSpeed has to be set before, as Move does.
void ZevireMovementModule::MoveFly(engine::Vec3 p) {
    moveType = MoveType::FLY;
    heroMoveType = HeroMoveType::NOT_AI;
    if (auto* a = agent.Get()) {
        a->Stop();
        a->SetMaxSpeed(MoveSpeed);
    }
    SetSortingLayer("bullet");
    timeMove = TimeTo(p);
    UpdateDirection(p);
}

// A flight that also gives the agent a destination. Without an agent it becomes a plain flight and
// keeps the NOT_AI type.
void ZevireMovementModule::MoveFlyAI(engine::Vec3 p) {
    auto* a = agent.Get();
    if (!a) {
        MoveFly(p);
        return;
    }
    MoveFly(p);
    // Set after MoveFly, which writes NOT_AI. The destination also comes afterwards, because
    // MoveFly stops the agent.
    heroMoveType = HeroMoveType::AI;
    a->SetDestination({p.x, p.y});
}

// Repeats the stored order on a straight path in the current mode, so a flight stays a flight.
void ZevireMovementModule::MoveStraightInstead() {
    if (moveType == MoveType::FLY) MoveFly(NextPoint);
    else MoveNotAI(NextPoint);
}

} // namespace Unit

// ---- the unit

Zevire::Zevire()
    : BaseHero(std::make_unique<Unit::ZevireMovementModule>(), std::make_unique<Unit::ZevireSkillModule>()) {}

void Zevire::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    if (auto it = f.find("voiceSound"); it != f.end() && it->is_object()) VoiceSound = Unit::HeroSound::FromJson(*it);
    if (auto it = f.find("material"); it != f.end() && it->is_string()) material = *it;
    if (auto it = f.find("materialDefault"); it != f.end() && it->is_string()) materialDefault = *it;
}

void Zevire::OnDisable() {
    BaseHero::OnDisable();
    followRunning = false;
    // A clone's life timer must not outlast its stay on the field, or it would kill the same
    // object after the pool has handed it out again.
    Scheduler().CancelInvoke(this, &Zevire::DeadClone);
    Scheduler().CancelInvoke(this, &Zevire::PushHero);
    // Leaving the field takes his clones with him.
    if (id != CLONE_ID) EndClones(true);
}

// reduceDamage is a fraction: at 0.3, a hit of 100 arrives as 70. Negative damage, which the smash
// uses to heal him, passes unchanged.
void Zevire::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    if (damage > 0 && reduceDamage > 0) damage -= reduceDamage * damage;
    BaseHero::TakeDamage(damage, type, attackType, attacker, tgt);
}

void Zevire::InitHero(bool isFirst) {
    BaseHero::InitHero(isFirst);
    // moveSpeedFast serves both as the flying speed and as the distance beyond which he flies.
    movementModule.LimitMoveFast = moveSpeedFast;
    InitSkill();
}

// Carries out a move order in one of three ways: walk, fly on, or take off first. The target and
// type are stored in members because the take-off clip ends later and
// HandleStartFlyAnimationComplete reads them then.
void Zevire::Move(engine::Vec3 p, bool isAI) {
    heroMoveType = isAI ? HeroMoveType::AI : HeroMoveType::NOT_AI;
    position = p;
    // A running flight is seen before it is stopped: an order given in the air flies on.
    bool fly = Movement().CheckCanMoveFly(p);
    // The old move ends without its callback; otherwise its arrival handler would start the idle
    // clip in the middle of the new order.
    movementModule.StopMoveIgnoreCallback();
    engine::Ref<Zevire> self(this);
    if (!fly) {
        animationModule.SetTriggerAnimation("move0");
        movementModule.Move(p, moveSpeed, heroMoveType, [this, self](engine::Vec3 at) {
            if (self) HandleOnZevireMoveComplete(at);
        });
    } else if (animationModule.InfoIsTag("move_fly")) {
        // Already in the flying clip, so he turns to the new point without taking off again.
        HandleStartFlyAnimationComplete();
    } else {
        animationModule.SetTriggerAnimation("move1", [this, self] { if (self) HandleStartFlyAnimationComplete(); },
                                            "move_fly", 2.0f);
    }
    myState = StateUnit::MOVE;
    movementModule.timeRallyCurrent = 0;
}

void Zevire::HandleStartFlyAnimationComplete() {
    engine::Ref<Zevire> self(this);
    // The module flies him at the fast speed, or walks a point that is near after all.
    movementModule.Move(position, moveSpeedFast > 0 ? moveSpeedFast : moveSpeed, heroMoveType,
                        [this, self](engine::Vec3 at) {
                            if (self) HandleOnZevireMoveComplete(at);
                        });
}

// Plays the landing clip after a flight and the plain idle after a walk. The walk trigger is reset
// first, so one still waiting cannot send him back into the walk clip.
void Zevire::HandleOnZevireMoveComplete(engine::Vec3) {
    engine::Ref<Zevire> self(this);
    const char* trigger = movementModule.moveType == Unit::MoveType::FLY ? "init_idle0" : "idle0";
    animationModule.ResetTriggerAnimation("move0");
    animationModule.SetTriggerAnimation(trigger, [this, self] { if (self) HandleOnMoveAnimationComplete(); }, "idle",
                                        2.0f);
}

// A unit with a negative id goes back to the pool 3 seconds after dying. Its life timer is
// cancelled, so it is not killed a second time while it waits.
void Zevire::Dead() {
    if (id < 0) {
        timeRevive = 100;
        Scheduler().Invoke(this, &Zevire::PushHero, 3.0f);
        Scheduler().CancelInvoke(this, &Zevire::DeadClone);
        followRunning = false;
    }
    // His clones fight on after his death until their own time runs out.
    BaseHero::Dead();
}

// With push the clones go straight back to the pool; without it the living ones are killed and
// leave by way of Dead. Inactive clones are passed over, and handles to objects that are gone are
// dropped at the end.
void Zevire::EndClones(bool push) {
    for (auto& r : clones_) {
        Zevire* c = r.Get();
        if (!c || !c->gameObject()->activeSelf()) continue;
        if (push) {
            c->PushHero();
        } else if (!c->isDead) {
            c->DeadClone();
        }
    }
    clones_.erase(std::remove_if(clones_.begin(), clones_.end(), [](auto& r) { return !r.Get(); }), clones_.end());
}

// Clones that went back to the pool may still be listed, so being active and alive is tested here
// and not assumed from the list.
std::vector<Zevire*> Zevire::LiveClones() const {
    std::vector<Zevire*> out;
    for (auto& r : clones_)
        if (Zevire* c = r.Get(); c && c->gameObject()->activeSelf() && !c->isDead) out.push_back(c);
    return out;
}

void Zevire::HeroAttack() {
    BaseHero::HeroAttack();
    PlayAttackVoice();
}

void Zevire::PlayAttackVoice() {
    int r = RandomUtils::Range(0, 100);
    // The ratio is a percentage. The roll runs from 0 to 99, so 30 plays a voice for rolls 0 to
    // 29. An empty list leaves before a clip is picked from it.
    if (VoiceSound.Audios.empty() || !(VoiceSound.ratio > float(r))) return;
    const std::string& clip = VoiceSound.Audios[size_t(RandomUtils::Range(0, int(VoiceSound.Audios.size())))];
    if (auto* sm = SoundManager::Instance()) sm->PlaySound(clip);
}

// Casts on the spot when the point is in range and he is not flying. Otherwise the order is kept
// in skillActiveReady while he moves to a point he can cast from.
void Zevire::Skill(engine::Vec3 point) {
    if (!TakeSkillOrder(point)) return;
    OnCancelCombat();
    bool flying = movementModule.moveType == Unit::MoveType::FLY && myState == StateUnit::MOVE;
    if (!skillModule.CheckUseSkillInRange(point) || flying) {
        skillModule.skillActiveReady = true;
        canAttack = false;
        Move(skillModule.GetPointSkill(point), true);
        return;
    }
    skillModule.skillActiveReady = false;
    movementModule.StopMove();
    PlaySkillActive(point, {});
}

// Withdraws a cast he is still moving towards; with none waiting it does nothing. His rally point
// becomes the place where he is now, so he does not carry on to the old one.
void Zevire::CancelSkill() {
    if (!skillModule.skillActiveReady) return;
    skillModule.skillActiveReady = false;
    movementModule.RallyPoint = Position();
    OnCancelCombat();
    if (!movementModule.MoveReady) movementModule.StopMove();
}

void Zevire::PlaySkillActive(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseHero::PlaySkillActive(p, targets);
    soundModule.PlaySound(Unit::SoundType::SKILL0);
}

void Zevire::SetCloneHero() {
    movementModule.CanControl = false;
    skillModule.canSkill = false;
}

// Multiplies the present values, so calls add up: 0.5 applied twice leaves a quarter. IReadySkill
// therefore applies it once to a clone's body.
void Zevire::SetReduceData(float r) {
    maxArmor *= r;
    armor *= r;
    maxResistance *= r;
    resistance *= r;
    maxHealth *= r;
    health *= r;
    maxDamage *= r;
    minDamage *= r;
}

void Zevire::SetLiveTime(float liveTime) { Scheduler().Invoke(this, &Zevire::DeadClone, liveTime); }

// Starts the following. The timer begins at 0, so the first check comes a second later.
void Zevire::SetMoveToOwner(float distance) {
    followDistance = distance;
    followRunning = true;
    followTimer_ = 0;
}

// Remembers where the owner was stationed when the clone appeared; StepFollow holds the clone back
// while that point is unchanged.
void Zevire::SetPreviousPosition(Zevire* o) {
    if (o) previousPositionOwner = o->movementModule.RallyPoint;
}

// Ends a clone through the ordinary damage path, so its death runs as for other units. Immortality
// is lifted first, or it could stand in the way of the kill.
void Zevire::DeadClone() {
    SetImportal(false);
    EventGetAttacked(DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void Zevire::PushHero() {
    Scheduler().CancelInvoke(this, &Zevire::PushHero);
    followRunning = false;
    // Without this exit a second call would raise pooledClones again for one clone, and skill 0
    // would ask the pool for more than it holds.
    if (!gameObject()->activeSelf()) return;  // already back in the pool
    // Counted before the hand-over. A clone whose owner is gone is returned without being counted.
    if (Zevire* o = owner.Get(); o && id == CLONE_ID) ++o->pooledClones;
    if (auto* pool = HeroSpawner::Instance()) pool->PushHero(this);
}

void Zevire::Update() {
    BaseHero::Update();
    if (followRunning) StepFollow(Dt());
}

// Looks once a second whether the clone should catch up with its owner. It stays put while the
// owner's rally point matches the remembered one or while it is within followDistance.
void Zevire::StepFollow(float dt) {
    followTimer_ += dt;
    if (followTimer_ < 1.0f) return;
    followTimer_ = 0;
    Zevire* o = owner.Get();
    if (isDead || !o || !o->gameObject()->activeSelf()) return;
    engine::Vec3 rally = o->movementModule.RallyPoint;
    if (Dist2(rally, previousPositionOwner) < 1e-8f) return;
    if (Dist2(o->Position(), Position()) <= followDistance * followDistance) return;
    // Spreads the clones around the owner by turning his direction by a random -60 to 59 degrees.
    // Facing (1, 0) and turned by 30, the clone heads for a point about (0.43, 0.25) from him.
    float a = float(RandomUtils::Range(-60, 60)) * 3.14159265f / 180.0f;
    engine::Vec3 v = o->movementModule.direction;
    engine::Vec3 turned{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), 0};
    engine::Vec3 point = Unit::BaseHeroMovementModule::Normalise(o->Position() + turned * 0.5f);
    if (target.Get()) OnCancelCombat();
    canAttack = false;
    // The rally point moves along with the order, so the clone is stationed at the new place and
    // not at its old one.
    movementModule.NextPoint = movementModule.RallyPoint = point;
    Move(point, false);
}

// ---- skills

namespace Skill {

// skill 0: clones

std::vector<Unit::TemplateField> ZevireSkill0::Fields() {
    return {{"effect", &effectId}, {"effectDust", &effectDustId}};
}

void ZevireSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!myHero || !mySkill || !IsLearned()) return;  // a locked skill stays silent
    myHero->SetTriggerAnim("skill0");
    position = p;
    myHero->PlaySkillSound(0);
    Scheduler().Invoke(this, &ZevireSkill0::ReadySkill0, 0.25f);
    StartEndSkillCoroutine(2);
}

void ZevireSkill0::ReadySkill0() {
    auto* z = dynamic_cast<Zevire*>(myHero);
    if (!z || z->isDead) return;
    if (auto* pool = EffectSpawner::Instance())
        if (BaseEffect* e = pool->GetEffect(effectDustId)) {
            bool flip = z->movementModule.IsFlip();
            e->SetPosition(z->Position() + z->skillPoint + engine::Vec3{flip ? 0.45f : -0.45f, 0, 0});
            e->SetFlip(flip);
            e->Init();
        }
    Scheduler().Invoke(this, &ZevireSkill0::IReadySkill, 0.5f);
}

// Places the clones around the chosen point, taking returned ones before making new ones. A new
// clone starts as a full copy under the hero's own id and is weakened afterwards.
void ZevireSkill0::IReadySkill() {
    auto* z = dynamic_cast<Zevire*>(myHero);
    auto* spawner = HeroSpawner::Instance();
    if (!z || z->isDead || !spawner || !mySkill) return;
    // A fractional value rounds up: 3 gives three clones and 2.5 gives three as well. Zero or less
    // gives none.
    for (int i = 0; mySkill->value() > float(i); ++i) {
        engine::Vec3 at = position + engine::Vec3{RandomUtils::Range(-0.5f, 0.5f), RandomUtils::Range(-0.5f, 0.5f), 0};
        at = Unit::BaseHeroMovementModule::Normalise(at);
        Zevire* c = nullptr;
        bool fresh = false;
        // The spawner is asked for CLONE_ID just when this hero has clones of his own waiting. If
        // it returns none, the branch below makes a new one.
        if (z->pooledClones > 0) {
            c = dynamic_cast<Zevire*>(spawner->GetHero(Zevire::CLONE_ID));
            --z->pooledClones;
        }
        if (c) {
            c->gameObject()->SetActive(true);
            c->gameObject()->SetPosition(at);
            c->InitHero(false);
        } else {
            c = dynamic_cast<Zevire*>(spawner->GetHero(z->id));
            // With no hero to be had, the remaining clones of this cast are given up too.
            if (!c) return;
            fresh = true;
            c->gameObject()->SetActive(true);
            c->gameObject()->SetPosition(at);
            c->InitHero(true);
        }
        // A body is weakened once, and its id marks that this was done. At a ratio of 40, 500
        // health becomes 200; weakening it again on reuse would leave 80.
        if (fresh || c->id != Zevire::CLONE_ID) {
            c->id = Zevire::CLONE_ID;
            c->SetReduceData(mySkill->ratio() / 100.0f);
        }
        c->currentMaterial = c->material;
        if (c->myRenderer) c->myRenderer->SetMaterial(c->material);
        // Set up at each spawn, reused clones included, because going back to the pool stops the
        // following and leaving the field cancels the life timer.
        c->owner = z;
        c->SetPreviousPosition(z);
        c->SetCloneHero();
        c->SetMoveToOwner(mySkill->range());
        c->SetLiveTime(mySkill->time());
        z->AddClone(c);
        if (auto* pool = EffectSpawner::Instance())
            if (BaseEffect* e = pool->GetEffect(effectId)) {
                e->SetTime(3);
                e->SetPosition(c->Position());
                e->Init();
            }
    }
}

// Both steps of the cast are cancelled, so a hero who has left does not bring clones onto the
// field.
void ZevireSkill0::OnDisable() {
    Scheduler().CancelInvoke(this, &ZevireSkill0::ReadySkill0);
    Scheduler().CancelInvoke(this, &ZevireSkill0::IReadySkill);
}

// skill 1: counter strike

std::vector<Unit::TemplateField> ZevireSkill1::Fields() {
    return {{"releaseDelay", &releaseDelay}};
}

void ZevireSkill1::Awake() {
    myRange.enabled = false;
    OnMessage("ReadySkill1", [this] {
        // The cue counts while a release is pending. After the timer has fired, or with no strike
        // begun, it is ignored.
        if (releaseIn_ >= 0) ReadySkill1();
    });
}

void ZevireSkill1::OnLevel(int /*level*/) {
    myRange.SetActive(IsReady);
    if (!IsReady || !myHero || !mySkill) return;
    ListenOnce(myHero->OnTakeDamage, this, &ZevireSkill1::HandleOnTakeDamage);
    myRange.SetRange(mySkill->range());
}

// A hit he takes may arm the counter strike; while it is armed no further roll is made. The ratio
// is a fraction here: 0.25 arms it on about a quarter of the hits.
void ZevireSkill1::HandleOnTakeDamage(float damage, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (IsReady || !mySkill || damage <= 0) return;
    IsReady = RandomUtils::Range(0.0f, 1.0f) < mySkill->ratio();
}

// Finds the smash among the hero's passives. The result can be null, and callers have to test it.
ZevireSkill3* ZevireSkill1::GetZevireSkill3() const {
    if (!myHero) return nullptr;
    for (auto& r : myHero->skillModule.listPassive)
        if (auto* s = dynamic_cast<ZevireSkill3*>(r.Get())) return s;
    return nullptr;
}

// The smash goes first when both are due. Without a smash in the passive list the counter strike
// does not come up at all.
bool ZevireSkill1::CheckCondition() {
    ZevireSkill3* s3 = GetZevireSkill3();
    return IsReady && Level >= 0 && s3 && !s3->CheckCondition();
}

void ZevireSkill1::PlaySkill() {
    if (!myHero) return;
    // The counter strike also counts towards the smash, provided the smash is ready.
    if (ZevireSkill3* s3 = GetZevireSkill3(); s3 && s3->IsReady) s3->IncreamentNormalAttack();
    myHero->SetTriggerAnim("passive0");
    myHero->PlaySkillSound(1);
    // Disarmed as the strike begins, so hits taken during the clip can already arm the next one.
    IsReady = false;
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

// Armour adds to the base damage: a base of 50, a factor of 2 and 30 armour give 110. Null data
// gives 0.
float ZevireSkill1::CalculateDamage() const {
    return mySkill && myHero ? mySkill->baseDamage() + mySkill->bonusDamageBaseOnArmor() * myHero->armor : 0;
}

void ZevireSkill1::ReadySkill1() {
    // Ends the pending state first, which shuts out whichever of the cue and the timer comes
    // second.
    releaseIn_ = -1;
    if (!myHero || myHero->isDead) return;
    myRange.Scan(myHero->Position(), ActiveEnemies());
    float damage = CalculateDamage();
    // Targets are gathered before the first blow, since a hit may kill a unit and change the
    // range's list during the loop. Flying units are left out.
    std::vector<BaseUnit*> inside;
    for (auto& r : myRange.list)
        if (BaseUnit* u = r.Get(); Alive(u) && !u->IsType(UnitType::FLY)) inside.push_back(u);
    for (BaseUnit* u : inside) u->EventGetAttacked(damage, DamageType::MAGIC, AttackType::MELEE, myHero, u);
}

// A value of 0 or more means a release is pending and -1 means none. The strike comes on the frame
// that takes the timer below 0.
void ZevireSkill1::Update() {
    if (releaseIn_ >= 0 && (releaseIn_ -= Dt()) < 0) ReadySkill1();
}

// skill 2: the reduction that grows with the enemies near him

void ZevireSkill2::Awake() { rangeUnit.enabled = false; }

// The part that depends on nearby enemies; the base part is added once in Initialize. With a base
// of 0.1 and 0.05 per enemy, three enemies make 0.25 in total.
float ZevireSkill2::CalculateReduceDamage() const {
    return mySkill ? mySkill->reduceDamageBonusBaseOnEachNearbyEnemie() * float(_nearbyEnemies) : 0;
}

// Keeps a running sum of what this skill has added to reduceDamage, so Disarm can take off exactly
// that and leave other sources alone.
void ZevireSkill2::ChangeReduceDamage(float change) {
    if (auto* z = dynamic_cast<Zevire*>(myHero)) {
        z->reduceDamage += change;
        applied_ += change;
    }
}

// Starts the reduction for one life: old share off, callbacks set, count at 0, then the base share
// on. armed_ is raised late, and the callbacks ignore events until then.
void ZevireSkill2::Initialize() {
    auto* z = dynamic_cast<Zevire*>(myHero);
    if (!z) return;
    // Whatever an earlier life left armed is taken off first: one share per life, never two.
    Disarm();
    if (!IsLearned() || !mySkill) {
        rangeUnit.SetActive(false);
        return;
    }
    rangeUnit.SetRange(mySkill->range());
    ListenOnce(z->OnGetKilled, this, &ZevireSkill2::OnDead);
    engine::Ref<ZevireSkill2> self(this);
    rangeUnit.EnemyInRange = [this, self](BaseUnit*) {
        if (!self || !armed_) return;
        // The old share comes off before the count changes, because it is computed from the count.
        // Going from two enemies to three at 0.05 each takes off 0.10 and adds 0.15.
        ChangeReduceDamage(-CalculateReduceDamage());
        ++_nearbyEnemies;
        ChangeReduceDamage(CalculateReduceDamage());
    };
    rangeUnit.EnemyOutRange = [this, self](BaseUnit*) {
        if (!self || !armed_) return;
        ChangeReduceDamage(-CalculateReduceDamage());
        // The count stops at 0, so a surplus leave event cannot turn the bonus into a penalty.
        _nearbyEnemies = std::max(_nearbyEnemies - 1, 0);
        ChangeReduceDamage(CalculateReduceDamage());
    };
    rangeUnit.SetActive(true);
    _nearbyEnemies = 0;
    armed_ = true;
    ChangeReduceDamage(mySkill->baseReduceDamage());
}

// Takes the skill's whole share back. armed_ falls first so that events from clearing the range
// cannot alter the share on the way, and a second call finds nothing left to remove.
void ZevireSkill2::Disarm() {
    armed_ = false;
    rangeUnit.Clear(false);
    rangeUnit.SetActive(false);
    _nearbyEnemies = 0;
    if (applied_ != 0) ChangeReduceDamage(-applied_);
    // Also clears the sum when there is no Zevire to take the share from.
    applied_ = 0;
}

void ZevireSkill2::OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { Disarm(); }

void ZevireSkill2::Update() {
    if (armed_ && myHero && !myHero->isDead) rangeUnit.Scan(myHero->Position(), ActiveEnemies());
}

void ZevireSkill2::OnDisable() { Disarm(); }

// skill 3: smash

void ZevireSkill3::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"effect", &_effectId}, {"areaRadius", &_detectRange.radius},
        {"areaOffset", &areaOffset}});
}

void ZevireSkill3::Awake() {
    // A template without a positive radius gets 0.8. The radius is read in ReadFields, which has
    // to run before this for the template's value to count.
    if (_detectRange.radius <= 0) _detectRange.radius = 0.8f;
    _detectRange.SetActive(false);
    // The smash clip's frame opens the area (either event name), else the clip's timing does.
    for (const char* name : {"StartEffect", "ReadySkill3"})
        OnMessage(name, [this] {
            // The first of the two events opens the area and ends the pending state, so the other
            // one cannot open it again.
            if (startIn_ >= 0) StartEffect();
        });
}

// Subscribes the counters and closes an area still open from before. The count of attacks starts
// again at 0, so progress towards the next smash is lost here.
void ZevireSkill3::OnLevel(int /*level*/) {
    _normalAttackCount = 0;
    if (!IsReady || !myHero) return;
    ListenOnce(myHero->OnGetKilled, this, &ZevireSkill3::OnDeath);
    ListenOnce(myHero->OnHeroDealDamageAttack, this, &ZevireSkill3::HandleOnHeroDealDamageAttack);
    engine::Ref<ZevireSkill3> self(this);
    _detectRange.EnemyInRange = [this, self](BaseUnit* u) {
        if (self && open_) Strike(u);
    };
    RemoveDetect();
}

// The smash replaces the last attack of the series. If the record says 4, then 4 - 1 = 3 counted
// attacks are enough and the fourth one is the smash.
bool ZevireSkill3::CheckCondition() {
    return IsReady && mySkill && myHero && myHero->CheckIsMeleeAttack() &&
           mySkill->normalAttackCountEffect() - 1 <= float(_normalAttackCount);
}

void ZevireSkill3::PlaySkill() {
    if (!myHero) return;
    // The side is fixed as the smash begins, so the area and its effect stay there even if he
    // turns during the clip.
    side_ = myHero->movementModule.IsFlip() ? 1.0f : -1.0f;
    myHero->SetTriggerAnim("skill3");
    _normalAttackCount = 0;
    const float s = AnimatorAttackSpeed();
    // The time until the opening frame, shortened by the animation speed. A clip of 1 second
    // opening at frame 10 of 20 takes 0.5 seconds at speed 1 and 0.25 at speed 2.
    startIn_ = (1 / s) * ANIAMTION_LENGHT * START_EFFECT_FRAME / ANIAMTION_FRAMES;
    StartEndSkillCoroutine(2);
}

float ZevireSkill3::AnimatorAttackSpeed() const {
    // The smash clip plays at the animator's "attack_speed", slows and all; the hero's own factor
    // stands in where there is no animator.
    float s = 0;
    if (engine::Animator* a = myHero ? myHero->myAnim.Get() : nullptr) s = a->GetFloat("attack_speed");
    if (!(s > 0) && myHero) s = myHero->AttackAnimationSpeed;
    // The result is above 0 in each case, which callers need because they divide by it.
    return s > 0 ? s : 1;
}

// Opens the area and strikes who stands in it. open_ must be up before the scan, because the enter
// callback strikes just while it is set, and the list is cleared so enemies known from an earlier
// smash count as entering again.
void ZevireSkill3::StartEffect() {
    startIn_ = -1;
    if (!myHero || myHero->isDead) return;
    open_ = true;
    _detectRange.Clear(false);
    _detectRange.SetActive(true);
    const float s = AnimatorAttackSpeed();
    // How long the area stays open. From frame 10 to 14 of 20, a clip of 1 second at speed 1 gives
    // 0.2 seconds.
    endIn_ = (1 / s) * ANIAMTION_LENGHT * (END_EFFECT_FRAME - START_EFFECT_FRAME) / ANIAMTION_FRAMES;
    _detectRange.Scan(myHero->Position() + engine::Vec3{side_ * areaOffset, 0, 0}, ActiveEnemies());
}

// Shows the effect and plays the sound as the area closes. A death before then clears the timer
// through RemoveDetect, so neither appears.
void ZevireSkill3::EndEffect() {
    endIn_ = -1;
    if (myHero)
        if (auto* pool = EffectSpawner::Instance())
            if (BaseEffect* e = pool->GetEffect(_effectId)) {
                // Mirrored whole, every sprite of it, to the side he faces.
                e->SetPosition(myHero->Position() + engine::Vec3{side_ * areaOffset, 0, 0});
                e->Init();
                e->gameObject()->SetLocalScale({side_ > 0 ? -1.0f : 1.0f, 1});
            }
    if (myHero) myHero->PlaySkillSound(3);
    RemoveDetect();
}

// Stops the smash at whatever stage it is: a pending opening, an open area or a pending end. The
// range is cleared without leave events.
void ZevireSkill3::RemoveDetect() {
    open_ = false;
    startIn_ = endIn_ = -1;
    _detectRange.Clear(false);
    _detectRange.SetActive(false);
}

void ZevireSkill3::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    _normalAttackCount = 0;
    RemoveDetect();
}

bool ZevireSkill3::CanTrigger(BaseUnit* u) const { return Alive(u) && !u->IsType(UnitType::FLY); }

// Scales with armour alone: a factor of 1.5 and 40 armour give 60. With no armour the smash still
// stuns but adds no damage.
float ZevireSkill3::CalculateDamage() const {
    return mySkill && myHero ? mySkill->damageBaseOnArmor() * myHero->armor : 0;
}

// Hits one enemy as it enters the area: damage, then the stun, then the weakened defence. The
// target is tested again before each step because the one before may have killed it.
void ZevireSkill3::Strike(BaseUnit* u) {
    if (!myHero || !mySkill) return;
    if (CanTrigger(u)) {
        float damage = CalculateDamage();
        // Healing is sent as negative damage: 100 damage with 0.2 life steal gives him 20 health.
        // It is based on the computed damage, before the target's defences.
        if (myHero->lifeSteal > 0)
            myHero->TakeDamage(-damage * myHero->lifeSteal, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr,
                               myHero);
        u->EventGetAttacked(damage, DamageType::MAGIC, AttackType::AOE, myHero, u);
    }
    auto* pool = EffectSpawner::Instance();
    if (CanTrigger(u) && pool)
        if (auto* stun = pool->GetEffect<StunEffect>(12)) {
            stun->SetStunData(mySkill->stunTime(), u->Position(), false, u, 1);
            stun->Init();
        }
    if (CanTrigger(u) && pool)
        if (auto* brk = pool->GetEffect<ReduceTakeDamageEffect>(119)) {
            brk->SetAttackDamageChange(mySkill->resistanceBreak(), mySkill->resistanceBreakTime(), u);
            brk->Init();
        }
}

// The order matters on long frames: the opening comes first, then the scan, then the end. Even if
// one frame covers the whole window, StartEffect has scanned once before the area closes.
void ZevireSkill3::Update() {
    float dt = Dt();
    if (startIn_ >= 0 && (startIn_ -= dt) < 0) StartEffect();
    if (open_ && myHero) _detectRange.Scan(myHero->Position() + engine::Vec3{side_ * areaOffset, 0, 0}, ActiveEnemies());
    if (endIn_ >= 0 && (endIn_ -= dt) < 0) EndEffect();
}

} // namespace Skill

void RegisterZevireComponents() {
    Unit::RegisterHeroWithSkills<Zevire, Skill::ZevireSkill0, Skill::ZevireSkill1, Skill::ZevireSkill2, Skill::ZevireSkill3>("Zevire");
}
