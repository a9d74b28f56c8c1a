#pragma once
// The static bus of typed battle and meta events. Raisers call a raise operation; listeners add
// and remove handlers (remove first, then add, and remove again when disabled or destroyed).
// Handlers run at once, in the order they were added. ResetDelegate empties the sixteen battle
// events between battles.
#include <functional>

#include "engine/core/Math.h"
#include "foundation/events/MulticastEvent.h"

class BaseEnemy;
class BaseUnit;
class BaseTower;
class BaseSkill;
class Soldier;
namespace Data {
class RuneItem;
}

class EventManager {
public:
    using NoParamEvent = MulticastEvent<>;
    using ControlEvent1 = MulticastEvent<engine::Vec3, bool>;
    using EnemyEvent = MulticastEvent<BaseEnemy*>;
    using CombatEvent = MulticastEvent<BaseEnemy*, BaseUnit*>;
    using TowerEvent = MulticastEvent<BaseTower*>;
    using TowerSkillEvent = MulticastEvent<BaseSkill*, int>;
    using SoldierEvent = MulticastEvent<Soldier*>;
    using UnitEvent = MulticastEvent<BaseUnit*>;
    using WaveEvent = MulticastEvent<int>;
    using GameEvent = MulticastEvent<bool>;
    using EventQuest0 = MulticastEvent<int>;
    using EventQuest1 = MulticastEvent<int, int>;
    using IntEvent = MulticastEvent<int>;
    using RuneEquipEvent = MulticastEvent<int, int, Data::RuneItem*>;

    // The death-reported flag of an enemy, provided by the enemy code. Without it every kill
    // report is raised.
    struct EnemyDeathFlag {
        std::function<bool(BaseEnemy*)> isLive;           // a live (not destroyed) enemy object
        std::function<bool(BaseEnemy*)> getHadCallEventDead;
        std::function<void(BaseEnemy*, bool)> setHadCallEventDead;
    };
    static inline EnemyDeathFlag enemyDeathFlag;

    // 1 - 28: events proper.
    static inline NoParamEvent FinishReadingMapData;
    static inline ControlEvent1 RallyDone;
    static inline ControlEvent1 TargetDone;
    static inline NoParamEvent UIStateChanged;
    static inline ControlEvent1 Rally2Done;
    static inline EnemyEvent NewEnemySpawned;
    static inline EnemyEvent EnemyPassGate;
    static inline CombatEvent UnitKillAnEnemy;
    static inline TowerEvent TowerObjectCreated;
    static inline TowerEvent NewTowerBuilt;
    static inline TowerEvent UpgradeTower;
    static inline TowerEvent SellTower;
    static inline TowerSkillEvent UpgradeSkill;
    static inline SoldierEvent SoldierObjectCreated;
    static inline NoParamEvent FinishLoadHeroData;
    static inline UnitEvent NewHeroSpawned;
    static inline UnitEvent KillAnHero;
    static inline UnitEvent SelectUnit;
    static inline UnitEvent DeselectUnit;
    static inline WaveEvent NewWaveStarted;
    static inline IntEvent IsNextWaveCalledEarly;
    static inline NoParamEvent StartGame;
    static inline GameEvent FinishGame;
    static inline EventQuest0 HeroSkill;
    static inline EventQuest1 UseItem;
    static inline EventQuest1 BuyHero;
    static inline EventQuest1 BuyItem;
    static inline EventQuest1 CompleteMap;
    // 29 - 36: plain callback fields.
    static inline NoParamEvent OnLanguageChange;
    static inline NoParamEvent OnRestoreData;
    static inline NoParamEvent OnNewDay;
    static inline NoParamEvent OnNewVipChange;
    static inline NoParamEvent OnUserInfoChange;
    static inline IntEvent OnSpentGem;
    static inline IntEvent OnSpentCrystal;
    static inline RuneEquipEvent OnRuneEquip;

    static void OnReadMapDataDone() { FinishReadingMapData.Raise(); }
    static void OnRallyDone(engine::Vec3 position, bool isSuccess) { RallyDone.Raise(position, isSuccess); }
    static void OnTargetDone(engine::Vec3 position, bool isSuccess) { TargetDone.Raise(position, isSuccess); }
    static void OnUIStateChanged() { UIStateChanged.Raise(); }
    static void OnRally2Done(engine::Vec3 position, bool isSuccess) { Rally2Done.Raise(position, isSuccess); }
    // Clears the enemy's death-reported flag first when it is a live object.
    static void OnNewEnemySpawned(BaseEnemy* enemy);
    static void OnEnemyPassGate(BaseEnemy* enemy) { EnemyPassGate.Raise(enemy); }
    // Reports a kill at most once per life of an enemy object.
    static void OnUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* ally);
    static void OnTowerObjectCreated(BaseTower* tower) { TowerObjectCreated.Raise(tower); }
    static void OnNewTowerBuilt(BaseTower* tower) { NewTowerBuilt.Raise(tower); }
    static void OnUpgradeTower(BaseTower* tower) { UpgradeTower.Raise(tower); }
    static void OnTowerSold(BaseTower* tower) { SellTower.Raise(tower); }
    static void OnUpgradeSkill(BaseSkill* skill, int level) { UpgradeSkill.Raise(skill, level); }
    static void OnSoldierObjectCreated(Soldier* soldier) { SoldierObjectCreated.Raise(soldier); }
    static void OnFinishLoadHeroData() { FinishLoadHeroData.Raise(); }
    static void OnNewHeroSpawned(BaseUnit* hero) { NewHeroSpawned.Raise(hero); }
    static void OnKillAnHero(BaseUnit* hero) { KillAnHero.Raise(hero); }
    static void OnSelectUnit(BaseUnit* unit) { SelectUnit.Raise(unit); }
    static void OnDeselectUnit(BaseUnit* unit) { DeselectUnit.Raise(unit); }
    static void OnNewWaveStarted(int wave) { NewWaveStarted.Raise(wave); }
    static void OnIsNextWaveCalledEarly(int early) { IsNextWaveCalledEarly.Raise(early); }
    static void OnStartGame() { StartGame.Raise(); }
    static void OnFinishGame(bool isVictory) { FinishGame.Raise(isVictory); }
    static void OnHeroSkill(int id) { HeroSkill.Raise(id); }
    static void OnUseItem(int id, int quantity) { UseItem.Raise(id, quantity); }
    static void OnBuyHero(int id, int quantity) { BuyHero.Raise(id, quantity); }
    static void OnBuyItem(int id, int quantity) { BuyItem.Raise(id, quantity); }
    static void OnCompleteMap(int idMap, int star) { CompleteMap.Raise(idMap, star); }
    static void LanguageChange();
    static void RestoreData();
    static void NewDay();
    static void NewVipChange();
    static void InvokeSpentGem(int value) { OnSpentGem.Raise(value); }
    static void InvokeSpentCrystal(int value) { OnSpentCrystal.Raise(value); }
    static void RuneEquip(int heroId, int slotIndex, Data::RuneItem* rune) { OnRuneEquip.Raise(heroId, slotIndex, rune); }

    // Empties the sixteen battle events; the others keep their handlers.
    static void ResetDelegate();
};
