#include "battle/towers/archer/ArcherSkills.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/common/ShooterTower.h"
#include "foundation/util/RandomUtils.h"

namespace {
float At(const std::vector<float>& v, int level) { return level >= 0 && level < int(v.size()) ? v[size_t(level)] : 0; }
} // namespace

void ComboShotSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    numberArrow = Column("number_arrow");
    damagePercent = Column("damage_percent");
}

void ComboShotSkill::PlaySkill(int level, BaseUnit* caster) {
    auto* tower = dynamic_cast<ShooterTower*>(caster);
    auto* enemy = tower ? dynamic_cast<BaseEnemy*>(tower->target.Get()) : nullptr;
    if (!enemy) return;
    int n = int(At(numberArrow, level));
    for (int i = 0; i < n && !enemy->IsDeath(); ++i)
        tower->Shoot(enemy, tower->GetRangedDamageRandom() * At(damagePercent, level) / 100);
}

SkillDetailsData ComboShotSkill::GetDetails(int level) {
    info.param0 = At(numberArrow, level);
    info.param1 = At(damagePercent, level);
    return info;
}

SkillUnlockDetailsData ComboShotSkill::GetUnlockDetails() {
    unlockInfo.param0 = BaseSkill::GetUnlockDetails(numberArrow, false);
    unlockInfo.param1 = BaseSkill::GetUnlockDetails(damagePercent, false);
    return unlockInfo;
}

void DamageIgnoreAmor::ReadSkillData() {
    BaseSkill::ReadSkillData();
    chance = Column("chance");
}

void DamageIgnoreAmor::OnShot(int level, BaseUnit*, BaseUnit*, float&, DamageType& type) {
    if (RandomUtils::Range(0.0f, 100.0f) < At(chance, level)) type = DamageType::DIRECT;
}

SkillDetailsData DamageIgnoreAmor::GetDetails(int level) {
    info.param0 = At(chance, level);
    return info;
}

SkillUnlockDetailsData DamageIgnoreAmor::GetUnlockDetails() {
    unlockInfo.param0 = BaseSkill::GetUnlockDetails(chance, false);
    return unlockInfo;
}
