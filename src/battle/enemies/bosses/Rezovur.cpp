/*
 * Runs a boss whose update only chooses an action and sets its trigger; the damage and the skills
 * follow when her clips send the matching message back. UpdateManually tries the first skill, then
 * combat, then walking. A cast started on the walk parks her in AI state NONE, and
 * FinishCastingSkill is what puts her back on the lane. A body without an animator goes through
 * StandInCast, which plays the same steps on timers.
 */
#include "battle/enemies/bosses/Rezovur.h"

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
// A missing key or a value that is no list gives an empty result, and entries that are not strings
// are dropped.
std::vector<std::string> Clips(const nlohmann::json& f, const char* key) {
    std::vector<std::string> out;
    if (auto it = f.find(key); it != f.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_string()) out.push_back(c.get<std::string>());
    return out;
}
}  // namespace

void Rezovur::ReadFields(const nlohmann::json& fields) {
    BaseRangedEnemy::ReadFields(fields);
    prepareFireSound = Clips(fields, "prepareFireSound");
    smokeSound = Clips(fields, "smokeSound");
}

void Rezovur::Awake() {
    BaseRangedEnemy::Awake();
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("AttackRange", [this] { AttackRange(); });
    OnMessage("PlaySkillSummonWarg", [this] { PlaySkillSummonWarg(); });
    OnMessage("PlaySkillSoulBind", [this] { PlaySkillSoulBind(); });
    OnMessage("FinishCastingSkill", [this] { FinishCastingSkill(); });
    OnMessage("PlayPrepareFireSound", [this] { PlayPrepareFireSound(); });
}

void Rezovur::Start() { SubscribeFilter(); }

void Rezovur::SubscribeFilter() {
    // The unit drops its handlers at every spawn, so the filter is wired again at each Init too.
    ListenOnce(OnNewEffectAdded, this, &Rezovur::Rezovur_OnNewEffectAdded);
}

void Rezovur::Init(const Map::WayPoint* wp) {
    if (auto* a = Anim()) a->Play("idle_left");
    myAnimState = ANIM_STATE::IDLE;
    casting_ = standInPending_ = false;
    BaseRangedEnemy::Init(wp);
    SubscribeFilter();
    Boss::SetHealthBarVisible(this, true);
    ShowHealthBar();
}

void Rezovur::ShowHealthBar() { Boss::ShowBossBar(this); }

// Stat effects leave before the buff test, so a stat debuff is let through. Null is ignored.
void Rezovur::Rezovur_OnNewEffectAdded(DynamicEffect* effect) {
    if (!effect || dynamic_cast<AffectStatEffect*>(effect)) return;
    if (!CheckIsEffectBuff(effect)) effect->isAcceptable = false;
}

// A skill is ready once its own condition holds: the soul bind waits for a unit in its circle.
bool Rezovur::SkillReady(int index) const {
    auto* s = GetSkill(index);
    return s && s->CheckCondition();
}

void Rezovur::UpdateManually() {
    if (IsDeath()) return;
    // Her first skill: she stops for it wherever she is.
    if (canAttack && SkillReady(0) && !isSilent()) {
        if (myAnimState == ANIM_STATE::MOVE) {
            if (auto* a = Anim()) a->Play("idle_left");
            myAnimState = ANIM_STATE::IDLE;
        }
        SetTrigger("skill0");
        // NONE matches neither branch below, so she stands still until the cast finishes. In
        // combat the state stays ATTACK.
        if (AIState == AI_STATE::MOVE) AIState = AI_STATE::NONE;
        StandInCast(0);
    }
    if (AIState == AI_STATE::ATTACK) {
        if (!canAttack || !readyToAttack || isStun()) return;
        // The order of these tests is her priority: the bind, then a blow at a blocker, then the
        // beam. With clips the hit waits for the clip's message; without them it lands at once.
        if (SkillReady(1) && !isSilent()) {
            SetTrigger("skill1");
            StandInCast(1);
        } else if (isChallenged) {
            // A swing or shot that finds no target returns before SetReadyAttack, so the attack
            // interval is not spent on it.
            if (!SwingAtBlocker()) return;
            if (!Anim()) Attack();
        } else {
            if (!AimRangeShotAtLive()) return;
            if (!Anim()) AttackRange();
        }
        SetReadyAttack(attackSpeed);
        return;
    }
    if (AIState == AI_STATE::MOVE && !isStun()) {
        // Without clips her walk state is always on.
        if (Anim() && myAnimState != ANIM_STATE::MOVE) return;
        BaseEnemy::UpdateManually();
    }
}

