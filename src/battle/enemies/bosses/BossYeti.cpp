/*
 * Drives a boss whose casts run through shared flags rather than a state machine. A skill's
 * PlaySkill starts its cooldown and sets an animator trigger; the blow itself then comes back to
 * the boss as a named clip event, or on the fixed times below when the body has no clips. The blow
 * reads its numbers from the record of the skill at a fixed index, so the order of the skills
 * matters. IsPlaySkill of the first skill holds him in place, isAnim holds back his strikes, and
 * refusals_ counts the handlers that turn debuffs away. Every path that ends a cast must bring
 * these back to rest.
 */
#include "battle/enemies/bosses/BossYeti.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/enemies/bosses/BossKit.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"

namespace {
using IceAgeBullet = IceAge;  // the bullet kind (the boss's own IceAge() is its clip's hook)

// When the body has no clips, the events come at these times after the cast.
constexpr float kChargeAt = 0.1f, kIceAgeAt = 2.0f, kChargeEndAt = 2.5f, kBlowAt = 0.5f, kBlowEndAt = 1.0f;

// Null when the boss is gone or is of another class, so each caller tests the result before using
// it.
BossYeti* Yeti(const engine::Ref<BaseEnemy>& e) { return dynamic_cast<BossYeti*>(e.Get()); }

// Points into the skill's own data and copies nothing. Null when there is no enemy or no skill at
// that index; the blows below then deal nothing.
const SkillData* Record(const BaseEnemy* e, int i) {
    auto* s = e ? e->GetSkill(i) : nullptr;
    return s ? &s->data : nullptr;
}
}  // namespace

// The strings are the names the events arrive under, so a renamed one no longer reaches its
// method.
void BossYeti::Awake() {
    BaseEnemy::Awake();
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("Charge", [this] { Charge(); });
    OnMessage("IceAge", [this] { IceAge(); });
    OnMessage("Smash", [this] { Smash(); });
    OnMessage("Roar", [this] { Roar(); });
}

void BossYeti::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    refusals_ = 0;  // a new life starts without the charge's refusal (the unit dropped its handlers)
    Boss::SetHealthBarVisible(this, true);
    ShowHealthBar();
}

void BossYeti::ShowHealthBar() { Boss::ShowBossBar(this); }

bool BossYeti::IsCharging() const {
    auto* s = dynamic_cast<BossYetiSkill0*>(GetSkill(0));
    return s && s->IsPlaySkill;
}

// The lowest ready index wins: with skills 1 and 2 both ready it returns 1. Empty slots are passed
// over, and -1 means none is ready.
int BossYeti::GetReadySkill() const {
    for (int i = 0; i < int(skills.size()); ++i)
        if (skills[size_t(i)] && skills[size_t(i)]->isReady) return i;
    return -1;
}

// Walking is left to the base class, except during the charge, when skipping the base update is
// what keeps him standing. In combat he strikes only with a blocker present, his attack ready, no
// stun and no animation running. In other states nothing happens here.
void BossYeti::UpdateManually() {
    if (AIState == AI_STATE::MOVE) {
        if (IsCharging()) return;
        BaseEnemy::UpdateManually();
        return;
    }
    if (AIState != AI_STATE::ATTACK || IsDeath()) return;
    if (!Blocker() && !IsCharging() && !isAnim) {  // its blocker fell or left: walk on
        OnCancelCombat();
        return;
    }
    if (!canAttack || !readyToAttack || isStun() || isAnim) return;
    StrikeBlocker();
}

// Goes back to the lane and faces the next waypoint. During the charge he keeps his facing. The
// length test avoids a division by zero when he already stands on the waypoint. The target is
// dropped even when he is dead.
void BossYeti::OnCancelCombat() {
    if (!IsDeath()) {
        AIState = AI_STATE::MOVE;
        if (!IsCharging() && ValidIndex(nextPoint)) {
            engine::Vec2 d = P(nextPoint).xy() - Position().xy();
            float len = d.Length();
            if (len > 1e-6f) SetDirection({d.x / len, d.y / len, 0});
        }
    }
    target.Reset();
}

