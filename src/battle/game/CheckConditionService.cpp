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

void CheckConditionService::ResetEvent() {
    Counting(false);
    EventManager::StartGame.Remove(EventManager::NoParamEvent::Handler::Bind(this, &CheckConditionService::HandleStartGame));
    listening_ = false;
}

void CheckConditionService::Counting(bool on) {
    auto built = EventManager::TowerEvent::Handler::Bind(this, &CheckConditionService::HandleNewTowerBuilt);
    auto item = EventManager::EventQuest1::Handler::Bind(this, &CheckConditionService::HandleUseItem);
    auto hero = EventManager::UnitEvent::Handler::Bind(this, &CheckConditionService::HandleNewHeroSpawned);
    auto pass = EventManager::EnemyEvent::Handler::Bind(this, &CheckConditionService::HandleEnemyPassGate);
    auto finish = EventManager::GameEvent::Handler::Bind(this, &CheckConditionService::HandleFinishGame);
    EventManager::NewTowerBuilt.Remove(built);
    EventManager::UseItem.Remove(item);
    EventManager::NewHeroSpawned.Remove(hero);
    EventManager::EnemyPassGate.Remove(pass);
    EventManager::FinishGame.Remove(finish);
    if (!on) return;
    EventManager::NewTowerBuilt.Add(built);
    EventManager::UseItem.Add(item);
    EventManager::NewHeroSpawned.Add(hero);
    EventManager::EnemyPassGate.Add(pass);
    EventManager::FinishGame.Add(finish);
}

void CheckConditionService::HandleStartGame() {
    Counting(true);
    Barrack = Archer = Golem = Mage = PowerUp = HeroUse = Heart = Victory = 0;
}

void CheckConditionService::HandleNewTowerBuilt(BaseTower* tower) {
    if (!tower) return;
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

bool CheckConditionService::GetConditionData(MapDataUse& out) {
    if (provider) {
        auto d = provider();
        if (!d) return false;
        out = *d;
        return true;
    }
    CheckConditionService& s = Instance();
    if (!s.listening_) return false;
    int lives = Gameplay::GameData::Instance().CurrentHealth();
    out = MapDataUse(s.Barrack, s.Archer, s.Golem, s.Mage, s.PowerUp, s.HeroUse, lives);
    return true;
}
