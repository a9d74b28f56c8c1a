#pragma once
// The base of the quest-driven events' quest sets: the quest objects of the quest engine built
// from the event's quest and gift tables (gift row i rewards quest row i) and bound to the
// progress map of the event's saved record, so the engine's counting advances the saved
// progress. Each event's set tells its tables and its differences.
#include <map>
#include <memory>
#include <vector>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "liveops/events/framework/EventType.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/IEventQuest.h"
#include "meta/quests/quest/QuestManager.h"

class QuestItemData;

class EventQuestSet : public IEventQuest {
public:
    std::map<int, std::shared_ptr<BaseQuest>> mapQuest;

    ~EventQuestSet() override { Clear(); }
    // Drops every quest's listeners and callbacks and empties the set.
    virtual void Clear();
    BaseQuest* Find(int id) const;
    // The quests in id order; nothing while the event is closed.
    QuestList All() const;
    // Quests of ids 0..n-1 that are complete and not received; 0 while closed.
    int CountCanReceive() const;
    // Every quest row by position, its rewards the gift row at the same position when there is
    // one (the row's own rewards otherwise).
    void BuildFromTables(LocalDataType questTable, LocalDataType giftTable, bool keepBaseItems = false);
    // One quest of a row's kind with the given rewards, started unless `start` is false; none
    // (logged) for a kind the engine does not know.
    BaseQuest* AddQuest(const QuestItemData& row, const LocalData::GiftList* gifts, const LocalData::GiftList* base,
                        bool start = true);
    // Binds each progress item whose id names a quest, and attaches the save on increment to
    // the kinds that save on each change.
    void Bind(QuestMapType* progress);
    // The save on increment (the event root is queued).
    void HandleOnIncrement(BaseQuest* quest);

    std::optional<QuestList> GetQuests(int) const override { return All(); }
    void UpdateDataQuests(QuestMapType* progress) override { Bind(progress); }
    int GetCountCanReceive() const override { return CountCanReceive(); }
    void RefreshLocalize() override;

protected:
    virtual bool Open() const = 0;
    // Calls `each(row, gift)` for every row of `rowTable` that is there, `gift` the row at the same
    // position of `giftTable` (null where that table has none).
    template <class Row, class Each>
    static void EachRowWithGift(LocalDataType rowTable, LocalDataType giftTable, Each each) {
        auto rows = BaseData::Instance().GetAllLocalData<Row>(rowTable);
        auto gifts = BaseData::Instance().GetAllLocalData<GiftItemData>(giftTable);
        if (!rows) return;
        for (size_t i = 0; i < rows->size(); ++i) {
            const auto& row = (*rows)[i];
            if (!row) continue;
            each(*row, gifts && i < gifts->size() ? (*gifts)[i].get() : nullptr);
        }
    }
};

// A quest set with a second group, its milestones (`countQuest`, by id).
class MilestoneQuestSet : public EventQuestSet {
public:
    std::map<int, std::shared_ptr<BaseQuest>> countQuest;

    // Both groups.
    void Clear() override;
    // The milestones in id order.
    QuestList GetCountQuest() const;
    BaseQuest* FindCount(int id) const;

protected:
    // Binds each progress item whose id names a milestone, saved with the event root on each
    // change.
    void BindMilestones(QuestMapType& progress);
};

// The quest objects of a list.
inline std::vector<BaseQuest*> Ptrs(const std::optional<QuestList>& list) {
    std::vector<BaseQuest*> out;
    if (list)
        for (const auto& q : *list) out.push_back(q.get());
    return out;
}

// The queue of the event root's save.
void QueueEventRootSave();

namespace EventQuestSets {
// The set of a type, as this subsystem's class; none when the registry holds none.
template <class T>
T* Get(EventType type) {
    return dynamic_cast<T*>(QuestManager::Instance().GetQuest(type));
}
// Every event quest set emptied (their records were replaced by a restore).
void ClearAll();
} // namespace EventQuestSets
