#pragma once
// The golem lines. GolemTower: lobs a rock at a ground enemy (never a flying one). The rock
// flies ROCK_FLY_TIME to where the target will be by then and hits what it lands on: the target
// takes the whole roll (its critical chance counts), everything else within the record's
// "damage_range" 60 % of it; a target that has left the spot is missed. Its top branches:
//   AncientOfFireGolemTower  skill 0 summons fire golems (GolemMinion) that hold the tower's flag
//                            and burst into flames when they fall; skill 1 rains meteors that
//                            leave burning lava. Silence stops the summons, not the meteors.
//   MagneticGolemTower       raises a rock spike out of the ground at its target (beside it on the
//                            side lanes) that hits every enemy touching it while it stands;
//                            skill 0 (SlowPassiveSkill) slows every spike hit, skill 1
//                            (GroundSmashSkill) slams the ground around.
//   TreeGolemTower           skill 0 throws seeds that grow into walking trees (TreeMinion) near
//                            its flag; skill 1 makes the next rock a poisoned one.
#include <vector>

#include "battle/towers/HasUnitTower.h"
#include "battle/towers/RallyModules.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/towers/golem/GolemSkills.h"
#include "battle/towers/golem/MinionPool.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/time/UpdateManager.h"

namespace LocalData {
class MinionData;
}

// The golems' purple stars, on the tower and on the fire golems alike: star 4 ignores a share of
// the target's armour on physical hits, star 5 stacks an attack-speed rise on every throw or blow.
struct GolemPurpleBonus {
    float ignoreArmorTargetPercent = 0;
    float increaseAttackSpeedPercent = 0;
    float increaseAttackSpeedTime = 0;
    int limitAttackSpeedStack = 0;
    // From the purple record at purple level `level` (nothing below the stars).
    void Read(const UpgradeGolemPurpleData* data, int level);
    float ModifyDealDamage(float damage, DamageType type, const BaseUnit* target) const;
    // One more stack on `unit`, up to the limit, with a fresh buff time.
    void ApplyIncreaseAttackSpeed(BaseUnit* unit) const;
};

class GolemTower : public ShooterTower {
public:
    static constexpr float SPLASH_SHARE = 0.6f;
    static constexpr float ROCK_FLY_TIME = 0.8f;
    // The shipped poisoned rock's template.
    static constexpr int POISON_ROCK_BULLET = 94;
    // The bullet templates of the rock and of the poisoned rock (template fields).
    int myRock = BulletIdConstants::ROCK_THROW;
    int poisonBomb = POISON_ROCK_BULLET;
    static constexpr int LEVEL_UPGRADE_PURPLE_5 = 5;
    static constexpr int UPGRADE_PURPLE_LEVEL_4 = 4;
    GolemPurpleBonus purple;
    void ReadFields(const nlohmann::json& fields) override;
    bool CanTarget(const BaseEnemy* enemy) const override;
    void InitTower(TowerPointController* point) override;
    void RegisterEventUpgradePurple();
    bool CheckAffectUpgradePurple() const { return purple.increaseAttackSpeedPercent > 0; }
    float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* target) override;
    // One rock at the target; a poisoned one when `poisonDps` > 0 (no speed stack follows it).
    void ThrowRock(float poisonDps = 0, float poisonTime = 0);
    int rocksThrown = 0;

protected:
    void Fire(BaseEnemy* enemy) override;
    // The rock's start: the tower's fire point.
    virtual engine::Vec3 RockStart() const { return Position() + firePoint; }

private:
    // The hit where no rock can fly (no pool or template, a target without a body to meet).
    void LandAtOnce(BaseEnemy* enemy, float damage, float poisonDps, float poisonTime);
};

class GolemMinion;
class TreeMinion;

