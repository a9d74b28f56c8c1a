/*
 * Builds quest objects from event tables, keeps them by id, and ties them to saved progress items
 * so that a count change queues a save of the event record. Building has to come before binding,
 * because binding looks each saved item's quest up by id and skips items without one. Quests are
 * held by shared pointer, so lists handed out can outlive the set, and quests are therefore
 * cleaned before they are dropped. The milestone variant repeats this for a second map with its
 * own ids.
 */
#include "liveops/events/quest/EventQuestSet.h"

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "foundation/core/Log.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

void QueueEventRootSave() { BaseUser::Instance().EventData().AddStackSaveData(); }

void EventQuestSet::Clear() {
    for (auto& [id, q] : mapQuest)
        if (q) q->CleanEventQuest();
    mapQuest.clear();
}

BaseQuest* EventQuestSet::Find(int id) const {
    auto it = mapQuest.find(id);
    return it == mapQuest.end() ? nullptr : it->second.get();
}

QuestList EventQuestSet::All() const {
    QuestList out;
    if (!Open()) return out;
    for (const auto& [id, q] : mapQuest) out.push_back(q);
    return out;
}

int EventQuestSet::CountCanReceive() const {
    if (!Open()) return 0;
    int n = 0;
    // Tries ids 0 to size - 1 instead of walking the map, so the result relies on ids that run
    // from 0 without gaps.
    for (int i = 0; i < int(mapQuest.size()); ++i)
        if (BaseQuest* q = Find(i); q && q->CanReceive()) ++n;
    return n;
}

void EventQuestSet::RefreshLocalize() {
    for (auto& [id, q] : mapQuest)
        if (q) q->RefreshLocalize();
}

BaseQuest* EventQuestSet::AddQuest(const QuestItemData& row, const LocalData::GiftList* gifts,
                                   const LocalData::GiftList* base, bool start) {
    std::shared_ptr<BaseQuest> q = QuestManager::CreateQuest(row.QuestType());
    if (!q) return nullptr;
    if (gifts) q->SetRewardData({*gifts}, base ? *base : LocalData::GiftList{});
    q->SetLocalData(&row);
    if (start) q->Init();
    q->RefreshLocalize();
    // A quest already stored under this id is cleaned before it is replaced, since a list from
    // All() may still hold it and its listeners would go on counting.
    if (auto old = mapQuest.find(q->id); old != mapQuest.end() && old->second) old->second->CleanEventQuest();
    mapQuest[q->id] = q;
    return q.get();
}

void EventQuestSet::BuildFromTables(LocalDataType questTable, LocalDataType giftTable, bool keepBaseItems) {
    EachRowWithGift<QuestItemData>(questTable, giftTable, [this, keepBaseItems](const QuestItemData& row,
                                                                                const GiftItemData* gift) {
        // Both lists live only for this call, which is enough because AddQuest copies them. A null
        // pointer, unlike an empty list, leaves the rewards untouched.
        LocalData::GiftList list, base;
        if (gift) {
            list = gift->Gifts();
            if (keepBaseItems) base = gift->GetItemsData();
        }
        AddQuest(row, gift ? &list : nullptr, gift ? &base : nullptr);
    });
}

void EventQuestSet::HandleOnIncrement(BaseQuest*) { QueueEventRootSave(); }

void EventQuestSet::Bind(QuestMapType* progress) {
    if (!progress || !Open()) return;
    const auto handler = BaseQuest::QuestEvent::Handler::Bind(this, &EventQuestSet::HandleOnIncrement);
    for (auto& [key, item] : *progress) {
        BaseQuest* q = Find(item.Id);
        if (!q) continue;
        q->SetDataSave(&BaseUser::Instance().EventData());
        // The quest is handed the address of the item inside the record's map, not a copy made
        // here.
        q->SetData(&item);
        q->RefreshLocalize();
        if (QuestManager::CanSaveDataIncrement(q->questType)) {
            // Removing first keeps a repeated Bind from attaching the handler twice and queueing
            // two saves per change.
            q->OnIncrement.Remove(handler);
            q->OnIncrement.Add(handler);
        }
    }
}

namespace EventQuestSets {

void ClearAll() {
    if (!QuestManager::HasInstance()) return;
    for (EventType t : {EventType::TRIPLE_EVENT, EventType::CHALLENGE_SEVEN_DAY, EventType::ONLINE,
                        EventType::ACTIVITY_GIFT, EventType::LIMITED_TIME_QUEST, EventType::REFUND_EVENT,
                        EventType::SEVEN_DAY_QUEST, EventType::BATTLE_ORDER_DAILY_QUEST, EventType::BATTLE_ORDER_ADVANCE_QUEST,
                        EventType::ENHANCE_SUPPORT_DAILY_QUEST, EventType::ENHANCE_SUPPORT_ADVANCE_QUEST})
        if (auto* s = dynamic_cast<EventQuestSet*>(QuestManager::Instance().FindQuest(t))) s->Clear();
}

} // namespace EventQuestSets

// ---- MilestoneQuestSet ----

void MilestoneQuestSet::Clear() {
    EventQuestSet::Clear();
    for (auto& [id, q] : countQuest)
        if (q) q->CleanEventQuest();
    countQuest.clear();
}

QuestList MilestoneQuestSet::GetCountQuest() const {
    QuestList out;
    for (const auto& [id, q] : countQuest) out.push_back(q);
    return out;
}

BaseQuest* MilestoneQuestSet::FindCount(int id) const {
    auto it = countQuest.find(id);
    return it == countQuest.end() ? nullptr : it->second.get();
}

void MilestoneQuestSet::BindMilestones(QuestMapType& progress) {
    // Unlike Bind, this attaches the save to each matched milestone whatever its kind, without
    // asking CanSaveDataIncrement.
    const auto handler = BaseQuest::QuestEvent::Handler::Bind(static_cast<EventQuestSet*>(this), &EventQuestSet::HandleOnIncrement);
    for (auto& [key, item] : progress)
        if (BaseQuest* q = FindCount(item.Id)) {
            q->SetDataSave(&BaseUser::Instance().EventData());
            q->SetData(&item);
            q->OnIncrement.Remove(handler);
            q->OnIncrement.Add(handler);
        }
}
