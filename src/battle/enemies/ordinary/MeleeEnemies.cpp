/*
 * Gives melee enemies their own blows, attack timing and poison skills. The centaur replaces the
 * base update only while attacking, and its skill plays a clip whose message lands the strike. The
 * spider's skill has no clip: it listens to its owner's dealt damage and poisons from there.
 */
#include "battle/enemies/ordinary/MeleeEnemies.h"

#include <algorithm>

#include "battle/enemies/EnemySkillHooks.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "engine/anim/Animator.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

void EnemyGoblin::Attack() {
    BaseUnit* t = target.Get();
    if (!IsLiveUnit(t) || IsDeath() || IsStunned() || t->IsDeath()) return;
    // A negative roll counts as 0 before halving; a roll of 10 deals 5.
    float damage = std::max(0.0f, RandomUtils::Range(minDamage, maxDamage)) * 0.5f;
    EventAttack(damage, damageType, AttackType::MELEE, this, t);
}

void EnemyCorruptedCentaur::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    // A longer interval slows the clip: with AttackAnimationSpeed 1 and an interval of 2 the
    // factor is 0.5. The guard avoids dividing by zero.
    if (maxAttackSpeed > 0)
        if (auto* a = Anim()) a->SetFloat("attack_speed", AttackAnimationSpeed * (1.0f / maxAttackSpeed));
}

void EnemyCorruptedCentaur::UpdateManually() {
    if (AIState != AI_STATE::ATTACK) {
        BaseEnemy::UpdateManually();
        return;
    }
    // Without a blocker there is nobody to strike, so combat ends before the attack timers are
    // looked at.
    if (!IsDeath() && !Blocker()) {
        OnCancelCombat();
        return;
    }
    if (!canAttack || !readyToAttack || IsStunned() || isAnim || IsDeath()) return;
    StrikeBlocker();
}

void EnemyGreenSpiderSkill0::OnRecord() {
    FollowOwnerEvent(subscribed_, enemy, &BaseUnit::OnDealDamage,
                     CombatEvent::Handler::Bind(this, &EnemyGreenSpiderSkill0::HandleOnDealDamage));
}

// The handler leaves early unless the skill is ready and the owner may use it, so blows dealt
// during the cooldown add no poison.
void EnemyGreenSpiderSkill0::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    BaseEnemy* e = enemy.Get();
    if (!isReady || !e || !e->CheckCanSkill()) return;
    StartCooldown();
    enemyfx::Poison(POISON_EFFECT_ID, nullptr, target, Skill::SkillValues::Time(data),
                    Skill::SkillValues::Get(data, "value_per_time"), true);
}

bool EnemyCorruptedCentaurSkill0::CheckCondition() {
    BaseEnemy* e = enemy.Get();
    return BaseSkillEnemy::CheckCondition() && e && e->target;
}

void EnemyCorruptedCentaurSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    BaseEnemy* e = enemy.Get();
    if (!e) return;
    e->SetTrigger("skill0");
    e->PlaySkillSound(0);
    float t = e->Anim() ? e->Anim()->GetFloat("attack_speed") : 1.0f;
    e->SetReadyAnim(t);
    e->SetReadyAttack(t);
    if (!e->Anim()) ReadySkill0();  // no skill clip: the strike lands at once
}

// The clip's message comes after PlaySkill, so owner and target are checked again; either may have
// died meanwhile.
void EnemyCorruptedCentaurSkill0::ReadySkill0() {
    BaseEnemy* e = enemy.Get();
    if (!e || e->IsDeath()) return;
    BaseUnit* t = e->target.Get();
    if (!IsLiveUnit(t) || t->IsDeath()) return;
    t->EventGetAttacked(Skill::SkillValues::Value(data), Skill::SkillValues::GetDamageType(data),
                        AttackType::DAMAGE_OVER_TIME, e, t);
    // A target killed by the blow is not poisoned. Otherwise the poison scales with its maximum
    // health: a ratio of 0.05 on 200 health gives 10.
    if (t->IsDeath()) return;
    enemyfx::Poison(POISON_EFFECT_ID, e, t, Skill::SkillValues::Time(data),
                    Skill::SkillValues::Ratio(data) * t->maxHealth, false);
}

void EnemyCorruptedCentaurSkill0::Awake() {
    // The name must match the message sent by the skill clip, or the strike does not land.
    OnMessage("ReadySkill0", [this] { ReadySkill0(); });
}
