#pragma once
// The contract of every quest container: the daily, weekly and achievement quests of the quest
// screen and the quest sets of the live events.
#include <memory>
#include <optional>
#include <vector>

#include "state/quests/Quest.h"

class BaseQuest;
using QuestList = std::vector<std::shared_ptr<BaseQuest>>;

class IEventQuest {
public:
    virtual ~IEventQuest() = default;
    // Rebuilds the container from its static table (the old quests are cleaned and forgotten).
    virtual void ReadQuests() = 0;
    // Binds saved records to the quests by id; null: the set reads its own record.
    virtual void UpdateDataQuests(QuestMapType* data) = 0;
    // The number of quests whose reward can be claimed now.
    virtual int GetCountCanReceive() const = 0;
    // Day-indexed questions of the sets that have days; false in the others.
    virtual bool CheckCanReceive(int index) const { (void)index; return false; }
    virtual bool CheckComplete(int index) const { (void)index; return false; }
    virtual bool CheckReceived(int index) const { (void)index; return false; }
    // The quests as a new list; -1 means all. None where the container has no such index.
    virtual std::optional<QuestList> GetQuests(int index) const = 0;
    virtual void RefreshLocalize() = 0;
};
