#include "foundation/core/Constants.h"
#include "battle/core/map/WayPoint.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/dorov/Dorov.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/bullets/status/StatusMarks.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavAgent2D.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

namespace {
float Dist2(engine::Vec3 a, engine::Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
} // namespace

// ---- the movement module

namespace Unit {

bool DorovMovementModule::CheckCanMoveTeleport(engine::Vec3 p) const {
    if (!CheckCanMove()) return false;
    if (moveType == MoveType::TELEPORT) return true;
    return Dist2(p, myHero->Position()) > LimitMoveFast * LimitMoveFast;
}

void DorovMovementModule::Move(engine::Vec3 p, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) {
    if (!CheckCanMove()) return;
    NextPoint = Normalise(p);
    MoveSpeed = moveSpeed;
    heroMoveType = type;
    onMoveComplete = std::move(onComplete);
    bool teleport = CheckCanMoveTeleport(p);
    if (type == HeroMoveType::AI) {
        if (teleport) MoveTeleport(p);
        else MoveAI(p);
    } else {
        if (teleport) MoveTeleport(p);
        else MoveNotAI(p);
    }
    IsMove = true;
}

void DorovMovementModule::MoveTeleport(engine::Vec3 p) {
    moveType = MoveType::TELEPORT;
    StopAgent();
    if (auto* a = agent.Get()) a->SetMaxSpeed(MoveSpeed);
    SetSortingLayer("unit");
    // A teleport of no length still lands in the next frame.
    timeMove = std::max(TimeTo(p), 1e-6f);
    UpdateDirection(p);
}

void DorovMovementModule::Step(float dt) {
    if (heroMoveType == HeroMoveType::AI && timeMove > 0) {
        timeMove = 1;  // the agent carries her; its arrival ends the walk
    } else if (timeMove <= 0) {
        return;
    }
    if (moveType == MoveType::TELEPORT) {
        myHero->gameObject()->SetPosition(Normalise(NextPoint));
        timeMove = 0;
    } else if (heroMoveType == HeroMoveType::NOT_AI) {
        if (!CheckCanMove()) return;
        engine::Vec3 at = myHero->Position() + direction * (dt * MoveSpeed);
        if (timeMove - dt <= 0) at = NextPoint;  // no overshoot of the last frame
        myHero->gameObject()->SetPosition(Normalise(at));
    }
    timeMove -= dt;
    if (timeMove <= 0) MoveComplete(myHero->Position());
}

} // namespace Unit

// ---- the unit

Dorov::Dorov()
    : BaseHero(std::make_unique<Unit::DorovMovementModule>(), std::make_unique<Unit::DorovSkillModule>()) {}

void Dorov::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"teleportTime", &_teleportTime}, {"bullet", &myBulletId},
        {"attackEffect", &attackEffectId}, {"teleportEffect", &teleportEffectId}});
}

void Dorov::AttackRange() {
    if (ShootMagicBallAtRangedTarget(myBulletId, Position() + _firePoint)) rangedTarget = nullptr;
}

void Dorov::Attack() {
    BaseHero::Attack();
    ShowEffectAtTarget(attackEffectId);
}

void Dorov::Init() {
    BaseHero::Init();
    isCanPlayVoice = true;
    stance_ = false;
    CheckUseAllSkillStack = false;
    movementModule.LimitMoveFast = limitMoveFast;
    InitSkill();
}

void Dorov::EndStance() {
    if (!InStance()) return;
    stance_ = false;
    SetBoolAnim("b_move", false);
    SetTriggerAnim("skill0_end");
}

void Dorov::OnCancelCombat() {
    BaseHero::OnCancelCombat();
    EndStance();
}

