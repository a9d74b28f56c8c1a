#pragma once
// BossOrc, the shaman warlord: a ranged boss that throws magic at units in its range, smashes the
// area in front of it when a blocker engages it, heals itself and wounded allies around it
// (BossOrcSkill0) and calls orcs onto its lane (BossOrcSkill1). It stops walking whenever one of
// its skills is ready.
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class RangeUnit;

class BossOrc : public WithTemplateFields<BossOrc, BaseRangedEnemy> {
public:
    static constexpr float TIME_BLOW = 0.3f;  // the melee blow's frame when no clip calls it
    int myMagic = 82;  // its own magic ball (a MagicBossOrc)
    engine::Ref<RangeUnit> rangeAttack;
    int efAttack = -1;
    int efAttackRange = -1;
    engine::Ref<BaseUnit> targetBow;

    auto TemplateFields() {
        return std::forward_as_tuple("myMagic", myMagic, "efAttack", efAttack, "efAttackRange", efAttackRange);
    }
    void Awake() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void ShowHealthBar() override;
    void AttackRange() override;
    void ShowEffectAttackRange();
    void Attack() override;
    void UpdateManually() override;
    void StopLife() override;

private:
    // The smash's circle: switched on by each swing, off by the blow.
    void SetSmashCircle(bool on);
    float SideShift(float amount) const { return Direction().x > 0 ? amount : -amount; }
};

// Healing: a check every 0.3 s latches when the boss or a unit in its circle is below `ratio` of
// its health; the cast heals the boss (when below) and up to `region` + 1 wounded units.
class BossOrcSkill0 : public WithTemplateFields<BossOrcSkill0, Skill::BaseSkillEnemy> {
public:
    static constexpr float TIME_CHECK = 0.3f;
    static constexpr float TIME_EVENT = 0.6f;
    std::string rangeName = "skill0_range";
    engine::Ref<RangeUnit> range;
    int efHealth = -1;
    std::vector<engine::Ref<BaseUnit>> list;
    bool checkSkill = false;
    float ratio = 0;

    auto TemplateFields() { return std::forward_as_tuple("range", rangeName, "efHealth", efHealth); }
    void Awake() override;
    void OnRecord() override;
    void CheckReady();
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill0();
    void OnOwnerStop() override;
};

// Call orcs: `value` orcs come out on random lanes of the boss's gate beside it, held for 1 s.
class BossOrcSkill1 : public WithTemplateFields<BossOrcSkill1, Skill::BaseSkillEnemy> {
public:
    static constexpr float TIME_FIRST_READY = 5.0f;
    static constexpr float TIME_EVENT = 0.8f;
    int target = 1;  // the enemy id of the orcs called
    int effectBoss = -1;
    int effectOrc = -1;

    auto TemplateFields() {
        return std::forward_as_tuple("target", target, "effectBoss", effectBoss, "effectOrc", effectOrc);
    }
    void Awake() override;
    void OnRecord() override;
    void PlaySkill() override;
    void ReadySkill1_0();
    void ReadySkill1();
    void OnOwnerStop() override;
};
