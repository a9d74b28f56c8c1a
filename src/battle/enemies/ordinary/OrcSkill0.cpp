/*
 * Applies a timed rage to the orc and takes it back. SetData derives the factors, PlaySkill starts
 * the switch clip, ReadySkill adds the bonuses and schedules Expire, and either Expire or
 * OnOwnerStop removes them. The raging_ flag ties these together, so that the bonuses are taken
 * back once.
 */
#include "battle/enemies/ordinary/OrcSkill0.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/ordinary/EnemyOrc.h"
#include "engine/anim/Animator.h"
#include "foundation/time/InvokeCallbackUtils.h"

EnemyOrc* OrcSkill0::Orc() const { return dynamic_cast<EnemyOrc*>(enemy.Get()); }

void OrcSkill0::SetData(const SkillData& record) {
    BaseSkillEnemy::SetData(record);
    // The damage fraction is the speed factor held before this record (the template's at first).
    ratioDamage = ratioRead_ ? ratioSpeed : ratioDamage;
    ratioRead_ = true;
    float percent = Skill::SkillValues::Get(data, "ratio");
    // Turns a percentage into a factor below 1 for positive input: 50 gives 1 / 1.5, about 0.67.
    ratioSpeed = 1.0f / (percent / 100.0f + 1.0f);
    if (EnemyOrc* orc = Orc()) {
        // These copies serve as fallbacks when a later calculation leaves a stat at zero or less.
        maxDamage = orc->maxDamage;
        minDamage = orc->minDamage;
        attackSpeed = orc->maxAttackSpeed;
    }
}

bool OrcSkill0::CheckCondition() {
    EnemyOrc* orc = Orc();
    // The limit is strict: with 100 maximum health, 79 passes and 80 does not. Testing raging_
    // keeps a second rage from stacking on the first.
    return isReady && orc && !raging_ && orc->health < orc->maxHealth * 0.8f;
}

void OrcSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    EnemyOrc* orc = Orc();
    if (!orc) return;
    orc->SetTrigger("switch");
    if (!orc->Anim()) ReadySkill();  // no switch clip: the change is immediate
}

void OrcSkill0::ReadySkill() {
    EnemyOrc* orc = Orc();
    if (!orc || orc->IsDeath()) return;
    orc->SetState(1);
    if (auto* a = orc->Anim()) {
        a->SetFloat("attack_speed", a->GetFloat("attack_speed") / ratioSpeed);
        a->SetFloat("move_speed", a->GetFloat("move_speed") / ratioSpeed);
    }
    // The amounts are stored before the stats change, so the end of the rage can subtract exactly
    // what was added. attackSpeed is an interval, so it shrinks: at a factor of 2/3, an interval
    // of 1.5 loses 0.5 and becomes 1.0, while a moveSpeed of 0.9 gains 0.3.
    bonusAtkSpeed = (1 - ratioSpeed) * orc->attackSpeed;
    bonusMaxDamage = orc->maxDamage * ratioDamage;
    bonusMinDamage = orc->minDamage * ratioDamage;
    bonusMoveSpeed = (1 - ratioSpeed) * orc->moveSpeed;
    orc->maxDamage += bonusMaxDamage;
    orc->minDamage += bonusMinDamage;
    orc->attackSpeed -= bonusAtkSpeed;
    orc->moveSpeed += bonusMoveSpeed;
    if (orc->attackSpeed <= 0) orc->attackSpeed = attackSpeed;
    raging_ = true;
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance)
        inv->Invoke<OrcSkill0>(this, &OrcSkill0::Expire, Skill::SkillValues::Time(data));
    orc->isAnim = false;
    if (!orc->target || orc->IsMove()) orc->OnCancelCombat();
}

void OrcSkill0::Expire() {
    EnemyOrc* orc = Orc();
    // If OnOwnerStop has already ended the rage, raging_ is false and nothing is subtracted twice.
    if (!orc || !raging_) return;
    raging_ = false;
    orc->maxDamage -= bonusMaxDamage;
    orc->minDamage -= bonusMinDamage;
    orc->attackSpeed += bonusAtkSpeed;
    orc->moveSpeed -= bonusMoveSpeed;
    if (orc->maxDamage <= 0) orc->maxDamage = maxDamage;
    if (orc->minDamage <= 0) orc->minDamage = minDamage;
    if (orc->attackSpeed <= 0) orc->attackSpeed = attackSpeed;
    // Multiplying undoes the division in ReadySkill, which relies on ratioSpeed being the same at
    // both ends.
    if (auto* a = orc->Anim()) {
        a->SetFloat("attack_speed", a->GetFloat("attack_speed") * ratioSpeed);
        a->SetFloat("move_speed", a->GetFloat("move_speed") * ratioSpeed);
    }
    // A dead orc gets its numbers back but keeps its look and combat state.
    if (!orc->IsDeath()) {
        orc->SetState(0);
        if (!orc->target || orc->IsMove()) orc->OnCancelCombat();
    }
}

void OrcSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();  // the pending Expire goes with the skill's calls
    EnemyOrc* orc = Orc();
    if (!orc || !raging_) return;
    raging_ = false;
    orc->maxDamage -= bonusMaxDamage;
    orc->minDamage -= bonusMinDamage;
    if (orc->maxDamage <= 0) orc->maxDamage = maxDamage;
    if (orc->minDamage <= 0) orc->minDamage = minDamage;
    // Here the two speeds return to the orc's maximum values instead of having the bonus
    // subtracted.
    orc->attackSpeed = orc->maxAttackSpeed;
    orc->moveSpeed = orc->maxMoveSpeed;
}

void OrcSkill0::Awake() {
    OnMessage("ReadySkill", [this] { ReadySkill(); });
}
