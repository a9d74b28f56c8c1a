/*
 * Runs the dragoon's two skills: a heavy shot earned by counting attacks, and a second life as a
 * soul. Both work on the soldier through weak references and signal through `isReady` in the
 * shared Skills entry. The crit goes from OnAttack to PlaySkill to DealCritDamage, and a kill
 * feeds the counter again. The soul runs on timers, from PlaySkill through ChangeForm and Die to
 * ReadyAgain, and whatever it adds to the attack interval must be taken back exactly once, by Die
 * or by OnSell.
 */
#include "battle/towers/barrack/DragoonSkills.h"

#include <algorithm>
#include <cmath>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "battle/towers/common/TowerFx.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/StatsUtils.h"

namespace {
Invoke::IInvoke& Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

void Play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
} // namespace

// ---- crit ----

int CritSkill::Level() const { return _skills ? _skills->level : -1; }

// Shared by Init and UpgradeSkill. It leaves the attack count alone, so a level bought in
// mid-fight keeps the progress made, while Init starts again from zero.
void CritSkill::Bind(DragoonSoldier* myUnit, BaseSkill* skilllData, Skills* skills) {
    _myUnit = myUnit;
    _skillData = dynamic_cast<CritSkilllData*>(skilllData);
    _skills = skills;
    const CritSkilllData* data = _skillData.Get();
    if (!myUnit || !data || Level() < 0) return;
    // This is the number of OnAttack calls needed: a column value of 4 gives 6, and 1 or less
    // gives 0, so that the first call already readies the skill.
    _attackNo = 2 * std::max(1, int(BaseSkill::At(data->noes, Level()))) - 2;
    // The callbacks hold a weak reference, so one that outlives this skill does nothing.
    engine::Ref<CritSkill> self(this);
    myUnit->onAttack = [self] {
        if (CritSkill* c = self.Get()) c->OnAttack();
    };
    myUnit->onResetSkill1 = [self] {
        if (CritSkill* c = self.Get()) c->ResetSkill();
    };
}

void CritSkill::Init(DragoonSoldier* myUnit, BaseSkill* skilllData, Skills* skills) {
    Scheduler().CancelInvoke(Invoke::Caller(this));
    Bind(myUnit, skilllData, skills);
    if (Level() < 0 || !_skillData) return;
    _attackCount = 0;
    if (_skills) _skills->isReady = false;
}

void CritSkill::UpgradeSkill(DragoonSoldier* myUnit, BaseSkill* skilllData, Skills* skills) {
    Bind(myUnit, skilllData, skills);
}

void CritSkill::OnAttack() {
    if (!_skills) return;
    ++_attackCount;
    if (_attackCount >= _attackNo) {
        _attackCount = 0;
        _skills->isReady = true;
    }
}

void CritSkill::ResetSkill() {
    _attackCount = 0;
    if (_skills) _skills->isReady = false;
}

void CritSkill::ReadySkill() {
    _attackCount = 0;
    if (_skills) _skills->isReady = true;
}

void CritSkill::SetReadyToAttack() {
    if (DragoonSoldier* u = _myUnit.Get()) u->readyToAttack = true;
}

void CritSkill::PlaySkill() {
    DragoonSoldier* u = _myUnit.Get();
    if (!u) return;
    _target = u->target ? u->target : u->rangeTarget;
    BaseUnit* t = _target.Get();
    // Leaves before anything is spent: without a living target the skill stays ready.
    if (!TowerFx::Alive(t)) return;
    u->readyToAttack = false;
    // Drops a timer left from an earlier cast, which would otherwise free the soldier in the
    // middle of this animation.
    Scheduler().CancelInvoke(this, &CritSkill::SetReadyToAttack);
    Scheduler().Invoke(this, &CritSkill::SetReadyToAttack, CritSkilllData::ANIMATION_TIME);
    u->Face(t->Position());
    _attackCount = 0;
    if (_skills) _skills->isReady = false;
    if (auto* a = u->myAnim.Get()) {
        // Clears a waiting move trigger so that it does not compete with the cast.
        a->ResetTrigger("move");
        a->SetTrigger("skill1");
    }
    if (const CritSkilllData* data = _skillData.Get()) Play(data->castSkillSound);
    // Without a clip to call the hit frame, the heavy shot lands with the cast.
    if (!u->myAnim) DealCritDamage();
}