class AncientOfFireGolemTower : public GolemTower, public HasUnitTower {
public:
    static inline const engine::Vec3 DEFAULT_SPAWN_POINT[2] = {{0, 0, 0}, {1, 0, 0}};
    static constexpr float SKILL_ANIMATION_TIME = 1.0f;
    static inline const engine::Vec3 RandomDeltaPos[4] = {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}, {0, 0.5f, 0}};
    std::string minionTemplate = "Soldiers/golem_minion";
    TowerRallyModule minionRallyModule;
    int meteorsFallen = 0;
    engine::Vec3 lastMeteorLanding;  // where the last meteor came down
    // Where rocks start while the body is mirrored (it faces a target on its right); firePoint
    // while it is not (template fields, offsets from the tower).
    engine::Vec3 fireLeftPoint{0, 0.5f, 0};

    void ReadFields(const nlohmann::json& fields) override;
    void SubInitTower() override;
    // The body turns to face `point`: mirrored when it lies to the right.
    void UpdateDirection(engine::Vec3 point);
    void SetFlip(bool flip) override;
    bool IsMirrored() const { return mirrored_; }
    // Where the next rock starts, on the side the body faces.
    engine::Vec3 FirePoint() const { return Position() + (mirrored_ ? fireLeftPoint : firePoint); }
    int ActiveMinions() const;
    std::vector<GolemMinion*> Minions() const;
    void SummonMinion(int level);
    void StartMeteors(int level);
    // A meteor of skill level `level` landed at `pos`: its burst and its lava.
    void OnExplosive(engine::Vec3 pos, int level);
    void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
    void HandleOnRallyCancel() override { Unlisten(); }
    void OnMinionDeath(GolemMinion* minion);

protected:
    bool CastSkills(BaseEnemy* enemy) override;
    void TowerFrame(float dt, BaseEnemy* enemy) override;
    void CancelActions() override;
    // The throw turns the body toward where the rock will land first.
    void Fire(BaseEnemy* enemy) override;
    engine::Vec3 RockStart() const override { return FirePoint(); }

private:
    bool mirrored_ = false;
    void SpawnMeteor();
    MinionPool<GolemMinion> minions_;
    int meteorLevel_ = -1, count_ = 0;
    float meteorClock_ = -1;
    engine::Vec3 lastTarget_;
};

// The slam: the skill's trigger starts the tower's slam animation, whose events call LeaveHand
// (the big hand comes down), GroundSlam (the shock wave at the fire point, hitting every ground
// enemy it touches during its life, and the camera shake) and ReadyToAttack (spikes again). No
// spike rises from the slam's start to its end. Whether a hit slows or weakens is decided by the
// attack begun last: a spike hit after a slam has started weakens, a wave hit after the next
// spike has risen slows.
class MagneticGolemTower : public GolemTower {
public:
    // The shipped spike's template, and how far beside its target a spike rises on a side lane.
    static constexpr int ROCK_SPIKE_BULLET = 95;
    static constexpr float SPIKE_SIDE_OFFSET = 0.48f;
    static constexpr int SLOW_SLOT = 0, SLAM_SLOT = 1;
    static inline const engine::Vec3 SHAKE_VECTOR{0, 0.4f, 0};
    static constexpr float SHAKE_TIME = 0.3f;
    int mySpike = ROCK_SPIKE_BULLET;  // the spike template (template field)
    // The templates of the slam and of the on-hit effects (template fields; -1: none).
    int mySlowEffect = -1, myBigHand = -1, myShockWave = -1, myWeakenEffect = -1;
    // True after a spike rose, false after a slam started: which on-hit effect applies.
    bool isNormalAttack = true;
    int slams = 0;       // slams started
    int shockWaves = 0;  // waves raised
    int spikesRaised = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void InitTower(TowerPointController* point) override;
    // Where a spike rises for `enemy`: at its feet on the middle lane; on the right lane its
    // walking direction turned a quarter left, on the left lane a quarter right, SPIKE_SIDE_OFFSET
    // long (depth follows the height, as for every unit).
    static engine::Vec3 SpikePoint(const BaseEnemy* enemy);
    // A spike at `enemy` now (the attack animation's release).
    void Attack(BaseEnemy* enemy) { Fire(enemy); }
    // The slam's start at the skill's `level`: spikes wait, the slam animation plays.
    void StartSlam(int level);
    // The slam animation's events.
    void LeaveHand();
    void GroundSlam();
    void ReadyToAttack();
    bool Slamming() const { return slamming_; }
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

protected:
    bool CastSkills(BaseEnemy* enemy) override;
    // A spike at the target: it hits whatever walks into it, the target included, while it stands.
    void Fire(BaseEnemy* enemy) override;
    bool ShotsPaused() const override { return slamming_; }

private:
    bool slamming_ = false;
    int slamLevel_ = -1;
};

