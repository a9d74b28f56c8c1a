#pragma once
// EnemyDataLoader: the four enemy tables (normal, nightmare, challenge, tournament; row i of
// each is enemy i) into BaseEnemyData records under EnemyNormal, EnemyHard, EnemyChallenge and
// EnemyTournament. Tables of different lengths register nothing (a tagged line): the battle
// must never mix enemies of two difficulties.
#include <string>

#include "data/hub/DataLoader.h"

class EnemyDataLoader : public DataLoader {
public:
    std::string enemy = "tables/enemy";
    std::string enemyHard = "tables/enemy_hard";
    std::string enemyChallenge = "tables/enemy_challenge";
    std::string enemyTournament = "tables/enemy_tournament";

    void LoadData() override;
};
