#pragma once
// The quest kinds that count battle happenings: kills (by enemy kind and by tower kind), towers
// built and sold, hero skills cast, battle items used, battles survived without a hero's death,
// battles played and won, and the encyclopedia tracker that marks enemies and towers as met.
//
// The battle tears down the subscribers of its per-battle events when its scene closes
// (NewTowerBuilt, SellTower, KillAnHero, NewEnemySpawned among them); every kind that needs one
// of those renews its subscription at each StartGame. Kills and builds of a battle reach the
// quest's count at FinishGame.
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/BaseQuest.h"

namespace Data {
class UnitItem;
}

// The kill kinds of the killer: 0 archer, 1 barrack soldier, 2 mage, 3 golem; -1 for any other.
int KillerKind(BaseUnit* killer);

class KillQuest : public BaseQuest {
public:
    ~KillQuest() override { KillQuest::CleanEventQuest(); }
    int enemyID = -1;
    int tempCount = 0;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnStartGame();
    void OnKill(BaseEnemy* enemy, BaseUnit* killer);
    void OnFinishGame(bool victory);
    void OnCompleteMap(int mapId, int stars);
};

class KillByQuest : public BaseQuest {
public:
    ~KillByQuest() override { KillByQuest::CleanEventQuest(); }
    int value = -1;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnKill(BaseEnemy* enemy, BaseUnit* killer);
    void OnFinishGame(bool victory);
};

class BuildQuest : public BaseQuest {
public:
    ~BuildQuest() override { BuildQuest::CleanEventQuest(); }
    int count = 0;
    int towerId = -1;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnStartGame();
    void OnTowerBuilt(BaseTower* tower);
    void OnFinishGame(bool victory);
};

class SellQuest : public BaseQuest {
public:
    ~SellQuest() override { SellQuest::CleanEventQuest(); }
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnStartGame();
    void OnSell(BaseTower* tower);
};

class CastQuest : public BaseQuest {
public:
    ~CastQuest() override { CastQuest::CleanEventQuest(); }
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnHeroSkill(int heroId);
};

class UseQuest : public BaseQuest {
public:
    ~UseQuest() override { UseQuest::CleanEventQuest(); }
    int value = -1;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnUseItem(int id, int quantity);
};

class SurvivalQuest : public BaseQuest {
public:
    ~SurvivalQuest() override { SurvivalQuest::CleanEventQuest(); }
    bool check = false;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnStartGame();
    void OnHeroKilled(BaseUnit* hero);
    void OnFinishGame(bool victory);
};

class PlayQuest : public BaseQuest {
public:
    ~PlayQuest() override { PlayQuest::CleanEventQuest(); }
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnFinishGame(bool victory);
    void OnTournamentResult(engine::Component* sender, const std::any& param);
};

class PlayVictoryQuest : public BaseQuest {
public:
    ~PlayVictoryQuest() override { PlayVictoryQuest::CleanEventQuest(); }
    int mapId = -1;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnFinishGame(bool victory);
};

// Never counts: marks enemies and towers as met in the encyclopedia record while battles run.
class NewEnemyQuest : public BaseQuest {
public:
    ~NewEnemyQuest() override { NewEnemyQuest::CleanEventQuest(); }
    std::vector<Data::UnitItem>* listEnemy = nullptr;
    std::map<int, Data::UnitItem>* mapTower = nullptr;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnStartGame();
    void OnEnemySpawned(BaseEnemy* enemy);
    void OnTowerBuilt(BaseTower* tower);
};
