/*
 * Holds quest progress in two kinds of record: daily and weekly sets that are emptied when their
 * period ends, and a list that has no reset time. CalculateQuest drives the periodic sets: it
 * resets an expired one, adds missing quests and then calls the period's reader. The lasting list
 * is created by InitData, and InsertData merges loaded entries into it. Both kinds look up their
 * entries by quest id through the same two helpers.
 */
#include "state/quests/Quest.h"

#include <algorithm>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "state/framework/RecordJson.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateServices.h"

namespace Data {

namespace {
using namespace SavedMembers;
const auto kItemMembers = List(Member("c", &QuestItem::Count), Member("l", &QuestItem::Level),
                               Member("r", &QuestItem::Receive), Member("00", &QuestItem::complete),
                               Member("nr", &QuestItem::NumberReceive));
} // namespace

void QuestItem::SetReceived(bool isReceived) {
    Receive = isReceived ? 1 : 0;
    // The counter stops at the highest int, where another increment would overflow. Passing false
    // clears the mark but leaves the counter.
    if (isReceived && NumberReceive < 2147483647) ++NumberReceive;
}

// NumberReceive is not touched, so the count of earlier claims survives.
void QuestItem::SetData(int32_t id, int32_t quantity, int32_t type, int32_t count, int32_t level, int32_t receive,
                        int32_t completeValue) {
    Id = id;
    Quantity = quantity;
    Type = type;
    Count = count;
    Level = level;
    Receive = receive;
    complete = completeValue;
}

void QuestItem::Clear() { Count = Level = Receive = complete = NumberReceive = 0; }

void QuestItem::ResetNewTimes() {
    // Uses up one count and clears the received mark. Count 2 becomes 1 and keeps complete; Count
    // 1 becomes 0 and clears it; a Count of 0 stays.
    if (Count >= 1) --Count;
    if (Count <= 0) complete = 0;
    Receive = 0;
}

void QuestItem::InsertData(const BaseItem* data) { SavedMembers::CopyExtending(data, kItemMembers, *this); }

void QuestItem::ToJson(nlohmann::json& out) const { SavedMembers::WriteExtending<BaseItem>(*this, kItemMembers, out); }

void QuestItem::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kItemMembers, *this); }

} // namespace Data

namespace {
Data::QuestItem* Find(QuestMapType& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}
Data::QuestItem& FindOrAdd(QuestMapType& map, int id) {
    auto it = map.find(id);
    if (it == map.end()) it = map.emplace(id, Data::QuestItem(id)).first;
    return it->second;
}
} // namespace

// ---- daily and weekly ----

Data::QuestItem* QuestUserData::GetQuest(int id) { return Find(quests, id); }
Data::QuestItem& QuestUserData::GetOrCreateQuest(int id) { return FindOrAdd(quests, id); }

bool QuestUserData::CanReceive() const {
    return std::any_of(quests.begin(), quests.end(), [](const auto& q) { return q.second.CanReceive(); });
}

int64_t QuestUserData::GetTimeRemainReset() const { return timeResetQuest - StateClock::Now(); }

// Requires a synced clock, so an unsynced one cannot wipe progress. InitData leaves the reset time
// at 0, so a new record is reset at the first synced check.
bool QuestUserData::CanResetQuest() const { return StateClock::IsSynced() && GetTimeRemainReset() <= 0; }

void QuestUserData::ResetQuest() {
    timeResetQuest = period_.nextResetTime();
    quests.clear();
}

void QuestUserData::CalculateQuest() {
    bool changed = false;
    if (CanResetQuest()) {
        // Has to come before the loop below, which refills the cleared map; in the other order the
        // set would end up empty.
        ResetQuest();
        AddStackSaveData();
        changed = true;
    }
    for (int id = 0; id < period_.maxNumberQuest(); ++id)
        if (!quests.count(id)) {
            quests.emplace(id, Data::QuestItem(id));
            changed = true;
        }
    if (changed) period_.readQuests();
}

void QuestUserData::InitData() {
    quests.clear();
    timeResetQuest = 0;
}

