/*
 * Supplies the quest sets of the live events: each empties itself, refills from its own tables if
 * its event is open, and is then bound to the progress in its saved record. ReadQuests makes new
 * quest objects, so binding has to follow it. Events with one progress map register a getter for
 * it, the day-based ones register a callback that picks the current day's map, and the online set
 * reads its record itself. Install also sets the hooks through which the records reach their sets
 * when a day or a run changes.
 */
#include "liveops/events/quest/QuestEventSets.h"

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "data/quests/SmallQuestData.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

namespace {
BaseData& Hub() { return BaseData::Instance(); }
} // namespace

// ---- Triple ----

bool TripleEventQuest::Open() const { return EventRecords::Triple().IsOpenEvent(); }

void TripleEventQuest::ReadQuests() {
    // Clearing comes before the open test, so a set read while its event is closed ends up empty
    // instead of keeping old quests.
    Clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::TRIPLE_EVENT_QUEST, LocalDataType::TRIPLE_EVENT_GIFT, true);
}

// ---- Seven-day challenge ----

bool ChallengeSevenDayEventQuest::Open() const { return EventRecords::ChallengeSevenEvent().IsOpenEvent(); }

void ChallengeSevenDayEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::CHALLENGE_SEVEN_QUEST, LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT);
}

// ---- Online ----

bool UserOnlineEventQuest::Open() const { return EventRecords::OnlineEvent().IsOpenEvent(); }

void UserOnlineEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    // Quests are added without being started, because UpdateDataQuests decides which of them may
    // count. The list is passed even when there is no gift row, so such a quest gets an empty
    // reward list.
    EachRowWithGift<QuestItemData>(LocalDataType::ONLINE_EVENT_QUEST, LocalDataType::ONLINE_EVENT_GIFT,
                                   [this](const QuestItemData& row, const GiftItemData* gift) {
                                       LocalData::GiftList list = gift ? gift->Gifts() : LocalData::GiftList{};
                                       AddQuest(row, &list, nullptr, false);
                                   });
}

void UserOnlineEventQuest::ResetCounts() {
    for (auto& [id, q] : mapQuest)
        if (q && q->GetData()) q->currentCount(0);
}

// Limits how often counted time is saved. An increment at 100 s queues a save and moves timeSaved
// to 130; increments up to and including 130 s queue nothing, and the first one after that saves
// again.
void UserOnlineEventQuest::HandleOnIncrementOnline(BaseQuest*) {
    const float now = float(engine::Time::realtimeSinceStartup());
    if (now <= timeSaved) return;
    timeSaved = now + 30.0f;
    QueueEventRootSave();
}

// Works in three steps: bind the saved items, find the highest completed quest of the chain, then
// start the one after it if the day allows. With quests 0 and 1 complete, last is 1 and quest 2 is
// next; with none complete, last stays -1 and quest 0 is next.
void UserOnlineEventQuest::UpdateDataQuests(QuestMapType*) {
    Log::Info("[Quest] Read online event quest data");
    OnlineEventData& record = EventRecords::OnlineEvent();
    if (!Open()) return;
    const auto handler = BaseQuest::QuestEvent::Handler::Bind(this, &UserOnlineEventQuest::HandleOnIncrementOnline);
    auto attach = [&handler](BaseQuest* q) {
        if (!QuestManager::CanSaveDataIncrement(q->questType)) return;
        q->OnIncrement.Remove(handler);
        q->OnIncrement.Add(handler);
    };
    // Binding is finished for the whole set before the next loop, so that its completion tests see
    // the saved progress.
    for (auto& [key, item] : record.Quest())
        if (BaseQuest* q = Find(item.Id)) {
            q->SetDataSave(&BaseUser::Instance().EventData());
            q->SetData(&item);
            attach(q);
        }
    int last = -1;
    for (auto& [id, q] : mapQuest) {
        if (!q) continue;
        if (q->targetType != TARGET_TYPE::QUEST && q->IsComplete() && id > last) last = id;
        // Quests that target other quests stand outside the chain: they never move `last`, and
        // they are started on each update whatever the day.
        if (q->targetType == TARGET_TYPE::QUEST) {
            q->Init();
            attach(q.get());
        }
    }
    BaseQuest* next = Find(last + 1);
    // Nothing more is started when the chain has run out or the following id belongs to another
    // kind of quest.
    if (!next || next->questType != QUEST_TYPE::ONLINE) return;
    const int64_t today = OnlineEventData::Today();
    // Starting also records the quest's id and today's check-in, so a later update on the same day
    // takes the second branch below and resumes this quest.
    auto start = [&] {
        next->Init();
        attach(next);
        record.SetOnlineEventQuest(next->id);
        record.CheckInOnline();
    };
    // A check-in from an earlier day starts the next quest from zero. On the same day only the
    // recorded quest resumes, with its count kept: if quest 0 was recorded today and is now
    // complete, quest 1 is next but does not start until the check-in day falls behind today. A
    // check-in day later than today starts nothing.
    if (record.GetCheckInDayOnlineEvent() < today) {
        next->currentCount(0);
        start();
    } else if (record.GetCheckInDayOnlineEvent() == today && record.GetOnlineEventQuest() == next->id) {
        start();
    }
}

