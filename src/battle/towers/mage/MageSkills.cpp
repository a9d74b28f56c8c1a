/*
 * Loads the per-level numbers of the mage towers' skills, decides whether a cast makes sense, and
 * carries it out. The fire ball and the silence act here: each takes its target from the caster,
 * checks it in CheckCondition, and looks it up again in PlaySkill, which quietly does nothing when
 * the target is gone. The ball and the magic circle come from shared pools, and an id the pool
 * cannot serve is logged and ends that step. The ice priestess's two classes only hold data, read
 * columns and fill the details shown to the player.
 */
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
#include "foundation/core/SoundManager.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"

void BigFireBallSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    damage = ColumnOr("init_damage", "damage");
    range = ColumnOr("radius", "range");
    duration = Column("duration");
    slowAmount = Column("slow_percent");
    burnDamage = Column("burn_damage");
}

// The level plays no part; a null caster or a caster without a target refuses the cast.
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
    // TIME_FLY is both the flight time and how far ahead the target's position is predicted, so
    // the ball lands where the target should be one second later. Changing only one of the two
    // would make it miss a moving target. Negative damage is raised to 0.
    ball->Init(std::max(0.0f, At(damage, level)), At(range, level), At(duration, level), At(slowAmount, level),
               At(burnDamage, level), TIME_FLY, caster, at->GetFuturePosition(TIME_FLY));
}

SkillDetailsData BigFireBallSkill::GetDetails(int level) { return Details(level, {&damage, &range}); }

SkillUnlockDetailsData BigFireBallSkill::GetUnlockDetails() { return UnlockDetails({{&damage}, {&range}}); }

// Refusing an already silent target keeps a cast from being spent on a unit that would gain
// nothing from it.
bool SilentSkill::CheckCondition(int, BaseUnit* caster) {
    BaseUnit* t = caster ? caster->target.Get() : nullptr;
    return t && !t->IsDeath() && (t->IsType(UnitType::BOSS) || t->IsType(UnitType::CASTER)) && !t->isSilent();
}

void SilentSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "magicCircle", magicCircle, "silentSound", silentSound);
}

void SilentSkill::PlaySkill(int level, BaseUnit* caster) {
    BaseUnit* t = caster ? caster->target.Get() : nullptr;
    if (!TowerFx::Alive(t)) return;
    if (!silentSound.empty())
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound(silentSound);
    // The same duration goes to the silence and to its picture, so the circle does not outlast the
    // effect it stands for.
    TowerFx::Silence(t, At(armorReducedPercent, level), At(resistanceReducedPercent, level), At(duration, level));
    SilentEffect(t, At(duration, level));
}

void SilentSkill::SilentEffect(BaseUnit* t, float time) {
    auto* pool = EffectSpawner::Instance();
    // A negative magicCircle, which is the default, means the skill has no picture, so this leaves
    // without logging. Only an id that was set but cannot be served counts as an error below.
    if (!pool || magicCircle < 0 || !TowerFx::Alive(t) || time <= 0) return;
    auto* circle = pool->GetEffect<DynamicEffect>(magicCircle);
    if (!circle) {
        Log::Error("[TowerSkill] no magic circle " + std::to_string(magicCircle) + " in the effect pool");
        return;
    }
    // It follows the target and goes back to the pool when the silence ends.
    circle->SetData(time, t->Position(), t, 1, false);
    circle->Init();
}

SkillDetailsData SilentSkill::GetDetails(int level) { return Details(level, {nullptr, &armorReducedPercent}); }

void IcePriestessSKill0Data::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "castAudioClip", castAudioClip);
}

void IcePriestessSKill1Data::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "explosionAudioClip", explosionAudioClip);
}

SkillDetailsData IcePriestessSKill0Data::GetDetails(int l) {
    // Percent values are kept as fractions and scaled for display: 0.25 is shown as 25. The other
    // params go out as they are.
    info.param0 = GetIncreaseAttackSpeedPercent(l) * 100;
    info.param1 = GetHealthRegen(l);
    info.param2 = GetDecreaseArmor(l);
    info.param3 = GetSlowPercent(l) * 100;
    info.param4 = GetTime(l);
    return info;
}

SkillUnlockDetailsData IcePriestessSKill0Data::GetUnlockDetails() {
    // The true flag marks the same two columns that GetDetails multiplies by 100, so keep both
    // lists in step.
    return UnlockDetails({{&increaseAttackSpeedPercent, true}, {&healthRegen}, {&decreaseArmor}, {&slowPercent, true},
                          {&slowTime}});
}

void IcePriestessSKill1Data::ReadSkillData() {
    BaseSkill::ReadSkillData();
    pointIncrement = Column("point_increment");
    explosionDamage = Column("explosion_damage");
    freezeTime = Column("freeze_time");
    // Cleared first because the loop appends; a second read would otherwise leave the old levels
    // in front and shift each new one. The conversion drops fractions, and GetDamageType falls
    // back to MAGIC for a level outside this list.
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
