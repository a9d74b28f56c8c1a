#pragma once
// An event's quest set: the quest objects built from the event's quest and gift tables, bound
// to the progress map of its saved record. Every quest-driven event follows this pattern; each
// one's set tells its tables and its differences.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/hub/LocalDataType.h"
#include "liveops/events/framework/EventType.h"
#include "liveops/events/quest/EventQuest.h"

class BaseEventItemData;
class QuestItemData;

class IEventQuest {
public:
    virtual ~IEventQuest() = default;
    virtual void ReadQuests() = 0;
    virtual void UpdateDataQuests(QuestMapType* progress) = 0;
    virtual int GetCountCanReceive() = 0;
    virtual bool CheckCanReceive(int) { return false; }
    virtual bool CheckComplete(int) { return false; }
    virtual bool CheckReceived(int) { return false; }
    virtual std::vector<EventQuest*> GetQuests(int index) = 0;
    virtual void RefreshLocalize() {}
};

class EventQuestSet : public IEventQuest {
public:
    std::map<int, std::unique_ptr<EventQuest>> mapQuest;

    // Drops every quest's listeners and empties the set.
    void Clear();
    EventQuest* Find(int id) const;
    // The quests in id order.
    std::vector<EventQuest*> All() const;
    // Quests of ids 0..n-1 that are complete and not received.
    int CountCanReceive() const;
    // Every quest row by position, its rewards the gift row at the same position when there is
    // one (`giftsRequired`: a row without a gift row is skipped).
    void BuildFromTables(LocalDataType questTable, LocalDataType giftTable, bool keepBaseItems = false);
    // One quest from a row, with the given rewards; started unless `start` is false.
    EventQuest* AddQuest(const QuestItemData& row, const LocalData::GiftList* gifts, const LocalData::GiftList* base,
                         bool start = true);
    // Binds each progress item whose id names a quest, and attaches the save on increment.
    void Bind(QuestMapType* progress);

    std::vector<EventQuest*> GetQuests(int) override { return All(); }
    void UpdateDataQuests(QuestMapType* progress) override { Bind(progress); }

protected:
    virtual bool Open() const = 0;
};

// The queue of the event root's save, run by the sets' increment handlers.
void QueueEventRootSave();

// The quest sets of the quest-driven events by type, created at start-up and kept for the run.
class EventQuestRegistry {
public:
    static EventQuestRegistry& Instance();
    void Register(EventType type, std::unique_ptr<IEventQuest> set);
    // The set of a type, or nothing with "[Event] event data null type: ".
    IEventQuest* GetQuest(EventType type) const;
    template <class T>
    T* Get(EventType type) const {
        return dynamic_cast<T*>(GetQuest(type));
    }
    // After every applied schedule: each set's ReadQuests, then its binding.
    void ReadQuestEventData();
    void UpdateEventQuestData();
    // The new game day: the challenge, online and limited-time sets are bound again.
    void HandleOnNewDay();
    void RefreshLocalize();
    // Every set emptied (the records were replaced by a restore).
    void ClearAll();
    void Reset() { sets_.clear(); }

    // The records' progress maps that UpdateEventQuestData binds, by type.
    std::function<QuestMapType*(EventType)> progressOf;
    // The binding of a type when it is not a plain map (the day sets of limited-time and refund).
    std::map<EventType, std::function<void()>> customBinding;
    std::map<EventType, std::function<void()>> onNewDay;

private:
    std::map<EventType, std::unique_ptr<IEventQuest>> sets_;
};
