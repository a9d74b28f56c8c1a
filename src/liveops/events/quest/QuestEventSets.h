#pragma once
// The quest sets of the six quest-driven events, registered under their EventType.
#include <vector>

#include "liveops/events/quest/EventQuestSet.h"

class TripleEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() override { return CountCanReceive(); }
    void UpdateDataQuests(QuestMapType* progress) override;

protected:
    bool Open() const override;
};

class ChallengeSevenDayEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() override { return CountCanReceive(); }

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
    int GetCountCanReceive() override { return CountCanReceive(); }
    void ResetCounts();

protected:
    bool Open() const override;
};

class ActivityGiftsEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() override;
    bool CheckCanReceive(int day) override;
    bool CheckComplete(int day) override;
    bool CheckReceived(int day) override;
    std::vector<EventQuest*> GetQuests(int day) override;
    // Days among all rows but the last whose quests are complete, + 1 when all of them are.
    int CompletedDays();

protected:
    bool Open() const override;
    int RowCount() const;
};

class LimitedTimeEventQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() override { return CountCanReceive(); }
    bool CheckCanReceive(int day) override;
    // All quests for a negative day; nothing otherwise.
    std::vector<EventQuest*> GetQuests(int day) override;
    // Binds the set to the current day's progress (nothing from day 7 on).
    void BindToday();

protected:
    bool Open() const override;
};

class RefundEventQuest : public EventQuestSet {
public:
    std::map<int, std::unique_ptr<EventQuest>> countQuest;
    void ReadQuests() override;
    int GetCountCanReceive() override;
    std::vector<EventQuest*> GetQuests(int day) override;
    std::vector<EventQuest*> GetCountQuest() const;
    EventQuest* FindCount(int id) const;
    // The milestones, then today's daily quests.
    void BindToday();

protected:
    bool Open() const override;
};

namespace QuestEventSets {
// Creates the six sets in the registry and connects their records.
void Install();
} // namespace QuestEventSets
