#pragma once
// The quest sets of the six quest-driven events, registered with the quest engine under their
// EventType.
#include "liveops/events/quest/EventQuestSet.h"

class TripleEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;

protected:
    bool Open() const override;
};

class ChallengeSevenDayEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;

protected:
    bool Open() const override;
};

// The daily chain of online-time quests and the check-in count quest.
class UserOnlineEventQuest : public EventQuestSet {
public:
    float timeSaved = 0;
    void ReadQuests() override;
    // The argument is not used: the set reads its record.
    void UpdateDataQuests(QuestMapType* progress) override;
    void ResetCounts();
    // The save of counted seconds, at most every 30 seconds of running time.
    void HandleOnIncrementOnline(BaseQuest* quest);

protected:
    bool Open() const override;
};

class ActivityGiftsEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() const override;
    bool CheckCanReceive(int day) const override;
    bool CheckComplete(int day) const override;
    bool CheckReceived(int day) const override;
    std::optional<QuestList> GetQuests(int day) const override;
    QuestList DayQuests(int day) const;

protected:
    bool Open() const override;
    int RowCount() const;
};

class LimitedTimeEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    bool CheckCanReceive(int day) const override;
    // All quests for a negative day; nothing otherwise.
    std::optional<QuestList> GetQuests(int day) const override;
    // Binds the set to the current day's progress (nothing from day 7 on).
    void BindToday();

protected:
    bool Open() const override;
};

class RefundEventQuest : public MilestoneQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() const override;
    // The milestones, then today's daily quests.
    void BindToday();

protected:
    bool Open() const override;
};

namespace QuestEventSets {
// Registers the six sets with the quest engine and connects their records (before the engine
// makes its registry).
void Install();
} // namespace QuestEventSets
