#include "liveops/events/framework/QuestEventRecords.h"

#include "foundation/time/TimeManager.h"
#include "state/framework/StateClock.h"

bool DailyQuestEventData::CanResetQuest() const {
    if (!StateClock::IsSynced()) return false;
    return GetTimeRemainReset() <= 0 || quest.empty();
}
int64_t DailyQuestEventData::GetTimeRemainReset() const { return timeResetQuest - StateClock::Now(); }
void DailyQuestEventData::ResetQuest() {
    timeResetQuest = TimeManager::Instance().GetEndTimeOfDaySeconds();
    FillQuests(QuestCount());
}
void DailyQuestEventData::CalculateQuest() {
    if (!CanResetQuest()) return;
    ResetQuest();
    AddStackSaveData();
    QuestsRefilled();
}
const EventMembers::List& DailyQuestEventData::Members() const {
    static const EventMembers::List list{{"10", &DailyQuestEventData::timeResetQuest}};
    return list;
}

void AdvanceQuestEventData::CalculateQuest() {
    if (!CanResetQuest()) return;
    ResetQuest();
    AddStackSaveData();
    QuestsRefilled();
}
