#include "battle/towers/mage/MageTower.h"

#include "battle/enemies/BaseEnemy.h"

namespace {
float At(const std::vector<float>& v, int level) { return level >= 0 && level < int(v.size()) ? v[size_t(level)] : 0; }
} // namespace

void BigFireBallSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    damage = Column("damage");
    range = Column("range");
}

void BigFireBallSkill::PlaySkill(int level, BaseUnit* caster) {
    auto* tower = dynamic_cast<ShooterTower*>(caster);
    BaseUnit* at = tower ? tower->target.Get() : nullptr;
    if (!at) return;
    for (BaseEnemy* e : ShooterTower::EnemiesAround(at->Position(), At(range, level)))
        tower->EventAttack(At(damage, level), DamageType::MAGIC, AttackType::AOE, tower, e);
}

SkillDetailsData BigFireBallSkill::GetDetails(int level) {
    info.param0 = At(damage, level);
    info.param1 = At(range, level);
    return info;
}

SkillUnlockDetailsData BigFireBallSkill::GetUnlockDetails() {
    unlockInfo.param0 = BaseSkill::GetUnlockDetails(damage, false);
    unlockInfo.param1 = BaseSkill::GetUnlockDetails(range, false);
    return unlockInfo;
}
