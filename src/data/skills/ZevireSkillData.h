#pragma once
// Skill records of the hero Zevire (hero type 3).
#include "data/skills/SkillData.h"

// Skill 0: clones of the hero, on the generic table.
class ZevireSkillData0 : public SkillRecord<ZevireSkillData0, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> times, ratios, ranges, values;

    float cooldown() const { return cooldownStats.At(level); }
    float time() const { return At(times); }
    float ratio() const { return At(ratios); }
    float range() const { return At(ranges); }
    float value() const { return At(values); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
};

// Skill 1: a counter-blow from armor, readied by hits taken.
class ZevireSkillData1 : public SkillRecord<ZevireSkillData1> {
public:
    std::vector<float> _ranges, _ratios, _baseDamages, _bonusDamageBaseOnArmors;
    float range() const { return At(_ranges); }
    float ratio() const { return At(_ratios); }
    float baseDamage() const { return At(_baseDamages); }
    float bonusDamageBaseOnArmor() const { return At(_bonusDamageBaseOnArmors); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: damage reduction that grows with nearby enemies.
class ZevireSkillData2 : public SkillRecord<ZevireSkillData2> {
public:
    std::vector<float> _baseReduceDamages, _reduceDamageBonusBaseOnEachNearbyEnemies, _ranges;
    float baseReduceDamage() const { return At(_baseReduceDamages); }
    float reduceDamageBonusBaseOnEachNearbyEnemie() const { return At(_reduceDamageBonusBaseOnEachNearbyEnemies); }
    float range() const { return At(_ranges); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: every few attacks a stunning blow that breaks resistance.
class ZevireSkillData3 : public SkillRecord<ZevireSkillData3> {
public:
    std::vector<float> _normalAttackCountEffects, _damageBaseOnArmors, _stunTimes, _resistanceBreaks,
        _resistanceBreakTimes, _bossEffectTimePercents;
    float normalAttackCountEffect() const { return At(_normalAttackCountEffects); }
    float damageBaseOnArmor() const { return At(_damageBaseOnArmors); }
    float stunTime() const { return At(_stunTimes); }
    float resistanceBreak() const { return At(_resistanceBreaks); }
    float resistanceBreakTime() const { return At(_resistanceBreakTimes); }
    float bossEffectTimePercent() const { return At(_bossEffectTimePercents); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
