/*
 * Drives the turns of two enemies and the skill that each one casts. In attack state an owner
 * starts its normal wait, then plays a ready skill or strikes. PlaySkill starts the clip and
 * timers, and the clip's "ReadySkill0" message, or a direct call when there is no animator, brings
 * the bark or the roots. The dryad's skill can also start from its owner's damage event, while the
 * ent's binding runs as a routine over a copy of the units in range. OnOwnerStop and StopLife put
 * flags and routines back for the next use.
 */
#include "battle/enemies/ordinary/Corrupted.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/EnemySkillHooks.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
bool Alive(const BaseUnit* u) { return IsLiveUnit(u) && !u->IsDeath(); }
}  // namespace

// ---------------------------------------------------------------- dryad

engine::Vec3 EnemyCorruptedDryad::FirePoint() const {
    return Position() + (Direction().x >= 0 ? engine::Vec3{0.55f, 0.75f, 0} : engine::Vec3{-0.55f, 0.75f, 0});
}

void EnemyCorruptedDryad::AttackRange() {
    BaseUnit* t = rangeTarget.Get();
    if (Alive(t)) ShootMagicBall(MAGIC_BALL_ID, t, FirePoint());
}

void EnemyCorruptedDryad::UpdateManually() {
    if (AIState != AI_STATE::ATTACK) {
        BaseRangedEnemy::UpdateManually();
        return;
    }
    if (!AttackTurnReady()) return;
    // The normal wait starts before the choice, so a cast and a plain blow both use up this turn.
    // A silenced dryad falls back to the plain blow even with a skill ready.
    SetReadyAttack(attackSpeed);
    Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
    if (skill && !IsSilenced()) {
        skill->PlaySkill();
    } else {
        StrikeOrShoot();
    }
}

void EnemyCorruptedDryadSkill0::OnRecord() {
    isReduceDamage = false;
    FollowOwnerEvent(subscribed_, enemy, &BaseUnit::OnTakeDamage,
                     CombatEvent::Handler::Bind(this, &EnemyCorruptedDryadSkill0::HandleOnTakeDamage));
}

bool EnemyCorruptedDryadSkill0::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    // Needs a wound and no bark already up: at 100 of 100 health it fails, at 99 it can pass.
    return BaseSkillEnemy::CheckCondition() && e && !isReduceDamage && e->health < e->maxHealth;
}

void EnemyCorruptedDryadSkill0::PlaySkill() {
    StartCooldown();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->SetBool("is_move", e->IsMove());
    e->SetTrigger("skill0");
    StartCooldown();
    ApplyAffectReduceDamage();
    // Reflection is switched on later, by ReadySkill0, but its end is timed from the cast,
    // Cooldown() after it. The lowered damage has its own length, Time(data).
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance)
        inv->Invoke<EnemyCorruptedDryadSkill0>(this, &EnemyCorruptedDryadSkill0::IEExpireReduceDamage, Cooldown());
    e->PlaySkillSound(0);
    if (!e->Anim()) ReadySkill0();  // no skill clip: the bark grows at once
}

void EnemyCorruptedDryadSkill0::ApplyAffectReduceDamage() {
    BaseEnemy* e = enemy.Get();
    auto* pool = EffectSpawner::Instance();
    auto* fx = pool && e ? pool->GetEffect<ReduceTakeDamageEffect>(REDUCE_DAMAGE_EFFECT_ID) : nullptr;
    if (!fx) return;
    // The minus sign turns the ratio into a reduction: a ratio of 0.3 is passed as -0.3, for
    // physical damage only.
    fx->SetAttackDamageChange(-Skill::SkillValues::Ratio(data), Skill::SkillValues::Time(data), e, DamageType::PHYSICS);
    fx->Init();
}

void EnemyCorruptedDryadSkill0::ReadySkill0() {
    isReduceDamage = true;
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance)
        inv->Invoke<EnemyCorruptedDryadSkill0>(this, &EnemyCorruptedDryadSkill0::IEReadyEffectSkill0,
                                               TIME_DELAY_EFFECT);
}

void EnemyCorruptedDryadSkill0::IEReadyEffectSkill0() {
    BaseEnemy* e = enemy.Get();
    if (!Alive(e)) return;
    auto* pool = EffectSpawner::Instance();
    if (auto* fx = pool ? pool->GetEffect<DynamicEffect>(BARK_EFFECT_ID) : nullptr) {
        fx->SetData(Skill::SkillValues::Time(data), e->Position(), e, 1, false);
        fx->Init();
    }
}

void EnemyCorruptedDryadSkill0::IEExpireReduceDamage() { isReduceDamage = false; }

void EnemyCorruptedDryadSkill0::HandleOnTakeDamage(float damage, DamageType type, AttackType, BaseUnit* attacker,
                                                   BaseUnit*) {
    // Healing can be sent as negative damage, as the ent does below; zero or less is neither
    // reflected nor a reason to cast.
    if (damage <= 0) return;
    // Reflect first, cast second: without an animator PlaySkill raises the flag at once, and the
    // blow that started the skill would then be reflected too.
    CheckReverseDamage(damage, type, attacker);
    if (CheckCondition()) PlaySkill();
}