// ---- Activity gifts ----

bool ActivityGiftsEventQuest::Open() const { return EventRecords::ActivityGiftsRecord().IsOpenEvent(); }

int ActivityGiftsEventQuest::RowCount() const {
    auto rows = Hub().GetAllLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST);
    return rows ? int(rows->size()) : 0;
}

void ActivityGiftsEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    // Each row is one day with several quests, and all of them get that day's gift. The days share
    // one map, so quest ids must differ between days; a repeated id would replace the earlier
    // quest.
    EachRowWithGift<ActivityGiftQuestItemData>(
        LocalDataType::ACTIVITY_EVENT_QUEST, LocalDataType::ACTIVITY_EVENT_GIFT,
        [this](const ActivityGiftQuestItemData& row, const GiftItemData* gift) {
            LocalData::GiftList list = gift ? gift->Gifts() : LocalData::GiftList{};
            for (const auto& q : row.Quests())
                if (q) AddQuest(*q, &list, nullptr);
        });
}

// Takes the day's ids from the table and the live quests from the map, in the row's order. A
// closed event, a day out of range or a missing row gives an empty list.
QuestList ActivityGiftsEventQuest::DayQuests(int day) const {
    QuestList out;
    if (!Open() || day < 0 || day >= RowCount()) return out;
    auto row = Hub().GetLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, day);
    if (!row) return out;
    for (const auto& q : row->Quests())
        if (q)
            if (auto it = mapQuest.find(q->Id()); it != mapQuest.end()) out.push_back(it->second);
    return out;
}

std::optional<QuestList> ActivityGiftsEventQuest::GetQuests(int day) const { return DayQuests(day); }

namespace {
// Whether there are quests and each of them passes `test`.
bool EachPasses(const QuestList& quests, bool (BaseQuest::*test)() const) {
    // An empty list fails, otherwise a closed or unknown day would count as complete and
    // claimable.
    if (quests.empty()) return false;
    for (const auto& q : quests)
        if (!((*q).*test)()) return false;
    return true;
}
} // namespace

bool ActivityGiftsEventQuest::CheckCanReceive(int day) const {
    return EachPasses(DayQuests(day), &BaseQuest::IsCanReceive);
}

bool ActivityGiftsEventQuest::CheckComplete(int day) const {
    return EachPasses(DayQuests(day), &BaseQuest::IsComplete);
}

// One received quest is enough to mark the day as received, whereas the complete and claimable
// tests need the whole day to pass.
bool ActivityGiftsEventQuest::CheckReceived(int day) const {
    for (const auto& q : DayQuests(day))
        if (q->IsReceived()) return true;
    return false;
}

