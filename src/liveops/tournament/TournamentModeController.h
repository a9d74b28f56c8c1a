#pragma once
// Scoring inside a tournament battle: a fixed score per killed enemy id (the configuration's
// enemy_score) and a score per second by which the player calls a wave early. It tells the server
// that a run starts ("tournament/start", which hands back the run's ticket) and, at the end,
// hands the battle the result the result screen uploads. Made by the battle controller for each
// tournament battle through ITournamentModeController::Factory.
#include <vector>

#include "battle/core/ITournamentModeController.h"
#include "foundation/events/EventManager.h"
#include "liveops/tournament/TournamentRecords.h"

namespace Tournament {

class TournamentModeController : public ITournamentModeController {
public:
    ~TournamentModeController() override;
    void ListenerEvent(bool isActive) override;
    void RemoveEvent() override;
    void Clear() override { RemoveEvent(); }
    void Init(bool isActive) override;
    void Update() override;
    std::any GetResultEndGameData() override;
    GamePlayData Result() const;

    float Score() const { return score; }
    void SetScore(float value);
    int Wave() const { return wave; }
    void SetWave(int value) { wave = value; }

    void HandleStartGame();
    void HandleUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* killer);
    void HandleIsNextWaveCalledEarly(int seconds);
    void HandleFinishGame(bool victory);
    // The kill of an enemy id (what HandleUnitKillAnEnemy counts).
    void CountKill(int enemyId);

    float score = 0;
    int timeNextWaveCalledEarly = 0;
    float playTime = 0;
    int wave = 0;
    float scoreCallWaveEarly = 0;
    std::vector<int> listHero;
    std::vector<int> listScore;
    std::vector<int> listEnemyKill;
    bool canUpdateData = false;
    bool isEndGame = false;

private:
    void ShowScore();
};

} // namespace Tournament