// A blocker that engages him in the middle of a skill clip is accepted here without the base's
// handling: he takes the target and enters combat, but canAttack goes false so that UpdateManually
// starts no strike over the clip.
bool BossYeti::GetChallenged(BaseUnit* challenger) {
    if (!challenger) return false;
    if (IsDeath() || !IsAnimationTag("skill")) return BaseEnemy::GetChallenged(challenger);
    canAttack = false;
    target = challenger;
    ResetAnimMove();
    AIState = AI_STATE::ATTACK;
    return true;
}

void BossYeti::ReadyToAttack() { readyToAttack = true; }

// Adding and removing both build their handler here, so that they name the same object and method.
EffectEvent::Handler BossYeti::Refusal() { return EffectEvent::Handler::Bind(this, &BossYeti::BossYeti_OnNewEffectAdded); }

void BossYeti::SubscribeRefusal() {
    OnNewEffectAdded.Add(Refusal());
    ++refusals_;
}

int BossYeti::RefusalCount() const { return refusals_; }

// A value of 0 or less ends the animation and takes off one refusal. After one charge refusals_ is
// 1: the first SetIsAnim(0) removes the handler and leaves 0, and a second one finds nothing to
// remove.
void BossYeti::SetIsAnim(int value) {
    isAnim = value > 0;
    if (value < 1 && refusals_ > 0) {
        OnNewEffectAdded.Remove(Refusal());
        --refusals_;
    }
}

void BossYeti::BossYeti_OnNewEffectAdded(DynamicEffect* effect) {
    if (effect && !effect->IsEffectBuff()) effect->isAcceptable = false;
}

void BossYeti::Charge() {
    PlaySkillSound(0);
    Boss::ShowEffect(CHARGE_EFFECT, Position());
    Boss::ShowEffect(CHARGE_EFFECT_BODY, Position() + effectPoint);
}

// The blast's damage, size and freeze time come from the record of skill 0.
void BossYeti::IceAge() {
    if (IsDeath()) return;
    PlaySkillSound(1);
    const SkillData* d = Record(this, 0);
    if (!d) return;
    if (BaseEffect* fx = Boss::ShowEffect(ICE_AGE_EFFECT, Position() + (IsFlip() ? ICE_AGE_OFFSET_FLIP : ICE_AGE_OFFSET)))
        fx->SetFlip(IsFlip());
    float freeze = Skill::SkillValues::Time(*d);
    if (auto* ice = Boss::Bullet<IceAgeBullet>(iceAgeBullet)) {
        if (ice->gameObject()) ice->gameObject()->SetPosition(Position());
        ice->shooter = this;
        ice->Init(Skill::SkillValues::Value(*d), freeze, Skill::SkillValues::Range(*d));
        return;
    }
    // No ice-age template: a damage circle of the same size whose hits freeze.
    Boss::LogFallback("Yeti: bullet " + std::to_string(iceAgeBullet) + " is no ice age; a damage circle stands in");
    auto* circle = Boss::Bullet<DamageCircle>(FALLBACK_ICE_AGE_BULLET);
    if (!circle) return;
    // The hit callback takes plain copies of the effect id and the time, so it does not reach back
    // into the boss when a hit comes later. Towers are not frozen.
    int fxId = freezeEffect;
    circle->Init(Skill::SkillValues::Value(*d), Skill::SkillValues::Range(*d), DamageType::MAGIC, AttackType::AOE,
                 Position(), this, nullptr,
                 [fxId, freeze](BaseUnit* u) {
                     if (!IsLiveUnit(u) || u->IsDeath() || u->IsType(UnitType::TOWER)) return;
                     if (auto* f = Boss::Effect<FrozenEffect>(fxId)) f->Init(u, freeze);
                 },
                 0, false, nullptr, LayerConstants::ALLY_ONLY, false);
}

