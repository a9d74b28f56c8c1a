/*
 * Holds the saved progress of the quest events: quest items by id, check-in days and, for
 * day-based events, one item set per day. Items are created with ids from 0 up to a configured
 * count, and the quest sets look their quests up by these ids. InitData prepares a fresh record,
 * ResetEvent a new run, and InsertData merges another record in. Day indexes are worked out from
 * the state clock when asked for, and a change of day triggers a rebuild of the quests.
 */
#include "liveops/events/records/QuestEventRecords.h"

#include "data/hub/BaseData.h"
#include "state/framework/RecordJson.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateServices.h"

namespace {
int64_t Now() { return StateClock::Now(); }
int64_t DayLength() {
    const int64_t d = StateServices::Limits().timeOfDaySeconds;
    // Falls back to a full day when the configured length is zero or negative, since the result is
    // used as a divisor.
    return d > 0 ? d : 86400;
}
const ConfigQuest& Config() { return BaseData::Instance().configQuest; }
// Adds only the missing ids, so items already there keep their progress: a map with 0 and 1 and n
// = 4 gains 2 and 3.
void Refill(QuestMapType& map, int n) {
    for (int i = 0; i < n; ++i)
        if (!map.count(i)) map.emplace(i, Data::QuestItem(i, Data::QuestItem::QUEST_ITEM_TYPE));
}
} // namespace

// ---- Triple ----

int TripleEventData::QuestCount() { return Config().MaxNumberTripleEventQuest; }

void TripleEventData::InitData() { FillQuests(QuestCount()); }

void TripleEventData::ResetEvent(const EventDataParse* entry) {
    BaseEventItemData::ResetEvent(entry);
    Refill(quest, QuestCount());
}

// ---- Seven-day challenge ----

void ChallengeSevenDayData::InitData() {
    BaseEventItemData::InitData();
    ResetQuest();
}

void ChallengeSevenDayData::InsertData(const IChildrenData* data) {
    // Keeps a copy of the current items so that ids absent after the base insert survive. With 0
    // to 3 here and only 0 and 1 afterwards, those two take the inserted values while 2 and 3 stay
    // as they were.
    QuestMapType fresh = quest;
    BaseEventItemData::InsertData(data);
    for (auto& [id, item] : quest) fresh[id] = item;
    quest = std::move(fresh);
}

void ChallengeSevenDayData::ResetEvent(const EventDataParse* entry) {
    BaseEventItemData::ResetEvent(entry);
    ResetQuest();
}

void ChallengeSevenDayData::ResetQuest() { FillQuests(Config().MaxNumberChallengeSevenQuest); }

// The pointer leads into the map, so it must not be kept across InsertData, which replaces the
// map.
Data::QuestItem* ChallengeSevenDayData::GetQuest(int id) {
    auto it = quest.find(id);
    return it == quest.end() ? nullptr : &it->second;
}

// ---- Online ----

int64_t OnlineEventData::Today() { return Now() / 86400; }

void OnlineEventData::InitData() {
    EventRecordWith::InitData();
    ResetQuest();
}

void OnlineEventData::ResetEvent(const EventDataParse* entry) {
    EventRecordWith::ResetEvent(entry);
    Refill(quest, Config().maxNumberOnlineQuest);
}

void OnlineEventData::SetData(const EventDataParse* entry) {
    // The members below are marked Never and outlast a reset, so a new run is recognised here by
    // its different id. The counts, the recorded quest and the check-in then start over; the same
    // id, or no entry, leaves them alone.
    if (entry && entry->id != eventId) {
        if (resetQuestCounts) resetQuestCounts();
        questId = 0;
        ResetNewDayOnlineEvent();
        eventId = entry->id;
    }
    BaseEventItemData::SetData(entry);
}

void OnlineEventData::ResetQuest() { FillQuests(Config().maxNumberOnlineQuest); }

Data::QuestItem* OnlineEventData::GetQuest(int id) {
    auto it = quest.find(id);
    return it == quest.end() ? nullptr : &it->second;
}