void QuestUserData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const QuestUserData*>(data);
    if (!l) return;
    // The loaded map replaces the own one whole; ids missing from it are added by the next
    // CalculateQuest.
    quests = l->quests;
    // The reset time only from a record of the same period.
    if (typeid(*l) == typeid(*this)) timeResetQuest = l->timeResetQuest;
}

void QuestUserData::ToJson(nlohmann::json& out) const {
    out["00"] = RecordJson::WriteIntMap(quests);
    out["10"] = timeResetQuest;
}

void QuestUserData::FromJson(const nlohmann::json& in) {
    RecordJson::ReadIntMap(in, "00", quests);
    StateJson::Read(in, "10", timeResetQuest);
}

// The quest count and the reader are lambdas so that content and hooks are looked up at the time
// of use, not when the record is constructed.
DailyQuestUserData::DailyQuestUserData()
    : QuestUserData(std::string(PlayerPrefsConstants::QUEST_DAILY),
                    {[] { return StateServices::Content().MaxNumberDailyQuest; }, StateClock::GameDayEndSeconds,
                     [] { StateServices::Hooks().readDailyQuests(); }}) {}

WeeklyQuestUserData::WeeklyQuestUserData()
    : QuestUserData(std::string(PlayerPrefsConstants::QUEST_WEEKLY),
                    {[] { return StateServices::Content().MaxNumberWeeklyQuest; }, StateClock::GameWeekEndSeconds,
                     [] { StateServices::Hooks().readWeeklyQuests(); }}) {}

// ---- the quests that never reset ----

Data::QuestItem* Quest::GetQuest(int id) { return Find(list, id); }
Data::QuestItem& Quest::GetOrCreateQuest(int id) { return FindOrAdd(list, id); }

std::vector<int> Quest::GetCampaignMapQuestsId() const {
    std::vector<int> out;
    for (const auto& [id, q] : list)
        if (q.BaseQuestLocalData && q.BaseQuestLocalData->IsMapCampaignQuest()) out.push_back(id);
    return out;
}

// The pointers lead into list and are no longer valid once InitData clears it.
std::vector<Data::QuestItem*> Quest::GetCampaignMapQuest() {
    std::vector<Data::QuestItem*> out;
    for (auto& [id, q] : list)
        if (q.BaseQuestLocalData && q.BaseQuestLocalData->IsMapCampaignQuest()) out.push_back(&q);
    return out;
}

bool Quest::CanReceive() const {
    for (const auto& [id, q] : list) {
        // Campaign map quests do not count here. An entry without local data is treated like an
        // ordinary quest.
        if (q.BaseQuestLocalData && q.BaseQuestLocalData->IsMapCampaignQuest()) continue;
        if (q.CanReceive()) return true;
    }
    return false;
}

void Quest::InitData() {
    list.clear();
    const int count = StateServices::Content().MaxNumberQuest;
    for (int id = 0; id < count; ++id) list.emplace(id, Data::QuestItem(id));
}

void Quest::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const Quest*>(data);
    if (!l) return;
    // InitData must have filled list first: its size bounds the merge, and an empty list takes
    // nothing. With 5 own and 3 loaded entries, keys 0 to 2 are looked up.
    const int count = static_cast<int>(list.size());
    const int loadedCount = static_cast<int>(l->list.size());
    for (int k = 0; k < count; ++k) {
        if (k >= loadedCount) break;
        auto it = l->list.find(k);
        if (it == l->list.end()) continue;
        const Data::QuestItem& loaded = it->second;
        // The loaded entry's Id, not its key, picks the target, which is created with the loaded
        // type if absent.
        auto own = list.find(loaded.Id);
        if (own == list.end()) own = list.emplace(loaded.Id, Data::QuestItem(loaded.Id, loaded.Type)).first;
        own->second.InsertData(&loaded);
    }
}

void Quest::ToJson(nlohmann::json& out) const { out["li"] = RecordJson::WriteIntMap(list); }

void Quest::FromJson(const nlohmann::json& in) { RecordJson::ReadIntMap(in, "li", list); }
