#pragma once
// The battle order, a season pass of four scheduled pieces: the reward track of royal badges
// (a free normal row and a paid elite row per threshold), the daily and advance quests that pay
// the badges, and the elite order bought once a season. Each piece has its own record under the
// event root and resets with a new season id of its own.
//
// Every claim marks the row or quest and grants it in one commit of the event root and the
// records the grant touches, so a killed process keeps both or neither and a row pays once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/events/framework/QuestEventRecords.h"
#include "liveops/events/quest/EventQuestSet.h"

class SaleBundleItemData;
class ShopItemData;

enum class BattleOrderExchangeType : int { Normal = 0, Elite = 1 };

// Type 20, member "17": the badges of the season and the claims of both tracks.
class BattleOrderExchangeRewardData : public EventRecordWith<> {
public:
    int32_t royalBadge = 0;             // "10"
    std::map<int, int> mapNormalRewards; // "13": row id -> times claimed
    std::map<int, int> mapEliteRewards;  // "14"
    bool IsFirstOpenWorldmap = false;    // not saved: this run only

    int32_t RoyalBadge() const { return royalBadge; }
    std::map<int, int>& MapNormalRewards() { return mapNormalRewards; }
    std::map<int, int>& MapEliteRewards() { return mapEliteRewards; }

    // Adds badges and posts UPDATE_ROYAL_BADGE_BATTLE_ORDER with the amount; saving is the caller's.
    void AddRoyalBadge(int value);
    bool CanReceive(BattleOrderExchangeType type, const LocalData::GiftItem& spentItem, int id) const;
    bool CanReceiveNormalReward(const LocalData::GiftItem& spentItem, int id) const;
    bool CanReceiveEliteReward(const LocalData::GiftItem& spentItem, int id) const;
    bool IsReceived(BattleOrderExchangeType type, int id) const;
    bool IsReceivedNormalReward(int id) const { return GetValueNormalReward(id) > 0; }
    bool IsReceivedEliteReward(int id) const { return GetValueEliteReward(id) > 0; }
    void SetReceived(BattleOrderExchangeType type, int id);
    void SetReceivedNormalReward(int id) { ++mapNormalRewards[id]; }
    void SetReceivedEliteReward(int id) { ++mapEliteRewards[id]; }
    int GetValueNormalReward(int id) const;
    int GetValueEliteReward(int id) const;
    // Flags, not counts: 1 when at least one row of the track is claimable.
    int GetNumberCanReceiveNormalReward() const;
    int GetNumberCanReceiveEliteReward() const;
    int GetNumberCanReceive() const;
    void SetFirstOpenWorldmap() { IsFirstOpenWorldmap = true; }
    int GetNormalCount() const { return int(mapNormalRewards.size()); }
    bool CheckEnoughRoyalBadge(int badges) const { return royalBadge >= badges; }

protected:
    const EventMembers::List& Members() const override;
};

// Type 17, member "14": how often the elite order was bought this season.
class BattleOrderEliteBundleData : public EventRecordWith<> {
public:
    int32_t numberBuyEliteBundle = 0; // "10"

    void AddNumberBuyEliteBundle(int number) { numberBuyEliteBundle += number; }
    bool CanBuyEliteBundle() const { return numberBuyEliteBundle == 0; }
    bool IsReceivedEliteBundle() const { return numberBuyEliteBundle > 0; }

protected:
    const EventMembers::List& Members() const override;
};

// Type 18, member "15": the daily quests, refilled once a game day.
class BattleOrderDailyQuestData : public DailyQuestEventData {
public:
    int GetNumberCanReceive() const;

protected:
    int QuestCount() const override;
    void QuestsRefilled() override;
};

// Type 19, member "16": the advance quests of the season and the quest a skip is bought for.
class BattleOrderAdvanceQuestData : public EventRecordWith<AdvanceQuestEventData> {
public:
    int32_t questId = 0; // "10"

    int QuestId() const { return questId; }
    int GetNumberCanReceive() const;
    void SetCacheSkipBundle(int id) { questId = id; }
    void SetCompleteQuest(int id);

protected:
    const EventMembers::List& Members() const override;
    int QuestCount() const override;
    void QuestsRefilled() override;
};

// The quest sets over the two quest records: the rows' own rewards, all quests for a negative
// index and none otherwise.
class BattleOrderQuestSet : public EventQuestSet {
public:
    std::optional<QuestList> GetQuests(int index) const override;
    int GetCountCanReceive() const override;
};
class BattleOrderDailyQuest : public BattleOrderQuestSet {
public:
    void ReadQuests() override;

protected:
    bool Open() const override;
};
class BattleOrderAdvanceQuest : public BattleOrderQuestSet {
public:
    void ReadQuests() override;

protected:
    bool Open() const override;
};

namespace BattleOrder {

// The records, the quest sets, the badge grant and the two purchase grants (once, at start-up).
void Install();

BattleOrderExchangeRewardData& Exchange();
BattleOrderEliteBundleData& Elite();
BattleOrderDailyQuestData& Daily();
BattleOrderAdvanceQuestData& Advance();

// The rows of a track in table order; the elite order and the skip bundle.
std::vector<const SaleBundleItemData*> TrackRows(BattleOrderExchangeType type);
const SaleBundleItemData* EliteBundleRow();
const SaleBundleItemData* SkipBundleRow();

enum class ClaimResult { Granted, Refused, NeedsEliteOrder };
// Claims row `index` of a track (the elite track only once the order is bought).
ClaimResult ClaimTrack(BattleOrderExchangeType type, int index);
// Claims a complete daily or advance quest once.
bool ClaimDailyQuest(int questId);
bool ClaimAdvanceQuest(int questId);
// Whether the skip of an advance quest is offered: neither received nor complete.
bool CanSkip(int questId);
// Caches the quest, then buys the skip bundle; on success the quest is claimed as well.
void BuySkip(int questId, std::function<void(bool)> done);
// Expands the elite order's choices, stores the picked rune, then buys the order.
void BuyElite(std::function<void(bool, const LocalData::GiftList&)> done);

// The grants when a purchase completes (called by the purchase delivery).
LocalData::GiftList AddBattleOrderEliteBundle(const ShopItemData* row);
LocalData::GiftList AddBattleOrderSkipBundle(const ShopItemData* row);

// The world map's badge: claimable daily and advance quests plus the two track flags.
int GetNumberCanReceiveBattleOrder();
// Whether any of the four pieces is open (the world map's button).
bool IsAnyOpen();
// At every world-map refresh: the two quest records refill when due.
void UpdateAtWorldMap();

} // namespace BattleOrder