void CritSkill::DealCritDamage() {
    DragoonSoldier* u = _myUnit.Get();
    BaseUnit* t = _target.Get();
    const CritSkilllData* data = _skillData.Get();
    if (!u || !data || !t || !IsLiveUnit(t)) {
        _target.Reset();
        return;
    }
    const auto killer = ::CombatEvent::Handler::Bind(this, &CritSkill::OnKiller);
    // Removing before adding keeps a single registration. The listener is there for this one hit:
    // EventAttack can kill the target and so call OnKiller before it returns.
    t->OnGetKilled.Remove(killer);
    t->OnGetKilled.Add(killer);
    float damage = u->GetDamageRandom();
    // With a roll of 20, a target of 400 maximum health and a share of 0.1, the shot deals 60; a
    // boss takes just the 20.
    if (!t->IsType(UnitType::BOSS)) damage += t->maxHealth * BaseSkill::At(data->dameBonusBaseOnEnemyHp, Level());
    damage = std::max(0.0f, damage);
    ++u->crits;
    ++u->hits;
    u->lastAttackType = AttackType::RANGED;
    u->EventAttack(damage, DamageType(int(BaseSkill::At(data->damageTypes, Level()))), AttackType::RANGED, u, t);
    u->UpdateOffice(t);
    if (auto* pool = EffectSpawner::Instance())
        if (auto* fx = pool->GetEffect<DragoonSoldierSkillEffect>(EffectIdConstants::DRAGOON_SOLDIER_SKILL1_EFFECT)) {
            fx->SetPosition(t->EffectPoint());
            const engine::SpriteRenderer* r = u->myRenderer.Get();
            fx->Init(r && r->flipX());
        }
    // The hit may have ended the target, so it is checked again before it is touched.
    if (IsLiveUnit(t)) t->OnGetKilled.Remove(killer);
    _target.Reset();
}

void CritSkill::OnKiller(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    const CritSkilllData* data = _skillData.Get();
    if (!data) return;
    // The crit killed: the next attack is a crit again.
    _attackCount = int(BaseSkill::At(data->noes, Level()) * STACK_MULTICAST);
    OnAttack();
}

// ---- avenge ----

int AvengeSkill::Level() const { return skill ? skill->level : -1; }

float AvengeSkill::SkillAnimationTime() const { return AvengeSkillData::SKILL_ANIMATION_TIME; }

// Calls Use on each extending effect, so this is no plain getter. PlaySkill asks once and keeps
// the result in pendingTime_.
float AvengeSkill::BonusTime() {
    float bonus = 0;
    if (DragoonSoldier* u = _myUnit.Get())
        for (ExtendExitsTimeEffect* e : u->GetEffects<ExtendExitsTimeEffect>()) bonus += e->Use();
    return bonus;
}

float AvengeSkill::GetExitsTime() {
    const AvengeSkillData* data = skillData.Get();
    // A life time of 8 with bonuses of 2 and 1 gives 11. Without skill data only the bonuses
    // count.
    return (data ? BaseSkill::At(data->lifeTime, Level()) : 0) + BonusTime();
}

float ZerovorSoulSkill::GetExitsTime() { return lifeTime + BonusTime(); }

void AvengeSkill::Init(DragoonSoldier* myUnit, Skills* s, BaseSkill* data) {
    UpgradeSkill(myUnit, s, data);
    ResetAnimator();
}

// Just swaps the links. A soul already risen keeps the time and speed bonus it started with.
void AvengeSkill::UpgradeSkill(DragoonSoldier* myUnit, Skills* s, BaseSkill* data) {
    skill = s;
    _myUnit = myUnit;
    skillData = dynamic_cast<AvengeSkillData*>(data);
}

