#pragma once
// SummonWargSkill: its owner calls a pack of wargs (`value` of them) onto random lanes of its gate,
// level with itself give or take 0.3 of the lane segment; each warg stands for half a second, then
// walks. The pack dies with its summoner. Playing the skill only starts its cooldown: the owner's
// own step fires the summoning clip, whose event calls ReadySkill1().
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/core/Routine.h"

class SummonWargSkill : public WithTemplateFields<SummonWargSkill, Skill::BaseSkillEnemy> {
public:
    static constexpr float HOLD_TIME = 0.5f;
    static constexpr float PROGRESS_RATE = 0.3f;
    int targetId = 6;       // the enemy summoned (a warg)
    int effectOrcId = -1;   // the summoning picture at each warg
    std::vector<engine::Ref<BaseEnemy>> minions;
    void Awake() override;

    auto TemplateFields() { return std::forward_as_tuple("target", targetId, "effectOrc", effectOrcId); }
    void OnRecord() override;
    void OnOwnerStop() override;
    void ReadySkill1();
    void Enemy_OnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target);

private:
    engine::Routine IEHold(engine::Ref<BaseEnemy> warg);
    engine::Ref<BaseEnemy> subscribed_;
    std::vector<unsigned> minionLives_;  // the life of each minion it was summoned in
};
