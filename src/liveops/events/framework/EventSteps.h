#pragma once
// The steps the live events' own code shares: a record of an event root by its member, a
// notice posted to the dispatcher, the one commit of a grant, the expansion of gifts before they
// are granted, an event's quest set and the rows of a table.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/hub/BaseData.h"
#include "data/items/GiftItem.h"
#include "data/quests/QuestItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "liveops/events/framework/EventType.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace EventSteps {

// The record of `root` under `member`; a missing or mistyped one is a wiring fault (the classes
// are registered at start-up), logged, and a fresh object keeps the caller safe.
template <class T, class Root>
T& Typed(Root& root, const char* member, const char* what = "member ") {
    if (auto* t = dynamic_cast<T*>(root.Child(member))) return *t;
    Log::Error(std::string("[Event] Event data type error: ") + what + member);
    static T fallback;
    return fallback;
}

inline void Post(EventID id, const std::any& payload = {}) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id, payload);
}

// The event root and every record a grant may touch, in one commit.
inline void CommitEventRoot() {
    BaseUser& u = BaseUser::Instance();
    SaveRecordsAtOnce({&u.EventData(), &u.MoneyData(), &u.InfoData(), &u.Accessories(), &u.ShopData(), &u.QuestData()});
}

// Expands a gift list, then runs `then` with the concrete gifts; a choice that is left short or
// cancelled runs nothing (and is logged when `logRefusal`). A choice popup makes this finish later.
inline void ExpandThen(const LocalData::GiftList& gifts, std::function<void(const LocalData::GiftList&)> then,
                       bool logRefusal = false) {
    RewardUtils::CheckGifts(gifts, [then, logRefusal](bool ok, const LocalData::GiftList& list) {
        if (ok && then) then(list);
        else if (!ok && logRefusal) Log::Error("[Reward] Can not receive");
    });
}

// The quest set registered for `type`, when it is a T.
template <class T>
T* SetOf(EventType type) {
    if (!QuestManager::HasInstance()) return nullptr;
    return dynamic_cast<T*>(QuestManager::Instance().GetQuest(type));
}

// The rows of a table in table order; none when the table is absent.
template <class T>
std::vector<const T*> Rows(LocalDataType table) {
    std::vector<const T*> out;
    if (!BaseData::Instance().HasLocalData(table)) return out;
    if (auto rows = BaseData::Instance().GetAllLocalData<T>(table))
        for (const auto& r : *rows)
            if (r) out.push_back(r.get());
    return out;
}

// Adds the quests of a table's rows to a set; a row of a quest kind this build lacks is logged,
// and so is an absent table unless `quietWhenAbsent`.
inline void BuildFromRows(EventQuestSet& set, LocalDataType table, bool quietWhenAbsent = false) {
    if (quietWhenAbsent && !BaseData::Instance().HasLocalData(table)) return;
    auto rows = BaseData::Instance().GetAllLocalData<QuestItemData>(table);
    if (!rows) return;
    for (const auto& row : *rows)
        if (row && !set.AddQuest(*row, nullptr, nullptr))
            Log::Error("[Quest] Not implement quest type: " + std::string(QuestTypeName(row->QuestType())));
}

// Registers the quest set S of an event that keeps its quests while closed: read only while
// `open`, its texts refreshed and its quests bound to `records` (unset: its own) at every read;
// `fillRecords` (optional) fills those records first when they are due.
template <class S>
void RegisterKeptSet(EventType type, std::function<bool()> open, std::function<QuestMapType*()> records,
                     std::function<void()> fillRecords = nullptr) {
    QuestManager::EventQuestSet set{[] { return std::make_unique<S>(); }, std::move(open), std::move(records), nullptr};
    set.fillRecords = std::move(fillRecords);
    set.readOnlyWhileOpen = set.readRefreshes = set.readBinds = true;
    QuestManager::RegisterEventQuestSet(type, set);
}

} // namespace EventSteps
