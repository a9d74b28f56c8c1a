#pragma once
// BossMoggun: a boss in two forms. It enters riding a wolf (WOLF): a melee fighter with its skills
// off and a share `ratio` of its health, armour and resistance. Killing the wolf does not kill the
// boss: it falls, gets up on foot (ALONE) with its full values, strikes everything in front of it
// and uses its war cry (BossMoggunSkill0: damage and stun around it) and its execution
// (BossMoggunSkill1: kills its melee opponent). Only the death on foot counts as the kill.
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class RangeUnit;

class BossMoggun : public BaseEnemy {
public:
    enum class BossState : int { WOLF = 0, ALONE = 1 };
    static constexpr float TIME_WOLF_FALL = 0.9f, TIME_GET_UP = 1.8f, TIME_GET_UP_SOUND = 1.0f, TIME_PUSH_DEAD = 5.0f;

    std::vector<std::string> anims;  // animator controllers: 0 riding, 1 on foot
    int effectDead = -1;             // effect shown when the wolf falls
    engine::Ref<RangeUnit> rangeAttack;
    BossState state = BossState::WOLF;
    bool isControl = true;
    float ratio = 0.5f;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    using BaseEnemy::SetData;
    // The values of a form: WOLF takes `ratio` of the current maxima, ALONE gives them back.
    void SetData(BossState form);
    void ShowHealthBar() override;
    void Attack() override;
    bool GetChallenged(BaseUnit* challenger) override;
    void OnCancelCombat() override;
    void UpdateManually() override;
    void UpdateWolfDead();
    void InitAlone();
    void InitSound();
    void PlayAttackSound() override;
    void PlayDieSound() override;
    void StopLife() override;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    void SetController(int index);
    void CancelForms();
};

// War cry: once ready (after one full cooldown on foot) and with units around, it strikes every
// ground unit in its circle, frees the blockers fighting the boss and stuns them.
class BossMoggunSkill0 : public WithTemplateFields<BossMoggunSkill0, Skill::BaseSkillEnemy> {
public:
    static constexpr float TIME_EVENT = 0.6f;  // the cry's frame when no clip calls it
    std::string rangeName = "skill0_range";
    engine::Ref<RangeUnit> range;
    int stunEffect = 12;
    int effect = -1;
    bool isRoar = false;

    auto TemplateFields() {
        return std::forward_as_tuple("range", rangeName, "stunEffect", stunEffect, "effect", effect);
    }
    void Awake() override;
    void Start() override;
    void OnRecord() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill0();
    void OnOwnerStop() override;
};

// Execution: a KO blow at the boss's melee opponent.
class BossMoggunSkill1 : public WithTemplateFields<BossMoggunSkill1, Skill::BaseSkillEnemy> {
public:
    static constexpr float TIME_EVENT = 0.5f;
    int effect = -1;
    engine::Ref<BaseUnit> target;

    auto TemplateFields() { return std::forward_as_tuple("effect", effect); }
    void Awake() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill1();
    void ReadySkill1_DealDamage();
    void OnOwnerStop() override;
};
