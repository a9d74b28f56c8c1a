#pragma once
// The shipped definition of one quest: what it counts (quest type, target type, the victims that
// count), its steps (one target count and one reward list per step), whether it starts over, its
// receive limit, order and description. One row per step; the rows of one quest share "item_id".
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/items/GiftItem.h"

enum class QUEST_TYPE : int {
    NONE = 0, KILL = 1, KILL_BY = 2, BUILD = 3, PLAY = 4, COMPLETE = 5, USE = 6, CAST = 7, BUY = 8, COUNT = 9,
    SELL = 10, SURVIVAL = 11, EQUIP_RUNE = 12, SPENT = 13, ONLINE = 14, SUMMON = 15, ENHANCE = 16, COMPOSE = 17,
    ONLINE_VIP = 18, UPGRADE = 19, EARN = 20, PLAY_VICTORY = 21, ENHANCE_FAIL = 22
};

enum class TARGET_TYPE : int {
    ENEMY = 0, ITEM = 1, HERO = 2, MAP = 3, MAP_NIGHTMARE = 4, TOWER = 5, PLAY = 6, STARS = 7, WAVE = 8, GEM = 9,
    CRYSTAL = 10, TIME = 11, QUEST = 12, MAP_CAMPAIGN_ANY = 13, ANY_RUNE = 14, TOURNAMENT = 15,
    EVENT_ACTIVITY_QUEST = 16, VIP = 17, MAP_CHALLENGE = 18, REDUNF_QUEST_RECEIVE = 19, CHRISTMAS_COUNT_RECEIVE = 20,
    TRIAL_HERO = 21, DAY = 22, ANY_HERO_LEVEL = 23, STAR_SILVER = 24, CRYSTAL_MINE = 25, CRYSTAL_SELL_RUNE = 26,
    STAR_GOLD = 27, GOLDEN_RUNE = 28, ANY_STARS = 29, ALL_DAILY_QUEST = 30, ALL_WEEKLY_QUEST = 31, STAR_PURPLE = 32,
    COMPLETE_STAR_SILVER = 33, COMPLETE_STAR_GOLD = 34, COMPLETE_STAR_PURPLE = 35, TOURNAMENT_RANK = 36,
    MAGE_TOWER = 37, ANY_BOSS_MOON_MAP_HELL = 38, FIVE_STAR_RUNE = 39, ALL_ENHANCE_DAILY_QUEST = 40,
    OPEN_RUNE_CHEST = 41
};

// The value of an enum name (exact, case-sensitive) or number; nothing otherwise.
std::optional<QUEST_TYPE> ParseQuestType(const std::string& text);
std::optional<TARGET_TYPE> ParseTargetType(const std::string& text);
const char* QuestTypeName(QUEST_TYPE type);
const char* TargetTypeName(TARGET_TYPE type);

class QuestItemData : public BaseItemData {
public:
    int order = 0;
    std::string description;
    QUEST_TYPE questType = QUEST_TYPE::NONE;
    TARGET_TYPE targetType = TARGET_TYPE::ENEMY;
    int loop = 0;
    std::vector<int> counts;
    std::vector<int> victims;
    std::vector<LocalData::GiftList> listRewards;
    int limit = 0;
    int itemId = 0;

    // First row of a quest: its own columns ("count" and "reward" are taken by AddData).
    void ParseData(const DataRow& row) override;
    // Every row: "limit" again, the step's rewards placed by the step index ("id"), its count appended.
    void AddData(const DataRow& row) override;
    using BaseItemData::AddData;

    int ItemId() const { return itemId; }
    void ItemId(int v) { itemId = v; }
    int Order() const { return order; }
    const std::string& Description() const { return description; }
    QUEST_TYPE QuestType() const { return questType; }
    TARGET_TYPE TargetType() const { return targetType; }
    int Limit() const { return limit; }
    const std::vector<int>& Counts() const { return counts; }
    const std::vector<int>& Victims() const { return victims; }
    bool IsLoop() const { return loop > 0; }

    // The reward lists when there is exactly one per count; nothing with "[Quest] Get Reward null" otherwise.
    std::optional<std::vector<LocalData::GiftList>> GetRawRewards() const;

protected:
    void AddQuest(const DataRow& row);
};

// A quest of the seven-day programme: the day it is shown on.
class SevenDayQuestItemData : public QuestItemData {
public:
    int day_id = 0;
    void ParseData(const DataRow& row) override;
    int DayIndex() const { return day_id; }
};

class QuestRewardItemData : public BaseItemData {};

// A quest table grouped by "item_id"/"item_type" (list index = quest id), and the number of quests
// its saved set must hold: the highest Id + 1, 0 for an empty table.
template <class T>
int QuestCount(const std::vector<T>& quests) {
    int max = -1;
    for (const auto& q : quests)
        if (q && q->Id() > max) max = q->Id();
    return max + 1;
}
