#pragma once
// ShooterTower: the shooting towers' common behaviour (archer, mage and golem lines). It keeps
// its target while that enemy stays alive within range, otherwise takes the enemy in range that
// is furthest along its lane; every `attackSpeed` seconds it fires one shot of its ranged damage
// (rolled per shot, through its passive skills), splashing `splashRange` around the target when
// the template or record gives one. Bought active skills are cast when ready and there is
// something to cast at.
#include "battle/towers/BaseTower.h"
#include "foundation/time/UpdateManager.h"

class BaseEnemy;

class ShooterTower : public BaseTower, public ModuleUpdateManager::IUpdatable {
public:
    float splashRange = 0;
    int bulletId = -1;
    float timeFly = 0.4f;
    engine::Vec3 firePoint{0, 0.5f, 0};
    int shots = 0;
    int skillCasts = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;
    void InitTower(TowerPointController* point) override;
    void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple) override;

    // Enemies alive within `range` of `center` (all when `range` < 0 is not asked).
    static std::vector<BaseEnemy*> EnemiesAround(engine::Vec3 center, float range);
    BaseEnemy* CurrentTarget() const;
    // One shot at `enemy` with `damage` (through the passive skills), splashing when set.
    void Shoot(BaseEnemy* enemy, float damage);

protected:
    BaseEnemy* FindTarget() const;
    void CastSkills(BaseEnemy* enemy);
    float cooldown_ = 0;
};
