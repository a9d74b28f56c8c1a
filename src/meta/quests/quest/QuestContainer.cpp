/*
 * Builds quests from table rows, then ties each to its saved progress. ReadQuests must run before
 * UpdateDataQuests, which binds only to quests already in mapQuest, and a rebuild drops the
 * bindings, so the records have to be bound again. From then on a count change travels from the
 * quest's OnIncrement to HandleOnIncrement, which queues the saved record. The daily, weekly and
 * achievement sets differ only in their table and record.
 */
#include "meta/quests/quest/QuestContainer.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/framework/IData.h"
#include "state/quests/Quest.h"
#include "state/user/BaseUser.h"

QuestContainer::~QuestContainer() { Clear(); }

void QuestContainer::Clear() {
    // Quests are cleaned before they are dropped, because lists handed out by GetQuests may keep
    // them alive and still subscribed.
    for (auto& [id, quest] : mapQuest)
        if (quest) quest->CleanEventQuest();
    mapQuest.clear();
    addedOrder.clear();
}

void QuestContainer::ReadQuests() {
    Clear();
    for (const auto& row : Rows()) {
        if (!row) continue;
        std::shared_ptr<BaseQuest> quest = QuestManager::CreateQuest(row->QuestType());
        if (!quest) {
            Log::Error(std::string("[Quest] Not implement quest type: ") + QuestTypeName(row->QuestType()));
            continue;
        }
        quest->SetLocalData(row.get());
        PrepareQuest(*quest, *row);
        // Init comes last, since it subscribes by the target that the row has set.
        quest->Init();
        auto it = mapQuest.find(quest->id);
        if (it != mapQuest.end()) {
            // A repeated id replaces the quest but keeps its first place in the order: rows 5, 7,
            // 5 give the order 5, 7, with 5 built from the last row. The replaced quest must stop
            // listening.
            it->second->CleanEventQuest();
            it->second = quest;
        } else {
            mapQuest.emplace(quest->id, quest);
            addedOrder.push_back(quest->id);
        }
    }
}

void QuestContainer::UpdateDataQuests(QuestMapType* data) {
    if (!data) return;
    const auto handler = BaseQuest::QuestEvent::Handler::Bind(this, &QuestContainer::HandleOnIncrement);
    for (auto& [key, record] : *data) {
        auto it = mapQuest.find(record.Id);
        if (it == mapQuest.end() || !it->second) continue;
        const std::shared_ptr<BaseQuest>& quest = it->second;
        // The quest gets the address of the map's own entry, so the map must outlive the binding.
        quest->SetData(&record);
        if (LinksRecordToQuest()) record.SetBaseQuestLocalData(quest);
        if (QuestManager::CanSaveDataIncrement(quest->questType)) {
            // Attached once however often records are bound, so one change queues one save.
            AddOnce(quest->OnIncrement, handler);
        }
    }
}

void QuestContainer::HandleOnIncrement(BaseQuest*) {
    if (IData* record = SavedRecord()) record->AddStackSaveData();
}

int QuestContainer::GetCountCanReceive() const {
    return static_cast<int>(std::count_if(mapQuest.begin(), mapQuest.end(),
                                          [](const auto& q) { return q.second && q.second->CanReceive(); }));
}

std::optional<QuestList> QuestContainer::GetQuests(int index) const {
    // No value means there is no such index, which differs from an empty list, a container without
    // quests.
    if (index >= 0) return std::nullopt;
    QuestList out;
    out.reserve(addedOrder.size());
    for (int id : addedOrder)
        if (auto q = Find(id)) out.push_back(q);
    return out;
}

void QuestContainer::RefreshLocalize() {
    for (int id : addedOrder)
        if (auto q = Find(id)) q->RefreshLocalize();
}

std::shared_ptr<BaseQuest> QuestContainer::Find(int id) const {
    auto it = mapQuest.find(id);
    return it == mapQuest.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<QuestItemData>> QuestTableRows(LocalDataType type) {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(type)) return {};
    auto rows = hub.GetAllLocalData<QuestItemData>(type);
    return rows ? *rows : std::vector<std::shared_ptr<QuestItemData>>{};
}

std::vector<std::shared_ptr<QuestItemData>> DailyQuest::Rows() const { return QuestTableRows(LocalDataType::QUEST_DAILY); }
IData* DailyQuest::SavedRecord() const { return &BaseUser::Instance().DailyQuestUserData(); }

std::vector<std::shared_ptr<QuestItemData>> WeeklyQuest::Rows() const { return QuestTableRows(LocalDataType::QUEST_WEEKLY); }
IData* WeeklyQuest::SavedRecord() const { return &BaseUser::Instance().WeeklyQuestUserData(); }

std::vector<std::shared_ptr<QuestItemData>> AchievementQuest::Rows() const { return QuestTableRows(LocalDataType::QuestNormal); }
IData* AchievementQuest::SavedRecord() const { return &BaseUser::Instance().QuestData(); }
