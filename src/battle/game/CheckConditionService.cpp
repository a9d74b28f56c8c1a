/*
 * Counts battle events through two layers of subscription. Init decides whether the service
 * listens for StartGame at all, and each StartGame then subscribes the counting handlers and
 * zeroes the counters. GetConditionData packs the counters into a record on request, unless a
 * provider is set, which then takes precedence.
 */
#include "battle/game/CheckConditionService.h"

#include "battle/core/ListenOnce.h"
#include "battle/core/GameData.h"
#include "battle/towers/BaseTower.h"
#include "foundation/events/EventManager.h"

CheckConditionService& CheckConditionService::Instance() {
    static CheckConditionService s;
    return s;
}

void CheckConditionService::Init(Data::GameMode mode) {
    if (mode == Data::GameMode::CHALLENGE) ListentEvent();
    else ResetEvent();
}

void CheckConditionService::ListentEvent() {
    ListenOnce(EventManager::StartGame, this, &CheckConditionService::HandleStartGame);
    listening_ = true;
}

// Drops both layers, so a later battle in another mode neither counts nor restarts the counting.
void CheckConditionService::ResetEvent() {
    Counting(false);
    EventManager::StartGame.Remove(EventManager::NoParamEvent::Handler::Bind(this, &CheckConditionService::HandleStartGame));
    listening_ = false;
}

// One list serves both directions, so whatever is subscribed with true is also removed with false.
// A new counter event belongs here.
void CheckConditionService::Counting(bool on) {
    ListenWhile(on, EventManager::NewTowerBuilt, this, &CheckConditionService::HandleNewTowerBuilt);
    ListenWhile(on, EventManager::UseItem, this, &CheckConditionService::HandleUseItem);
    ListenWhile(on, EventManager::NewHeroSpawned, this, &CheckConditionService::HandleNewHeroSpawned);
    ListenWhile(on, EventManager::EnemyPassGate, this, &CheckConditionService::HandleEnemyPassGate);
    ListenWhile(on, EventManager::FinishGame, this, &CheckConditionService::HandleFinishGame);
}

void CheckConditionService::HandleStartGame() {
    Counting(true);
    Barrack = Archer = Golem = Mage = PowerUp = HeroUse = Heart = Victory = 0;
}

void CheckConditionService::HandleNewTowerBuilt(BaseTower* tower) {
    if (!tower) return;
    // Ids other than 0 to 3 leave the counters unchanged.
    switch (tower->id) {
    case 0: ++Archer; break;
    case 1: ++Barrack; break;
    case 2: ++Mage; break;
    case 3: ++Golem; break;
    default: break;
    }
}

void CheckConditionService::HandleUseItem(int, int) { ++PowerUp; }
void CheckConditionService::HandleNewHeroSpawned(BaseUnit*) { ++HeroUse; }
void CheckConditionService::HandleEnemyPassGate(BaseEnemy*) { ++Heart; }
void CheckConditionService::HandleFinishGame(bool isVictory) { Victory = isVictory ? 1 : 0; }

// When it returns false, out is left untouched, so callers must test the result before reading it.
bool CheckConditionService::GetConditionData(MapDataUse& out) {
    if (provider) {
        auto d = provider();
        if (!d) return false;
        out = *d;
        return true;
    }
    CheckConditionService& s = Instance();
    if (!s.listening_) return false;
    // Read at the moment of the call, so the record shows the current lives; the Heart counter of
    // passed enemies isn't used here.
    int lives = Gameplay::GameData::Instance().CurrentHealth();
    out = MapDataUse(s.Barrack, s.Archer, s.Golem, s.Mage, s.PowerUp, s.HeroUse, lives);
    return true;
}