void Dorov::ShowTeleportEffect(engine::Vec3 at, bool isFirst, bool isFlip) {
    auto* pool = EffectSpawner::Instance();
    BaseEffect* e = pool ? pool->GetEffect(teleportEffectId) : nullptr;
    if (!e) return;
    e->SetPosition(at);
    e->SetTime(1.7f);
    e->SetFlip(isFlip);
    e->Init();
    if (auto* a = e->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger(isFirst ? "init" : "hide");
}

void Dorov::Move(engine::Vec3 p, bool isAI) {
    heroMoveType = isAI ? HeroMoveType::AI : HeroMoveType::NOT_AI;
    position = Unit::BaseHeroMovementModule::Normalise(p);
    animationModule.StopAnimation();
    movementModule.StopMoveIgnoreCallback();
    bool teleport = Movement().CheckCanMoveTeleport(position) && Dist2(position, Position()) > 0;
    bool flip = movementModule.IsFlip();
    const char* trigger = "move0";
    if (teleport) {
        ShowTeleportEffect(Position(), true, flip);
        ShowTeleportEffect(position, false, flip);
        movementModule.moveType = Unit::MoveType::TELEPORT;
        trigger = "move1";
    } else {
        movementModule.moveType = Unit::MoveType::NORMAL;
    }
    engine::Ref<Dorov> self(this);
    animationModule.SetTriggerAnimation(trigger, [this, self] { if (self) HandleOnStartMoveAnimationComplete(); },
                                        "move", _teleportTime);
    myState = StateUnit::MOVE;
    movementModule.timeRallyCurrent = 0;
}

void Dorov::HandleOnStartMoveAnimationComplete() {
    if (isDead || !movementModule.CheckCanMove()) return;
    engine::Ref<Dorov> self(this);
    // A teleport lands in the module's next frame, whatever the distance and speed.
    movementModule.Move(position, moveSpeed, heroMoveType, [this, self](engine::Vec3 at) {
        if (self) HandleDorovMoveComplete(at);
    });
    if (movementModule.IsMove && movementModule.moveType == Unit::MoveType::TELEPORT) ++teleports;
}

void Dorov::HandleDorovMoveComplete(engine::Vec3) {
    engine::Ref<Dorov> self(this);
    const char* trigger = movementModule.moveType == Unit::MoveType::TELEPORT ? "init_idle1" : "init_idle0";
    animationModule.ResetTriggerAnimation("move0");
    animationModule.SetTriggerAnimation(trigger, [this, self] { if (self) HandleOnDorovMoveAnimationComplete(); },
                                        "idle", 2.0f);
}

void Dorov::HandleOnDorovMoveAnimationComplete() {
    auto& m = movementModule;
    if (BaseUnit* t = target.Get()) m.UpdateDirection(t->Position());
    canAttack = true;
    myState = StateUnit::IDLE;
    m.CheckMoveBack = true;
    attackModule.CanListenAttack = true;
    m.timeRallyCurrent = 0;
    m.MoveReady = false;
    m.moveType = Unit::MoveType::NORMAL;
    if (!skillModule.skillActiveReady || isDead) return;
    skillModule.skillActiveReady = false;
    engine::Vec3 a = skillModule.NextPoint, b = m.NextPoint;
    if (Dist2(a, b) < 1e-10f) {
        SelectSkillHero();
    } else {
        PlaySkillActive(skillModule.NextPoint, {});
        myState = StateUnit::SKILL;
    }
}

void Dorov::SelectSkillHero() {
    skillModule.NextPoint = movementModule.NextPoint;
    bool moving = animationModule.InfoIsTag("move") || animationModule.InfoIsTag("init_move") ||
                  (myState == StateUnit::MOVE && movementModule.IsMove);
    if (!moving) {
        if (!InStance()) {
            animationModule.SetTriggerAnimation("skill0");
            OnCancelCombat();
        }
        stance_ = true;
        myState = StateUnit::SKILL;
        canAttack = false;
        PlaySkillVoiceSound();
    } else {
        skillModule.skillActiveReady = true;
        canAttack = false;
    }
}

void Dorov::Skill(engine::Vec3 point) {
    if (!TakeSkillOrder(point)) return;
    if (!skillModule.CheckUseSkillInRange(point)) {
        skillModule.skillActiveReady = true;
        canAttack = false;
        Move(skillModule.GetPointSkill(point), true);
        return;
    }
    if (movementModule.moveType == Unit::MoveType::TELEPORT && myState == StateUnit::MOVE) {
        skillModule.skillActiveReady = true;
        canAttack = false;
        return;
    }
    skillModule.skillActiveReady = false;
    movementModule.StopMove();
    PlaySkillActive(point, {});
}

void Dorov::CancelSkill() {
    if (skillModule.skillActiveReady) {
        movementModule.RallyPoint = Unit::BaseHeroMovementModule::Normalise(Position());
        OnCancelCombat();
        movementModule.StopMoveIgnoreCallback();
    }
    skillModule.skillActiveReady = false;
    animationModule.SetTriggerAnimation(InStance() ? "skill0_end" : "idle0");
    stance_ = false;
}

void Dorov::CancelSelectSkillHero() {
    skillModule.skillActiveReady = false;
    if (myState != StateUnit::MOVE) OnCancelCombat();
    CancelInvokeIECanPlayVoice();
}

void Dorov::UseAllSkillStack() {
    CheckUseAllSkillStack = true;
    CancelInvokeIECanPlayVoice();
}

bool Dorov::CheckCanAutoSelectSkill() {
    if ((myState == StateUnit::MOVE && movementModule.moveType == Unit::MoveType::TELEPORT) || isDead) return false;
    return BaseHero::CheckCanAutoSelectSkill();
}

void Dorov::PlaySkillVoiceSound() {
    if (!isCanPlayVoice) return;
    StartInvokeIECanPlayVoice();
    soundModule.PlaySound(Unit::SoundType::VOICE_SKILL0);
}

void Dorov::StartInvokeIECanPlayVoice() {
    isCanPlayVoice = false;
    Scheduler().Invoke(this, &Dorov::IECanPlayVoice, 10.0f);
}

void Dorov::CancelInvokeIECanPlayVoice() {
    isCanPlayVoice = true;
    Scheduler().CancelInvoke(this, &Dorov::IECanPlayVoice);
}

// ---- skills

namespace Skill {

// skill 0: big magic ball

std::vector<Unit::TemplateField> DorovSkill0::Fields() {
    return {{"magicPrefab", &magicPrefab}, {"flightTime", &flightTime}};
}

Unit::SkillButtonData DorovSkill0::GetSkillButtonData() const {
    Unit::SkillButtonData d;
    if (!mySkill) return d;
    d.stack = std::max(1, int(mySkill->stack()));
    d.time_stack = mySkill->timeStack();
    d.cooldown = mySkill->cooldown();
    return d;
}

void DorovSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!myHero || !mySkill) return;
    position = p;
    auto* d = dynamic_cast<Dorov*>(myHero);
    if (d && d->InStance()) {
        Scheduler().Invoke(this, &DorovSkill0::ReadySkill0, 0.05f);
    } else {
        Scheduler().Invoke(this, &DorovSkill0::ReadySkill0, 0.25f);
        myHero->SetTriggerAnim("skill0");
        myHero->SetBoolAnim("b_move", false);
    }
    StartCooldown(mySkill->cooldown());
}

