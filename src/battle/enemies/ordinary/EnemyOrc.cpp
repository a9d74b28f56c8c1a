/*
 * Runs an orc's turns and the moments when it is held still. isControl gates both walking and
 * striking: DeplayMove clears it, and SetControl, by timer or at once, gives it back. OnEnable and
 * StopLife reset that state, so a reused orc starts free to move and in its normal look. In attack
 * state it casts a ready skill if not silenced, and otherwise strikes.
 */
#include "battle/enemies/ordinary/EnemyOrc.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/EnemySkillHooks.h"
#include "engine/anim/Animator.h"
#include "foundation/time/InvokeCallbackUtils.h"

void EnemyOrc::OnEnable() {
    BaseEnemy::OnEnable();
    SetState(0);
    isControl = true;
    isAnim = false;
}

void EnemyOrc::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    // Zero means nothing is recorded yet. Later calls only lift a stat that fell below the
    // recorded one: with 10 kept, 8 becomes 10 and 12 stays.
    if (minDamageCache == 0) {
        minDamageCache = minDamage;
        maxDamageCache = maxDamage;
        attackSpeedCache = attackSpeed;
    } else {
        if (minDamage < minDamageCache) minDamage = minDamageCache;
        if (maxDamage < maxDamageCache) maxDamage = maxDamageCache;
        if (attackSpeed < attackSpeedCache) attackSpeed = attackSpeedCache;
    }
}

void EnemyOrc::SetState(int look) {
    look_ = look;
    if (auto* a = Anim(); a && look >= 0 && look < int(anims.size())) a->SetController(anims[size_t(look)]);
    ResetAnimMove();
}

void EnemyOrc::DeplayMove(float time) {
    isControl = false;
    SetTrigger("idle");
    ResetAnimMove();
    auto* inv = Invoke::InvokeCallbackUtils::Instance;
    // With no timer service or no positive time, control returns at once; otherwise the orc would
    // stay held.
    if (inv && time > 0) inv->Invoke<EnemyOrc>(this, &EnemyOrc::SetControl, time);
    else SetControl();
}

void EnemyOrc::SetControl() {
    isControl = true;
    if (AIState == AI_STATE::MOVE) SetTrigger("move");
}

void EnemyOrc::StopLife() {
    BaseEnemy::StopLife();
    // A pending release must not fire in the orc's next life and cut short a new hold.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke<EnemyOrc>(this, &EnemyOrc::SetControl);
    isControl = true;
}

void EnemyOrc::UpdateManually() {
    if (IsDeath()) return;
    if (AIState == AI_STATE::ATTACK) {
        // A blocker that fell or went back to its pool without letting go would hold the orc
        // swinging at nothing for good: it walks on at once (its rage keeps its own end).
        BaseUnit* held = Blocker();
        if (!isAnim && (!held || !held->gameObject()->activeInHierarchy())) {
            OnCancelCombat();
            if (AIState == AI_STATE::MOVE && isControl) BaseEnemy::UpdateManually();
            return;
        }
        if (!canAttack || IsStunned() || !isControl || !readyToAttack) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        SetReadyAttack(attackSpeed);
        if (IsSilenced() || !skill || isAnim) {
            if (target) UpdateDirection();
            StrikeBlow(*this);
        } else {
            // Blocks further blows and the check for a lost blocker while the skill plays.
            isAnim = true;
            skill->PlaySkill();
        }
        return;
    }
    if (AIState == AI_STATE::MOVE && isControl) BaseEnemy::UpdateManually();
}
