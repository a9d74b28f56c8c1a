/*
 * Runs three enemies that cast through animation clips, plus a behaviour that plays a death sound
 * and effect. A skill's PlaySkill starts the clip, and messages registered in Awake bring the shot
 * or blow, called directly when there is no animator. The druid's skill has an extra stage:
 * ReadySkill0 readies a ball and hangs callbacks on the druid, and ShootBullet or a cancel takes
 * both away again. While the ball is held, a stun, a change of opponent or death cancels it, and a
 * teleport aims it anew.
 */
#include "battle/enemies/ordinary/Grando.h"

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/visuals/VisualEffects.h"
#include "battle/enemies/TemplateFields.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
bool Alive(const BaseUnit* u) { return IsLiveUnit(u) && !u->IsDeath(); }
engine::Vec3 Mirror(engine::Vec3 v, bool flip) { return {flip ? v.x : -v.x, v.y, v.z}; }
void ShowScaled(int id, engine::Vec3 at, bool flip, float scale) {
    BaseEffect* fx = enemyfx::Show(id, at);
    if (fx && fx->gameObject()) fx->gameObject()->SetLocalScale({(flip ? -1.0f : 1.0f) * scale, scale});
}
}  // namespace

// ---------------------------------------------------------------- archer

void EnemyGrandoArcher::ReadFields(const nlohmann::json& fields) {
    BaseRangedEnemy::ReadFields(fields);
    TemplateReads::Read(fields, "arrowId", arrowId);
    shootLeft = enemyfields::Vec(fields, "shootLeft", shootLeft);
    shootRight = enemyfields::Vec(fields, "shootRight", shootRight);
    skillLeft = enemyfields::Vec(fields, "skillLeft", skillLeft);
    skillRight = enemyfields::Vec(fields, "skillRight", skillRight);
}

// Flipped means facing right here, as UpdateRangeDirection sets it, so the right-hand offset goes
// with IsFlip.
engine::Vec3 EnemyGrandoArcher::GetShootPoint() const { return Position() + (IsFlip() ? shootRight : shootLeft); }
engine::Vec3 EnemyGrandoArcher::GetFirePoint() const { return Position() + (IsFlip() ? skillRight : skillLeft); }

void EnemyGrandoArcher::UpdateRangeDirection() {
    BaseUnit* t = rangeTarget ? rangeTarget.Get() : target.Get();
    if (!IsLiveUnit(t)) return;
    engine::Vec2 d = t->Position().xy() - Position().xy();
    const float len = d.Length();
    // Too short a distance has no usable direction and would divide by almost zero, so the old one
    // is kept. A target 3 right and 4 up gives (0.6, 0.8) and a flip.
    if (len > 1e-6f) StoreDirection({d.x / len, d.y / len, 0});
    SetFlip(d.x > 0);
}

void EnemyGrandoArcher::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    auto* pool = BulletSpawner::Instance();
    if (!IsLiveUnit(t) || !pool) return;
    auto* arrow = pool->GetBullet<Arrow>(arrowId);
    if (!arrow) return;
    arrow->SetPosition(GetShootPoint());
    arrow->Init(RandomUtils::Range(minRangedDamage, maxRangedDamage), FLY_DURATION, this, t, nullptr, 2.0f);
}

void EnemyGrandoArcherSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    EnemyGrandoArcher* a = shooter.Get();
    if (!a) return;
    a->UpdateRangeDirection();
    a->SetReadyAttack(ANIMATION_LENGTH);
    a->SetTrigger("skill0");
    a->PlaySkillSound(RandomUtils::Range(1, 3));
    if (!a->Anim()) ReadySkill0();  // no skill clip: the arrow leaves at once
}

void EnemyGrandoArcherSkill0::ReadySkill0() {
    EnemyGrandoArcher* a = shooter.Get();
    BaseUnit* t = target.Get();
    auto* pool = BulletSpawner::Instance();
    // Time passes between the cast and the clip's message, so archer and target are both tested
    // again.
    if (!a || a->IsDeath() || !Alive(t) || !pool) return;
    targetPosition = t->Position();
    targetEffectPoint = targetPosition + t->effectPoint;
    auto* arrow = pool->GetBullet<Arrow>(SKILL_ARROW_ID);
    if (!arrow) return;
    arrow->SetPosition(a->GetFirePoint());
    // The arrow may land after this skill is gone, so the callback tests a reference before using
    // it.
    engine::Ref<EnemyGrandoArcherSkill0> self(this);
    arrow->Init(Skill::SkillValues::Value(data), TIME_FLY, a, t,
                [self](BaseUnit* hit) {
                    if (self) self->OnHit(hit);
                },
                2.0f);
}