float DorovSkill0::CalcualteDamage() const {
    if (!mySkill || !myHero) return 0;
    return std::max(0.0f, mySkill->baseDamage() + mySkill->baseOnAttack() * myHero->maxRangedDamage);
}

void DorovSkill0::ReadySkill0() {
    if (!myHero || !mySkill || myHero->isDead) return;
    myHero->PlaySkillSound(0);
    // The ball flies in an arc from her hand and bursts where it lands.
    auto* spawner = BulletSpawner::Instance();
    auto* ball = spawner ? spawner->GetBullet<BigMagicBall>(magicPrefab) : nullptr;
    if (ball) {
        auto* d = dynamic_cast<Dorov*>(myHero);
        engine::Vec3 start = myHero->Position() + (d ? d->FirePoint() : engine::Vec3{});
        ball->shooter = myHero;
        ball->Init(flightTime, start, position, CalcualteDamage(), mySkill->region(), mySkill->damageType());
    }
    ++balls;
    CheckUseAllStack();
    // Without a stance to end it, the cast ends like any other.
    if (auto* d = dynamic_cast<Dorov*>(myHero); d && !d->InStance() && myHero->myState == Unit::StateUnit::SKILL)
        StartEndSkillCoroutine(0.5f);
}

void DorovSkill0::CheckUseAllStack() {
    auto* d = dynamic_cast<Dorov*>(myHero);
    if (!d || !d->CheckUseAllSkillStack) return;
    d->CheckUseAllSkillStack = false;
    d->OnCancelCombat();
    d->SetTriggerAnim("skill0_end");
}

void DorovSkill0::OnDisable() { Scheduler().CancelInvoke(this, &DorovSkill0::ReadySkill0); }

// skill 1: magic blast and kill stacks

std::vector<Unit::TemplateField> DorovSkill1::Fields() {
    return {{"magicEffect", &_magicEffectId}, {"damageCircle", &_damageCircleId}, {"releaseDelay", &releaseDelay}};
}

void DorovSkill1::Awake() {
    Unit::HeroSkill<DorovSkillData1>::Awake();
    if (!_killStackBar) _killStackBar = gameObject()->GetComponentInChildren<Unit::UI::StackBar>(true);
}