void Rezovur::StandInCast(int skill) {
    if (Anim() || standInPending_) return;
    // No clips: the cast plays its skill at once and ends on a fixed time.
    standInPending_ = true;
    casting_ = true;
    if (skill == 0) PlaySkillSummonWarg();
    else PlaySkillSoulBind();
    Invoke(
        [this, skill] {
            if (IsDeath()) return;
            if (skill == 0) gameObject()->SendMessage("ReadySkill1");
            else {
                gameObject()->SendMessage("PlayStartSound");
                gameObject()->SendMessage("CastSkill");
            }
        },
        TIME_CAST * 0.5f);
    // The bind closes itself when its time is up (no end clip), so the cast only ends here.
    Invoke(
        [this] {
            standInPending_ = false;
            FinishCastingSkill();
        },
        TIME_CAST);
}

// Splits the angle into four sectors, in degrees. 45 lies between -52 and 52, so she is flipped
// and moves sideways; 90 plays the upward walk, -90 the downward one, and 170 or -170 the sideways
// walk without a flip. One left-facing clip serves both sides.
void Rezovur::SetDirection(engine::Vec3 d) {
    StoreDirection(d);
    ResetTrigger("idle");
    float a = Boss::AngleDeg(d);
    engine::Animator* anim = Anim();
    // A trigger is set only when its state is not already playing, which keeps the walk from
    // restarting at each turn. Without an animator this is false.
    auto playing = [&](const char* state) { return anim && anim->GetCurrentAnimatorStateInfo(0).IsName(state); };
    auto sideways = [&] {
        if (!playing("move_left")) SetTrigger("move");
    };
    if (a > 128) {
        SetFlip(false);
        sideways();
    } else if (a > 52) {
        if (!playing("move_up")) SetTrigger("move_up");
    } else if (a > -52) {
        SetFlip(true);
        sideways();
    } else if (a > -128) {
        if (!playing("move_down")) SetTrigger("move_down");
    } else {
        SetFlip(false);
        sideways();
    }
}

void Rezovur::Attack() {
    BaseEnemy::Attack();
    PlayAttackSound();
}

void Rezovur::AttackRange() {
    // The last target is remembered, so a shot whose rangeTarget was cleared after the aim still
    // goes to the unit it was aimed at.
    if (rangeTarget) tempRangeTarget = rangeTarget;
    BaseUnit* t = tempRangeTarget.Get();
    PlayAttackRangeSound();
    if (!IsLiveUnit(t) || IsDeath()) return;
    engine::Vec3 origin = Position() + (IsFlip() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
    firePointOffset = origin - Position();
    engine::Vec3 goal = t->Position() + t->effectPoint;
    engine::Vec3 d = goal - origin;
    if (auto* beam = Boss::Effect<BaseEffect>(BEAM_EFFECT)) {
        beam->SetPosition(origin);
        beam->SetRotation(Boss::AngleDeg(d));
        // The beam is stretched to the distance in the plane: a target 3 across and 4 down gives a
        // length of 5.
        beam->SetSize(engine::Vec2{d.xy().Length(), 0.24f});
        beam->Init();
    }
    Boss::ShowEffect(BEAM_IMPACT_EFFECT, goal);
    // The beam has no flight time: the damage is rolled and dealt in this same call.
    if (!t->IsDeath())
        EventAttack(RandomUtils::Range(minRangedDamage, maxRangedDamage), DamageType::MAGIC, AttackType::RANGED, this, t);
}

void Rezovur::PlaySkillSummonWarg() {
    if (auto* s = GetSkill(0)) s->PlaySkill();
}

void Rezovur::PlaySkillSoulBind() {
    if (auto* s = GetSkill(1)) s->PlaySkill();
}

// Only a cast that parked her in NONE sends her back to walking; one cast in combat leaves the
// state as it is. The attack triggers are reset so that one set before or during the cast does not
// fire after it.
void Rezovur::FinishCastingSkill() {
    casting_ = false;
    if (AIState == AI_STATE::NONE && !IsDeath()) {
        AIState = AI_STATE::MOVE;
        if (ValidIndex(nextPoint)) {
            engine::Vec2 v = P(nextPoint).xy() - Position().xy();
            float len = v.Length();
            if (len > 1e-6f) SetDirection({v.x / len, v.y / len, 0});
        }
    }
    ResetTrigger("attack");
    ResetTrigger("attack_range");
}

void Rezovur::PlayPrepareFireSound() {
    if (!prepareFireSound.empty())
        Boss::PlayClip(prepareFireSound[size_t(RandomUtils::Range(0, int(prepareFireSound.size())))]);
}

// An id outside the list plays nothing.
void Rezovur::PlaySmokeSound(int id) {
    if (id >= 0 && id < int(smokeSound.size())) Boss::PlayClip(smokeSound[size_t(id)]);
}

void Rezovur::StopLife() {
    BaseRangedEnemy::StopLife();
    CancelInvoke();
    // The cancelled calls would have cleared these flags, so it is done here.
    casting_ = standInPending_ = false;
}