// Counts days, not quests: a day adds one only when its whole row can be claimed.
int ActivityGiftsEventQuest::GetCountCanReceive() const {
    if (!Open()) return 0;
    const ActivityGifts& record = EventRecords::ActivityGiftsRecord();
    const int rows = RowCount();
    int n = 0;
    for (int i = 0; i < rows; ++i) {
        // The last row opens together with the one before it. With 8 rows, row 7 is tested with
        // day 6, as row 6 is.
        const int openDay = i == rows - 1 ? i - 1 : i;
        if (!record.CheckTimeOpenDay(openDay)) continue;
        QuestList quests = DayQuests(i);
        int claimable = 0;
        for (const auto& q : quests)
            if (q->CanReceive()) ++claimable;
        auto row = Hub().GetLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, i);
        // Compares with the size of the table row, not of the list found, so a quest that was
        // never built keeps its day from counting.
        if (row && !row->Quests().empty() && claimable >= int(row->Quests().size())) ++n;
    }
    return n;
}

// ---- Limited time ----

bool LimitedTimeEventQuest::Open() const { return EventRecords::LimitedTimeQuest().IsOpenEvent(); }

void LimitedTimeEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::LIMITED_TIME_QUEST_QUEST_EVENT, LocalDataType::LIMITED_TIME_QUEST_GIFT_EVENT);
}

std::optional<QuestList> LimitedTimeEventQuest::GetQuests(int day) const {
    if (day >= 0 || !Open()) return std::nullopt;
    return All();
}

bool LimitedTimeEventQuest::CheckCanReceive(int day) const {
    if (!Open()) return false;
    // Asks the saved record, not the quest objects, so days other than the bound one can be
    // answered too. GetQuest creates the day's items if there are none yet.
    return EventRecords::LimitedTimeQuest().GetQuest(day).GetNumberCanReceive() > 0;
}

void LimitedTimeEventQuest::BindToday() {
    LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    if (!record.IsOpenEvent()) return;
    // GetQuest makes an entry for a day it has not seen, so stopping at 7 also keeps this call
    // from adding progress for later days.
    if (record.DayIndex < 7) Bind(&record.GetQuest(record.DayIndex).GetMapQuests());
    else RefreshLocalize();
}

// ---- Refund ----

bool RefundEventQuest::Open() const { return EventRecords::RefundEventQuest().IsOpenEvent(); }

// Fills two groups: the daily quests through BuildFromTables, and the milestones by hand, because
// AddQuest stores into mapQuest. The saved items of both groups are numbered from 0, so in a
// single map they would overwrite each other.
void RefundEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::EVENT_REFUND_QUEST, LocalDataType::EVENT_REFUND_GIFT);
    auto rows = Hub().GetAllLocalData<QuestItemData>(LocalDataType::EVENT_REFUND_COUNT_QUEST);
    auto gifts = Hub().GetAllLocalData<GiftItemData>(LocalDataType::EVENT_REFUND_COUNT_GIFT);
    if (!rows) return;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (!row) continue;
        std::shared_ptr<BaseQuest> q = QuestManager::CreateQuest(row->QuestType());
        if (!q) continue;
        if (gifts && i < gifts->size() && (*gifts)[i]) q->SetRewardData({(*gifts)[i]->Gifts()}, {});
        q->SetLocalData(row.get());
        q->Init();
        q->RefreshLocalize();
        countQuest[q->id] = q;
    }
}

int RefundEventQuest::GetCountCanReceive() const {
    if (!Open()) return 0;
    int n = CountCanReceive();
    // Walks the map itself, so unlike the daily count it does not depend on ids without gaps.
    for (const auto& [id, q] : countQuest)
        if (q && q->CanReceive()) ++n;
    return n;
}

