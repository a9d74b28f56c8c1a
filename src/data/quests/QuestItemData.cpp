/*
 * Builds quest definitions from table rows and converts quest and target kinds between text and
 * enum values. A quest is filled in two stages: ParseData reads the columns that describe the
 * whole quest and empties the step lists, then AddData runs once for each row and adds that row's
 * step. Rewards and counts live in two parallel vectors, and GetRawRewards hands the rewards out
 * only when both have the same length.
 */
#include "data/quests/QuestItemData.h"

#include "data/table/CSVReader.h"
#include "data/table/DataCells.h"
#include "data/table/DataParse.h"
#include "foundation/core/Log.h"

namespace {
// The position of a name is its enum value, so the order must match QUEST_TYPE: "KILL" sits at
// index 1 and KILL is 1. The table below follows TARGET_TYPE in the same way.
const char* const kQuestTypeNames[] = {"NONE",  "KILL",       "KILL_BY",  "BUILD",   "PLAY",   "COMPLETE",
                                       "USE",   "CAST",       "BUY",      "COUNT",   "SELL",   "SURVIVAL",
                                       "EQUIP_RUNE", "SPENT", "ONLINE",   "SUMMON",  "ENHANCE", "COMPOSE",
                                       "ONLINE_VIP", "UPGRADE", "EARN",   "PLAY_VICTORY", "ENHANCE_FAIL"};
const char* const kTargetTypeNames[] = {
    "ENEMY", "ITEM", "HERO", "MAP", "MAP_NIGHTMARE", "TOWER", "PLAY", "STARS", "WAVE", "GEM", "CRYSTAL", "TIME",
    "QUEST", "MAP_CAMPAIGN_ANY", "ANY_RUNE", "TOURNAMENT", "EVENT_ACTIVITY_QUEST", "VIP", "MAP_CHALLENGE",
    "REDUNF_QUEST_RECEIVE", "CHRISTMAS_COUNT_RECEIVE", "TRIAL_HERO", "DAY", "ANY_HERO_LEVEL", "STAR_SILVER",
    "CRYSTAL_MINE", "CRYSTAL_SELL_RUNE", "STAR_GOLD", "GOLDEN_RUNE", "ANY_STARS", "ALL_DAILY_QUEST",
    "ALL_WEEKLY_QUEST", "STAR_PURPLE", "COMPLETE_STAR_SILVER", "COMPLETE_STAR_GOLD", "COMPLETE_STAR_PURPLE",
    "TOURNAMENT_RANK", "MAGE_TOWER", "ANY_BOSS_MOON_MAP_HELL", "FIVE_STAR_RUNE", "ALL_ENHANCE_DAILY_QUEST",
    "OPEN_RUNE_CHEST"};
constexpr int kQuestTypeCount = sizeof kQuestTypeNames / sizeof kQuestTypeNames[0];
constexpr int kTargetTypeCount = sizeof kTargetTypeNames / sizeof kTargetTypeNames[0];

// Tries the trimmed text as a name first and as a number second. With the quest names, "KILL"
// gives 1, "7" gives 7, and "50" gives 50 although there are only 23 names; the callers cast that
// to the enum unchanged.
std::optional<int> ParseEnum(const std::string& cell, const char* const* names, int count) {
    std::string text(DataParse::Trim(cell));
    for (int i = 0; i < count; ++i)
        if (text == names[i]) return i;
    int v = 0;
    if (DataParse::TryInt(text, v)) return v;  // a number outside the names is kept as written
    return std::nullopt;
}
} // namespace

std::optional<QUEST_TYPE> ParseQuestType(const std::string& text) {
    auto v = ParseEnum(text, kQuestTypeNames, kQuestTypeCount);
    if (!v) return std::nullopt;
    return static_cast<QUEST_TYPE>(*v);
}
std::optional<TARGET_TYPE> ParseTargetType(const std::string& text) {
    auto v = ParseEnum(text, kTargetTypeNames, kTargetTypeCount);
    if (!v) return std::nullopt;
    return static_cast<TARGET_TYPE>(*v);
}
const char* QuestTypeName(QUEST_TYPE type) {
    int v = static_cast<int>(type);
    // The range check matters because ParseEnum lets unnamed numbers through, and those would
    // index outside the array.
    return v >= 0 && v < kQuestTypeCount ? kQuestTypeNames[v] : "?";
}
const char* TargetTypeName(TARGET_TYPE type) {
    int v = static_cast<int>(type);
    return v >= 0 && v < kTargetTypeCount ? kTargetTypeNames[v] : "?";
}

