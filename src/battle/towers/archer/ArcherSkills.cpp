/*
 * Turns the per-level columns of the archer skills into shots, rolls and tooltip values. Active
 * skills act through PlaySkill on the caster's current target, passive ones only answer a roll or
 * a number that the tower or archer asks for. Chances come in two scales: the dead and sleeping
 * shots use percent from 0 to 100, the hunter's skills use fractions, which are multiplied by 100
 * for display. The detail methods fill slots by position, so the order of their arguments matters.
 */
#include "battle/towers/archer/ArcherSkills.h"

#include <algorithm>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/archer/ArcherTower.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/towers/common/TowerFx.h"
#include "data/hub/BaseData.h"
#include "data/units/EnvironmentData.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"

void ComboShotSkill::PlaySkill(int level, BaseUnit* caster) {
    if (auto* elf = dynamic_cast<HighElfTower*>(caster)) {
        // A fixed damage per shot wins. Without one, a single roll of the tower's damage is shared
        // by the whole volley: a roll of 40 at 50 percent gives 20 for each arrow.
        float each = At(damagePerShot, level);
        if (each <= 0) each = elf->GetRangedDamageRandom() * At(damagePercent, level) / 100;
        elf->StartVolley(int(At(numberArrow, level)), each, At(duration, level));
        return;
    }
    auto* tower = dynamic_cast<ShooterTower*>(caster);
    auto* enemy = tower ? dynamic_cast<BaseEnemy*>(tower->target.Get()) : nullptr;
    if (!enemy) return;
    int n = int(At(numberArrow, level));
    // Here each arrow rolls its own damage, and the burst stops as soon as the target is dead.
    for (int i = 0; i < n && !enemy->IsDeath(); ++i)
        tower->Shoot(enemy, tower->GetRangedDamageRandom() * At(damagePercent, level) / 100);
}

SkillDetailsData ComboShotSkill::GetDetails(int level) {
    return Details(level, {&damagePerShot, &damagePercent, &numberArrow, &duration});
}

SkillUnlockDetailsData ComboShotSkill::GetUnlockDetails() {
    return UnlockDetails({{&numberArrow}, {&damagePercent}, {&damagePerShot}, {&duration}});
}

bool DamageIgnoreAmor::RollDeadShot(int level) const {
    // The draw is a whole number from 0 to 99, so a chance of 30 succeeds on 0 to 29, exactly 30
    // percent; 0 never succeeds and 100 always does. A level below 0, the skill not being bought,
    // fails without a draw.
    return level >= 0 && At(chance, level) > float(RandomUtils::Range(0, 100));
}

float DamageIgnoreAmor::DeadShotDamage(int level, const BaseUnit* target) const {
    // At 25 percent, a target with a maximum resistance of 80 gives 20. A missing target or a
    // negative product gives 0.
    return target ? std::max(0.0f, At(resistancePercent, level) / 100 * target->maxResistance) : 0.0f;
}

SkillDetailsData DamageIgnoreAmor::GetDetails(int level) {
    // The chance is passed twice because it fills two slots; a null keeps the place of a value
    // this skill does not have.
    return Details(level, {&chance, &chance, nullptr, nullptr, &resistancePercent});
}

SkillUnlockDetailsData DamageIgnoreAmor::GetUnlockDetails() { return UnlockDetails({{&chance}}); }

SkillDetailsData DeadArrowSkill::GetDetails(int level) { return Details(level, {nullptr, &chance}); }

void ExplodeArrowSkill::PlaySkill(int level, BaseUnit* caster) {
    BaseUnit* at = caster ? caster->target.Get() : nullptr;
    if (!at || !TowerFx::Alive(at)) return;
    // The exploding arrow flies to where the target will be and bursts on what its circle holds.
    auto* pool = BulletSpawner::Instance();
    auto* arrow = pool ? pool->GetBullet<ExplodeArrow>(BulletIdConstants::ARROW_EXPLOSION) : nullptr;
    // A missing pool and a pool without this arrow both end here, and the skill does nothing.
    if (!arrow) {
        Log::Error("[TowerSkill] no exploding arrow in the bullet pool");
        return;
    }
    // Placed before Init, so the flight starts above the caster rather than where the arrow was
    // last used.
    arrow->SetPosition(caster->Position() + engine::Vec3{0, ARCHER_HEIGHT, 0});
    arrow->Init(std::max(0.0f, At(damage, level)), At(aoe, level), FLIGHT, caster, at, nullptr);
}

