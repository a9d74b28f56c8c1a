#pragma once
// The quest objects of the quest-driven live events: one per quest row, bound to the saved
// QuestItem of the event's record, counting the game happenings of its kind into it. Each object
// reaches its saved item through its record's map and the quest id, so a record that renews its
// map never leaves a quest pointing at a dropped item.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "data/quests/QuestItemData.h"
#include "foundation/core/Callback.h"
#include "state/quests/Quest.h"

class EventQuest {
public:
    virtual ~EventQuest();

    int id = 0;
    std::string description;
    QUEST_TYPE questType = QUEST_TYPE::NONE;
    TARGET_TYPE targetType = TARGET_TYPE::ENEMY;
    int limitReceive = 0;
    std::vector<int> counts;
    std::vector<int> victims;
    std::vector<LocalData::GiftList> rewards; // one list per level
    LocalData::GiftList baseRewardItems;      // as listed, for views
    // Run after each count change (the quest sets queue their record's save here).
    std::function<void(EventQuest&)> OnIncrement;
    // What the quest needs of its event beyond its item (the online quest's record of who runs).
    std::function<void(EventQuest&)> onStarted;

    void SetLocalData(const QuestItemData& row);
    void SetRewardData(std::vector<LocalData::GiftList> levels, LocalData::GiftList base = {});
    // Drops the listeners, then subscribes to what the quest's kind counts.
    void Init();
    // Drops the listeners and both callbacks.
    void CleanEventQuest();
    // Binds the saved item (found in `map` under this quest's id each time it is read).
    void SetData(QuestMapType* map, int itemId);
    Data::QuestItem* data() const;

    bool IsComplete() const;
    bool IsReceived() const;
    bool CanReceive() const;
    bool IsCanReceive() const { return CanReceive(); }
    int Level() const;
    // The target of the current level; 0 with a logged line when the level has none.
    int Count() const;
    // The current count.
    int count() const;
    const LocalData::GiftList& RawGifts() const;
    void SetCount(int value);
    void AddCount(int delta) { SetCount(count() + delta); }
    void Reset() { SetCount(0); }
    bool Listening() const { return listening_; }

protected:
    virtual void Subscribe();
    virtual bool CompleteNow() const { return count() >= Count(); }
    void StopListening();
    // Keeps what ends one subscription.
    void AddListener(std::function<void()> off) { unsubscribe_.push_back(std::move(off)); }

private:
    void Unsubscribe();
    QuestMapType* map_ = nullptr;
    int itemId_ = -1;
    bool listening_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

namespace EventQuests {
// A quest object of a kind, nothing for a kind these events do not count.
std::unique_ptr<EventQuest> CreateQuest(QUEST_TYPE questType);
// Kinds whose progress is saved by other paths (kills, the online check-in count).
bool CanSaveDataIncrement(QUEST_TYPE questType);
// The activity days that are complete, for the quests counting them (installed by the
// activity-gift event).
inline std::function<int()> completedActivityDays;
} // namespace EventQuests