void OnlineEventData::CheckInOnline() {
    checkInDay = Today();
    AddStackSaveData();
}

void OnlineEventData::ResetNewDayOnlineEvent() {
    // Yesterday's date makes the check-in older than today, which lets the online set start its
    // next quest from zero at its next update.
    checkInDay = Today() - 1;
    AddStackSaveData();
}

// The three members are the player's own: neither a fresh record nor a new run clears them.
const EventMembers::List& OnlineEventData::Members() const {
    using R = OnlineEventData;
    static const EventMembers::List list{
        {"6", &R::checkInDay, EventMembers::Never}, {"7", &R::questId, EventMembers::Never}, {"8", &R::eventId, EventMembers::Never}};
    return list;
}

// ---- Activity gifts ----

void ActivityGifts::InitData() {
    EventRecordWith::InitData();
    FillQuests(Config().MaxNumberActivityGiftQuest);
}

void ActivityGifts::ResetEvent(const EventDataParse* entry) {
    EventRecordWith::ResetEvent(entry);
    Refill(quest, Config().MaxNumberActivityGiftQuest);
    CheckInEvent();
}

void ActivityGifts::SetData(const EventDataParse* entry) {
    BaseEventItemData::SetData(entry);
    // A run applied before its start checks in at a later schedule once it has begun.
    if (isOpenEvent) CheckInEvent();
}

// Stamps the first moment seen after the start, once; zero means not checked in yet. With
// TimeStart 1000, a call at 1000 leaves it zero and a call at 1001 stores 1001.
void ActivityGifts::CheckInEvent() {
    if (TimeCheckInEvent != 0) return;
    const int64_t now = Now();
    if (now > TimeStart) TimeCheckInEvent = now;
}

// Days run from the player's own check-in, not from the event's start. With a check-in at 1000 and
// days of 86400 seconds, index 2 opens at 173800.
bool ActivityGifts::CheckTimeOpenDay(int dayIndex) const {
    if (TimeCheckInEvent == 0) return false;
    return Now() >= TimeCheckInEvent + int64_t(dayIndex) * DayLength();
}

// Has a meaning only after check-in, because it measures from that time. 200000 seconds after it,
// with days of 86400, the index is 2.
int ActivityGifts::GetDayIndexCurrent() const {
    return int(float(Now() - TimeCheckInEvent) / float(DayLength()));
}

const EventMembers::List& ActivityGifts::Members() const {
    static const EventMembers::List list{{"7", &ActivityGifts::TimeCheckInEvent}};
    return list;
}

// ---- Day quest events ----

void DayQuestEventData::ResetEvent(const EventDataParse* entry) {
    EventRecordWith::ResetEvent(entry);
    CheckResetQuest();
}

int DayQuestEventData::GetDayIndexCurrent() const { return int((Now() - TimeStart) / DayLength()); }

void DayQuestEventData::CheckResetQuest() {
    if (!IsOpenEvent()) return;
    const int day = GetDayIndexCurrent();
    if (day == DayIndex) return;
    // The day is stored before the rebuild, so a GetQuest call made during it finds the day
    // unchanged and does not set off another.
    DayIndex = day;
    RebuildQuests();
}

// Rebuilds even when the day is the same and without asking whether the event is open, unlike
// CheckResetQuest.
void DayQuestEventData::RefreshNewDay() {
    DayIndex = GetDayIndexCurrent();
    RebuildQuests();
}

QuestsItemData& DayQuestEventData::GetQuest(int dayIndex) {
    // The day is brought up to date first; a day without a set then gets one with fresh items.
    // Sets of earlier days stay in the map, so their rewards can still be counted.
    CheckResetQuest();
    auto it = _mapAllQuestPrevious.find(dayIndex);
    if (it == _mapAllQuestPrevious.end()) {
        QuestsItemData set;
        for (int i = 0; i < QuestCountPerDay(); ++i) set.Add(i, Data::QuestItem(i, Data::QuestItem::QUEST_ITEM_TYPE));
        it = _mapAllQuestPrevious.emplace(dayIndex, std::move(set)).first;
    }
    return it->second;
}

