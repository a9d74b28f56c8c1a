#pragma once
// BaseEnemy: an enemy walking its lane from its gate to the exit. A kill pays `goldDrop` and
// may drop gems (`gemDrop` ± 2 with the chance `chanceDropGem` percent); an escape costs the
// player `cost` lives. It reports the kill or the escape through the battle events and goes
// back to its pool.
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "foundation/time/UpdateManager.h"

class BaseEnemyData;
namespace Map {
class WayPoint;
}

class BaseEnemy : public BaseUnit, public ModuleUpdateManager::IUpdatable {
public:
    int goldDrop = 0;
    int gemDrop = 0;
    int chanceDropGem = 0;
    int expGain = 0;
    int gate = 0;
    bool HadCallEventDead = false;
    float healthIncrease = 0, damageIncrease = 0, armorIncrease = 0, resistanceIncrease = 0, moveSpeedIncrease = 0;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;

    // Stats of the kind's record: the unit stats, gold, gems and the lives it costs.
    void SetEnemyData(const BaseEnemyData* data);
    // Starts walking the lane from its first point.
    virtual void Init(const Map::WayPoint* wp);
    using BaseUnit::Init;
    // Raises the maxima by the spawn's fractions (value x (1 + increase)).
    void SetUpgradeData(float healthIncrease, float damageIncrease, float armorIncrease, float resistanceIncrease,
                        float moveSpeedIncrease);
    engine::Vec3 GetFuturePosition(float time) override;
    // Distance walked along the lane so far (for choosing the enemy nearest the exit).
    float DistanceWalked() const { return walked_; }
    const std::vector<engine::Vec3>& Lane() const { return lane_; }

    // Melee blocking: a soldier (or hero) challenges the enemy, which stops walking and takes it
    // as its target; once the blocker stands beside it the enemy hits back. A blocker that is
    // gone, dead or pooled no longer holds the enemy: it walks on at once.
    engine::Ref<BaseUnit> blocker;
    // False for a dead enemy; otherwise the challenger becomes its blocker.
    virtual bool GetChallenged(BaseUnit* challenger);
    virtual void OnTargetComeClose(BaseUnit* unit);
    virtual void OnCancelCombat();
    bool IsBlocked() const;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    // Back to the pool (or switched off when there is none).
    void ReturnToPool();

private:
    std::vector<engine::Vec3> lane_;
    size_t next_ = 0;
    float walked_ = 0;
    bool walking_ = false;
    bool fightBack_ = false;
    float hitCooldown_ = 0;
};