void AvengeSkill::ResetAnimator() {
    DragoonSoldier* u = _myUnit.Get();
    const AvengeSkillData* data = skillData.Get();
    if (u && data && !data->soldierAnimator.empty()) u->ChangeAniamtor(data->soldierAnimator);
}

void AvengeSkill::Cleanse() {
    if (DragoonSoldier* u = _myUnit.Get()) u->RemoveAllEffectDebuff();
}

void AvengeSkill::PlaySkill() {
    DragoonSoldier* u = _myUnit.Get();
    if (!u) return;
    skillInit = true;
    if (const AvengeSkillData* data = skillData.Get()) Play(data->castSkillSound);
    Cleanse();
    // A soldier that is already dead is brought back at full health; one cast upon while alive
    // keeps the health it has.
    if (u->IsDeath()) {
        u->isDead = false;
        u->health = u->maxHealth;
    }
    if (auto* a = u->myAnim.Get()) a->SetTrigger("skill0");
    _isAvenged = true;
    if (skill) skill->isReady = false;
    // The soul's time is fixed here but starts to run in ChangeForm, after the rise. A rise of
    // 1.25 seconds and a time of 8 put Die at 9.25 seconds and ReadyAgain at 10.25.
    pendingTime_ = GetExitsTime();
    Scheduler().CancelInvoke(Invoke::Caller(this));
    const float rise = SkillAnimationTime();
    if (rise <= 0) ChangeForm();
    else Scheduler().Invoke(this, &AvengeSkill::ChangeForm, rise);
}

void AvengeSkill::ChangeForm() {
    DragoonSoldier* u = _myUnit.Get();
    if (!u) return;
    u->readyToAttack = true;
    skillInit = false;
    const AvengeSkillData* data = skillData.Get();
    if (data && !data->soulAnimator.empty()) u->ChangeAniamtor(data->soulAnimator);
    if (u->IsMoving())
        if (auto* a = u->myAnim.Get()) a->SetTrigger("move");
    u->ClearEnemyDetect();
    // Faster attacks: the interval shortens by the bonus share, kept within its limits.
    const float wanted = data ? -(BaseSkill::At(data->atkSpeedBonusPercent, Level()) * u->attackSpeed) : 0;
    // The clamped amount is stored, not the wanted one, so that subtracting it later restores the
    // interval exactly.
    bonusAttackSpeed = StatsUtils::GetClampBonusAttackSpeed(wanted, u->attackSpeed);
    u->attackSpeed += bonusAttackSpeed;
    u->UpdateAttackAnimationSpeed();
    Scheduler().Invoke(this, &AvengeSkill::Die, pendingTime_);
}

void AvengeSkill::Die() {
    _isAvenged = false;
    DragoonSoldier* u = _myUnit.Get();
    if (u) {
        u->attackSpeed -= bonusAttackSpeed;
        u->UpdateAttackAnimationSpeed();
    }
    // Zeroed so that a later OnSell has nothing left to take back.
    bonusAttackSpeed = 0;
    // isReady is still false while Death runs; ReadyAgain sets it once the death animation's time
    // has passed.
    if (u) u->Death();
    Scheduler().Invoke(this, &AvengeSkill::ReadyAgain, AvengeSkillData::DIE_ANIMATION_TIME);
}

void AvengeSkill::ReadyAgain() {
    if (skill) skill->isReady = true;
}

void AvengeSkill::OnSell() {
    // Stops whichever stage is pending, so no later step acts on a sold soldier.
    Scheduler().CancelInvoke(Invoke::Caller(this));
    // During the rise the bonus is still 0, so the subtraction changes nothing then.
    if (_isAvenged)
        if (DragoonSoldier* u = _myUnit.Get()) u->attackSpeed -= bonusAttackSpeed;
    bonusAttackSpeed = 0;
    _isAvenged = false;
    if (skill) skill->isReady = false;
    if (DragoonSoldier* u = _myUnit.Get()) u->readyToAttack = true;
    skillInit = false;
}
