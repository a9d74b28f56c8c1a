#pragma once
// Skill records of the hero Zevire (hero type 3).
#include "data/skills/SkillData.h"

// Skill 0: clones of the hero, on the generic table.
class ZevireSkillData0 : public GenericCooldownSkillRecord<ZevireSkillData0> {};

// Skill 1: a counter-blow from armor, readied by hits taken.
class ZevireSkillData1 : public SkillRecord<ZevireSkillData1> {
public:
    GW_SKILL_LEVELS(range, _ranges)
    GW_SKILL_LEVELS(ratio, _ratios)
    GW_SKILL_LEVELS(baseDamage, _baseDamages)
    GW_SKILL_LEVELS(bonusDamageBaseOnArmor, _bonusDamageBaseOnArmors)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: damage reduction that grows with nearby enemies.
class ZevireSkillData2 : public SkillRecord<ZevireSkillData2> {
public:
    GW_SKILL_LEVELS(baseReduceDamage, _baseReduceDamages)
    GW_SKILL_LEVELS(reduceDamageBonusBaseOnEachNearbyEnemie, _reduceDamageBonusBaseOnEachNearbyEnemies)
    GW_SKILL_LEVELS(range, _ranges)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: every few attacks a stunning blow that breaks resistance.
class ZevireSkillData3 : public SkillRecord<ZevireSkillData3> {
public:
    GW_SKILL_LEVELS(normalAttackCountEffect, _normalAttackCountEffects)
    GW_SKILL_LEVELS(damageBaseOnArmor, _damageBaseOnArmors)
    GW_SKILL_LEVELS(stunTime, _stunTimes)
    GW_SKILL_LEVELS(resistanceBreak, _resistanceBreaks)
    GW_SKILL_LEVELS(resistanceBreakTime, _resistanceBreakTimes)
    GW_SKILL_LEVELS(bossEffectTimePercent, _bossEffectTimePercents)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
