#pragma once
#include <functional>
// Soldier: a barrack's troop. It walks to its formation slot around the tower's flag, notices
// ground enemies within its melee circle (`detectRange`), blocks one at a time (the enemy stops
// and fights it) or joins a fight as a second fighter, hits with its melee damage, uses its
// tower's soldier skills when they are ready, regenerates while idle and, once killed, leaves
// the field 3 s later and tells its tower, which trains a replacement.
//
// Whatever ends a soldier's fight (its death, its return to the pool, its tower being sold or
// upgraded) releases the enemy it held at once.
#include <vector>

#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/RallyModules.h"
#include "battle/towers/common/TowerUpgradeHooks.h"
#include "foundation/time/UpdateManager.h"

class BarrackTower;
class BaseEnemy;
class BaseTowerData;

class Soldier : public BaseUnit, public ModuleUpdateManager::IUpdatable, public HasRangeUnit {
public:
    enum class AI_STATE : int { NONE = 0, RALLY = 1, ATTACK = 2, DIE = 3 };

    BarrackTower* myOffice = nullptr;
    SoldierRallyModule soldierRallyModule;
    float detectRange = 1.0f;
    bool secondaryTarget = false;
    bool closeToAttack = false;
    bool readyToAttack = true;
    bool canRegen = true;
    // Elf sentinels also shoot at enemies within `attackRange` while they block nobody.
    bool canShoot = false;
    float shootInterval = 1.0f;
    // The shot's arrow (bullet id) and its flight time in seconds.
    int shotBullet = 0;
    float shotFlyTime = 0.5f;
    engine::Vec3 combatPoint;
    AttackType lastAttackType = AttackType::MELEE;
    int hits = 0;

    // Its walk to its rally point: the place after every step and at the arrival, then the arrival
    // (what stands in for a captured soldier follows it). One listener each, dropped when the
    // soldier leaves the field.
    std::function<void(engine::Vec3)> OnPositionChanged, OnMoveDone;

    // The melee circle (a child named "range") and the shooting circle ("shootRange") of the
    // template; a template without them looks around itself instead.
    engine::Ref<Unit::range> myDetectRange;
    engine::Ref<RangeUnit> shootRange;
    // The tower tree's battle hooks (life steal), set when the soldier object was made.
    TowerUpgradeHooks upgradeHooks;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDetectEnemyInRange(BaseUnit* enemy) override;
    void OnEnemyGetOutRange(BaseUnit* enemy) override;
    // The melee and shooting circles see enemies (true) or nothing (false).
    virtual void ActiveDetectRange(bool active);
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;

    AI_STATE myState() const { return state_; }
    void SetState(AI_STATE s);

    // The soldier's stats from a barrack record at the player's upgrade and purple-star levels
    // (the troops of a tower take their tower's; a summoned dragoon soul the purple barrack's).
    void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple);
    // Readies a pooled soldier for `office` at flag `firstPos` in formation slot `variation`.
    void Init(BarrackTower* office, engine::Vec3 firstPos, int variation);
    using BaseUnit::Init;
    virtual void SetNewRallyPoint(engine::Vec3 point, bool isRallyFromTower);
    void Stun(float time) override;
    void HoldByResistanceBreak(float time) override;
    void ChallengeEnemy(BaseEnemy* enemy);
    void RapeEnemy(BaseEnemy* enemy);
    void DetectNewEnemy(BaseEnemy* enemy);
    virtual void OnCancelCombat();
    // The hit of one melee attack on the target.
    void Attack() override;
    // One shot at `enemy` while the soldier holds nobody (the shooting troops).
    virtual void RangedShot(BaseEnemy* enemy);
    // After each of its hits on `target`: the tower's purple stun may follow.
    virtual void UpdateOffice(BaseUnit* target);
    // Takes over an old soldier's place (and its blocked enemy) after a tower upgrade.
    void OnUpgradeFrom(Soldier* old);
    // The tower leaves the field: fights end, timers stop, back to the pool without a replacement.
    virtual void OnSell();
    // The tower's skill of slot `slot` is now at `level` (the kinds that carry their own skills).
    virtual void UpgradeSkill(int slot, int level) { (void)slot, (void)level; }
    // Leaves the field after death: back to the pool; the tower trains a replacement.
    virtual void PushSoldier();
    bool IsMoving() const;
    // The attack interval is over.
    void ReadyToAttack() { readyToAttack = true; }

    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
    // The small bar over the soldier: shown while it is hurt, hidden at full health.
    engine::Ref<HealthBarModule> healthBarModule;
    virtual void ShowHealthBar();

    std::string GetUnitTagKey() const override { return "tower/soldier_tag_" + std::to_string(id); }

protected:
    // The tower's skill of `kind` on slot `slot` and its level (-1 when not bought).
    template <class T>
    T* OfficeSkill(int slot, int* level) const {
        if (!myOffice || slot < 0 || slot >= int(myOfficeSkillCount())) return nullptr;
        const Skills& s = OfficeSlot(slot);
        if (level) *level = s.level;
        return dynamic_cast<T*>(s.skill.Get());
    }
    size_t myOfficeSkillCount() const;
    const Skills& OfficeSlot(int slot) const;
    void HandleOnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                        BaseUnit* target) override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;
    // No strike nor shot for `seconds` (a skill's cast holds the soldier), then ready at once.
    void HoldAttacks(float seconds);
    void Face(engine::Vec3 point);
    // The end of Init: a new life of the soldier (the kinds reset their own state here).
    virtual void OnSoldierInit() {}
    // Leaves the field: back to the troop pool (skeletons and minions stay with their owner).
    virtual void ReturnToPool();
    // The idle and fighting steps of the AI, each frame.
    virtual void ExecuteNoneState(float dt);
    virtual void ExecuteAttackState(float dt);
    // Health back while idle and unhurt for a while.
    void RegenWhileIdle(float dt);
    // Idle: takes the first enemy in the melee circle (or near, for enemies without a body);
    // true when it did.
    bool CheckDetectNewMeleEnemy(float dt);
    // The first of the tower's soldier skills that is ready, cast in place of an attack.
    virtual bool SkillAttack();
    bool MoveTo(engine::Vec3 point, float dt);
    BaseEnemy* FindEnemy(float range, bool freeOnly, bool withFlying = false) const;
    void ReleaseTarget();
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    void ExecuteRallyState(float dt);
    // The first enemy in the melee circle (a free one first); none when nobody is inside.
    BaseEnemy* EnemyInSight() const;
    BaseEnemy* ShootTarget() const;
    void WaitToRegen() { canRegen = true; }
    // Idle at its post, the soldier looks the other way every 5 to 10 whole seconds.
    void TurnAround();
    void ScheduleTurnAround();
    // Its own life steal: a share of the damage it deals comes back as health.
    void HandleUpdateLifeSteal(float dealt);
    AI_STATE state_ = AI_STATE::NONE;
    std::vector<float> skillCooldown_;
    float regenClock_ = 0;
    float shootCooldown_ = 0;
    float scanClock_ = 0;
};
