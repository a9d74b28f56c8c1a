#include "battle/towers/barrack/SoldierKinds.h"

#include <algorithm>

#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/common/TowerFx.h"
#include "engine/core/Object.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"

// ---- dragoon ----

bool DragoonSoldier::CanAvenge() const {
    int level = -1;
    return OfficeSkill<AvengeSkillData>(0, &level) && level >= 0 && avengeReady_ && !soul_;
}

void DragoonSoldier::InitDragoon() {
    soul_ = false;
    avengeReady_ = true;
    critReady_ = true;
    attackCount_ = 0;
    transformClock_ = soulClock_ = 0;
    bonusAttackSpeed = 0;
}

void DragoonSoldier::UpdateManually() {
    float dt = TimeManager::Instance().GetDeltaTime();
    if (transformClock_ > 0) {
        // The rise as a soul: the AI waits for the change of form.
        transformClock_ -= dt;
        return;
    }
    if (soul_) {
        soulClock_ -= dt;
        if (soulClock_ <= 0) {
            EndSoul();
            return;
        }
    }
    Soldier::UpdateManually();
}

void DragoonSoldier::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                       BaseUnit* tgt) {
    if (!CanAvenge()) {
        Soldier::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
        return;
    }
    int level = -1;
    auto* avenge = OfficeSkill<AvengeSkillData>(0, &level);
    isDead = false;
    health = maxHealth;
    RemoveAllEffectDebuff();
    SetImportal(true);
    soul_ = true;
    avengeReady_ = false;
    transformClock_ = AvengeSkillData::SKILL_ANIMATION_TIME;
    soulClock_ = BaseSkill::At(avenge->lifeTime, level);
    float wanted = -(BaseSkill::At(avenge->atkSpeedBonusPercent, level) * attackSpeed);
    bonusAttackSpeed = std::max(wanted, 0.125f - attackSpeed);
    if (bonusAttackSpeed > 0) bonusAttackSpeed = 0;
    attackSpeed += bonusAttackSpeed;
    // The rise restarts the crit count.
    attackCount_ = 0;
    critReady_ = false;
}

void DragoonSoldier::EndSoul() {
    soul_ = false;
    attackSpeed -= bonusAttackSpeed;
    bonusAttackSpeed = 0;
    SetImportal(false);
    RemoveAllEffect();
    EventTakeDamage(DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void DragoonSoldier::CountAttack() {
    int level = -1;
    auto* crit = OfficeSkill<CritSkilllData>(1, &level);
    if (!crit || level < 0) return;
    int n = std::max(1, int(BaseSkill::At(crit->noes, level)));
    if (++attackCount_ >= n - 1) {
        attackCount_ = 0;
        critReady_ = true;
    }
}

bool DragoonSoldier::TryCrit(BaseUnit* t) {
    int level = -1;
    auto* crit = OfficeSkill<CritSkilllData>(1, &level);
    if (!crit || level < 0 || !critReady_ || isSilent() || !TowerFx::Alive(t)) return false;
    critReady_ = false;
    attackCount_ = 0;
    float damage = GetDamageRandom();
    if (!t->IsType(UnitType::BOSS)) damage += t->maxHealth * BaseSkill::At(crit->dameBonusBaseOnEnemyHp, level);
    ++crits;
    ++hits;
    EventAttack(std::max(0.0f, damage), DamageType(int(BaseSkill::At(crit->damageTypes, level))), AttackType::RANGED,
                this, t);
    // A crit that kills is ready again at once.
    if (t->IsDeath()) critReady_ = true;
    return true;
}

void DragoonSoldier::Attack() {
    BaseUnit* t = target.Get();
    if (TryCrit(t)) return;
    Soldier::Attack();
    CountAttack();
}

void DragoonSoldier::RangedShot(BaseEnemy* e) {
    if (TryCrit(e)) return;
    Soldier::RangedShot(e);
    CountAttack();
}

// ---- skeletons ----

const std::string& SkeletonWarrior::MyName() const {
    static thread_local std::string text;
    text = LocalizeUtils::GetText(NameKey());
    return text;
}

void SkeletonWarrior::ReturnToPool() {
    if (gameObject()) gameObject()->SetActive(false);
}

// ---- elf warrior ----

void ElfWarrior::Attack() {
    BaseUnit* t = target.Get();
    if (!t || !IsLiveUnit(t)) return;
    lastAttackType = AttackType::MELEE;
    ++hits;
    EventAttack(std::max(0.0f, GetDamageRandom()) * 0.5f, DamageType::PHYSICS, AttackType::MELEE, this, t);
    UpdateOffice(t);
}
