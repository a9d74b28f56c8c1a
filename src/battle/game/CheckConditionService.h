#pragma once
// The counters of what a challenge battle used: towers of each basic kind built (every upgrade
// counts again), battle items used, heroes placed, enemies that got through, and whether the
// battle was won. The challenge rules are tested against them (the rules panel during the
// battle, the star count at its end). The service listens only when it was set up for a
// CHALLENGE battle; the counters reset at the start of each such battle.
//
// The record's heart slot carries the lives left, so a HEART condition ("keep at least N
// lives") asks the player to let few enemies through.
#include <functional>
#include <optional>

#include "data/quests/ChallengeData.h"
#include "state/framework/StateTypes.h"

class BaseTower;
class BaseUnit;
class BaseEnemy;

class CheckConditionService {
public:
    // Replaces the counters' record (tests); none: the service's own counters.
    static inline std::function<std::optional<MapDataUse>()> provider;
    static CheckConditionService& Instance();

    int Barrack = 0, Archer = 0, Golem = 0, Mage = 0, PowerUp = 0, HeroUse = 0, Heart = 0, Victory = 0;

    // CHALLENGE listens to the battles; every other mode stops listening.
    void Init(Data::GameMode mode);
    bool Listening() const { return listening_; }
    // The record of this battle's counters; false when there is none (not a challenge).
    static bool GetConditionData(MapDataUse& out);

    void HandleStartGame();
    void HandleNewTowerBuilt(BaseTower* tower);
    void HandleUseItem(int id, int quantity);
    void HandleNewHeroSpawned(BaseUnit* hero);
    void HandleEnemyPassGate(BaseEnemy* enemy);
    void HandleFinishGame(bool isVictory);

private:
    void ListentEvent();
    void ResetEvent();
    void Counting(bool on);
    bool listening_ = false;
};
