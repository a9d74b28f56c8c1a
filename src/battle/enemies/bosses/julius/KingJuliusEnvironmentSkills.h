#pragma once
// The throne king's four skills: a thrown blade that lands as a weakening area hit (Kill0), a
// rallying buff with debuff immunity for the crowded side (Kill1), the opening lightning storm on
// a hero and units in range (Kill2), and the guarding bolt that strikes dead any unit entering its
// range, once per grace period (Kill3, passive). Each takes its record from row 33 of the enemy
// table, from index 6 on.
#include <map>
#include <string>
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class RangeUnit;
class BaseUnit;
class BaseHero;
class EnemyKingJuliusEnvironment;

namespace Skill {

class KingJuliusEnvironmentSkill : public Boss::BossSkill {
public:
    int waveToReady = 0;
    // The kind the template gives (the owner's preparation makes every skill ACTIVE).
    SKILL_TYPE templateType = SKILL_TYPE::ACTIVE;
    void ReadFields(const nlohmann::json& fields) override;

protected:
    EnemyKingJuliusEnvironment* Throne() const;
    bool WaveReady() const;
    size_t UnitsInRange() const;
};

class KingJuliusEnvironmentKill0 : public KingJuliusEnvironmentSkill {
public:
    static constexpr float TIME_DELAY_FLY = 2.2386f, TIME_WARNING = 2.0f;
    static constexpr float FLY_SPEED = 8.0f;  // when the blade's bullet template is missing
    DamageType damageType = DamageType::MAGIC;
    float value = 0, time = 0, region = 0, ratio = 0, ratio1 = 0, ratio2 = 0;
    std::vector<Skill::RecordField> RecordFields() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    engine::Vec3 GetTargetPosition() const;
    // Seconds from the throw to the landing: the start delay and the flight at `speed`.
    static float GetTimeFly(engine::Vec3 start, engine::Vec3 target, float speed);
    engine::Vec3 SkillPosition() const;
    void HandleOnFinish(engine::Vec3 position);
    void HandleDealDamage(BaseUnit* unit);
};

class KingJuliusEnvironmentKill1 : public KingJuliusEnvironmentSkill {
public:
    static constexpr float TIME_SKILL = 3.333f;
    float atkPercent = 0, atkSpeedPercent = 0, time = 0;
    bool isLeft = false;
    void Awake() override;
    std::vector<Skill::RecordField> RecordFields() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    std::vector<BaseUnit*> GetUnit(bool isLeft) const;
    engine::Vec3 SkillPosition() const;
    void ReadySkill1();
};

class KingJuliusEnvironmentKill2 : public KingJuliusEnvironmentSkill {
public:
    static constexpr float TIME_DELAY_LIGHTNING = 2.5f, TIME_SECONDS_HIDE_LIGHTNING = 0.33f;
    static constexpr float TIME_FIRST_HIDE_LIGHTNING = 1.5f;
    int stack = 0;
    float damage = 0, ratio = 0, ratio1 = 0;
    DamageType damageType = DamageType::MAGIC;
    engine::Vec3 skillTf{0, 1.5f, 0};
    std::vector<engine::Ref<BaseUnit>> targets;
    bool isSecondsLightning = false;
    bool canUseSkillIgnoreWave = true;
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    std::vector<BaseUnit*> GetTargets();
    void ReadyLightning();

private:
    engine::Routine IEStrike(engine::Ref<BaseUnit> unit, float delay);
};

class KingJuliusEnvironmentKill3 : public KingJuliusEnvironmentSkill {
public:
    static constexpr float TIME_PUSH_SKILL = 0.1f;
    static constexpr int BOLT_BULLET = 87;
    static constexpr engine::Vec3 BOLT_START{-0.422f, 0.642f, 0.0642f};  // from the throne king
    float timeSecondsDealDamageToTarget = 0;
    std::map<const BaseUnit*, double> mapIgnoreDealDamage;
    std::vector<Skill::RecordField> RecordFields() override;
    void OnRecord() override;
    bool CheckCondition() override;
    void HandleEnemyInRange(BaseUnit* unit);
    void HandleNewHeroSpawned(BaseUnit* unit);
    void HandleOnRevive(BaseHero* hero);
    void AddIgnoreDealDamage(const BaseUnit* unit);
    bool CheckIgnoreDealDamage(const BaseUnit* unit) const;
    void OnDestroy() override;
    void OnOwnerStop() override;

private:
    engine::Routine IEReloadRange();
    engine::Routine IEStrike(engine::Ref<BaseUnit> unit);
    engine::RoutineHandle reload_;
    double Now() const;
};

}  // namespace Skill
