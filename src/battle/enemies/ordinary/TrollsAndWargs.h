#pragma once
// Melee enemies whose specials are status effects: the troll slams the ground and stuns the
// ground units around it; the ice troll's blows may freeze; the warg's bites may make their victim
// bleed.
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class RangeUnit;

class EnemyTroll : public BaseEnemy {};

// The slam: "skill0" on the troll; its clip calls PlayEffect() (the picture) and ReadySkill() (the
// impact, which stuns every non-flying unit inside the circle of radius "region").
class EnemyTrollSkill0 : public WithTemplateFields<EnemyTrollSkill0, Skill::BaseSkillEnemy> {
public:
    static constexpr float IMPACT_TIME = 0.1f;  // from the cast to the impact when no clip plays
    int stunEffectId = 12;
    int skillEffectId = -1;
    engine::Ref<RangeUnit> range;
    std::vector<engine::Ref<BaseUnit>> list;

    auto TemplateFields() { return std::forward_as_tuple("stunEffect", stunEffectId, "skillEffect", skillEffectId); }
    void OnRecord() override;
    void PlaySkill() override;
    void Awake() override;
    void OnOwnerStop() override;
    void PlayEffect();
    void ReadySkill();

private:
    RangeUnit* Range();
};

class Icetroll : public BaseEnemy {
public:
    static constexpr int FREEZE_EFFECT_ID = 59;
    float freezeChance = 0;  // percent
    float freezeDuration = 0;

    void Awake() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void UpdateManually() override;
    // The freezing blow's hit frame: the blow, then the freeze.
    void FreezeAttack();
};

class EnemyWarg : public BaseEnemy {};

// The warg's bleeding bite: a passive skill on the warg's melee hits; silence does not stop it.
class EnemyWargSkill0 : public WithTemplateFields<EnemyWargSkill0, Skill::BaseSkillEnemy> {
public:
    int bleedEffectId = 36;

    auto TemplateFields() { return std::forward_as_tuple("bleedEffect", bleedEffectId); }
    void OnRecord() override;
    // Passive: it acts on the owner's hits and is never chosen as the owner's action.
    bool CheckCondition() override { return false; }
    void HandleOnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                        BaseUnit* target);

private:
    engine::Ref<BaseEnemy> subscribed_;
};
