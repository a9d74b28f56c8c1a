#include "battle/towers/mage/MageSkills.h"

#include <algorithm>

#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/common/TowerFx.h"
#include "foundation/core/EffectIdConstants.h"

void BigFireBallSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    damage = ColumnOr("init_damage", "damage");
    range = ColumnOr("radius", "range");
    duration = Column("duration");
    slowAmount = Column("slow_percent");
    burnDamage = Column("burn_damage");
}

bool BigFireBallSkill::CheckCondition(int, BaseUnit* caster) {
    BaseUnit* t = caster ? caster->target.Get() : nullptr;
    return t && !t->IsType(UnitType::FLY);
}

void BigFireBallSkill::PlaySkill(int level, BaseUnit* caster) {
    BaseUnit* at = caster ? caster->target.Get() : nullptr;
    if (!at) return;
    engine::Vec3 point = at->GetFuturePosition(1.0f);
    for (BaseEnemy* e : TowerFx::HitAround(caster, point, At(range, level), At(damage, level), DamageType::MAGIC,
                                           AttackType::AOE)) {
        if (!TowerFx::Alive(e)) continue;
        TowerFx::Slow(e, At(slowAmount, level), At(duration, level));
        TowerFx::Poison(e, At(burnDamage, level) / 100 * e->maxHealth, At(duration, level), caster,
                        EffectIdConstants::EFFECT_IGNITE_YELLOW);
    }
}

SkillDetailsData BigFireBallSkill::GetDetails(int level) { return Details(level, {&damage, &range}); }

SkillUnlockDetailsData BigFireBallSkill::GetUnlockDetails() { return UnlockDetails({{&damage}, {&range}}); }

bool SilentSkill::CheckCondition(int, BaseUnit* caster) {
    BaseUnit* t = caster ? caster->target.Get() : nullptr;
    return t && !t->IsDeath() && (t->IsType(UnitType::BOSS) || t->IsType(UnitType::CASTER)) && !t->isSilent();
}

void SilentSkill::PlaySkill(int level, BaseUnit* caster) {
    BaseUnit* t = caster ? caster->target.Get() : nullptr;
    TowerFx::Silence(t, At(armorReducedPercent, level), At(resistanceReducedPercent, level), At(duration, level));
}

SkillDetailsData SilentSkill::GetDetails(int level) { return Details(level, {nullptr, &armorReducedPercent}); }

SkillDetailsData IcePriestessSKill0Data::GetDetails(int l) {
    info.param0 = GetIncreaseAttackSpeedPercent(l) * 100;
    info.param1 = GetHealthRegen(l);
    info.param2 = GetDecreaseArmor(l);
    info.param3 = GetSlowPercent(l) * 100;
    info.param4 = GetTime(l);
    return info;
}

SkillUnlockDetailsData IcePriestessSKill0Data::GetUnlockDetails() {
    return UnlockDetails({{&increaseAttackSpeedPercent, true}, {&healthRegen}, {&decreaseArmor}, {&slowPercent, true},
                          {&slowTime}});
}

void IcePriestessSKill1Data::ReadSkillData() {
    BaseSkill::ReadSkillData();
    pointIncrement = Column("point_increment");
    explosionDamage = Column("explosion_damage");
    freezeTime = Column("freeze_time");
    damageType.clear();
    for (float v : Column("damage_type")) damageType.push_back(int(v));
}

SkillDetailsData IcePriestessSKill1Data::GetDetails(int l) {
    info.param0 = GetDamage(l);
    info.param1 = At(freezeTime, l);
    return info;
}

SkillUnlockDetailsData IcePriestessSKill1Data::GetUnlockDetails() {
    return UnlockDetails({{&explosionDamage}, {&freezeTime}});
}
