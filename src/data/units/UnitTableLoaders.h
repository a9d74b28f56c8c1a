#pragma once
// Loaders of the battle-side tables that are not towers or heroes: the enemies in their four
// difficulty variants with their skill tables, the map hazards' values, the battle items and the
// map files of every mode.
#include <memory>
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"

class PinealExplodeData;
class PoisonAffectStatData;
class BleedAffectStatData;

// Row i of each of the four tables is enemy i on normal, nightmare, challenge and tournament
// (EnemyNormal 1 .. EnemyTournament 4). Skill table "enemy<i>_skill<j>" (j below 11) belongs to
// enemy i; its rows are the variants (the tournament record reads the challenge row).
class EnemyDataLoader : public DataLoader {
public:
    std::string enemy = "tables/enemies/enemy_normal";
    std::string enemyHard = "tables/enemies/enemy_nightmare";
    std::string enemyChallenge = "tables/enemies/enemy_challenge";
    std::string enemyTournament = "tables/enemies/enemy_tournament";
    // Skill tables by name ("enemy3_skill0"); the shipped ones are found in tables/enemies/.
    std::vector<std::string> enemySkills;
    std::string enemySkillFolder = "tables/enemies";

    EnemyDataLoader();
    void LoadData() override;
    // The index in enemySkills of the first table of exactly that name, or -1.
    int GetEnemySkillIndex(const std::string& enemySkillName) const;
};

// The first row of each hazard table: the pine cone's blast (kept here only), poison
// (POISON_AFFECT_STAT_DATA 60) and bleeding (BLEED_AFFECT_STAT_DATA 61).
class EnvironmentDataLoader : public DataLoader {
public:
    std::string pinealExplodeData = TablePaths::PINEAL_EXPLODE;
    std::string posionData = TablePaths::POISON_AFFECT_STAT;
    std::string bleedData = TablePaths::BLEED_AFFECT_STAT;
    void LoadData() override;
    std::shared_ptr<PinealExplodeData> PinealExplodeItem;
    std::shared_ptr<PoisonAffectStatData> PoisonAffectStatDataItem;
    std::shared_ptr<BleedAffectStatData> BleedAffectStatDataItem;
};

// One battle item per table, in PowerType order, from its first row (Item 10); run again when
// the power-up upgrades are applied anew.
class PowerUpDataLoader : public DataLoader {
public:
    std::vector<std::string> powerUpItem;
    PowerUpDataLoader();
    void LoadData() override;
};

// The map files (resource paths, not parsed here) of the campaign (Map 26 and the hub's map
// list), the tournament, the hero trial and the challenges. The lists are those files of each
// folder under maps/ whose names run 0, 1, 2, ... without a gap.
class MapDataLoader : public DataLoader {
public:
    std::vector<std::string> maps, tournamentMaps, trialHeroMaps, challengeMaps;
    MapDataLoader();
    void LoadData() override;
    // The files "<folder>/0", "<folder>/1", ... that exist, up to the first missing number.
    static std::vector<std::string> NumberedFiles(const std::string& folder);
};
