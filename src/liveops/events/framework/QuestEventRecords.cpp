/*
 * Decides when an event's quest record needs fresh quests and refills it: CalculateQuest asks
 * FillWhenDue, which hands the new quests to the save before QuestsRefilled makes the quest set
 * read them.
 */
#include "liveops/events/framework/QuestEventRecords.h"

#include "foundation/time/TimeManager.h"
#include "state/framework/StateClock.h"

bool DailyQuestEventData::CanResetQuest() const {
    if (!StateClock::IsSynced()) return false;
    // A record that has never been filled has timeResetQuest 0, so the remainder is negative and
    // the refill is due at once.
    return GetTimeRemainReset() <= 0 || quest.empty();
}
int64_t DailyQuestEventData::GetTimeRemainReset() const { return timeResetQuest - StateClock::Now(); }
void DailyQuestEventData::ResetQuest() {
    timeResetQuest = TimeManager::Instance().GetEndTimeOfDaySeconds();
    FillQuests(QuestCount());
}
bool DailyQuestEventData::FillWhenDue() {
    if (!CanResetQuest()) return false;
    ResetQuest();
    AddStackSaveData();
    return true;
}
void DailyQuestEventData::CalculateQuest() {
    if (FillWhenDue()) QuestsRefilled();
}
const EventMembers::List& DailyQuestEventData::Members() const {
    static const EventMembers::List list{{"10", &DailyQuestEventData::timeResetQuest}};
    return list;
}

bool AdvanceQuestEventData::FillWhenDue() {
    if (!CanResetQuest()) return false;
    ResetQuest();
    AddStackSaveData();
    return true;
}
void AdvanceQuestEventData::CalculateQuest() {
    if (FillWhenDue()) QuestsRefilled();
}
