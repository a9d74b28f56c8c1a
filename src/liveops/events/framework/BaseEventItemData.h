#pragma once
// The saved record of one live event: the server's id of the run, its start and end on the
// server-synced clock, the open flag and the quest progress of the run. A run the schedule names
// with a new id starts afresh; the same id keeps the progress. Members this build does not know
// are kept as they were read, so a later build's values survive a save.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http/endpoints/EventHttpClient.h"
#include "state/framework/IChildrenData.h"
#include "state/quests/Quest.h"

class BaseEventItemData : public IChildrenData {
public:
    int64_t TimeStart = 0;   // "0"
    int64_t TimeEnd = 0;     // "1"
    bool isOpenEvent = false; // "2"
    std::optional<std::string> Id; // "4", absent until the first entry
    int32_t eventType = -1;  // "5"
    bool FirstOpened = false; // not saved: this run only

    // "3": created empty on first access.
    QuestMapType& Quest() { return quest; }
    const QuestMapType& Quest() const { return quest; }

    void InitData() override;
    void InsertData(const IChildrenData* data) override;
    void AddStackSaveData() override;
    virtual void ResetEvent(const EventDataParse* entry);
    // Applies the schedule's entry of this record's type, or its absence.
    virtual void SetData(const EventDataParse* entry);

    bool CheckIsOpen() const;
    // Seconds to the end; -1 (endless) for the triple and Great War records, 0 for NONE.
    int64_t TimeRemain() const;
    bool IsOpenEvent() const;
    int32_t EventType() const { return eventType; }

    void SetIsOpen(bool open) { isOpenEvent = open; }
    void SetTimeStartEvent(int64_t t) { TimeStart = t; }
    void SetTimeEndEvent(int64_t t) { TimeEnd = t; }
    void SetEventType(int32_t type) { eventType = type; }

    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;

protected:
    // Fresh quest items with ids 0..n-1 (item type Quest).
    void FillQuests(int n);
    QuestMapType quest;

private:
    nlohmann::json kept_ = nlohmann::json::object();
};

// Bundle purchase counts of one event run ("00": shop item id -> times bought).
class PurchaseEventData {
public:
    std::map<int, int> bundles;
    void AddPurchased(int id) { ++bundles[id]; }
    int TryGetValue(int id) const;
    void Clear() { bundles.clear(); }
    // Bought as often as the limit allows (a limit of 0 is always reached).
    bool IsPurchased(int id, int limitTotalNumber) const { return TryGetValue(id) >= limitTotalNumber; }
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

// An extra quest progress map ("0").
class QuestsItemData {
public:
    QuestMapType _mapQuest;
    void Add(int id, const Data::QuestItem& q) { _mapQuest[id] = q; }
    void Remove(int id) { _mapQuest.erase(id); }
    void Clear() { _mapQuest.clear(); }
    Data::QuestItem* Get(int id);
    std::vector<Data::QuestItem*> GetQuests();
    int GetCountQuest() const { return int(_mapQuest.size()); }
    QuestMapType& GetMapQuests() { return _mapQuest; }
    int GetNumberCanReceive(const std::vector<int>& ignoreIds = {}) const;
    Data::QuestItem* FindQuestCanReceive();
    Data::QuestItem* FindQuestOpen();
    Data::QuestItem* FindQuest(int id);
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};
