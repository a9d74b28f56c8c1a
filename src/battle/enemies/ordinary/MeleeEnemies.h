#pragma once
// Ordinary enemies that fight only in melee and change one detail of the base: the goblin's blow
// is half of its rolled damage; the dark-wings behave exactly as the base; the corrupted centaur
// scales its attack clip to its interval and strikes with poison; the green spider's bite poisons.
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class EnemyGoblin : public BaseEnemy {
public:
    void Attack() override;
};

class EnemyDarkwings : public BaseEnemy {};

class EnemyCorruptedCentaur : public BaseEnemy {
public:
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void UpdateManually() override;
};

// The green spider's poison bite: every blow dealt while the skill is ready poisons.
class EnemyGreenSpiderSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr int POISON_EFFECT_ID = 21;
    void OnRecord() override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);

private:
    engine::Ref<BaseEnemy> subscribed_;
};

// The centaur's poisoned strike: a blow of `value` and, when the target lives, a poison of
// `ratio` percent of its maximum health a second.
class EnemyCorruptedCentaurSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr int POISON_EFFECT_ID = 30;
    void Awake() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill0();
};