void EnemyGrandoArcherSkill0::OnHit(BaseUnit* unit) {
    if (!Alive(unit)) return;
    auto* pool = EffectSpawner::Instance();
    auto* fx = pool ? pool->GetEffect<ReduceTakeDamageEffect>(GRANDO_ARCHER_RESISTANCE_BREAK_EFFECT) : nullptr;
    if (!fx) return;
    fx->SetPosition(unit->Position() + unit->effectHeadPoint);
    // The ratio is passed as it is, without the minus sign that would make it a reduction, and
    // lasts Time(data).
    fx->SetAttackDamageChange(Skill::SkillValues::Ratio(data), Skill::SkillValues::Time(data), unit);
    fx->Init();
}

// ---------------------------------------------------------------- druid

void EnemyGrandoDruid::ReadFields(const nlohmann::json& fields) {
    BaseRangedEnemy::ReadFields(fields);
    TemplateReads::Read(fields, "magicId", magicId);
    _normalSkillDir = enemyfields::Vec(fields, "firePoint", _normalSkillDir);
    _normalShootDir = enemyfields::Vec(fields, "shootPoint", _normalShootDir);
}

engine::Vec3 EnemyGrandoDruid::GetFirePoint() const { return Position() + Mirror(_normalSkillDir, IsFlip()); }
engine::Vec3 EnemyGrandoDruid::GetShootPoint() const { return Position() + Mirror(_normalShootDir, IsFlip()); }

bool EnemyGrandoDruid::CheckIsSkill() const {
    engine::Animator* a = Anim();
    // Without an animator this is false, so the druid's turns go on as usual.
    return a && a->currentStateName() == "skill0";
}

void EnemyGrandoDruid::CancelHeldBall() {
    if (onCancelSkill) {
        // CancelSkill clears onCancelSkill while it runs, so a copy is called; calling the member
        // itself would destroy the callable in mid-run.
        auto cancel = onCancelSkill;
        cancel();
    }
}

void EnemyGrandoDruid::AttackRange() {
    BaseUnit* t = tempRangeTarget.Get();
    if (IsLiveUnit(t)) ShootMagicBall(magicId, t, GetShootPoint());
}

void EnemyGrandoDruid::Attack() {
    BaseUnit* t = target.Get();
    // A target whose object is switched off is out of play; the druid lets go instead of swinging
    // at nothing.
    if (t && t->gameObject() && !t->gameObject()->activeInHierarchy()) {
        OnCancelCombat();
        return;
    }
    BaseRangedEnemy::Attack();
}

void EnemyGrandoDruid::OnStunned() {
    BaseRangedEnemy::OnStunned();
    CancelHeldBall();
}

void EnemyGrandoDruid::OnCancelCombat() {
    BaseRangedEnemy::OnCancelCombat();
    CancelHeldBall();
}

void EnemyGrandoDruid::OnTargetComeClose(BaseUnit* unit) {
    if (IsDeath()) {
        // A dead druid sends the unit that reached it out of combat, so it does not stand waiting
        // for a fight.
        if (Alive(unit)) unit->OnCancelCombat();
    } else {
        target = Alive(unit) && unit->gameObject()->activeInHierarchy() ? unit : nullptr;
        canAttack = true;
    }
    CancelHeldBall();
}