// The sound plays even when the blow is then dropped for a missing record or a dead boss. The
// facing sets both the side the bullet starts on and its direction, 1 when flipped and -1
// otherwise.
void BossYeti::Smash() {
    const SkillData* d = Record(this, 1);
    PlaySkillSound(2);
    if (!d || IsDeath()) return;
    auto* b = Boss::Bullet<BlowUp>(SMASH_BULLET);
    if (!b) return;
    if (b->gameObject()) b->gameObject()->SetPosition(Position() + (IsFlip() ? SMASH_OFFSET_FLIP : SMASH_OFFSET));
    b->shooter = this;
    b->Init(IsFlip() ? 1 : -1, Skill::SkillValues::Range(*d));
}

void BossYeti::Roar() {
    const SkillData* d = Record(this, 2);
    if (BaseEffect* fx = Boss::ShowEffect(ROAR_EFFECT, Position() + (IsFlip() ? ROAR_OFFSET_FLIP : ROAR_OFFSET)))
        fx->SetFlip(IsFlip());
    PlaySkillSound(3);
    if (!d || IsDeath()) return;
    auto* b = Boss::Bullet<BuffDamage>(ROAR_BULLET);
    if (!b) return;
    if (b->gameObject()) b->gameObject()->SetPosition(Position());
    b->shooter = this;
    // Value and ratio are percents in the record: 30 is passed on as 0.3.
    b->Init(Skill::SkillValues::Range(*d), Skill::SkillValues::Value(*d) / 100.0f,
            Skill::SkillValues::Get(*d, "ratio") / 100.0f, Skill::SkillValues::Time(*d));
}

void BossYeti::StopLife() {
    BaseEnemy::StopLife();
    CancelInvoke();
    // Each subscription is removed singly, so the count and the handlers reach zero together.
    while (refusals_ > 0) {
        OnNewEffectAdded.Remove(Refusal());
        --refusals_;
    }
}

// ---------------------------------------------------------------- skills

void BossYetiSkill0::Awake() { OnMessage("ReadyAttack", [this] { ReadyAttack(); }); }

void BossYetiSkill0::OnEnable() { IsPlaySkill = false; }

// Without clips the events run from the cast: charge at 0.1 s, blast at 2 s, refusal off at 2.5 s.
// ReadyAttack follows at 3 s with or without clips and lets him walk again.
void BossYetiSkill0::PlaySkill() {
    StartCooldown();
    BossYeti* yeti = Yeti(enemy);
    if (!yeti) return;
    IsPlaySkill = true;
    yeti->SubscribeRefusal();
    Invoke([this] { ReadyAttack(); }, TIME_CHARGE);
    yeti->SetTrigger("skill0");
    Boss::ClipEvent(yeti, this, kChargeAt, [yeti] { yeti->Charge(); });
    Boss::ClipEvent(yeti, this, kIceAgeAt, [yeti] { yeti->IceAge(); });
    Boss::ClipEvent(yeti, this, kChargeEndAt, [yeti] { yeti->SetIsAnim(0); });
}

void BossYetiSkill0::ReadyAttack() {
    // Cleared before OnCancelCombat, which turns him to the next waypoint only when IsCharging is
    // false.
    IsPlaySkill = false;
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->isAnim = false;
    if (!e->IsDeath() && !e->target) e->OnCancelCombat();
}

void BossYetiSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
    // The cancelled ReadyAttack can no longer clear the flag, and left on it would keep him
    // standing.
    IsPlaySkill = false;
}

void BossYetiBlowSkill::Awake() { OnMessage("ReadyAttack", [this] { ReadyAttack(); }); }

// The member pointer given by the subclass picks the blow, so the smash and the roar share this
// timing: blow at 0.5 s, hands free at 1 s without clips.
void BossYetiBlowSkill::PlaySkill() {
    StartCooldown();
    BossYeti* yeti = Yeti(enemy);
    if (!yeti) return;
    yeti->SetTrigger(trigger_);
    Boss::ClipEvent(yeti, this, kBlowAt, [yeti, blow = blow_] { (yeti->*blow)(); });
    Boss::ClipEvent(yeti, this, kBlowEndAt, [this] { ReadyAttack(); });
}

void BossYetiBlowSkill::ReadyAttack() {
    if (BaseEnemy* e = enemy.Get()) e->isAnim = false;
}

void BossYetiBlowSkill::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    CancelInvoke();
}
