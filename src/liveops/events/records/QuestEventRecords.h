#pragma once
// The saved records of the quest-driven events: the triple event (0), the seven-day challenge
// (1), the online-time event (2), the activity gifts (3), the limited-time quests (4) and the
// refund event (5). Each keeps the progress slots of its quests; a new run of the event (a new
// id from the schedule) starts them afresh with every slot present, so a claim always has its
// slot to mark.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"

class TripleEventData : public BaseEventItemData {
public:
    static int QuestCount();
    void InitData() override;
    void ResetEvent(const EventDataParse* entry) override;
};

class ChallengeSevenDayData : public BaseEventItemData {
public:
    void InitData() override;
    void InsertData(const IChildrenData* data) override;
    void ResetEvent(const EventDataParse* entry) override;
    void ResetQuest();
    void RefreshNewDay() { ResetQuest(); }
    Data::QuestItem* GetQuest(int id);
};

class OnlineEventData : public EventRecordWith<> {
public:
    int64_t checkInDay = 0;  // "6"
    int32_t questId = 0;     // "7"
    std::string eventId;     // "8"
    // Sets every quest of the online set back to 0 (installed by the quest set).
    static inline std::function<void()> resetQuestCounts;

    void InitData() override;
    void ResetEvent(const EventDataParse* entry) override;
    void SetData(const EventDataParse* entry) override;
    void ResetQuest();
    void RefreshNewDay() { ResetQuest(); }
    Data::QuestItem* GetQuest(int id);
    void CheckInOnline();
    void ResetNewDayOnlineEvent();
    int64_t GetCheckInDayOnlineEvent() const { return checkInDay; }
    int GetOnlineEventQuest() const { return questId; }
    void SetOnlineEventQuest(int id) { questId = id; }
    const std::string& GetOnlineEventId() const { return eventId; }
    void SetOnlineEventId(const std::string& id) { eventId = id; }
    static int64_t Today();

protected:
    const EventMembers::List& Members() const override;
};

class ActivityGifts : public EventRecordWith<> {
public:
    static constexpr int VIP_INDEX = 7;
    int64_t TimeCheckInEvent = 0; // "7"

    void InitData() override;
    void ResetEvent(const EventDataParse* entry) override;
    void SetData(const EventDataParse* entry) override;
    void CheckInEvent();
    // Day d opens d game days after the check-in; nothing opens before the check-in.
    bool CheckTimeOpenDay(int dayIndex) const;
    int GetDayIndexCurrent() const;

protected:
    const EventMembers::List& Members() const override;
};

// The limited-time and refund events: seven game days from the event's start, each day with a
// fresh progress set of the same quests.
class DayQuestEventData : public EventRecordWith<> {
public:
    static constexpr int MAX_DAY_INDEX = 6;
    std::map<int, QuestsItemData> _mapAllQuestPrevious; // "10"
    int32_t DayIndex = 0;                               // "11"

    void ResetEvent(const EventDataParse* entry) override;
    int GetDayIndexCurrent() const;
    void CheckResetQuest();
    void RefreshNewDay();
    bool CheckRefreshDay(int dayIndex) const { return dayIndex != DayIndex; }
    QuestsItemData& GetQuest(int dayIndex);
    int64_t GetTimeStartDay(int dayIndex) const;
    int64_t GetTimeRemain(int dayIndex) const;
    int CountCanReceiveOfDay(int dayIndex) const;

protected:
    const EventMembers::List& Members() const override;
    virtual int QuestCountPerDay() const = 0;
    // The quest set is read again and bound to the day.
    virtual void RebuildQuests() const = 0;
};

class LimitedTimeQuestData : public DayQuestEventData {
public:
    // Claimable items of the days up to today, stopping at the first day that has some.
    int GetNumberCanReceive() const;
    static inline std::function<void()> rebuild; // installed by the quest set

protected:
    int QuestCountPerDay() const override;
    void RebuildQuests() const override {
        if (rebuild) rebuild();
    }
};

class RefundEventQuestData : public DayQuestEventData {
public:
    QuestsItemData countQuest; // "12"
    QuestsItemData& CountQuest();
    void InitData() override;
    void InsertData(const IChildrenData* data) override;
    void ResetEvent(const EventDataParse* entry) override;
    // Claimable items of today's set and of the milestones.
    int GetNumberCanReceive();
    static inline std::function<void()> rebuild; // installed by the quest set

    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;

protected:
    int QuestCountPerDay() const override;
    void RebuildQuests() const override {
        if (rebuild) rebuild();
    }
};
