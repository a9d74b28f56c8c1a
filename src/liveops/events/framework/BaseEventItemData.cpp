/*
 * Keeps one event's run in step with the schedule and carries its progress to and from JSON.
 * SetData is the entry point: a new id clears the record through InitData and ResetEvent, the same
 * id only moves the times, and a missing entry closes the event. The open flag is a stored result,
 * so IsOpenEvent also asks the clock and notices a run that ended since. The two helper classes at
 * the end hold purchase counts and a further quest map, each with its own JSON form.
 */
#include "liveops/events/framework/BaseEventItemData.h"

#include "foundation/core/Log.h"
#include "state/framework/IData.h"
#include "state/framework/RecordJson.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateServices.h"

void BaseEventItemData::InitData() {
    isOpenEvent = false;
    TimeStart = 0;
    TimeEnd = 0;
    quest.clear();
}

void BaseEventItemData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const BaseEventItemData*>(data);
    // Null or a record of another kind is ignored. FirstOpened is not copied, so that mark stays
    // with the object.
    if (!l) return;
    quest = l->quest;
    isOpenEvent = l->isOpenEvent;
    TimeStart = l->TimeStart;
    TimeEnd = l->TimeEnd;
    Id = l->Id;
    eventType = l->eventType;
    kept_ = l->kept_;
}

void BaseEventItemData::AddStackSaveData() {
    if (!dataSave) {
        Log::Error("[Data] Data save null");
        return;
    }
    dataSave->AddStackSaveData();
}

// Quest progress is dropped even when the id is unchanged. Without an entry the times become 0,
// while Id and eventType keep their values.
void BaseEventItemData::ResetEvent(const EventDataParse* entry) {
    if (entry) {
        Id = entry->id;
        TimeStart = entry->event_start;
        TimeEnd = entry->event_end;
        eventType = entry->event_type;
    } else {
        TimeStart = 0;
        TimeEnd = 0;
    }
    // Must follow the assignments above, because it compares the new times with the clock.
    isOpenEvent = CheckIsOpen();
    quest.clear();
}

void BaseEventItemData::SetData(const EventDataParse* entry) {
    if (!entry) {
        isOpenEvent = false;
        return;
    }
    // Runs are told apart by id, not by time, so moving the end of a running event keeps its
    // progress. A record without an id counts as a new run.
    if (!Id || *Id != entry->id) {
        Log::Info("[Event] reset event type: " + std::to_string(entry->event_type));
        InitData();
        ResetEvent(entry);
    } else {
        TimeStart = entry->event_start;
        TimeEnd = entry->event_end;
        eventType = entry->event_type;
        isOpenEvent = CheckIsOpen();
    }
    if (isOpenEvent) return;
    // An ended run the server still lists, or one that ends within two game days without being
    // open, is wiped (its id and times stay).
    const int64_t day = StateServices::Limits().timeOfDaySeconds;
    // With a day of 86400 seconds and an end at 1000000, the wipe applies once the clock passes
    // 827200. An unsynced clock must not wipe progress, and an end below 1 means there is no run
    // to wipe.
    if (StateClock::IsSynced() && StateClock::Now() > TimeEnd - 2 * day && TimeEnd >= 1) ResetEvent(entry);
}

// Both ends count. At now == TimeEnd this is still true, but TimeRemain gives 0, so IsOpenEvent
// already answers false for a timed event.
bool BaseEventItemData::CheckIsOpen() const {
    const int64_t now = StateClock::Now();
    return TimeStart <= now && now <= TimeEnd;
}

int64_t BaseEventItemData::TimeRemain() const {
    if (eventType == -1) return 0;
    if (eventType == 0 || eventType == 25) return -1;
    // Turns negative after the end: an end of 100 read at 130 gives -30.
    return TimeEnd - StateClock::Now();
}

bool BaseEventItemData::IsOpenEvent() const {
    // Endless by its type, not by a remaining time of -1: a run one second past its end is over.
    const bool endless = eventType == 0 || eventType == 25;
    return isOpenEvent && (endless || TimeRemain() > 0);
}

