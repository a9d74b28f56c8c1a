/*
 * Runs a boss whose single FormType field decides her stats, look, sounds and attacks. Init sets
 * the first form, and from then on UpdateManually spends each ready attack turn on a skill, a
 * melee swing, a shot or a search for an enemy. Swings and shots land through StartAttack and
 * AttackRange, which the messages bound in Awake call. A first-form kill schedules
 * UpdateDeadTransform, which switches the form and restores the stats saved by SetDataTransform.
 * Pending rises must be cancelled whenever the body is disabled or its life stops.
 */
#include "battle/enemies/bosses/elora/EnemyElora.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

void EnemyElora::Awake() {
    BaseRangedEnemy::Awake();
    OnMessage("StartAttack", [this] { StartAttack(); });
    OnMessage("AttackRange", [this] { AttackRange(); });
}

void EnemyElora::Init(const Map::WayPoint* wp) {
    BaseRangedEnemy::Init(wp);
    // Set before the two calls below because both branch on it; a body that ended its last life in
    // the second form starts over in the first.
    FormType = EloraFormType::FORM0;
    SetDataTransform();
    SetAnimationRuneTime();
    SetTrigger("move");
    Boss::SetHealthBarVisible(this, true);
    ShowHealthBar();
}

void EnemyElora::ShowHealthBar() { Boss::ShowBossBar(this); }

void EnemyElora::SetDirection(engine::Vec3 d) {
    BaseRangedEnemy::SetDirection(d);
    // The flame on her body follows her body's flip (drawn by the body renderer's children).
    if (auto* o = gameObject() ? gameObject()->FindDescendant("fire") : nullptr)
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetFlipX(IsFlip());
}

// The first-form branch scales fields in place, so it must run once per Init: a second run would
// save the halved values as the originals. With maxHealth 1000 it stores 1000 and leaves her at
// 500 of 500; the second-form branch then puts her at 1000 of 1000.
void EnemyElora::SetDataTransform() {
    if (FormType == EloraFormType::FORM0) {
        minDamagePrevious = minDamage;
        maxDamagePrevious = maxDamage;
        maxHealthPrevious = maxHealth;
        maxDamage *= REDUCE_DATA_PERCENT;
        minDamage *= REDUCE_DATA_PERCENT;
        maxHealth *= REDUCE_DATA_PERCENT;
        health = maxHealth;
        // Armor, resistance and speed are derived from their own maximums, which stay untouched,
        // so they need no saved copy.
        armor = maxArmor * REDUCE_DATA_PERCENT;
        resistance = maxResistance * REDUCE_DATA_PERCENT;
        moveSpeed = maxMoveSpeed * REDUCE_DATA_PERCENT;
        minRangedDamage *= REDUCE_DATA_PERCENT;
        maxRangedDamage *= REDUCE_DATA_PERCENT;
        return;
    }
    minRangedDamage = maxRangedDamage = 0;
    maxHealth = health = maxHealthPrevious;
    minDamage = minDamagePrevious;
    maxDamage = maxDamagePrevious;
    armor = maxArmor;
    resistance = maxResistance;
    moveSpeed = maxMoveSpeed;
    // She never shoots again.
    DisableDetectRange();
    if (auto* r = myRange.Get())
        if (auto* c = r->gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(0);
}

void EnemyElora::SetAnimationRuneTime() {
    const std::string& c = FormType == EloraFormType::FORM1 ? _animationForm1 : _animationForm0;
    // An empty controller name leaves the current one in place.
    if (auto* a = Anim(); a && !c.empty()) a->SetController(c);
}

void EnemyElora::UpdateManually() {
    if (AIState == AI_STATE::ATTACK) {
        if (!AttackTurnReady()) return;
        // The turn is spent before anything is chosen, so a turn that finds no target still waits
        // out attackSpeed.
        SetReadyAttack(attackSpeed);
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        // When silenced she falls through to an ordinary attack instead of losing the turn.
        if (skill && !isSilent()) {
            skill->PlaySkill();
            return;
        }
        if (target) {
            if (!SwingAtBlocker()) return;
            // Without an animator there is no clip to send the message, so the blow is started
            // directly; the shot below does the same.
            if (!Anim()) StartAttack();
        } else if (rangeTarget && FormType == EloraFormType::FORM0) {
            AimRangeShot();
            if (!Anim()) AttackRange();
        } else if (!isChallenged) {
            FindEnemy();
        }
        return;
    }
    BaseEnemy::UpdateManually();
}

bool EnemyElora::GetChallenged(BaseUnit* challenger) {
    if (!challenger) return false;
    if (IsDeath()) return BaseEnemy::GetChallenged(challenger);
    canAttack = false;
    target = challenger;
    // Tested before AIState changes below. If she is already attacking or in a clip, only the walk
    // flag is cleared, since the idle trigger would cut that clip short.
    if (AIState == AI_STATE::ATTACK || IsAnimationTag("skill") || IsAnimationTag("attack") || isAnim) {
        SetBool("is_move", false);
    } else {
        ResetAnimMove();
        SetTrigger("idle");
    }
    AIState = AI_STATE::ATTACK;
    // A challenger takes her into melee: the shooting target is dropped and detection is switched
    // off so that no new one is picked up.
    rangeTarget.Reset();
    isChallenged = true;
    DisableDetectRange();
    return true;
}

engine::Vec3 EnemyElora::GetFirePoint() const {
    // A direction with x of zero counts as facing right. From (2, 1, 0) facing left, the ball
    // starts at (1.424, 2.991, 0.1991).
    return Position() + (Direction().x >= 0 ? engine::Vec3{0.576f, 1.991f, 0.1991f} : engine::Vec3{-0.576f, 1.991f, 0.1991f});
}

engine::Vec3 EnemyElora::PositionMeleeAttackEffect() const {
    return Position() + (IsFlip() ? engine::Vec3{-0.66f, -0.066f, -0.01f} : engine::Vec3{0.66f, -0.066f, -0.01f});
}

void EnemyElora::StartAttack() {
    // The blow lands a moment after the clip's event, carried by the slash's invoke-method bullet;
    // a blow whose life ended meanwhile (death, gate, pool) never lands.
    engine::Ref<EnemyElora> self(this);
    unsigned life = Life();
    auto blow = [self, life] {
        EnemyElora* e = self.Get();
        if (e && e->StillInLife(life)) e->Attack();
    };
    if (auto* slash = Boss::Bullet<InvokeMethodBullet>(INVOKE_METHOD_BULLET)) {
        slash->Init(TIME_DELAY_DEALDAMAGE, TIME_MELEE_SLASH, blow, PositionMeleeAttackEffect(), IsFlip());
        return;
    }
    Boss::LogFallback("Elora: no invoke-method bullet " + std::to_string(INVOKE_METHOD_BULLET) +
                      "; her blow lands on a timer");
    Invoke(blow, TIME_DELAY_DEALDAMAGE);
}

void EnemyElora::AttackRange() {
    BaseUnit* t = rangeTarget.Get();
    // The target is checked again when the clip fires, as it or she may have died since the shot
    // was aimed.
    if (!IsLiveUnit(t) || t->IsDeath() || IsDeath()) return;
    auto* ball = Boss::Bullet<MagicBall>(MAGIC_BALL_BULLET);
    if (!ball) return;
    if (ball->gameObject()) ball->gameObject()->SetPosition(GetFirePoint());
    ball->damageType = damageRangeType;
    ball->Init(RandomUtils::Range(minRangedDamage, maxRangedDamage), this, t, nullptr, false, 0);
}

void EnemyElora::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    // Damage over time and area kills never show the text. For ranged kills the word follows the
    // damage type, and everything else gets the melee word.
    if (RandomUtils::Range(0, 100) <= 49 && attackType != AttackType::DAMAGE_OVER_TIME && attackType != AttackType::AOE)
        if (auto* text = Boss::Effect<TextEffect>(EffectIdConstants::DEAD_VOICE_EFFECT)) {
            text->SetPosition(EffectHeadPoint());
            text->Init(attackType == AttackType::RANGED
                           ? (type == DamageType::PHYSICS ? TextEffect::TEXT_TYPE::BOW
                              : type == DamageType::MAGIC ? TextEffect::TEXT_TYPE::MAGIC
                                                          : TextEffect::TEXT_TYPE::MELEE)
                           : TextEffect::TEXT_TYPE::MELEE);
        }
    Boss::SetHealthBarVisible(this, false);
    ResetAnimMove();
    DisableDetectRange();
    SetTrigger("die");
    if (FormType == EloraFormType::FORM1) {
        // Kill callbacks are sent only here; the first-form path below never reaches them.
        CallbackGetKilledEvents(damage, type, attackType, attacker, tgt);
        Boss::Fall(this, attacker, TIME_PUSH_DEAD);
        return;
    }
    // The first form falls: no kill, no gold; her skills of that form end.
    AIState = AI_STATE::DIE;
    for (auto& ref : skills)
        if (auto* s = ref.Get()) s->OnOwnerStop();
    CheckCancelCombat();
    target.Reset();
    SetUnitDetectAttack(false);
    // Without the callback service she rises at once rather than staying down.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->Invoke<EnemyElora>(this, &EnemyElora::UpdateDeadTransform, TIME_DEAD_FORM0);
    else UpdateDeadTransform();
}