SkillDetailsData ExplodeArrowSkill::GetDetails(int level) { return Details(level, {&damage}); }

bool SleepArrowSkill::RollSleepShot(int level) const {
    return level >= 0 && At(sleepChance, level) > float(RandomUtils::Range(0, 100));
}

SkillDetailsData SleepArrowSkill::GetDetails(int level) { return Details(level, {nullptr, &sleepChance}); }

void TrueshotAuraSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    rangePercentBonus = Column("range_bonus_percent");
    // A table can be read again; without this the new values would be appended behind the old
    // ones.
    critChanceBonus.clear();
    // The fraction is cut off, not rounded: 7.9 becomes 7.
    for (float v : Column("crit_bonus_percent")) critChanceBonus.push_back(int(v));
}

SkillDetailsData TrueshotAuraSkill::GetDetails(int level) {
    info.param0 = At(rangePercentBonus, level);
    // A level below 0 or past the last row shows a bonus of 0.
    info.param1 = level >= 0 && level < int(critChanceBonus.size()) ? float(critChanceBonus[size_t(level)]) : 0;
    return info;
}

bool HunterExplodeArrowSkill::CheckCanAffect(int level, int numberActive) const {
    // With a rate of 0.1, an increase of 0.02 and 3 other towers, the chance is 0.1 + 0.02 * 3 =
    // 0.16. The sum is not capped, so above 1 the shot always succeeds.
    return RandomUtils::Range(0.0f, 1.0f) < Chance(level, numberActive);
}

SkillDetailsData HunterExplodeArrowSkill::GetDetails(int level) {
    // The columns hold fractions: 0.15 is shown as 15.
    info.param0 = GetRatePercent(level) * 100;
    info.param1 = GetDamagePercent(level) * 100;
    info.param2 = GetIncreaseRatePercent(level) * 100;
    return info;
}

SkillUnlockDetailsData HunterExplodeArrowSkill::GetUnlockDetails() {
    // The true flag goes with the columns that GetDetails multiplies by 100.
    return UnlockDetails({{&ratePercent, true}, {&damagePercent, true}, {&increaseRatePercent, true}});
}

SkillDetailsData HunterDoubleArrowSkill::GetDetails(int level) {
    info.param0 = GetReduceDamagePercent(level) * 100;
    return info;
}

SkillUnlockDetailsData HunterDoubleArrowSkill::GetUnlockDetails() { return UnlockDetails({{&damage_percent, true}}); }

void BleedSkill::PlaySkill(int level, BaseUnit* caster) {
    BaseUnit* t = caster ? caster->target.Get() : nullptr;
    if (!caster || !TowerFx::Alive(t)) return;
    // The strike itself deals the caster's own rolled damage; the table's damage is used only for
    // the bleeding.
    caster->EventAttack(std::max(0.0f, caster->GetDamageRandom()), caster->damageType, AttackType::MELEE, caster, t);
    // The strike may have killed the target, so it is checked again before the bleeding is put on.
    if (!TowerFx::Alive(t)) return;
    // Stays 0 when the bleed record is absent: the target still bleeds, but its attack is not
    // reduced.
    float reduce = 0;
    auto& data = BaseData::Instance();
    if (data.HasLocalData(LocalDataType::BLEED_AFFECT_STAT_DATA))
        if (auto rec = data.GetLocalData<BleedAffectStatData>(LocalDataType::BLEED_AFFECT_STAT_DATA, 0))
            reduce = rec->reduceAttackPercent;
    TowerFx::Bleed(t, caster, At(damage, level), At(duration, level), reduce);
}

SkillDetailsData BleedSkill::GetDetails(int level) { return Details(level, {nullptr, nullptr, nullptr, &duration}); }
