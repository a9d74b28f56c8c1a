#include "liveops/events/quest/QuestEventSets.h"

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "data/quests/SmallQuestData.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/records/QuestEventRecords.h"

namespace {
BaseData& Hub() { return BaseData::Instance(); }
} // namespace

// ---- Triple ----

bool TripleEventQuest::Open() const { return EventRecords::Triple().IsOpenEvent(); }

void TripleEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::TRIPLE_EVENT_QUEST, LocalDataType::TRIPLE_EVENT_GIFT, true);
}

void TripleEventQuest::UpdateDataQuests(QuestMapType* progress) { Bind(progress); }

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
    auto quests = Hub().GetAllLocalData<QuestItemData>(LocalDataType::ONLINE_EVENT_QUEST);
    auto gifts = Hub().GetAllLocalData<GiftItemData>(LocalDataType::ONLINE_EVENT_GIFT);
    if (!quests) return;
    for (size_t i = 0; i < quests->size(); ++i) {
        const auto& row = (*quests)[i];
        if (!row) continue;
        const GiftItemData* gift = gifts && i < gifts->size() ? (*gifts)[i].get() : nullptr;
        LocalData::GiftList list = gift ? gift->Gifts() : LocalData::GiftList{};
        AddQuest(*row, &list, nullptr, false);
    }
}

void UserOnlineEventQuest::ResetCounts() {
    for (auto& [id, q] : mapQuest)
        if (q) q->Reset();
}

void UserOnlineEventQuest::UpdateDataQuests(QuestMapType*) {
    Log::Info("[Quest] Read online event quest data");
    OnlineEventData& record = EventRecords::OnlineEvent();
    if (!Open()) return;
    QuestMapType* progress = &record.Quest();
    for (auto& [key, item] : *progress) {
        EventQuest* q = Find(item.Id);
        if (!q) continue;
        q->SetData(progress, key);
        if (EventQuests::CanSaveDataIncrement(q->questType))
            q->OnIncrement = [this](EventQuest&) {
                const float now = float(engine::Time::realtimeSinceStartup());
                if (now <= timeSaved) return;
                timeSaved = now + 30.0f;
                QueueEventRootSave();
            };
    }
    int last = -1;
    for (auto& [id, q] : mapQuest) {
        if (!q) continue;
        if (q->targetType != TARGET_TYPE::QUEST && q->IsComplete() && id > last) last = id;
        if (q->targetType == TARGET_TYPE::QUEST) {
            auto keep = q->OnIncrement;
            q->Init();
            q->OnIncrement = keep;
        }
    }
    EventQuest* next = Find(last + 1);
    if (!next || next->questType != QUEST_TYPE::ONLINE) return;
    const int64_t today = OnlineEventData::Today();
    auto start = [&record, next] {
        auto keep = next->OnIncrement;
        next->onStarted = [&record](EventQuest& q) { record.SetOnlineEventQuest(q.id); };
        next->Init();
        next->OnIncrement = keep;
        record.CheckInOnline();
    };
    if (record.GetCheckInDayOnlineEvent() < today) {
        next->Reset();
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
    auto rows = Hub().GetAllLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST);
    auto gifts = Hub().GetAllLocalData<GiftItemData>(LocalDataType::ACTIVITY_EVENT_GIFT);
    if (!rows) return;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (!row) continue;
        const GiftItemData* gift = gifts && i < gifts->size() ? (*gifts)[i].get() : nullptr;
        LocalData::GiftList list = gift ? gift->Gifts() : LocalData::GiftList{};
        for (const auto& q : row->Quests())
            if (q) AddQuest(*q, &list, nullptr);
    }
}

std::vector<EventQuest*> ActivityGiftsEventQuest::GetQuests(int day) {
    std::vector<EventQuest*> out;
    if (!Open() || day < 0) return out;
    auto row = Hub().GetLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, day);
    if (!row) return out;
    for (const auto& q : row->Quests())
        if (q)
            if (EventQuest* found = Find(q->Id())) out.push_back(found);
    return out;
}

bool ActivityGiftsEventQuest::CheckCanReceive(int day) {
    auto quests = GetQuests(day);
    if (quests.empty()) return false;
    for (EventQuest* q : quests)
        if (!q->IsCanReceive()) return false;
    return true;
}

