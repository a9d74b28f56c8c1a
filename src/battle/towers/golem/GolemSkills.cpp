/*
 * Links the golem skills to the towers that carry them out: the condition asks the casting tower
 * whether it can act now, and playing the skill passes it the level or the numbers of that level.
 * The caster is cast to the expected tower class on each call, so a null or different caster fails
 * a condition and makes playing do nothing. The detail functions choose which level columns are
 * shown and in what order.
 */
#include "battle/towers/golem/GolemSkills.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/golem/GolemTower.h"

bool GroundSmashSkill::CheckCondition(int, BaseUnit* caster) {
    auto* t = dynamic_cast<MagneticGolemTower*>(caster);
    return t && !t->Slamming();
}

void GroundSmashSkill::PlaySkill(int level, BaseUnit* caster) {
    if (auto* t = dynamic_cast<MagneticGolemTower*>(caster)) t->StartSlam(level);
}

SkillDetailsData GroundSmashSkill::GetDetails(int level) { return Details(level, {&damage, &range}); }

SkillUnlockDetailsData GroundSmashSkill::GetUnlockDetails() { return UnlockDetails({{&damage}, {&range}}); }

// The null entry holds the first place, so the slow amount comes second.
SkillDetailsData SlowPassiveSkill::GetDetails(int level) { return Details(level, {nullptr, &slowAmount}); }

void PoisonRockSkill::PlaySkill(int level, BaseUnit* caster) {
    // The level's numbers are looked up here and handed over; a damage above zero is what makes
    // ThrowRock pick the poisoned rock.
    if (auto* g = dynamic_cast<GolemTower*>(caster)) g->ThrowRock(At(damage, level), At(poisonTime, level));
}

SkillDetailsData PoisonRockSkill::GetDetails(int level) {
    info.param0 = GetCooldown(level);
    return info;
}

bool SeedThrowSkill::CheckCondition(int, BaseUnit* caster) {
    auto* t = dynamic_cast<TreeGolemTower*>(caster);
    return t && t->CanThrowSeed();
}

void SeedThrowSkill::PlaySkill(int, BaseUnit* caster) {
    if (auto* t = dynamic_cast<TreeGolemTower*>(caster)) t->ThrowSeed();
}

SkillDetailsData SeedThrowSkill::GetDetails(int level) {
    return Details(level, {&damage, &slowPercent, &slowDuration});
}

void AncientOfFireSkill0Data::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "minionTable", minionTable);
}

bool AncientOfFireSkill0Data::CheckCondition(int level, BaseUnit* caster) {
    auto* t = dynamic_cast<AncientOfFireGolemTower*>(caster);
    // The comparison is strict, so with a limit of 2 a cast passes with one golem out and fails
    // with two.
    return t && t->ActiveMinions() < MaxMinion(level);
}

void AncientOfFireSkill0Data::PlaySkill(int level, BaseUnit* caster) {
    if (auto* t = dynamic_cast<AncientOfFireGolemTower*>(caster)) t->SummonMinion(level);
}

SkillDetailsData AncientOfFireSkill0Data::GetDetails(int level) { return Details(level, {&maxMinion}); }

SkillUnlockDetailsData AncientOfFireSkill0Data::GetUnlockDetails() { return UnlockDetails({{&maxMinion}}); }

void AncientOfFireSkill1Data::PlaySkill(int level, BaseUnit* caster) {
    if (auto* t = dynamic_cast<AncientOfFireGolemTower*>(caster)) t->StartMeteors(level);
}

SkillDetailsData AncientOfFireSkill1Data::GetDetails(int level) {
    info.param0 = At(explosiveDamage, level);
    // The share is turned into a percent for display: 0.3 becomes 30.
    info.param1 = At(slowPercent, level) * 100;
    info.param2 = At(lavaLifeTime, level);
    return info;
}

SkillUnlockDetailsData AncientOfFireSkill1Data::GetUnlockDetails() {
    return UnlockDetails({{&explosiveDamage}, {&slowPercent, true}, {&lavaLifeTime}});
}

void AncientOfFireSkill1Data::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "angle", angle, "distance", distance);
}

engine::Vec3 AncientOfFireSkill1Data::GetStartPoint(engine::Vec3 destination) const {
    const float rad = angle * 3.14159265f / 180.0f;
    engine::Vec3 dir{distance * std::cos(rad), distance * std::sin(rad), 0};
    // With angle 70 and distance 8 the sideways part is about 2.74, so a landing at x 3 starts at
    // x 0.26 and one at x -3 starts at x -0.26. A landing at x 0 counts as the right side.
    if (destination.x < 0) dir.x = -dir.x;
    return destination - dir;
}