void RefundEventQuest::BindToday() {
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    if (!record.IsOpenEvent()) return;
    // Milestones are bound whatever the day is, since their progress is kept for the run as a
    // whole; only the daily quests stop at day 7.
    BindMilestones(record.CountQuest().GetMapQuests());
    if (record.DayIndex < 7) Bind(&record.GetQuest(record.DayIndex).GetMapQuests());
    else RefreshLocalize();
}

// ---- Registration ----

namespace QuestEventSets {

namespace {
template <class T>
T* SetOf(EventType t) {
    // The record hooks may fire before the quest manager exists; they then get null and do
    // nothing.
    return QuestManager::HasInstance() ? EventQuestSets::Get<T>(t) : nullptr;
}
} // namespace

void Install() {
    using Set = QuestManager::EventQuestSet;
    // The lambdas ask EventRecords for the record at each call and hold no pointer to it between
    // calls.
    QuestManager::RegisterEventQuestSet(
        EventType::TRIPLE_EVENT, Set{[] { return std::make_unique<TripleEventQuest>(); },
                                     [] { return EventRecords::Triple().IsOpenEvent(); },
                                     [] { return &EventRecords::Triple().Quest(); }, nullptr});
    QuestManager::RegisterEventQuestSet(
        EventType::CHALLENGE_SEVEN_DAY, Set{[] { return std::make_unique<ChallengeSevenDayEventQuest>(); },
                                            [] { return EventRecords::ChallengeSevenEvent().IsOpenEvent(); },
                                            [] { return &EventRecords::ChallengeSevenEvent().Quest(); }, nullptr});
    // Both progress entries are null because UserOnlineEventQuest::UpdateDataQuests ignores its
    // argument and goes to the record.
    QuestManager::RegisterEventQuestSet(EventType::ONLINE, Set{[] { return std::make_unique<UserOnlineEventQuest>(); },
                                                               [] { return EventRecords::OnlineEvent().IsOpenEvent(); },
                                                               nullptr, nullptr});
    QuestManager::RegisterEventQuestSet(
        EventType::ACTIVITY_GIFT, Set{[] { return std::make_unique<ActivityGiftsEventQuest>(); },
                                      [] { return EventRecords::ActivityGiftsRecord().IsOpenEvent(); },
                                      [] { return &EventRecords::ActivityGiftsRecord().Quest(); }, nullptr});
    QuestManager::RegisterEventQuestSet(
        EventType::LIMITED_TIME_QUEST,
        Set{[] { return std::make_unique<LimitedTimeEventQuest>(); },
            [] { return EventRecords::LimitedTimeQuest().IsOpenEvent(); }, nullptr,
            [](IEventQuest& s) {
                if (auto* l = dynamic_cast<LimitedTimeEventQuest*>(&s)) l->BindToday();
            }});
    QuestManager::RegisterEventQuestSet(
        EventType::REFUND_EVENT, Set{[] { return std::make_unique<RefundEventQuest>(); },
                                     [] { return EventRecords::RefundEventQuest().IsOpenEvent(); }, nullptr,
                                     [](IEventQuest& s) {
                                         if (auto* r = dynamic_cast<RefundEventQuest*>(&s)) r->BindToday();
                                     }});
    QuestManager::resetNewDayOnlineCheckIn = [] { EventRecords::OnlineEvent().ResetNewDayOnlineEvent(); };
    OnlineEventData::resetQuestCounts = [] {
        if (auto* s = SetOf<UserOnlineEventQuest>(EventType::ONLINE)) s->ResetCounts();
    };
    // The day records read their set again when their day changes.
    LimitedTimeQuestData::rebuild = [] {
        if (auto* s = SetOf<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST)) {
            // The order matters: ReadQuests replaces the quest objects, and without BindToday
            // after it the new ones would have no saved items to count into.
            s->ReadQuests();
            s->BindToday();
        }
    };
    RefundEventQuestData::rebuild = [] {
        if (auto* s = SetOf<RefundEventQuest>(EventType::REFUND_EVENT)) {
            s->ReadQuests();
            s->BindToday();
        }
    };
}

} // namespace QuestEventSets