bool ActivityGiftsEventQuest::CheckComplete(int day) {
    auto quests = GetQuests(day);
    if (quests.empty()) return false;
    for (EventQuest* q : quests)
        if (!q->IsComplete()) return false;
    return true;
}

bool ActivityGiftsEventQuest::CheckReceived(int day) {
    for (EventQuest* q : GetQuests(day))
        if (q->IsReceived()) return true;
    return false;
}

int ActivityGiftsEventQuest::GetCountCanReceive() {
    if (!Open()) return 0;
    const ActivityGifts& record = EventRecords::ActivityGiftsRecord();
    const int rows = RowCount();
    int n = 0;
    for (int i = 0; i < rows; ++i) {
        const int openDay = i == rows - 1 ? i - 1 : i;
        if (!record.CheckTimeOpenDay(openDay)) continue;
        auto quests = GetQuests(i);
        int claimable = 0;
        for (EventQuest* q : quests)
            if (q->CanReceive()) ++claimable;
        auto row = Hub().GetLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, i);
        if (row && !row->Quests().empty() && claimable >= int(row->Quests().size())) ++n;
    }
    return n;
}

int ActivityGiftsEventQuest::CompletedDays() {
    const int rows = RowCount();
    int n = 0;
    bool all = rows > 1;
    for (int i = 0; i + 1 < rows; ++i) {
        if (CheckComplete(i)) ++n;
        else all = false;
    }
    return n + (all ? 1 : 0);
}

// ---- Limited time ----

bool LimitedTimeEventQuest::Open() const { return EventRecords::LimitedTimeQuest().IsOpenEvent(); }

void LimitedTimeEventQuest::ReadQuests() {
    Clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::LIMITED_TIME_QUEST_QUEST_EVENT, LocalDataType::LIMITED_TIME_QUEST_GIFT_EVENT);
}

std::vector<EventQuest*> LimitedTimeEventQuest::GetQuests(int day) {
    if (day >= 0 || !Open()) return {};
    return All();
}

bool LimitedTimeEventQuest::CheckCanReceive(int day) {
    if (!Open()) return false;
    return EventRecords::LimitedTimeQuest().GetQuest(day).GetNumberCanReceive() > 0;
}

void LimitedTimeEventQuest::BindToday() {
    LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    if (!record.IsOpenEvent()) return;
    if (record.DayIndex < 7) Bind(&record.GetQuest(record.DayIndex).GetMapQuests());
}

// ---- Refund ----

bool RefundEventQuest::Open() const { return EventRecords::RefundEventQuest().IsOpenEvent(); }

void RefundEventQuest::ReadQuests() {
    Clear();
    for (auto& [id, q] : countQuest)
        if (q) q->CleanEventQuest();
    countQuest.clear();
    if (!Open()) return;
    BuildFromTables(LocalDataType::EVENT_REFUND_QUEST, LocalDataType::EVENT_REFUND_GIFT);
    auto rows = Hub().GetAllLocalData<QuestItemData>(LocalDataType::EVENT_REFUND_COUNT_QUEST);
    auto gifts = Hub().GetAllLocalData<GiftItemData>(LocalDataType::EVENT_REFUND_COUNT_GIFT);
    if (!rows) return;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (!row) continue;
        std::unique_ptr<EventQuest> q = EventQuests::CreateQuest(row->QuestType());
        if (!q) continue;
        if (gifts && i < gifts->size() && (*gifts)[i]) q->SetRewardData({(*gifts)[i]->Gifts()});
        q->SetLocalData(*row);
        q->Init();
        countQuest[q->id] = std::move(q);
    }
}

EventQuest* RefundEventQuest::FindCount(int id) const {
    auto it = countQuest.find(id);
    return it == countQuest.end() ? nullptr : it->second.get();
}

std::vector<EventQuest*> RefundEventQuest::GetQuests(int) { return All(); }

std::vector<EventQuest*> RefundEventQuest::GetCountQuest() const {
    std::vector<EventQuest*> out;
    for (const auto& [id, q] : countQuest) out.push_back(q.get());
    return out;
}

