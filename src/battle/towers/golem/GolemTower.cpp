#include "battle/towers/golem/GolemTower.h"

#include "battle/enemies/BaseEnemy.h"

namespace {
float At(const std::vector<float>& v, int level) { return level >= 0 && level < int(v.size()) ? v[size_t(level)] : 0; }
} // namespace

void GroundSmashSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    damage = Column("damage");
    range = Column("range");
}

bool GroundSmashSkill::CheckCondition(int level, BaseUnit* caster) {
    return caster && !ShooterTower::EnemiesAround(caster->Position(), At(range, level)).empty();
}

void GroundSmashSkill::PlaySkill(int level, BaseUnit* caster) {
    if (!caster) return;
    for (BaseEnemy* e : ShooterTower::EnemiesAround(caster->Position(), At(range, level)))
        caster->EventAttack(At(damage, level), DamageType::PHYSICS, AttackType::AOE, caster, e);
}

SkillDetailsData GroundSmashSkill::GetDetails(int level) {
    info.param0 = At(damage, level);
    info.param1 = At(range, level);
    return info;
}

SkillUnlockDetailsData GroundSmashSkill::GetUnlockDetails() {
    unlockInfo.param0 = BaseSkill::GetUnlockDetails(damage, false);
    unlockInfo.param1 = BaseSkill::GetUnlockDetails(range, false);
    return unlockInfo;
}
