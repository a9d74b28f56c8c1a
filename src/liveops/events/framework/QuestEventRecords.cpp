#include "liveops/events/framework/QuestEventRecords.h"

#include "foundation/time/TimeManager.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateJson.h"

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
void DailyQuestEventData::InitData() {
    BaseEventItemData::InitData();
    timeResetQuest = 0;
}
void DailyQuestEventData::InsertData(const IChildrenData* data) {
    BaseEventItemData::InsertData(data);
    if (auto* l = dynamic_cast<const DailyQuestEventData*>(data)) timeResetQuest = l->timeResetQuest;
}
void DailyQuestEventData::ResetEvent(const EventDataParse* entry) {
    BaseEventItemData::ResetEvent(entry);
    timeResetQuest = 0;
}
void DailyQuestEventData::ToJson(nlohmann::json& out) const {
    BaseEventItemData::ToJson(out);
    out["10"] = timeResetQuest;
}
void DailyQuestEventData::FromJson(const nlohmann::json& in) {
    BaseEventItemData::FromJson(in);
    StateJson::Read(in, "10", timeResetQuest);
}

void AdvanceQuestEventData::CalculateQuest() {
    if (!CanResetQuest()) return;
    ResetQuest();
    AddStackSaveData();
    QuestsRefilled();
}
