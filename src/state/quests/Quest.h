#pragma once
// The player's quest progress: the quests that never reset ("quest"), the daily quests
// ("quest_daily") and the weekly quests ("quest_weekly"), each one QuestItem per quest id. The
// quest logic binds its quest objects to the items and counts into them; the daily and weekly
// records also keep the moment of their next reset and perform it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "state/framework/BaseItem.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

// What the records ask of a quest object of the quest logic bound to an item.
class IQuestBinding {
public:
    virtual ~IQuestBinding() = default;
    // A quest of kind COMPLETE with a campaign, nightmare or challenge map target.
    virtual bool IsMapCampaignQuest() const = 0;
};

namespace Data {

class QuestItem : public BaseItem {
public:
    static constexpr int32_t QUEST_ITEM_TYPE = 8;

    QuestItem() = default;
    explicit QuestItem(int32_t id) : BaseItem(id, 0, QUEST_ITEM_TYPE) {}
    QuestItem(int32_t id, int32_t type) : BaseItem(id, 0, type) {}

    int32_t Count = 0;         // "c"
    int32_t Level = 0;         // "l"
    int32_t Receive = 0;       // "r"
    int32_t complete = 0;      // "00"
    int32_t NumberReceive = 0; // "nr"
    std::shared_ptr<IQuestBinding> BaseQuestLocalData; // not saved

    bool IsReceived() const { return Receive > 0; }
    bool IsComplete() const { return complete > 0; }
    bool CanReceive() const { return Receive <= 0 && complete > 0; }
    int32_t Complete() const { return complete; }
    void SetReceived(bool isReceived);
    void SetComplete(int32_t value) { complete = value; }
    void SetData(int32_t id, int32_t quantity, int32_t type, int32_t count, int32_t level, int32_t receive,
                 int32_t completeValue);
    void SetBaseQuestLocalData(std::shared_ptr<IQuestBinding> quest) { BaseQuestLocalData = std::move(quest); }
    // The item an event quest record names (the event quest records override it); none here.
    virtual std::optional<int32_t> EventItemId() const { return std::nullopt; }
    void Clear();
    // A repeatable quest's reward taken: one count less, incomplete at 0, reward open again.
    void ResetNewTimes();

    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

} // namespace Data

using QuestMapType = std::map<int, Data::QuestItem>;

// The base of the daily and weekly records.
class QuestUserData : public IData {
public:
    // What sets the daily and the weekly record apart: how many quests it holds, when it next
    // resets and how the quest logic re-reads its quests.
    struct Period {
        int (*maxNumberQuest)();
        int64_t (*nextResetTime)();
        void (*readQuests)();
    };
    QuestUserData(std::string key, const Period& period) : IData(std::move(key)), period_(period) {}

    QuestMapType& QuestMap() { return quests; }
    const QuestMapType& QuestMap() const { return quests; }
    Data::QuestItem* GetQuest(int id);
    // The item of that id; a missing one is created and added, so progress on it is kept.
    Data::QuestItem& GetOrCreateQuest(int id);
    bool CanReceive() const;

    int64_t timeResetQuest = 0; // "10" (daily and weekly records)
    void SetTimeResetQuest(int64_t time) { timeResetQuest = time; }
    int64_t GetTimeRemainReset() const;
    bool CanResetQuest() const;
    // Reset when due (queues the save), add missing items, and have the quest logic re-read the
    // quests when either happened.
    void CalculateQuest();
    void ResetQuest();

    // Empty, with no reset time: the first showing of the world map with a synced clock resets.
    GW_SAVE_STEPS;

protected:
    QuestMapType quests; // "00"

private:
    Period period_;
};

class DailyQuestUserData : public QuestUserData {
public:
    DailyQuestUserData();
    std::unique_ptr<IData> CreateEmpty() const override { return std::make_unique<DailyQuestUserData>(); }
};

class WeeklyQuestUserData : public QuestUserData {
public:
    WeeklyQuestUserData();
    std::unique_ptr<IData> CreateEmpty() const override { return std::make_unique<WeeklyQuestUserData>(); }
};

// The quests that never reset.
class Quest : public DataRecord<Quest> {
public:
    Quest() : DataRecord(std::string(PlayerPrefsConstants::QUEST)) {}

    QuestMapType& List() { return list; }
    Data::QuestItem* GetQuest(int id);
    Data::QuestItem& GetOrCreateQuest(int id);
    int64_t GetTimeRemainReset() const { return -1; }
    std::vector<int> GetCampaignMapQuestsId() const;
    std::vector<Data::QuestItem*> GetCampaignMapQuest();
    bool CanReceive() const;

    GW_SAVE_STEPS;

private:
    QuestMapType list; // "li"
};
