#pragma once
// A container of quests built from one static table and bound to one saved map of progress
// records: the daily, weekly and achievement quests of the quest screen, and the base of the
// live events' quest sets that work the same way.
#include <map>
#include <memory>
#include <vector>

#include "data/hub/LocalDataType.h"
#include "data/quests/QuestItemData.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/IEventQuest.h"

class IData;

class QuestContainer : public IEventQuest {
public:
    ~QuestContainer() override;

    void ReadQuests() override;
    void UpdateDataQuests(QuestMapType* data) override;
    int GetCountCanReceive() const override;
    // -1 (any negative index): every quest in the order it was added; none for 0 or more.
    std::optional<QuestList> GetQuests(int index) const override;
    void RefreshLocalize() override;

    std::shared_ptr<BaseQuest> Find(int id) const;
    size_t Size() const { return mapQuest.size(); }
    // Cleans and forgets every quest.
    void Clear();

    // Queues the container's saved record (every count change of a quest saved that way).
    void HandleOnIncrement(BaseQuest* quest);

protected:
    // The rows of the container's table, in table order (empty entries allowed).
    virtual std::vector<std::shared_ptr<QuestItemData>> Rows() const = 0;
    // The record queued when a quest's count changes; none: nothing is queued.
    virtual IData* SavedRecord() const = 0;
    // Called between SetLocalData and Init of a new quest (an event set gives its reward rows).
    virtual void PrepareQuest(BaseQuest& quest, const QuestItemData& row) { (void)quest; (void)row; }
    // Whether a bound record points back to its quest (the normal containers do).
    virtual bool LinksRecordToQuest() const { return true; }

    std::map<int, std::shared_ptr<BaseQuest>> mapQuest;
    std::vector<int> addedOrder;
};

// The rows of a quest table registered in the static-data hub; empty when it is not.
std::vector<std::shared_ptr<QuestItemData>> QuestTableRows(LocalDataType type);

// Quests that start over every game day.
class DailyQuest : public QuestContainer {
protected:
    std::vector<std::shared_ptr<QuestItemData>> Rows() const override;
    IData* SavedRecord() const override;
};

// Quests that start over every week.
class WeeklyQuest : public QuestContainer {
protected:
    std::vector<std::shared_ptr<QuestItemData>> Rows() const override;
    IData* SavedRecord() const override;
};

// The in-game achievements, which never start over.
class AchievementQuest : public QuestContainer {
protected:
    std::vector<std::shared_ptr<QuestItemData>> Rows() const override;
    IData* SavedRecord() const override;
};
