#pragma once
// BarrackTower: trains soldiers and keeps them on the road around its flag. All soldiers appear
// at once when the tower is placed; a fallen one is replaced (the first at once, each further one
// a training time after the previous training). The player moves the flag within `rallyRange`.
// The tower's skills are its soldiers' skills: passive ones change every soldier, active ones
// are cast by the soldiers themselves.
#include <functional>
#include <memory>

#include "battle/towers/BaseTower.h"
#include "battle/towers/HasUnitTower.h"
#include "battle/towers/RallyModules.h"

class Soldier;

class BarrackTower : public BaseTower, public HasUnitTower {
public:
    int soldierId = 0;
    int numberSoldier = 3;
    float timeTrainNewSoldier = 10;
    TowerRallyModule towerRallyModule;
    std::unique_ptr<TowerTrainTroopModule<Soldier>> trainModule;

    void ReadFields(const nlohmann::json& fields) override;
    void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple) override;
    void InitTower(TowerPointController* point) override;
    void HandOverFrom(BaseTower* old) override;
    bool CheckCanShowRangeTower() const override { return false; }
    // Moves the flag when `point` lies within the rally range of the tower; false otherwise.
    bool SetRallyPoint(engine::Vec3 point);
    // The ring's flag: a refused tap is answered with the first allowed point on the way from it
    // toward the tower, raised again as a successful rally.
    void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
    void HandleOnRallyCancel() override { Unlisten(); }
    // The first point on the way from a tap toward the tower that the HUD accepts as a rally
    // point (installed by the battle's interface at start-up).
    static inline std::function<engine::Vec2(engine::Vec2 tap, engine::Vec2 tower)> NearestRallyPoint;
    void OnSoldierGetKilled(Soldier* soldier);
    std::vector<Soldier*> Soldiers() const;

    // Purple star 5 of the barracks: a soldier hit may stun its target, which then takes more
    // damage for the stun's time. From the purple record of the barrack row, at every placing.
    static constexpr int UPGRADE_PURPLE_LEVEL_5 = 5;
    float attackRate = 0, stunTime = 0, bonusDamageFromStunPercent = 0;
    int purpleStuns = 0;
    void RegisterEventUpgradePurple();
    bool CheckAffectUpgradePurple(BaseUnit* target) const;
    void ApplyAffectUpgradePurple(BaseUnit* target);
    // The purple stun on `target` for `stunTime`, with its damage taken raised by `bonusPercent`.
    static void PurpleStun(BaseUnit* target, float stunTime, float bonusPercent);

protected:
    void CancelActions() override;
    // A bought skill level reaches every soldier of the tower.
    void OnSkillLevel(int slot, int level) override;
    // A soldier at `slot`, placed at the tower and sent to the flag.
    virtual Soldier* TrainSoldier(int slot);
    // Soldier stats from the tower's own (record and upgrades).
    virtual void SetupSoldier(Soldier* soldier);

private:
    void TrainNewTroop();
    void NewTroopReady();
    // The soldiers of the tower this one replaces, until the new ones have taken over.
    std::vector<engine::Ref<Soldier>> handedSoldiers_;
};
