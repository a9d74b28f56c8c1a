#pragma once
// BattleEnemyTableLoader: the four enemy tables (normal, nightmare, challenge, tournament; row i of
// each is enemy i) into BaseEnemyData records under EnemyNormal, EnemyHard, EnemyChallenge and
// EnemyTournament. Tables of different lengths register nothing (a tagged line): the battle
// must never mix enemies of two difficulties.
#include <string>

#include "data/hub/DataLoader.h"

class BattleEnemyTableLoader : public DataLoader {
public:
    std::string enemy = "tables/enemies/enemy_normal";
    std::string enemyHard = "tables/enemies/enemy_nightmare";
    std::string enemyChallenge = "tables/enemies/enemy_challenge";
    std::string enemyTournament = "tables/enemies/enemy_tournament";

    void LoadData() override;
};
