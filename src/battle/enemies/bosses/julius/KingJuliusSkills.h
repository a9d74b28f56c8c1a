#pragma once
// King Julius's skills of close combat (0 slam, 1 sweep, 2 reflecting shield, 3 execution box) and
// his teleport (4). Each plays from his attack step while he fights a blocker; the shield also
// raises itself when a hit of its damage type lands, and the teleport when his health falls below
// the threshold of the next teleport.
#include <functional>
#include <string>
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/bosses/BossSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class RangeUnit;
class BaseUnit;
class EnemyKingJulius;

namespace Skill {

// Base of his skills: the range on a named child and the clip events' stand-ins.
class KingJuliusSkillBase : public Boss::BossSkill {
protected:
    EnemyKingJulius* Julius() const;
    void PlaySound(int skill);
    size_t UnitsInRange() const;
    // The rest of a blow whose clip has been triggered: his end of skill waits `playTime`,
    // `ready` runs at the clip's event and the skill's sound plays.
    void FollowBlow(BaseEnemy* julius, int skill, float playTime, float eventAt, std::function<void()> ready);
};

class EnemyKingJuliusSkill0 : public KingJuliusSkillBase {
public:
    static constexpr float TIME_IMMORTAL_SKILL = 1.167f, TIME_PLAY_SKILL = 2.167f, TIME_EVENT = 1.0f;
    DamageType damageType = DamageType::PHYSICS;
    float damage = 0, timeStun = 0, regionStun = 0, range = 0;
    int requireNumberEnemy = 1;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void ReadySkill0();
    void HandleDealDamage(BaseUnit* unit);
};

class EnemyKingJuliusSkill1 : public KingJuliusSkillBase {
public:
    static constexpr float TIME_IMMORTAL_SKILL = 0.5f, TIME_PLAY_SKILL = 0.917f, TIME_EVENT = 0.5f;
    float damage = 0, region = 0, range = 0;
    DamageType damageType = DamageType::PHYSICS;
    int requireNumberTarget = 1;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void ReadySkill1();
};

class EnemyKingJuliusSkill2 : public KingJuliusSkillBase {
public:
    static constexpr float TIME_START_ANIM = 0.446f, TIME_PLAY_SKILL = 1.25f, TIME_EVENT = 0.4f;
    static constexpr int JULIUS_SHIELD = 178;
    bool isReduceDamage = false;
    float time = 0, ratio = 0;
    DamageType damageType = DamageType::PHYSICS;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    void ReadySkill2();
    void IEReadyEffectSkill();
    void IEExpireReduceDamage();
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);
    void CheckReverseDamage(float damage, DamageType damageType, BaseUnit* attacker);
    void OnOwnerStop() override;
};

class EnemyKingJuliusSkill3 : public KingJuliusSkillBase {
public:
    static constexpr float TIME_PLAY_SKILL = 2.25f, TIME_EVENT = 1.0f;
    static constexpr int DAMAGE_BOX = 85, JULIUS_SKILL3_EXPLODE = 173;
    bool isTriggerBelowHeath = false;
    float ratio = 0;
    void Awake() override;
    GW_ENEMY_SKILL_STEPS;
    engine::Vec3 Position() const;
    void ReadySkill3();
};

class EnemyKingJuliusSkill4 : public KingJuliusSkillBase {
public:
    static constexpr float TIME_START_TELEPORT_SKILL = 2.417f, TIME_END_TELEPORT_SKILL = 0.98f;
    static constexpr float TIME_PLAY_SKILL = 7.333f;
    static constexpr int NUMBER_LIGHTNING_DEFAULT = 5;
    static constexpr float TIME_END_TELEPORT_DEAL_DAMAGE = 2.4f, TIME_STANDUP_TELEPORT_SKILL = 2.75f;
    static constexpr float TIME_WARNING = 4.5f;

    std::vector<float> cooldown, healthSafePercent, healthRegenPercent;
    int stack = 0;
    float finalRegion = 0, region = 0, range = 0, timeRegen = 0;
    DamageType damageType = DamageType::PHYSICS;
    int numberTeleport = 0;
    bool hasTeleportIgnoreCooldown = false;
    engine::Vec3 teleportPosition;
    engine::Ref<EnemyKingJulius> enemyJulius;
    float angle = 0;

    GW_ENEMY_SKILL_STEPS;

    float GetHealthSafePecent() const;
    float GetCooldown() const;
    float GetHealthRegenPecent() const;
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);
    engine::Vec3 GetLightningPosition();
    // `perSecond` health a second for `timeRegen` seconds, through the healing effect on him (it
    // ends with his life: his death or his return to the pool strips it).
    void HealOverTime(float perSecond);
    bool IsTeleporting() const { return teleport_.IsRunning(); }
    void OnOwnerStop() override;

private:
    engine::Routine IETeleport();
    engine::Routine IELightningDealDamage(engine::Vec3 position, float delay);
    engine::RoutineHandle teleport_;
};

}  // namespace Skill