void DorovSkill1::OnReadyMessage() {
    if (releaseIn_ >= 0) ReadySkill1();
}

void DorovSkill1::Initialize() {
    if (!IsLearned() || !mySkill || !myHero) return;
    ListenOnce(myHero->OnGetKilled, this, &DorovSkill1::OnDead);
    if (auto* bar = _killStackBar.Get()) {
        bar->_maxStack = mySkill->attackBonusStack();
        bar->SetStack(float(_killStacks));
        bar->_isCanStack = true;
    }
}

bool DorovSkill1::CheckCondition() {
    return myHero && myHero->attackModule.AttackTypeUnit == AttackType::RANGED && IsReady;
}

void DorovSkill1::PlaySkill() {
    if (!myHero || !mySkill) return;
    BaseUnit* t = myHero->target.Get();
    _enemy = dynamic_cast<BaseEnemy*>(t) ? t : nullptr;
    myHero->SetTriggerAnim("passive0");
    StartCooldown(mySkill->cooldown());
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

float DorovSkill1::CalculateDamage() const {
    return mySkill && myHero ? mySkill->baseDamage() + mySkill->baseOnResistance() * myHero->resistance : 0;
}

void DorovSkill1::ReadySkill1() {
    releaseIn_ = -1;
    BaseUnit* enemy = _enemy.Get();
    _enemy.Reset();
    if (!enemy || !myHero || !mySkill || myHero->isDead) return;
    myHero->PlaySkillSound(1);
    float region = mySkill->region();
    // The visual lands where the enemy will be, pulled towards the middle on a side lane.
    engine::Vec3 p = enemy->GetFuturePosition(_time);
    p.z = 0;
    if (auto* be = dynamic_cast<BaseEnemy*>(enemy); be && be->Path()) {
        float h = region * 0.5f, offset = 0;
        if (be->Path()->myLane == Map::WayPoint::LANE::RIGHT) offset = 0.2f - h;
        else if (be->Path()->myLane == Map::WayPoint::LANE::LEFT) offset = h - 0.2f;
        engine::Vec3 d = be->Direction();
        p = p + engine::Vec3{d.y, -d.x, 0} * offset;
    }
    if (auto* pool = EffectSpawner::Instance())
        if (BaseEffect* e = pool->GetEffect(_magicEffectId)) {
            e->SetPosition(p);
            e->SetSize(region);
            e->Init();
        }
    // The blast strikes around the enemy where it stands now.
    engine::Ref<DorovSkill1> self(this);
    if (auto* bullets = BulletSpawner::Instance())
        if (auto* circle = bullets->GetBullet<DamageCircle>(_damageCircleId))
            circle->Init(CalculateDamage(), region, mySkill->damageType(), AttackType::AOE, enemy->Position(), myHero,
                         enemy,
                         [self](BaseUnit* u) {
                             if (DorovSkill1* s = self.Get()) s->OnDealDamage(u);
                         },
                         0, false, nullptr, LayerConstants::ENEMY_ONLY, false);
}

void DorovSkill1::OnDealDamage(BaseUnit* u) {
    if (IsLiveUnit(u) && u->IsDeath()) AddKillEffect();
}

float DorovSkill1::GetBonusDamageByKill() const {
    return mySkill ? mySkill->attackBonusByKill() * float(_killStacks) : 0;
}

void DorovSkill1::AddKillEffect() {
    ChangeDamge(-GetBonusDamageByKill());
    StackKill();
    ChangeDamge(GetBonusDamageByKill());
}

void DorovSkill1::StackKill() {
    if (!mySkill) return;
    int max = int(std::lround(mySkill->attackBonusStack()));
    // The count never passes its maximum.
    _killStacks = std::min(_killStacks + 1, max);
    if (auto* bar = _killStackBar.Get()) {
        bar->IncrementStack(1);
        if (_killStacks >= max) bar->_isCanStack = false;
    }
}

void DorovSkill1::ChangeDamge(float change) {
    if (!myHero) return;
    myHero->minDamage += change;
    myHero->maxDamage += change;
    myHero->minRangedDamage += change;
    myHero->maxRangedDamage += change;
    applied_ += change;
}

void DorovSkill1::ResetAttackBonusByKill() {
    ChangeDamge(-applied_);
    applied_ = 0;
    _killStacks = 0;
    if (auto* bar = _killStackBar.Get()) bar->SetStack(0);
}

void DorovSkill1::Update() {
    if (releaseIn_ >= 0 && (releaseIn_ -= Dt()) < 0) ReadySkill1();
}

void DorovSkill1::OnDisable() {
    releaseIn_ = -1;
    ResetAttackBonusByKill();
}

// skill 2: the mark that explodes

std::vector<Unit::TemplateField> DorovSkill2::Fields() { return {{"markEffect", &markEffectPrefab}}; }

void DorovSkill2::OnLevel(int /*level*/) {
    if (!IsReady || !myHero) return;
    ListenOnce(myHero->OnDealDamage, this, &DorovSkill2::HandleOnDealDamage);
}

bool DorovSkill2::IsMarked(const BaseUnit* u) { return u && u->HasEffect<MagicMarkEffect>(); }

void DorovSkill2::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit* attacker, BaseUnit* target) {
    if (!IsReady || !mySkill || !IsLiveUnit(target) || target->IsDeath()) return;
    auto* pool = EffectSpawner::Instance();
    auto* mark = pool ? pool->GetEffect<MagicMarkEffect>(markEffectPrefab) : nullptr;
    if (!mark) return;
    mark->SetData(mySkill->value(), mySkill->region(), mySkill->time(), mySkill->time_per_time(), mySkill->damage_type(),
                  AttackType::AOE, attacker, target);
    mark->Init();
}