bool EnemyGrandoDruid::GetChallenged(BaseUnit* challenger) {
    bool taken = false;
    if (IsDeath()) {
        if (Alive(challenger)) {
            challenger->OnCancelCombat();
            auto& seen = challenger->enemyInSight;
            // The dead druid also takes itself off the challenger's sight list, so it is not
            // picked again from there.
            seen.erase(std::remove(seen.begin(), seen.end(), static_cast<BaseUnit*>(this)), seen.end());
        }
        rangeTarget.Reset();
        isChallenged = false;
        DisableDetectRange();
    } else if (!Alive(challenger)) {
        // OnCancelCombat already drops a held ball, so this early return needs no call of its own.
        OnCancelCombat();
        return false;
    } else {
        // Blows wait until the challenger arrives and OnTargetComeClose allows them. If the druid
        // was already fighting a living target, canAttack is left as it was.
        if (!Alive(target.Get())) canAttack = false;
        target = challenger;
        ResetAnimMove();
        SetTrigger("idle");
        isChallenged = true;
        AIState = AI_STATE::ATTACK;
        rangeTarget.Reset();
        DisableDetectRange();
        taken = true;
    }
    CancelHeldBall();
    return taken;
}

void EnemyGrandoDruid::TelePortChangeAI() {
    if (IsSkill) {
        // The AI change waits until the ball has left the hand.
        engine::Ref<EnemyGrandoDruid> self(this);
        // Tries again after one frame's time, and goes on doing so until ResetSkillBall clears
        // IsSkill.
        if (auto* inv = Invoke::InvokeCallbackUtils::Instance)
            inv->Invoke<EnemyGrandoDruid>(this, &EnemyGrandoDruid::TelePortChangeAI,
                                          TimeManager::Instance().GetDeltaTime());
        return;
    }
    BaseRangedEnemy::TelePortChangeAI();
    CancelHeldBall();
}

void EnemyGrandoDruid::TelePort() {
    BaseRangedEnemy::TelePort();
    if (onTeleport) {
        // The ball follows the druid: its flight is set up again from the new fire point.
        auto reaim = onTeleport;
        reaim();
    }
}

void EnemyGrandoDruid::UpdateManually() {
    // Nothing else, walking included, may run while the skill clip is playing.
    if (CheckIsSkill()) return;
    float dt = TimeManager::Instance().GetDeltaTime();
    if (AIState == AI_STATE::ATTACK) {
        if (!AttackTurnReady()) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        bool canSkill = skill && CheckCanUseSkill();
        // attackSpeed goes in before the cast, because PlaySkill then puts ANIMATION_LENGTH in its
        // place.
        SetReadyAttack(attackSpeed);
        if (canSkill) {
            skill->PlaySkill();
            return;
        }
        StrikeOrShoot();
        return;
    }
    if (AIState == AI_STATE::MOVE && !IsStunned()) {
        WalkStep(dt);
    }
}

void EnemyGrandoDruid::StopLife() {
    CancelHeldBall();
    BaseRangedEnemy::StopLife();
}

void EnemyGrandoDruidSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    EnemyGrandoDruid* d = shooter.Get();
    if (!d) return;
    d->SetReadyAttack(ANIMATION_LENGTH);
    d->SetTrigger("skill0");
    d->UpdateDirection();
    d->PlaySkillSound(RandomUtils::Range(1, 3));
    if (!d->Anim()) {  // no skill clip: the ball is shown and thrown at once
        // The order matters, since ShootBullet needs the ball that ReadySkill0 takes from the
        // pool.
        ReadySkill0();
        ShootBullet();
    }
}

void EnemyGrandoDruidSkill0::ReadySkill0() {
    EnemyGrandoDruid* d = shooter.Get();
    BaseUnit* t = target.Get();
    auto* pool = BulletSpawner::Instance();
    if (!d || d->IsDeath() || !IsLiveUnit(t) || !pool) return;
    targetPosition = t->Position();
    targetEffectPoint = targetPosition + t->effectPoint;
    auto* ball = pool->GetBullet<GrandoDruidBallBullet>(BALL_ID);
    if (!ball) return;
    // Stored before UpdateTargetPosition, which works on _bulletBall and returns if it is empty.
    _bulletBall = ball;
    UpdateTargetPosition();
    InitSkillBall();
}