void EnemyElora::UpdateDeadTransform() {
    RemoveAllEffect();
    AIState = AI_STATE::MOVE;
    // Must precede SetAnimationRuneTime and SetDataTransform, which would otherwise reload the
    // first look and halve the stats again.
    FormType = EloraFormType::FORM1;
    isDead = false;
    UpdateDirection();
    SetUnitDetectAttack(true);
    SetAnimationRuneTime();
    ResetAnimMove();
    SetTrigger("move");
    SetDataTransform();
    Boss::SetHealthBarVisible(this, true);
    // Shown after SetDataTransform so that the bar starts from the refilled health.
    ShowHealthBar();
    OnCancelCombat();
}

void EnemyElora::PlayAttackSound() {
    if (FormType == EloraFormType::FORM1) Boss::PlaySounds(_form2AtkSounds, -1);
    else BaseRangedEnemy::PlayAttackSound();
}

void EnemyElora::PlayDieSound() {
    if (FormType == EloraFormType::FORM1) Boss::PlaySounds(_form2DeadSounds, -1);
    else BaseRangedEnemy::PlayDieSound();
}

void EnemyElora::PlaySkillSound(int index) {
    if (FormType == EloraFormType::FORM1) Boss::PlaySounds(_form2SkillSounds, index);
    else BaseRangedEnemy::PlaySkillSound(index);
}

void EnemyElora::CancelRise() {
    // Has to name the same object and method as the Invoke in HandleOnGetKilled to match that
    // pending call.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke<EnemyElora>(this, &EnemyElora::UpdateDeadTransform);
}

void EnemyElora::OnDisable() {
    // A body pooled during its fall never rises in the pool.
    CancelRise();
    BaseRangedEnemy::OnDisable();
}

void EnemyElora::StopLife() {
    BaseRangedEnemy::StopLife();
    CancelRise();
    // The rise and the fallback blow are scheduled through different timers, so cancelling one
    // does not replace cancelling the other.
    CancelInvoke();
}