void QuestItemData::ParseData(const DataRow& row) {
    // The id and quantity are read directly rather than through BaseItemData::ParseData, as the
    // "type" column of this table holds a quest kind, which is handled below.
    CSVReader::ParseIntField(row, "id", id_);
    CSVReader::ParseIntField(row, "quantity", quantity_);
    CSVReader::ParseIntField(row, "item_id", itemId);
    // Emptying the lists lets a record be parsed again without keeping old steps. It also means
    // ParseData must run before AddData, or the steps already added are lost.
    counts.clear();
    victims.clear();
    listRewards.clear();
    CSVReader::ParseIntField(row, "order", order);
    CSVReader::ParseIntField(row, "loop", loop);
    // An absent or empty cell leaves the field as it was; the same goes for "type" and "target"
    // below.
    if (const std::string* cell = row.Find("description"); cell && !cell->empty()) description = std::string(DataParse::Trim(*cell));
    if (const std::string* cell = row.Find("type"); cell && !cell->empty()) {
        if (auto t = ParseQuestType(*cell)) questType = *t;
        else CSVReader::LogBadCell(row, "type", "\"" + *cell + "\" is not a quest type, NONE kept");
    }
    if (const std::string* cell = row.Find("target"); cell && !cell->empty()) {
        if (auto t = ParseTargetType(*cell)) targetType = *t;
        else CSVReader::LogBadCell(row, "target", "\"" + *cell + "\" is not a target type, default kept");
    }
    CSVReader::ParseListIntField(row, "victim", victims, '@');
    CSVReader::ParseIntField(row, "limit", limit);
}

void QuestItemData::AddData(const DataRow& row) {
    CSVReader::ParseIntField(row, "limit", limit);
    AddQuest(row);
}

void QuestItemData::AddQuest(const DataRow& row) {
    const std::string* idCell = row.Find("id");
    const std::string* rewardCell = row.Find("reward");
    // Rewards need both cells, but a row lacking either can still add its count further down.
    if (idCell && !idCell->empty() && rewardCell && !rewardCell->empty()) {
        int step = 0;
        if (!DataParse::TryInt(*idCell, step) || step < 0) {
            CSVReader::LogBadCell(row, "id", "\"" + *idCell + "\" is not a step index, rewards skipped");
        } else {
            // The list only grows. Step 2 on an empty list makes three entries, and the first two
            // stay empty until rows for steps 0 and 1 arrive.
            if (static_cast<int>(listRewards.size()) <= step) listRewards.resize(static_cast<size_t>(step) + 1);
            // Appending, rather than assigning, lets several rows contribute rewards to one step.
            LocalData::Append(listRewards[static_cast<size_t>(step)], DataCells::ParseRewardList(row, "reward"));
        }
    }
    int count = 0;
    // Counts are added in row order, not by step index, so rows must come in step order for
    // counts[i] and listRewards[i] to describe the same step.
    if (CSVReader::ParseIntField(row, "count", count)) counts.push_back(count);
}

std::optional<std::vector<LocalData::GiftList>> QuestItemData::GetRawRewards() const {
    // Two counts with rewards for step 0 alone compare as 1 against 2 and give nothing. A quest
    // with neither gives an empty list, not nullopt.
    if (listRewards.size() != counts.size()) {
        Log::Error("[Quest] Get Reward null");
        return std::nullopt;
    }
    return listRewards;
}

void SevenDayQuestItemData::ParseData(const DataRow& row) {
    QuestItemData::ParseData(row);
    CSVReader::ParseIntField(row, "day_id", day_id);
}