void EnemyGrandoDruidSkill0::UpdateTargetPosition() {
    EnemyGrandoDruid* d = shooter.Get();
    GrandoDruidBallBullet* ball = _bulletBall.Get();
    if (!d || !ball) return;
    engine::Vec3 start = d->GetFirePoint();
    BaseUnit* t = target.Get();
    // targetPosition is not read again, so the ball aims at where the target stood when it
    // appeared, even if the target walks on. A target no longer live leaves the last aim point in
    // force.
    if (IsLiveUnit(t)) targetEffectPoint = targetPosition + t->effectPoint;
    engine::Ref<EnemyGrandoDruidSkill0> self(this);
    engine::Ref<BaseUnit> aimed(t);
    // Fixed now and handed along, so the area blow and the explosion agree on it at landing.
    bool flies = IsLiveUnit(t) && t->IsType(UnitType::FLY);
    ball->Init(TIME_FLY, start, targetEffectPoint, nullptr, [self, aimed, flies](void*) {
        if (self) self->Explosive(aimed, flies);
    });
}

void EnemyGrandoDruidSkill0::InitSkillBall() {
    EnemyGrandoDruid* d = shooter.Get();
    if (!d) return;
    d->IsSkill = true;
    engine::Ref<EnemyGrandoDruidSkill0> self(this);
    d->onCancelSkill = [self] {
        if (self) self->CancelSkill();
    };
    d->onTeleport = [self] {
        if (self) self->UpdateTargetPosition();
    };
    ListenOnce(d->OnGetKilled, this, &EnemyGrandoDruidSkill0::OnDeath);
}

void EnemyGrandoDruidSkill0::ShootBullet() {
    // A ball already back in the pool may serve another shooter, so it is neither aimed nor flown.
    if (GrandoDruidBallBullet* ball = _bulletBall.Get(); ball && !ball->isPooled) {
        // Aimed again just before the throw, because the druid may have moved or turned since the
        // ball appeared.
        UpdateTargetPosition();
        ball->Fly();
    }
    // Once thrown the ball is no longer held, so a later stun or death does not call it back.
    ResetSkillBall();
}

void EnemyGrandoDruidSkill0::ResetSkillBall() {
    // Everything InitSkillBall set is undone here, on a throw and on a cancel alike; a second call
    // in a row changes nothing.
    _bulletBall.Reset();
    if (EnemyGrandoDruid* d = shooter.Get()) {
        d->IsSkill = false;
        d->onCancelSkill = nullptr;
        d->onTeleport = nullptr;
        d->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &EnemyGrandoDruidSkill0::OnDeath));
    }
}

void EnemyGrandoDruidSkill0::CancelSkill() {
    if (GrandoDruidBallBullet* ball = _bulletBall.Get(); ball && !ball->isPooled) ball->PushBulletToPool();
    ResetSkillBall();
}

void EnemyGrandoDruidSkill0::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { CancelSkill(); }

void EnemyGrandoDruidSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelSkill();
}

void EnemyGrandoDruidSkill0::Explosive(engine::Ref<BaseUnit> aimed, bool aimedFlies) {
    // Nothing bursts if the reference to the aimed unit is empty.
    if (!aimed) return;
    CreateCircleBullet(aimedFlies);
    ShowEffect(aimedFlies);
}

void EnemyGrandoDruidSkill0::CreateCircleBullet(bool aimedFlies) {
    auto* pool = BulletSpawner::Instance();
    auto* area = pool ? pool->GetBullet<CircleColliderBullet>(AREA_ID) : nullptr;
    if (!area) return;
    engine::Ref<EnemyGrandoDruidSkill0> self(this);
    area->Init(Skill::SkillValues::Region(data), 0.1f, targetEffectPoint,
               [self, aimedFlies](BaseUnit* u) {
                   if (self) self->DealDamageCallback(u, aimedFlies);
               },
               nullptr, LayerConstants::ALLY_ONLY);
}

void EnemyGrandoDruidSkill0::DealDamageCallback(BaseUnit* unit, bool aimedFlies) {
    EnemyGrandoDruid* d = shooter.Get();
    // The burst hits only the kind that was aimed at: a ball for a ground unit spares flyers, and
    // one for a flyer spares ground units.
    if (!d || !Alive(unit) || unit->IsType(UnitType::FLY) != aimedFlies) return;
    d->EventAttack(Skill::SkillValues::Value(data), Skill::SkillValues::GetDamageType(data), AttackType::AOE, d, unit);
}