// skill 3: slow after kills, burns on area hits

std::vector<Unit::TemplateField> DorovSkill3::Fields() {
    return {{"slowEffect", &slowEffectId}, {"poisonEffect", &poisonEffectId}};
}

void DorovSkill3::OnLevel(int /*level*/) {
    killEnemy = false;
    if (!IsReady || !myHero || !mySkill) return;
    // Subscribed once however often the level is set.
    ListenOnce(myHero->OnKill, this, &DorovSkill3::HandleOnKill);
    ListenOnce(myHero->OnDealDamage, this, &DorovSkill3::HandleOnDealDamage);
    ratio = mySkill->ratio() * 100;
}

bool DorovSkill3::CheckCondition() { return IsReady && killEnemy; }

void DorovSkill3::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (!mySkill) return;
    killEnemy = true;
    Scheduler().Invoke(this, &DorovSkill3::ExpireSkillEnemy, mySkill->time());
}

float DorovSkill3::CalculateProbabilityIgnite() const {
    if (!mySkill || !myHero) return 0;
    float n = mySkill->numberResistanceBonusProbability();
    return mySkill->baseProbability() +
           (n != 0 ? mySkill->bonusProbabilityBaseOnResistance() * (myHero->resistance / n) : 0.0f);
}

void DorovSkill3::Ignite(BaseUnit* enemy) {
    auto* pool = EffectSpawner::Instance();
    auto* p = pool && mySkill ? pool->GetEffect<PoisonEffect>(poisonEffectId) : nullptr;
    if (!p) return;
    p->shooter = myHero;
    p->SetPoisonData(mySkill->igniteTime(), enemy->Position(), enemy, 1,
                     mySkill->igniteDamagePerSecond() * enemy->maxHealth, myHero, 0, 0);
    p->Init();
}

void DorovSkill3::HandleOnDealDamage(float, DamageType, AttackType attackType, BaseUnit*, BaseUnit* target) {
    if (!IsLiveUnit(target) || !mySkill) return;
    if (CheckCondition())
        if (auto* pool = EffectSpawner::Instance())
            if (auto* slow = pool->GetEffect<SlowEffect>(slowEffectId)) {
                slow->SetSlowData(ratio, mySkill->value(), target);
                slow->Init();
            }
    if (!target->IsDeath() && attackType == AttackType::AOE) {
        float p = CalculateProbabilityIgnite();
        if (p * 100 >= float(RandomUtils::Range(1, 100))) Ignite(target);
    }
}

void DorovSkill3::OnDestroy() {
    if (myHero && IsLiveUnit(myHero)) {
        myHero->OnKill.Remove(CombatEvent::Handler::Bind(this, &DorovSkill3::HandleOnKill));
        myHero->OnDealDamage.Remove(CombatEvent::Handler::Bind(this, &DorovSkill3::HandleOnDealDamage));
    }
    BaseSkillHero::OnDestroy();
}

} // namespace Skill

void RegisterDorovComponents() {
    Unit::RegisterHeroWithSkills<Dorov, Skill::DorovSkill0, Skill::DorovSkill1, Skill::DorovSkill2, Skill::DorovSkill3>("Dorov");
}