void EnemyCorruptedDryadSkill0::CheckReverseDamage(float damage, DamageType type, BaseUnit* attacker) {
    BaseEnemy* e = enemy.Get();
    if (type != DamageType::PHYSICS || !isReduceDamage || !Alive(attacker) || !attacker->CheckCanTakeDamage()) return;
    // With Ratio1 at 0.2 a physical blow of 50 sends 10 back. It goes out as DIRECT, which the
    // test above refuses, so two barked dryads cannot bounce one blow between them.
    attacker->EventGetAttacked(Skill::SkillValues::Ratio1(data) * damage, DamageType::DIRECT,
                               AttackType::DAMAGE_OVER_TIME, e, attacker);
}

void EnemyCorruptedDryadSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    isReduceDamage = false;
}

// ---------------------------------------------------------------- ent

void EnemyCorruptedEnt::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    isCanUseSkill = true;
}

void EnemyCorruptedEnt::SetCooldownSkill(float time) {
    timeCooldownSkill = time;
    // A timer still running is stopped first; otherwise it could reopen the skill before the new
    // time is up.
    canUseSkillCoroutine.Stop();
    canUseSkillCoroutine = StartRoutine(IECanUseSkill());
}

engine::Routine EnemyCorruptedEnt::IECanUseSkill() {
    isCanUseSkill = false;
    co_await engine::WaitForSeconds{timeCooldownSkill};
    isCanUseSkill = true;
}

void EnemyCorruptedEnt::PlayWalkSound0() {
    std::string c = walkSound.GetClip(0);
    if (!c.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(c);
}

void EnemyCorruptedEnt::PlayWalkSound1() {
    std::string c = walkSound.GetClip(1);
    if (!c.empty())
        if (auto* s = SoundManager::Instance()) s->PlaySound(c);
}

void EnemyCorruptedEnt::UpdateManually() {
    float dt = TimeManager::Instance().GetDeltaTime();
    if (AIState == AI_STATE::ATTACK) {
        if (!canAttack || !readyToAttack || IsStunned() || isAnim || IsDeath()) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        bool canSkill = skill && CheckCanUseSkill();
        // PlaySkill sets a wait of its own afterwards; the other way round, attackSpeed would
        // overwrite it.
        SetReadyAttack(attackSpeed);
        if (canSkill) {
            UpdateDirection();
            skill->PlaySkill();
        } else {
            StrikeBlockerOrLeave(*this);
        }
        return;
    }
    if (AIState != AI_STATE::MOVE || IsStunned()) return;
    // Sampled before the step, so the test below tells whether the ent was walking when this
    // update began.
    bool moving = IsMoveTag();
    if (WalkStep(dt)) return;
    // Casting happens in the attack branch, so a walking ent only changes state here and the skill
    // plays in a later update.
    if (moving && isCanUseSkill && CheckCanUseSkill() && GetSkillActiveReady()) AIState = AI_STATE::ATTACK;
}

void EnemyCorruptedEnt::StopLife() {
    BaseEnemy::StopLife();
    // A stopped routine never reaches the line that reopens the skill, so the flag is then set by
    // hand for the next life.
    canUseSkillCoroutine.Stop();
    isCanUseSkill = true;
}

RangeUnit* EnemyCorruptedEntSkill0::Range() { return SkillRangeOf(*this, rangeSkill); }

void EnemyCorruptedEntSkill0::OnRecord() {
    ratio = 1;
    listUnit.clear();
    if (RangeUnit* r = Range()) {
        r->SetRange(Skill::SkillValues::Range(data));
        HookSkillRange(*r, this);
    }
}

void EnemyCorruptedEntSkill0::HandleEnemyInRange(BaseUnit* unit) {
    // Flying units are kept off the list, so they neither allow the cast nor become victims.
    if (!IsLiveUnit(unit) || unit->IsType(UnitType::FLY)) return;
    KeepEntered(listUnit, unit);
}

void EnemyCorruptedEntSkill0::HandleEnemyOutRange(BaseUnit* unit) { DropExited(listUnit, unit); }

bool EnemyCorruptedEntSkill0::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    if (!e || !isReady || e->maxHealth <= 0) return false;
    bool anyone = std::any_of(listUnit.begin(), listUnit.end(), [](const engine::Ref<BaseUnit>& u) { return Alive(u.Get()); });
    return anyone && ratio > e->health / e->maxHealth && e->CheckCanSkill();
}

void EnemyCorruptedEntSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->SetTrigger("skill0");
    // The ent's own timer keeps it from stopping to cast again while it walks; the attack wait set
    // next covers the time of the binding.
    if (auto* ent = dynamic_cast<EnemyCorruptedEnt*>(e)) ent->SetCooldownSkill(Cooldown());
    e->SetReadyAttack(Skill::SkillValues::Time(data));
    e->PlaySkillSound(0);
    if (!e->Anim()) ReadySkill0();  // no skill clip: the roots come at once
}

