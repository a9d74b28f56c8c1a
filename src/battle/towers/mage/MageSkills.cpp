#include "battle/towers/mage/MageSkills.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/common/ShooterTower.h"
#include "foundation/core/Log.h"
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

void BigFireBallSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "bigFireBall", bigFireBall);
}

void BigFireBallSkill::PlaySkill(int level, BaseUnit* caster) {
    BaseUnit* at = caster ? caster->target.Get() : nullptr;
    if (!at) return;
    auto* pool = BulletSpawner::Instance();
    auto* ball = pool ? pool->GetBullet<BigFireBall>(bigFireBall) : nullptr;
    if (!ball) {
        Log::Error("[TowerSkill] no big fire ball " + std::to_string(bigFireBall) + " in the pool");
        return;
    }
    engine::Vec3 from = caster->Position();
    if (auto* shooter = dynamic_cast<ShooterTower*>(caster)) from = from + shooter->firePoint;
    ball->SetPosition(from);
    ball->Init(std::max(0.0f, At(damage, level)), At(range, level), At(duration, level), At(slowAmount, level),
               At(burnDamage, level), TIME_FLY, caster, at->GetFuturePosition(TIME_FLY));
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
