#pragma once
// The two shapes of an event's quest record. A daily record refills its quests once a game day
// (member "10" holds when the current ones expire); an advance record fills them once a run, when
// it holds none. Both refill only on the server-synced clock's word, save the refill at once and
// then let their event's quest set read the new quests.
#include <cstdint>

#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"

class DailyQuestEventData : public EventRecordWith<> {
public:
    int64_t timeResetQuest = 0; // "10"

    // Due once the clock is synced and the day is over, or when the record holds no quests.
    bool CanResetQuest() const;
    int64_t GetTimeRemainReset() const;
    void SetTimeResetQuest(int64_t t) { timeResetQuest = t; }
    // Fresh quests that expire at the end of today.
    void ResetQuest();
    // Refills when due and lets the quest set read the new quests.
    void CalculateQuest();
    // Refills and saves when due, without the re-read; true when it refilled.
    bool FillWhenDue();

protected:
    const EventMembers::List& Members() const override;
    virtual int QuestCount() const = 0;
    // After a refill was saved: the event's quest set reads the record again.
    virtual void QuestsRefilled() = 0;
};

class AdvanceQuestEventData : public BaseEventItemData {
public:
    bool CanResetQuest() const { return quest.empty(); }
    void ResetQuest() { FillQuests(QuestCount()); }
    // Fills the quests when the record holds none.
    void CalculateQuest();
    // Fills and saves when the record holds none, without the re-read; true when it filled.
    bool FillWhenDue();

protected:
    virtual int QuestCount() const = 0;
    virtual void QuestsRefilled() = 0;
};
