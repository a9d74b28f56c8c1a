#include "foundation/events/EventManager.h"

void EventManager::OnNewEnemySpawned(BaseEnemy* enemy) {
    auto& f = enemyDeathFlag;
    if (enemy && f.isLive && f.setHadCallEventDead && f.isLive(enemy)) f.setHadCallEventDead(enemy, false);
    NewEnemySpawned.Raise(enemy);
}

void EventManager::OnUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* ally) {
    auto& f = enemyDeathFlag;
    if (enemy && f.isLive && f.getHadCallEventDead && f.setHadCallEventDead && f.isLive(enemy)) {
        if (f.getHadCallEventDead(enemy)) return;
        f.setHadCallEventDead(enemy, true);
    }
    UnitKillAnEnemy.Raise(enemy, ally);
}

void EventManager::LanguageChange() {
    Log::Warning("[EventManager] Language changed.***************");
    OnLanguageChange.Raise();
}

void EventManager::RestoreData() {
    Log::Warning("[EventManager] Restore data.***************");
    OnRestoreData.Raise();
}

void EventManager::NewDay() {
    Log::Warning("[EventManager] Check new day success.***************");
    OnNewDay.Raise();
}

void EventManager::NewVipChange() {
    Log::Warning("[EventManager] New vip change****************");
    OnNewVipChange.Raise();
}

void EventManager::ResetDelegate() {
    FinishReadingMapData.Clear();
    RallyDone.Clear();
    TargetDone.Clear();
    UIStateChanged.Clear();
    NewEnemySpawned.Clear();
    EnemyPassGate.Clear();
    NewTowerBuilt.Clear();
    SellTower.Clear();
    UpgradeTower.Clear();
    UpgradeSkill.Clear();
    FinishLoadHeroData.Clear();
    NewHeroSpawned.Clear();
    KillAnHero.Clear();
    SelectUnit.Clear();
    DeselectUnit.Clear();
    NewWaveStarted.Clear();
}
