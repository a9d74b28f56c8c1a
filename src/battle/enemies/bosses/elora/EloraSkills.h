#pragma once
// Elora's four skills. First form: the capture (EnemyEloraSkill0: balls at up to `number` heroes
// and soldiers in range; each unit hit is hidden and an Elora skeleton stands in its place for
// `time` seconds; the skeleton's death kills it) and the heal (EnemyEloraSkill1: herself and the
// most wounded allies in range, over time, taking less damage). Second form: the ropes
// (EnemyEloraSkill2: bound units take ticks of damage) and the tentacle rings (EnemyEloraSkill3).
#include <memory>
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/units/UnitTypes.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class RangeUnit;
class BaseUnit;
class BaseHeroData;
class EnemyElora;

namespace Skill {

class EloraSkillBase : public Boss::BossSkill {
protected:
    EnemyElora* Elora() const;
    bool InForm(int form) const;
    // The opening of a cast: the cooldown starts and her walk flag is kept for the clip; none when
    // she is gone.
    EnemyElora* BeginCast();
    // Sets the skill's range; a unit entering it plays the skill when she walks, may strike and
    // the skill's condition holds.
    void PlayOnEnemyInRange(float range);
};

class EnemyEloraSkill0 : public WithTemplateFields<EnemyEloraSkill0, EloraSkillBase> {
public:
    static constexpr float TIME_FLY = 0.8f, TIME_BALL_LIFE = 1.3f;
    static constexpr int BALL_BULLET = 57;
    static constexpr float TIME_SKILL = 1.333f;
    static constexpr int REQUIRE_ENEMY_SKILL = 1;
    std::string _skeletonText = "prefabs/Enemies/enemy_25_skeleton";
    std::string _skeletonPrefab = "Heros/elora_skeleton";
    std::shared_ptr<BaseHeroData> _skeletonData;
    int number = 0;
    float time = 0, range = 0;
    std::vector<engine::Ref<BaseUnit>> listEnemy;

    auto TemplateFields() {
        return std::forward_as_tuple("skeletonText", _skeletonText, "skeletonPrefab", _skeletonPrefab);
    }
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void HandleEnemyInRange(BaseUnit* unit);
    void HandleEnemyOutRange(BaseUnit* unit);
    void ReadySkill0();
    void HandleOnFlyFinish(BaseUnit* unit);
    static bool CheckCanCreateSkeleton(BaseUnit* unit);
    static void SetDisableUnit(BaseUnit* unit);
    static void SetEnableUnit(BaseUnit* unit);
    void HandleOnSkeletonDisable(BaseUnit* unit, BaseUnit* skeleton);
    int Captures() const { return captures_; }

private:
    int captures_ = 0;
};

class EnemyEloraSkill1 : public EloraSkillBase {
public:
    static constexpr float REQUIRE_ENEMY_PERCENT = 1.1f;
    static constexpr int HEALING_BUFF = 118, REDUCE_TAKE_DAMAGE = 119;
    float health_per_seconds = 0, time = 0, damage_reduce_percent = 0, range = 0, number = 0;
    std::vector<engine::Ref<BaseUnit>> targets;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    std::vector<BaseUnit*> GetTargets() const;
    void ReadySkill1();
};

class EnemyEloraSkill2 : public EloraSkillBase {
public:
    static constexpr int REQUIRE_NUMBER_TARGET = 1;
    static constexpr float TIME_SKILL = 1.5f, BULLET_SPEED = 15;
    static constexpr int ROPE_BULLET = 66, ROPE_EFFECT = 121, ROPE_HIDE_EFFECT = 122, DEAL_DAMAGE = 5;
    float time = 0, range = 0, value = 0, deltaTime = 0;
    int number = 0;
    DamageType damageType = DamageType::MAGIC;
    std::vector<engine::Ref<BaseUnit>> victims;
    int countMoveToTarget = 0;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void ReadySkill2();
    void HandleOnFlyFinish(BaseUnit* victim);
    engine::Vec3 GetPointBullet() const;
    bool IsBinding() const { return binding_.IsRunning(); }

private:
    engine::Routine IEReadySkill0();
    engine::RoutineHandle binding_;
};

class EnemyEloraSkill3 : public EloraSkillBase {
public:
    static constexpr float TIME_SKILL = 2.5f;
    static constexpr int TENTACLE_BULLET = 58, AFFECT_STAT = 113;
    static constexpr float TIME_TENTACLE = 3.0f;  // a tentacle's show (visual only)
    int numberRandom = 12;
    float region = 0, damage = 0, reduceDamagePercent = 0, time = 0;
    DamageType damageType = DamageType::MAGIC;
    int maxCount = 5;
    float delta = 0;
    int count = 0;
    std::vector<engine::Ref<BaseUnit>> targets;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void ReadySkill3();
    void Skill();
    void DealDamageSkill(float range);
    void AddReduceAttack(BaseUnit* unit);
    std::vector<engine::Vec3> GetPoints(engine::Vec3 centre, float size) const;
    static float GetY(float x, float size);
};

}  // namespace Skill
