/*
 * Declares the tunable times, effect numbers and table-fed values of both skills, and the steps
 * that pass work from the cast to the clip event to the hit. State that must survive between those
 * steps is kept in members: the chosen spots for the meteors and the routine handle for the storm.
 */
#pragma once
// Two skills of the Narazal Mother: a meteor rain on spots near the units in her range, heroes
// first (EnemyNarazalMotherSkill0), and a lightning storm around her while she stands still and
// untargetable (EnemyNarazalMotherSkill1). Both wait for her introduction (`SkillIsReady`).
#include <string>
#include <vector>

#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class RangeUnit;
class BaseUnit;
class BaseBullet;
class EnemyNarazalMother;

namespace Skill {

class EnemyNarazalMotherSkill0 : public Boss::BossSkill {
public:
    EnemyNarazalMotherSkill0() { rangeName = "skill0_range"; }
    // TIME_METEOR_SECONDS is the gap between the starts of two neighbouring meteors, not the
    // length of a fall.
    static constexpr float OFFSET_RANDOM = 0.5f, TIME_WARNING = 4.0f, SPEED_METEOR = 25.0f, TIME_METEOR_SECONDS = 0.3f;
    static constexpr float TIME_PLAY_SKILL = 7.0f, TIME_READY_FREE_FALL = 2.4f, TIME_EVENT = 0.8f;
    // The starts of a cast are laid out around this point, in the same pattern as the spots have
    // around their centre.
    static constexpr engine::Vec3 METEOR_DIRECTION{-5, 10, 1};
    static constexpr int METEOR_WARNING = 128, METEOR_EXPLODE = 129, FALL_FREE_BULLET = 63, DAMAGE_CIRCLE = 37,
                         IGNITE = 30;

    std::string meteorSprite = "Bullets/bullet_63";
    // These zeros are placeholders until the skill record fills them through RecordFields. The
    // meteor count is a float compared with the list size, so 2.5 gives three meteors.
    float numberMeteor = 0, damage = 0, damageBurnPercent = 0, timeBurn = 0, regionBurn = 0;
    std::vector<engine::Vec3> points;
    DamageType damageType = DamageType::MAGIC;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    std::vector<engine::Vec3> GetPoints();
    static engine::Vec3 GetRandomPoint(engine::Vec3 point);
    void EventWarningExplode();
    // Bound to a clip message but empty on purpose of the flow: the meteors are started by
    // EventWarningExplode.
    void EventReadySkill0() {}
    void HandleFlyComplete(BaseBullet* bullet);
    void HandleCallbackDamageCircle(BaseUnit* unit);

private:
    EnemyNarazalMother* Mother() const;
    engine::Routine IEShowWarningExplode(float time, engine::Vec3 startPosition, engine::Vec3 position);
};

class EnemyNarazalMotherSkill1 : public Boss::BossSkill {
public:
    EnemyNarazalMotherSkill1() { rangeName = "skill1_range"; }
    static constexpr float TIME_LIGHTNING = 0.25f, TIME_SKILL = 7.0f, TIME_EVENT = 0.6f;
    static constexpr int LIGHTNING_EFFECT = 130, DAMAGE_CIRCLE = 37, SLOW = 19;

    // `time` is how long the storm lasts and `timePerTime` the pause between waves; `range` is how
    // far from her strikes may fall and `region` the radius of one strike's damage.
    float number = 0, damage = 0, slowPercent = 0, slowTime = 0, range = 0, region = 0, time = 0, timePerTime = 0;
    DamageType damageType = DamageType::MAGIC;

    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void EventReadySkill1();
    void HandleOnDealDamage(BaseUnit* unit);
    bool IsStorming() const { return playSkillCoroutine.IsRunning(); }
    void OnOwnerStop() override;

private:
    EnemyNarazalMother* Mother() const;
    engine::Routine IEPlaySkill1();
    engine::Routine IEPlayLightning(engine::Vec3 position);
    // Holds only the wave routine. Single strikes are not tracked and check for themselves whether
    // she still lives.
    engine::RoutineHandle playSkillCoroutine;
};

}  // namespace Skill