void EnemyGrandoDruidSkill0::ShowEffect(bool aimedFlies) {
    auto* pool = EffectSpawner::Instance();
    auto* fx = pool ? pool->GetEffect<GrandoDruidBallExplodeEffect>(GRANDO_DRUID_SKILL_EXPLOSIONS) : nullptr;
    if (!fx) return;
    fx->SetData(targetEffectPoint, targetPosition, !aimedFlies);
    float r = Skill::SkillValues::Region(data);
    // Scaled with the skill's region so the picture grows with the blow; a region of 0 keeps the
    // scale the effect has.
    if (fx->gameObject() && r > 0) fx->gameObject()->SetLocalScale({r, r});
    fx->Init();
}

// ---------------------------------------------------------------- general

void EnemyGrandoGeneral::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    ListenOnce(OnAttack, this, &EnemyGrandoGeneral::CreateEffect);
}

void EnemyGrandoGeneral::CreateEffect(float, DamageType, AttackType, BaseUnit*, BaseUnit* t) {
    if (!IsLiveUnit(t)) return;
    ShowScaled(HIT_EFFECT_ID, t->Position() + t->effectPoint, IsFlip(), EFFECT_SCALE);
}

bool EnemyGrandoGeneralSkill0::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    // Asks only for readiness and a living opponent; the base condition is not used.
    return isReady && e && Alive(e->target.Get());
}

void EnemyGrandoGeneralSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->SetTrigger("skill0");
    // The opponent is kept from the start of the cast, so the blow lands on it even if the enemy
    // changes target before the clip's message.
    target = e->target;
    e->UpdateDirection();
    e->PlaySkillSound(RandomUtils::Range(1, 3));
    if (!e->Anim()) ReadySkill0();  // no skill clip: the blow lands at once
}

void EnemyGrandoGeneralSkill0::ReadySkill0() {
    BaseEnemy* e = enemy.Get();
    BaseUnit* t = target.Get();
    if (e && IsLiveUnit(t) && !e->IsDeath()) {
        ShowScaled(EnemyGrandoGeneral::HIT_EFFECT_ID, t->Position() + t->effectPoint, e->IsFlip(), EFFECT_SCALE);
        t->EventGetAttacked(Skill::SkillValues::Value(data), DamageType::PHYSICS, AttackType::MELEE, e, t);
    }
    // Cleared after the blow, so a second message from the same clip finds no target.
    target.Reset();
}

void EnemyGrandoGeneralSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    target.Reset();
}

// ---------------------------------------------------------------- death behaviour

void EnemyGrandoDeathBehaviour::ReadFields(const nlohmann::json& fields) {
    TemplateReads::Read(fields, "dieVoiceOverSounds", _dieVoiceOverSounds);
    _deathPoint = enemyfields::Vec(fields, "deathPoint", _deathPoint);
    TemplateReads::Read(fields, "deathScale", _deathScale);
}

void EnemyGrandoDeathBehaviour::OnEnemySpawn(BaseEnemy& e) {
    // Set before the early return, because ShowDieEffect needs it even when there are no sounds.
    _enemy = &e;
    if (!_dieVoiceOverSounds.HasClips()) return;
    ListenOnce(e.OnGetKilled, this, &EnemyGrandoDeathBehaviour::OnDeath);
}

void EnemyGrandoDeathBehaviour::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    std::string clip = _dieVoiceOverSounds.GetRandomClipByRatio();
    if (!clip.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}

void EnemyGrandoDeathBehaviour::ShowDieEffect() {
    engine::Vec3 at = (gameObject() ? gameObject()->position() : engine::Vec3{}) + _deathPoint;
    if (BaseEffect* fx = enemyfx::Show(DIE_EFFECT_ID, at); fx && fx->gameObject())
        fx->gameObject()->SetLocalScale({_deathScale, _deathScale});
    // The enemy is pushed out last, so its position is read above before it can be moved or
    // reused.
    if (BaseEnemy* e = _enemy.Get()) e->PushEnemy();
}

void EnemyGrandoArcherSkill0::Awake() {
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

void EnemyGrandoDruidSkill0::Awake() {
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
    // Two messages split the cast: the first shows the ball at the fire point, the second throws
    // it.
    OnMessage("ShootBullet", [this] { ShootBullet(); });
}

void EnemyGrandoGeneralSkill0::Awake() {
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

void EnemyGrandoDeathBehaviour::Awake() {
    OnMessage("ShowDieEffect", [this] { ShowDieEffect(); });
}
