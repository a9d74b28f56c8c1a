#include "liveops/events/quest/EventQuestSet.h"

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "foundation/core/Log.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

void QueueEventRootSave() { BaseUser::Instance().EventData().AddStackSaveData(); }

void EventQuestSet::Clear() {
    for (auto& [id, q] : mapQuest)
        if (q) q->CleanEventQuest();
    mapQuest.clear();
}

EventQuest* EventQuestSet::Find(int id) const {
    auto it = mapQuest.find(id);
    return it == mapQuest.end() ? nullptr : it->second.get();
}

std::vector<EventQuest*> EventQuestSet::All() const {
    std::vector<EventQuest*> out;
    if (!Open()) return out;
    for (const auto& [id, q] : mapQuest) out.push_back(q.get());
    return out;
}

int EventQuestSet::CountCanReceive() const {
    if (!Open()) return 0;
    int n = 0;
    for (int i = 0; i < int(mapQuest.size()); ++i)
        if (EventQuest* q = Find(i); q && q->CanReceive()) ++n;
    return n;
}

EventQuest* EventQuestSet::AddQuest(const QuestItemData& row, const LocalData::GiftList* gifts,
                                    const LocalData::GiftList* base, bool start) {
    std::unique_ptr<EventQuest> q = EventQuests::CreateQuest(row.QuestType());
    if (!q) {
        Log::Error("[Event] No quest kind for " + std::string(QuestTypeName(row.QuestType())) + " (quest " +
                   std::to_string(row.Id()) + ")");
        return nullptr;
    }
    if (gifts) q->SetRewardData({*gifts}, base ? *base : LocalData::GiftList{});
    q->SetLocalData(row);
    if (start) q->Init();
    EventQuest* raw = q.get();
    if (auto old = mapQuest.find(raw->id); old != mapQuest.end() && old->second) old->second->CleanEventQuest();
    mapQuest[raw->id] = std::move(q);
    return raw;
}

void EventQuestSet::BuildFromTables(LocalDataType questTable, LocalDataType giftTable, bool keepBaseItems) {
    auto quests = BaseData::Instance().GetAllLocalData<QuestItemData>(questTable);
    auto gifts = BaseData::Instance().GetAllLocalData<GiftItemData>(giftTable);
    if (!quests || quests->empty()) return;
    for (size_t i = 0; i < quests->size(); ++i) {
        const auto& row = (*quests)[i];
        if (!row) continue;
        const GiftItemData* gift = gifts && i < gifts->size() ? (*gifts)[i].get() : nullptr;
        LocalData::GiftList list, base;
        if (gift) {
            list = gift->Gifts();
            if (keepBaseItems) base = gift->GetItemsData();
        }
        AddQuest(*row, gift ? &list : nullptr, gift ? &base : nullptr);
    }
}

void EventQuestSet::Bind(QuestMapType* progress) {
    if (!progress || !Open()) return;
    for (auto& [id, item] : *progress) {
        EventQuest* q = Find(item.Id);
        if (!q) continue;
        q->SetData(progress, id);
        if (EventQuests::CanSaveDataIncrement(q->questType)) q->OnIncrement = [](EventQuest&) { QueueEventRootSave(); };
    }
}

// ---- Registry ----

EventQuestRegistry& EventQuestRegistry::Instance() {
    static EventQuestRegistry r;
    return r;
}

void EventQuestRegistry::Register(EventType type, std::unique_ptr<IEventQuest> set) { sets_[type] = std::move(set); }

IEventQuest* EventQuestRegistry::GetQuest(EventType type) const {
    auto it = sets_.find(type);
    if (it == sets_.end() || !it->second) {
        Log::Error("[Event] event data null type: " + EventTypeName(type));
        return nullptr;
    }
    return it->second.get();
}

namespace {
const EventType kReadOrder[] = {EventType::TRIPLE_EVENT, EventType::CHALLENGE_SEVEN_DAY, EventType::ONLINE,
                                EventType::ACTIVITY_GIFT, EventType::LIMITED_TIME_QUEST, EventType::REFUND_EVENT};
}

void EventQuestRegistry::ReadQuestEventData() {
    for (EventType t : kReadOrder)
        if (auto it = sets_.find(t); it != sets_.end() && it->second) it->second->ReadQuests();
}

void EventQuestRegistry::UpdateEventQuestData() {
    for (EventType t : kReadOrder) {
        auto it = sets_.find(t);
        if (it == sets_.end() || !it->second) continue;
        if (auto c = customBinding.find(t); c != customBinding.end() && c->second) c->second();
        else it->second->UpdateDataQuests(progressOf ? progressOf(t) : nullptr);
    }
}

void EventQuestRegistry::HandleOnNewDay() {
    for (EventType t : {EventType::CHALLENGE_SEVEN_DAY, EventType::ONLINE, EventType::LIMITED_TIME_QUEST})
        if (auto f = onNewDay.find(t); f != onNewDay.end() && f->second) f->second();
}

void EventQuestRegistry::RefreshLocalize() {
    for (auto& [t, s] : sets_)
        if (s) s->RefreshLocalize();
}

void EventQuestRegistry::ClearAll() {
    for (auto& [t, s] : sets_)
        if (auto* set = dynamic_cast<EventQuestSet*>(s.get())) set->Clear();
}
