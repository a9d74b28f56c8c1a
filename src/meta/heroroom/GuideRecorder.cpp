/*
 * Subscribes to battle events and sets the unlock flag in the player's guide record at the first
 * spawn of an enemy or build of a tower, queuing a save only when a flag changes.
 */
#include "meta/heroroom/GuideRecorder.h"

#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/BaseTower.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

namespace GuideRecorder {

namespace {
bool installed = false;

void JoinBattle() {
    AddOnce(EventManager::NewEnemySpawned, EventManager::EnemyEvent::Handler(&OnEnemySpawned));
    AddOnce(EventManager::NewTowerBuilt, EventManager::TowerEvent::Handler(&OnTowerBuilt));
}
} // namespace

void Install() {
    installed = true;
    AddOnce(EventManager::StartGame, EventManager::NoParamEvent::Handler(&JoinBattle));
}

bool IsInstalled() { return installed; }

void OnEnemySpawned(BaseEnemy* enemy) {
    if (!enemy) return;
    Guide& guide = BaseUser::Instance().GuideData();
    auto& enemies = guide.Enemies();
    // The enemy id is the index into the list, so it is range-checked before use; enemies already
    // met return without another save.
    if (enemy->id < 0 || enemy->id >= int(enemies.size()) || enemies[size_t(enemy->id)].IsUnlock()) return;
    enemies[size_t(enemy->id)].Unlock = 1;
    guide.AddStackSaveData();
}

void OnTowerBuilt(BaseTower* tower) {
    if (!tower) return;
    Guide& guide = BaseUser::Instance().GuideData();
    auto& towers = guide.Towers();
    // Towers are looked up by a key made from id and level plus branch; a tower without an entry
    // is ignored.
    auto it = towers.find(Guide::GetTowerIdUnlock(tower->id, tower->level + tower->branch));
    if (it == towers.end() || it->second.IsUnlock()) return;
    it->second.Unlock = 1;
    guide.AddStackSaveData();
}

} // namespace GuideRecorder