int64_t DayQuestEventData::GetTimeStartDay(int dayIndex) const { return TimeStart + int64_t(dayIndex) * DayLength(); }
// Measured to the start of the following day, so it turns negative once the given day is over.
int64_t DayQuestEventData::GetTimeRemain(int dayIndex) const { return GetTimeStartDay(dayIndex + 1) - Now(); }

int DayQuestEventData::CountCanReceiveOfDay(int dayIndex) const {
    // Only looks the day up, so asking about a day without a set gives 0 and does not create one.
    auto it = _mapAllQuestPrevious.find(dayIndex);
    return it == _mapAllQuestPrevious.end() ? 0 : it->second.GetNumberCanReceive();
}

const EventMembers::List& DayQuestEventData::Members() const {
    static const EventMembers::List list{{"10", &DayQuestEventData::_mapAllQuestPrevious}, {"11", &DayQuestEventData::DayIndex}};
    return list;
}

int LimitedTimeQuestData::QuestCountPerDay() const { return Config().MaxNumberLimitedTimeQuest; }

int LimitedTimeQuestData::GetNumberCanReceive() const {
    const int today = GetDayIndexCurrent();
    int total = 0;
    for (const auto& [d, set] : _mapAllQuestPrevious) {
        if (d > today) continue;
        total += set.GetNumberCanReceive();
        // Stops at the first day with something to claim, so a result above zero answers whether
        // there is any, not how many in total. If day 1 has 2 and day 2 has 3, the answer is 2
        // when day 1 is visited first.
        if (total > 0) break;
    }
    return total;
}

int RefundEventQuestData::QuestCountPerDay() const { return Config().MaxNumberRefundQuest; }

// Fills the milestones on first use; a set that already has items is returned as it is, with its
// progress.
QuestsItemData& RefundEventQuestData::CountQuest() {
    if (countQuest.GetCountQuest() == 0)
        for (int i = 0; i < Config().MaxNumberRefundCountQuest; ++i)
            countQuest.Add(i, Data::QuestItem(i, Data::QuestItem::QUEST_ITEM_TYPE));
    return countQuest;
}

void RefundEventQuestData::InitData() {
    DayQuestEventData::InitData();
    countQuest.Clear();
}

void RefundEventQuestData::InsertData(const IChildrenData* data) {
    DayQuestEventData::InsertData(data);
    // A record of another type leaves the milestones as they are. The call after it fills the set
    // if it was empty or an empty one was copied in.
    if (auto* l = dynamic_cast<const RefundEventQuestData*>(data)) countQuest = l->countQuest;
    CountQuest();
}

void RefundEventQuestData::ResetEvent(const EventDataParse* entry) {
    // Cleared before the base reset, because that can rebuild the quests; clearing afterwards
    // would drop milestone items handed out during the rebuild.
    countQuest.Clear();
    DayQuestEventData::ResetEvent(entry);
}

int RefundEventQuestData::GetNumberCanReceive() {
    // Covers today's set and the milestones only. It cannot be const, since CountQuest may have to
    // fill the milestones.
    return CountCanReceiveOfDay(GetDayIndexCurrent()) + CountQuest().GetNumberCanReceive();
}

void RefundEventQuestData::ToJson(nlohmann::json& out) const {
    DayQuestEventData::ToJson(out);
    nlohmann::json o = nlohmann::json::object();
    countQuest.ToJson(o);
    // The milestones are stored as a nested object, and FromJson has to read them back under this
    // same key.
    out["12"] = std::move(o);
}

void RefundEventQuestData::FromJson(const nlohmann::json& in) {
    DayQuestEventData::FromJson(in);
    RecordJson::ReadObject(in, "12", countQuest);
}