class TreeGolemTower : public GolemTower, public HasUnitTower {
public:
    int maxMinion = 3;
    std::string minionTemplate = "Soldiers/tree_minion";
    TowerRallyModule treeRallyModule;

    void ReadFields(const nlohmann::json& fields) override;
    void SubInitTower() override;
    bool CanThrowSeed() const { return ActiveTrees() < maxMinion; }
    int ActiveTrees() const;
    std::vector<TreeMinion*> Trees() const;
    void ThrowSeed();
    void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
    void HandleOnRallyCancel() override { Unlisten(); }
    void OnTreeBurst(TreeMinion* tree);
    // The seed skill's values at its level.
    const SeedThrowSkill* Seeds(int* level) const;

protected:
    bool CastSkills(BaseEnemy* enemy) override;
    void CancelActions() override;

private:
    MinionPool<TreeMinion> trees_;
};

// The Ancient of Fire's fire golem: a troop of its own record per skill level that holds the
// tower's flag and, when it falls, bursts into flames that burn the enemies around it. It stays
// with its tower (never the troop pool) and is summoned again from there.
class GolemMinion : public Soldier {
public:
    static constexpr float SUMMON_ANIMATION_TIME = 1.0f;
    AncientOfFireGolemTower* owner = nullptr;
    float explosionRegion = 0, explosionDamage = 0, igniteDamage = 0, igniteTime = 0;
    DamageType explosionDamageType = DamageType::MAGIC;
    int index = 0;

    GolemPurpleBonus purple;

    const std::string& MyName() const override;
    std::string GetUnitTagKey() const override { return "tower/minion_tag_" + std::to_string(id); }
    float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* target) override;
    void UpdateOffice(BaseUnit* target) override;
    bool CanGetSoul() const override { return false; }
    void UpgradeLevel(const LocalData::MinionData* data);
    void Summon(const LocalData::MinionData* data, engine::Vec3 rallyPoint, int slot);
    // During its summon a new flag is kept for when the summon is over; then it walks there.
    void SetNewRallyPoint(engine::Vec3 point, bool isRallyFromTower) override;
    bool Summoning() const { return summonClock_ > 0; }
    void UpdateManually() override;
    void PushSoldier() override;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    void ReturnToPool() override;

private:
    float summonClock_ = 0;
    engine::Vec3 pendingRally_;
};

// The tree golem's walking tree: thrown near the tower's flag, it waits there until a ground
// enemy comes into its sight, runs at it and bursts, hurting and slowing every enemy it sees.
class TreeMinion : public BaseUnit, public ModuleUpdateManager::IUpdatable, public HasRangeUnit {
public:
    enum class AIState : int { IDLE = 0, RALLY = 1, CHASE = 2 };
    static constexpr float TIME_FLY = 0.6f;
    float sightRadius = 1.2f;
    TreeGolemTower* myMother = nullptr;
    MinionRallyModule minionRallyModule;
    engine::Ref<Unit::range> mySight;
    // The burst's effect id and its clips, one picked per burst (template "myExplosion",
    // "explodeSound").
    int myExplosion = -1;
    std::vector<std::string> explodeSound;
    int landings = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;
    void OnDetectEnemyInRange(BaseUnit* enemy) override;
    void OnEnemyGetOutRange(BaseUnit* enemy) override;
    bool CanGetSoul() const override { return false; }

    void Init(TreeGolemTower* mother, float timeFly);
    using BaseUnit::Init;
    void SetNewRallyPoint(engine::Vec3 point);
    AIState myAIState() const { return state_; }
    void SetState(AIState s);
    void Explode();
    // The seed has come down at the end of its flight: the tree walks to its own point.
    void Landing();
    bool Flying() const { return flyClock_ > 0; }

private:
    void SetSight(bool on);
    std::vector<BaseEnemy*> Seen() const;
    AIState state_ = AIState::IDLE;
    float flyClock_ = 0, flyTime_ = 0, flyUp_ = 0;
    engine::Vec3 flyFrom_, flyTo_;
};
