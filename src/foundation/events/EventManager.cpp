/*
 * Holds the raise operations that do more than forward their arguments: the enemy spawn and kill
 * reports, which share a per-enemy flag, and the announcements that log before raising. A spawn
 * clears the flag and the first kill sets it, so further reports for that enemy stop until it
 * spawns again.
 */
#include "foundation/events/EventManager.h"

void EventManager::OnNewEnemySpawned(BaseEnemy* enemy) {
    auto& f = enemyDeathFlag;
    // Cleared before the raise, so a kill reported by a spawn handler still counts and its flag is
    // not wiped afterwards.
    if (enemy && f.isLive && f.setHadCallEventDead && f.isLive(enemy)) f.setHadCallEventDead(enemy, false);
    NewEnemySpawned.Raise(enemy);
}

void EventManager::OnUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* ally) {
    auto& f = enemyDeathFlag;
    if (enemy && f.isLive && f.getHadCallEventDead && f.setHadCallEventDead && f.isLive(enemy)) {
        if (f.getHadCallEventDead(enemy)) return;
        // Set before the raise, so a handler that reports the same kill again returns above
        // instead of recursing.
        f.setHadCallEventDead(enemy, true);
    }
    UnitKillAnEnemy.Raise(enemy, ally);
}

namespace {
void Announce(std::string_view line, EventManager::NoParamEvent& event) {
    Log::Warning(line);
    event.Raise();
}
} // namespace

void EventManager::LanguageChange() { Announce("[EventManager] Language changed.***************", OnLanguageChange); }
void EventManager::RestoreData() { Announce("[EventManager] Restore data.***************", OnRestoreData); }
void EventManager::NewDay() { Announce("[EventManager] Check new day success.***************", OnNewDay); }
void EventManager::NewVipChange() { Announce("[EventManager] New vip change****************", OnNewVipChange); }

// UnitKillAnEnemy, StartGame and FinishGame, among others, are not in this list, so their
// listeners must remove themselves.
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
