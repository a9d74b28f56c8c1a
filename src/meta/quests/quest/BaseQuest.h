#pragma once
// One quest: a counter that game events push towards a target, in levels, each level with its
// own target and reward list. What a quest counts is decided by its kind (a subclass per
// QUEST_TYPE, created by QuestManager::CreateQuest); a container reads the quest's static row,
// starts it, binds it to its saved progress record and decides when that record is saved; the
// quest screens pay the reward out.
//
// The count is kept between 0 and the target of the current level (for a quest that may be
// received several times: the targets of every reward still open), so a record never shows more
// progress than it can pay and never goes negative. Whether a level is reached is still judged
// on the value written, so a count written past the target finishes the level.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "data/quests/QuestItemData.h"
#include "foundation/events/MulticastEvent.h"
#include "state/quests/Quest.h"

class IData;

class BaseQuest : public IQuestBinding, public std::enable_shared_from_this<BaseQuest> {
public:
    using QuestEvent = MulticastEvent<BaseQuest*>;
    using GiftsCallback = std::function<void(bool, const LocalData::GiftList&)>;

    BaseQuest() = default;
    BaseQuest(const BaseQuest&) = delete;
    BaseQuest& operator=(const BaseQuest&) = delete;
    ~BaseQuest() override = default;

    // ---- what the kinds override ----
    virtual bool IsComplete() const;
    virtual void SetData(Data::QuestItem* record);
    virtual void RefreshLocalize() {}
    virtual void Init() { CleanEventQuest(); }
    virtual void OnQuestFinish();
    virtual void CompleteAllQuest() { CleanEventQuest(); }
    virtual void CleanEventQuest();

    // ---- filling ----
    // Takes the static row over; nothing for none.
    void SetLocalData(const QuestItemData* row);
    // The reward lists of an event's quest set, kept by a later SetLocalData.
    void SetRewardData(std::vector<LocalData::GiftList> gifts, LocalData::GiftList baseGiftItem);

    // ---- the count ----
    int currentCount() const { return _count; }
    void currentCount(int value);
    // The target of the current level; 0 (logged) for a level outside the targets.
    int Count() const;
    int NumberOfLevels() const { return static_cast<int>(counts.size()); }

    // ---- claiming ----
    bool IsReceived() const { return data && data->Receive > 0; }
    bool IsCanReceive() const { return CanReceive(); }
    bool CanReceive() const { return IsComplete() && (!data || data->Receive < 1); }
    // The reward list of the current level; empty when the quest has none for it.
    LocalData::GiftList RawGifts() const;
    // Expands the composite gifts of RawGifts and calls back with success and the concrete list.
    void GetGifts(GiftsCallback callback) const;

    bool IsMapCampaignQuest() const override;
    void ReloadData() { SetData(data); }
    void SetDataSave(IData* record) { dataSave = record; }
    // Queues the save target, when there is one.
    void AddStackDataSave();
    Data::QuestItem* GetData() const { return data; }
    Data::QuestItem* QuestData() const { return data; }

    const LocalData::GiftList& BaseRewardItem() const { return baseRewardItem; }
    void BaseRewardItem(LocalData::GiftList items) { baseRewardItem = std::move(items); }
    int ItemId() const { return itemId; }
    void ItemId(int value) { itemId = value; }

    // The first victim, or `fallback` when the row has none.
    int FirstVictim(int fallback) const { return victims.empty() ? fallback : victims.front(); }

    int id = 0;
    std::string description;
    TARGET_TYPE targetType = TARGET_TYPE::ENEMY;
    QUEST_TYPE questType = QUEST_TYPE::NONE;
    int order = 0;
    bool loop = false;
    int limitReceive = 0;
    int itemId = 0;
    QuestEvent OnFinish;
    QuestEvent OnIncrement;
    bool IsQuestAchievement = false;
    int level = 0;
    std::vector<int> counts;
    std::vector<int> victims;
    std::optional<std::vector<LocalData::GiftList>> rowGifts;

protected:
    // After the reward of a level was received: the next level, a restart, or finished for good.
    void Advance();
    // The highest count the record may keep now.
    int CountCap() const;

    int _count = 0;
    Data::QuestItem* data = nullptr;
    IData* dataSave = nullptr;
    LocalData::GiftList baseRewardItem;
};