void EnemyCorruptedEntSkill0::ReadySkill0() {
    binding_.Stop();
    binding_ = StartRoutine(IEReadySkill0());
}

engine::Routine EnemyCorruptedEntSkill0::IEReadySkill0() {
    engine::Ref<BaseEnemy> ent = enemy;
    if (!ent) co_return;
    float time = Skill::SkillValues::Time(data);
    float tick = Skill::SkillValues::Get(data, "value_per_time");
    float amount = Skill::SkillValues::Value(data);
    DamageType type = Skill::SkillValues::GetDamageType(data);
    // Starting at a full tick makes the first drain fall on the first frame. With tick 0.5 and
    // frames of 0.25, frame 1 drains, 2 and 3 count up, and 4 drains again, since a draining frame
    // adds nothing to the count.
    float timeCurrent = 0, timeDealDamage = tick;
    // Negative values are raised to 0 first, as size_t cannot hold them. With Value1 at 3 and five
    // units in range, the first three entries of listUnit are taken.
    size_t most = size_t(std::max(0.0f, Skill::SkillValues::Value1(data)));
    std::vector<engine::Ref<BaseUnit>> victims(listUnit.begin(), listUnit.begin() + std::min(most, listUnit.size()));
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = victims.size(); i-- > 0;) {
        BaseUnit* v = victims[i].Get();
        bool keep = Alive(v) && !v->IsType(UnitType::FLY);
        if (keep) {
            auto* pool = EffectSpawner::Instance();
            auto* rope = pool ? pool->GetEffect<RopeEffect>(ROPE_EFFECT_ID) : nullptr;
            keep = false;
            if (rope) {
                // The rope may outlive this skill, so its callback holds a reference it can test
                // instead of a bare this.
                engine::Ref<EnemyCorruptedEntSkill0> self(this);
                rope->SetData(time, v->Position(), v->myRenderer ? v->myRenderer->flipX() : false, v, ent.Get(), UnitSizeConstants::GetUnitSize(v->mySize),
                              [self](BaseEffect* fx) {
                                  if (self) self->HandleOnHide(fx);
                              });
                rope->Init();
                keep = rope->isAcceptable;
            }
        }
        if (!keep) victims.erase(victims.begin() + std::ptrdiff_t(i));
    }
    while (ent && timeCurrent < time && !ent->CheckStopSkill() && !victims.empty()) {
        co_await engine::NextFrame{};
        if (!ent) co_return;
        float dt = TimeManager::Instance().GetDeltaTime();
        if (timeDealDamage >= tick) {
            timeDealDamage = 0;
            for (size_t i = victims.size(); i-- > 0;) {
                BaseUnit* v = victims[i].Get();
                if (!Alive(v)) {
                    victims.erase(victims.begin() + std::ptrdiff_t(i));
                    continue;
                }
                // Asked before the blow, because the hit may kill the unit or change what it would
                // take.
                float drain = v->GetDealDamage(amount, type);
                v->EventGetAttacked(amount, type, AttackType::DAMAGE_OVER_TIME, ent.Get(), v);
                if (Alive(v)) enemyfx::Show(DRAIN_EFFECT_ID, v->Position());
                if (drain > 0 && !ent->IsDeath()) {
                    // Healing is sent as negative damage: a drain of 12 arrives as -12. It names
                    // no attacker.
                    ent->EventTakeDamage(-drain, type, AttackType::DAMAGE_OVER_TIME, nullptr, ent.Get());
                    if (auto* pool = EffectSpawner::Instance())
                        if (auto* fx = pool->GetEffect<DynamicEffect>(HEAL_EFFECT_ID)) {
                            fx->SetData(1, ent->Position(), ent.Get(), UnitSizeConstants::GetUnitSize(ent->mySize), false);
                            fx->Init();
                        }
                }
            }
        } else {
            timeDealDamage += dt;
        }
        timeCurrent += dt;
    }
    if (!ent) co_return;
    // Replaces the long wait set in PlaySkill, so an ent whose victims all died early can act
    // again soon.
    ent->SetReadyAttack(0.1f);
    ent->UpdateAIState();
}

void EnemyCorruptedEntSkill0::HandleOnHide(BaseEffect* effect) {
    if (!effect || !EffectSpawner::Instance() || !gameObject()) return;
    float scale = gameObject()->localScale().x;
    bool flip = false;
    if (effect->gameObject())
        if (auto* r = effect->gameObject()->GetComponent<engine::SpriteRenderer>()) flip = r->flipX();
    enemyfx::Show(ROPE_END_EFFECT_ID, gameObject()->position(), 2, flip, scale);
}

void EnemyCorruptedEntSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    // Stopping the routine also skips its closing lines, so a stopped ent gets no new attack wait
    // or AI update.
    binding_.Stop();
}

void EnemyCorruptedDryadSkill0::Awake() {
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}

void EnemyCorruptedEnt::Awake() {
    BaseEnemy::Awake();
    OnMessage("PlayWalkSound0", [this] { PlayWalkSound0(); });
    OnMessage("PlayWalkSound1", [this] { PlayWalkSound1(); });
}

void EnemyCorruptedEntSkill0::Awake() {
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}
