#pragma once
// The spider miniboss's skills: a web shot in front of it while it fights (binding every unit that
// touches the web), and a clutch of eggs thrown back along its lane, each hatching a red or green
// spider that joins the wave. The egg skill also poisons, by chance, the units the miniboss hits.
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/core/Routine.h"

class EnemyMinibossSpider;

class EnemyMinibossSpiderSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr float DISTANCE_ENEMY = 1.67f, TIME_SKILL = 1.667f;
    static constexpr int WEB_ID = 49, SILK_EFFECT_ID = 102;
    static constexpr float WEB_ARM_TIME = 0.2f, WEB_LIFE = 2.0f;  // the web's own timings
    void Awake() override;

    bool CheckCondition() override;
    void PlaySkill() override;
    void OnOwnerStop() override;
    void IReadySkill0();
    // Where the web lands: in front of the miniboss.
    engine::Vec3 WebPoint() const;
};

class EnemyMinibossSpiderSkill1 : public Skill::BaseSkillEnemy {
public:
    static constexpr int EGG_ID = 50, POISON_EFFECT_ID = 21, THROW_EFFECT_ID = 104, BURST_EFFECT_ID = 105;
    std::vector<engine::Vec3> points{{-0.4f, 0.3f, 0}, {-0.5f, 0.1f, 0}, {-0.3f, 0.5f, 0}};
    float TIME_FLY_EGG = 0.5f;
    float TIME_DELAY_SPAWN_ENEMY = 1.0f;
    float PROGRESS_RATE = 0.3f;
    float DISTANCE_SPAWN_ENEMY = 2;
    float TIME_DELAY_MOVE = 0.5f;
    float progress = 0;
    int currentPoint = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void OnRecord() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void OnOwnerStop() override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);
    void ApplyPoison(BaseUnit* target, float time, float damage);
    int GetCurrentPointRandom() const;
    engine::Vec3 GetRandomPoint() const;
    void IReadySkill1();
    // Spiders hatched by this skill in the current life of the miniboss.
    int Hatched() const { return hatched_; }

private:
    EnemyMinibossSpider* Spider() const;
    engine::Routine IEReadySkill1();
    engine::Routine IESpawnEnemy(engine::Vec3 position, int gate, int currentPoint, float timeDelay);
    engine::Ref<BaseEnemy> subscribed_;
    int hatched_ = 0;
};