int RefundEventQuest::GetCountCanReceive() {
    if (!Open()) return 0;
    int n = CountCanReceive();
    for (const auto& [id, q] : countQuest)
        if (q && q->CanReceive()) ++n;
    return n;
}

void RefundEventQuest::BindToday() {
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    if (!record.IsOpenEvent()) return;
    QuestMapType& milestones = record.CountQuest().GetMapQuests();
    for (auto& [key, item] : milestones)
        if (EventQuest* q = FindCount(item.Id)) {
            q->SetData(&milestones, key);
            q->OnIncrement = [](EventQuest&) { QueueEventRootSave(); };
        }
    if (record.DayIndex < 7) Bind(&record.GetQuest(record.DayIndex).GetMapQuests());
}

// ---- Registry ----

namespace QuestEventSets {

void Install() {
    EventQuestRegistry& r = EventQuestRegistry::Instance();
    r.Reset();
    r.Register(EventType::TRIPLE_EVENT, std::make_unique<TripleEventQuest>());
    r.Register(EventType::CHALLENGE_SEVEN_DAY, std::make_unique<ChallengeSevenDayEventQuest>());
    r.Register(EventType::ONLINE, std::make_unique<UserOnlineEventQuest>());
    r.Register(EventType::ACTIVITY_GIFT, std::make_unique<ActivityGiftsEventQuest>());
    r.Register(EventType::LIMITED_TIME_QUEST, std::make_unique<LimitedTimeEventQuest>());
    r.Register(EventType::REFUND_EVENT, std::make_unique<RefundEventQuest>());
    r.progressOf = [](EventType t) -> QuestMapType* {
        BaseEventItemData* rec = EventRecords::Get(t);
        return rec ? &rec->Quest() : nullptr;
    };
    r.customBinding[EventType::LIMITED_TIME_QUEST] = [] {
        if (auto* s = EventQuestRegistry::Instance().Get<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST))
            s->BindToday();
    };
    r.customBinding[EventType::REFUND_EVENT] = [] {
        if (auto* s = EventQuestRegistry::Instance().Get<RefundEventQuest>(EventType::REFUND_EVENT)) s->BindToday();
    };
    r.onNewDay[EventType::CHALLENGE_SEVEN_DAY] = [] {
        if (IEventQuest* s = EventQuestRegistry::Instance().GetQuest(EventType::CHALLENGE_SEVEN_DAY))
            s->UpdateDataQuests(&EventRecords::ChallengeSevenEvent().Quest());
    };
    r.onNewDay[EventType::ONLINE] = [] {
        EventRecords::OnlineEvent().ResetNewDayOnlineEvent();
        if (IEventQuest* s = EventQuestRegistry::Instance().GetQuest(EventType::ONLINE)) s->UpdateDataQuests(nullptr);
    };
    r.onNewDay[EventType::LIMITED_TIME_QUEST] = [] {
        if (auto* s = EventQuestRegistry::Instance().Get<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST))
            s->BindToday();
    };
    OnlineEventData::resetQuestCounts = [] {
        if (auto* s = EventQuestRegistry::Instance().Get<UserOnlineEventQuest>(EventType::ONLINE)) s->ResetCounts();
    };
    // The day records read their set again when their day changes.
    auto rebuild = [](EventType t) {
        return [t] {
            IEventQuest* s = EventQuestRegistry::Instance().GetQuest(t);
            if (!s) return;
            s->ReadQuests();
            if (t == EventType::LIMITED_TIME_QUEST) static_cast<LimitedTimeEventQuest*>(s)->BindToday();
            else static_cast<RefundEventQuest*>(s)->BindToday();
        };
    };
    LimitedTimeQuestData::rebuild = rebuild(EventType::LIMITED_TIME_QUEST);
    RefundEventQuestData::rebuild = rebuild(EventType::REFUND_EVENT);
    EventQuests::completedActivityDays = [] {
        auto* s = EventQuestRegistry::Instance().Get<ActivityGiftsEventQuest>(EventType::ACTIVITY_GIFT);
        return s ? s->CompletedDays() : 0;
    };
}

} // namespace QuestEventSets
