#pragma once
// The loaders of the quest-side small tables: quests and achievements with their counts, the
// hero trials, the challenge maps and the crystal mine's levels.
#include <string>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"

// "quest", "achievement", "daily_quests" and "weekly_quests" as multi-row quests (keys 27, 28,
// 108, 109); the normal, daily and weekly counts into the hub's quest config.
class QuestDataLoader : public DataLoader {
public:
    std::string quest = TablePaths::QUEST;
    std::string achievement = TablePaths::ACHIEVEMENT;
    std::string daily_quests = TablePaths::QUEST_DAILY;
    std::string weekly_quests = TablePaths::QUEST_WEEKLY;
    void LoadData() override;
};

// One record per trial item ("item_id"), each row a reward, sorted by item id (TrialHero 38).
class TrialHeroDataLoader : public DataLoader {
public:
    std::string trialHero = "tables/trial_hero";
    void LoadData() override;
};

// One record per challenge map, each row a rule (ChallengeMode 39).
class ChallengeDataLoader : public DataLoader {
public:
    std::string _challengeTextAsset = TablePaths::CHALLENGE;
    void LoadData() override;
};

// One record per mine level (CrystalMine 37).
class CrystalMineDataLoader : public DataLoader {
public:
    std::string crystalMine = "tables/crystal_mine";
    void LoadData() override;
};