// Old progress is discarded first. An n of 3 gives the keys 0, 1 and 2; an n of 0 leaves the map
// empty.
void BaseEventItemData::FillQuests(int n) {
    quest.clear();
    for (int i = 0; i < n; ++i) quest.emplace(i, Data::QuestItem(i, Data::QuestItem::QUEST_ITEM_TYPE));
}

void BaseEventItemData::ToJson(nlohmann::json& out) const {
    // The kept members go out first, so the record's own values written below replace the older
    // copies that kept_ holds under the same keys.
    for (const auto& [k, v] : kept_.items()) out[k] = v;
    out["0"] = TimeStart;
    out["1"] = TimeEnd;
    out["2"] = isOpenEvent;
    out["3"] = RecordJson::WriteIntMap(quest);
    if (Id) out["4"] = *Id;
    else out.erase("4");
    out["5"] = eventType;
}

void BaseEventItemData::FromJson(const nlohmann::json& in) {
    if (in.is_object()) kept_ = in;
    StateJson::Read(in, "0", TimeStart);
    StateJson::Read(in, "1", TimeEnd);
    StateJson::Read(in, "2", isOpenEvent);
    RecordJson::ReadIntMap(in, "3", quest);
    // A missing or non-string id leaves Id as it was.
    if (auto it = in.find("4"); it != in.end() && it->is_string()) Id = it->get<std::string>();
    StateJson::Read(in, "5", eventType);
}

// ---- PurchaseEventData ----

int PurchaseEventData::TryGetValue(int id) const {
    auto it = bundles.find(id);
    return it == bundles.end() ? 0 : it->second;
}
void PurchaseEventData::ToJson(nlohmann::json& out) const { out["00"] = RecordJson::WriteIntNumberMap(bundles); }
void PurchaseEventData::FromJson(const nlohmann::json& in) { RecordJson::ReadIntNumberMap(in, "00", bundles); }

// ---- QuestsItemData ----

Data::QuestItem* QuestsItemData::Get(int id) {
    auto it = _mapQuest.find(id);
    return it == _mapQuest.end() ? nullptr : &it->second;
}

// The pointers lead into the map itself, so changes through them are saved, and they hold until
// the quest is removed or the map cleared.
std::vector<Data::QuestItem*> QuestsItemData::GetQuests() {
    std::vector<Data::QuestItem*> out;
    for (auto& [id, q] : _mapQuest) out.push_back(&q);
    return out;
}

int QuestsItemData::GetNumberCanReceive(const std::vector<int>& ignoreIds) const {
    int n = 0;
    for (const auto& [id, q] : _mapQuest) {
        bool ignored = false;
        for (int i : ignoreIds) ignored = ignored || i == id;
        // Counts quests that are complete but not yet received; ignoreIds is matched against the
        // map key.
        if (!ignored && q.Receive < 1 && q.Complete() > 0) ++n;
    }
    return n;
}

Data::QuestItem* QuestsItemData::FindQuestCanReceive() {
    for (auto& [id, q] : _mapQuest)
        if (q.Receive <= 0 && q.Complete() > 0) return &q;
    return nullptr;
}

// Gives the first quest in key order not yet received, complete or not. When all are received it
// falls back to the last one, so null means an empty map. With 0 received out of 0, 1 and 2, the
// answer is 1.
Data::QuestItem* QuestsItemData::FindQuestOpen() {
    for (auto& [id, q] : _mapQuest)
        if (q.Receive <= 0) return &q;
    return _mapQuest.empty() ? nullptr : &_mapQuest.rbegin()->second;
}

// Compares the item's own Id, whereas Get looks up the map key.
Data::QuestItem* QuestsItemData::FindQuest(int id) {
    for (auto& [key, q] : _mapQuest)
        if (q.Id == id) return &q;
    return nullptr;
}

void QuestsItemData::ToJson(nlohmann::json& out) const { out["0"] = RecordJson::WriteIntMap(_mapQuest); }
void QuestsItemData::FromJson(const nlohmann::json& in) { RecordJson::ReadIntMap(in, "0", _mapQuest); }
