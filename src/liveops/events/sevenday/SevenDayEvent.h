#pragma once
// The seven-day programme of a new player, started by the game itself (never by the schedule):
// a sign-in calendar with bonus gifts, quests spread over seven programme days and a shop of
// bundles. Its three records live in the offline event root. The programme day is the number of
// whole game days since the start of the start day.
//
// Every claim marks and grants in one commit of the offline root and the records the grant
// touches, so a killed process keeps both or neither.
#include <cstdint>
#include <functional>
#include <map>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/events/quest/EventQuestSet.h"

class SaleBundleItemData;
class GiftItemLocalData;

// A quest's progress with the programme day it belongs to ("20").
class QuestEventItem : public Data::QuestItem {
public:
    int32_t ItemId = 0;
    QuestEventItem() : Data::QuestItem(0, QUEST_ITEM_TYPE) {}
    QuestEventItem(int32_t id, int32_t type) : Data::QuestItem(id, type) {}
    std::optional<int32_t> EventItemId() const override { return ItemId; }
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

// Type 11, member "00".
class SevenDaySignInEventData : public EventRecordWith<> {
public:
    QuestMapType questBonus;     // "10"
    int32_t dayIndexSignIn = 0;  // "11"
    int64_t timeNextSignIn = 0;  // "12"
    int32_t numberMapCurrent = 0; // "13"
    bool IsShowPopupWorldmap = false; // not saved

    // Starts the programme when due and keeps the open flag current (every world-map showing).
    void CheckRefreshEvent();
    // One more sign-in day when the game day of the last one has passed.
    void CheckAndAddSignIn();
    int GetDaySignInCurrent() const;
    bool CanReceive(int id);
    bool CheckReceived(int id);
    void AddReceived(int id);
    bool CanReceiveBonus(int id);
    bool CheckReceivedBonus(int id);
    void AddReceivedBonus(int id);
    int GetNumberReceived() const;
    int GetNumberCanReceive();
    int64_t GetTimeReceiveRemain() const;
    void SetShowWorldmap(bool v) { IsShowPopupWorldmap = v; }
    void UpdateNextDaySignIn() { ++dayIndexSignIn; }

protected:
    const EventMembers::List& Members() const override;

private:
    Data::QuestItem& Item(QuestMapType& map, int id);
    void Start();
};

// Type 12, member "01".
class SevenDayQuestEventData : public EventRecordWith<> {
public:
    std::map<int, QuestEventItem> questEvent; // "10"
    std::map<int, int> mapsNotice;            // "11"

    QuestEventItem& GetOrCreateQuest(int id);
    bool CanReceive(int id, int dayCurrent);
    int GetNumberCanReceive();
    int GetNumberCanReceive(int dayIndex);
    int GetNumberReceived(int dayIndex);
    bool CheckReceivedDay(int dayIndex);
    int GetDaySignInCurrent() const;
    int64_t GetTimeRemainNextDay() const;
    int GetNumberNotify();
    void AddShowNotice(int day);

protected:
    const EventMembers::List& Members() const override;
};

// Type 13 (and 14, 15), member "02".
class SevenDayMiniBundleEventData : public EventRecordWith<> {
public:
    std::map<int, int> maps;          // "10": bundle id -> number bought
    int32_t receivedWinningBundle = 0; // "11"
    std::map<int, int> mapsNotice;    // "12"

    bool CanBuy(const SaleBundleItemData* row);
    bool CheckDayOpen(int dayOpen) const;
    int64_t TimeWillOpen(int64_t dayOpen) const;
    bool CheckReceived(int id) { return GetNumberBuyCurrent(id) > 0; }
    int GetNumberBuyCurrent(int id) { return GetOrCreateItemCurrent(id); }
    int GetOrCreateItemCurrent(int id) { return maps[id]; }
    bool CheckLimitNumberBuy(int id, int limit) { return GetNumberBuyCurrent(id) >= limit; }
    void AddBuyNumber(int id, int number);
    bool CheckReceivedWinningBundle() const { return receivedWinningBundle > 0; }
    bool CanReceiveWinningBundle(int id) { return receivedWinningBundle == 0 && GetNumberBuyCurrent(id) > 0; }
    void AddReceivedWinningBundle();
    bool CheckConditionWinningBundle(const SaleBundleItemData* row) const;
    bool CheckConditionEndiaBundle(const SaleBundleItemData* row) const;
    void AddShowNotice(int id);
    int GetNumberNotifyMiniBundle();
    int GetNumberNotifyWinningBundle();
    int GetNumberNotifyEndiaBundle();

protected:
    const EventMembers::List& Members() const override;
};

// The quests of all seven days, read and started together, bound to the quest record.
class SevenDayNewUserQuest : public EventQuestSet {
public:
    void ReadQuests() override;
    void UpdateDataQuests(QuestMapType* progress) override;
    // The quests of a programme day, in id order; nothing while the record is closed.
    std::optional<QuestList> GetQuests(int dayIndex) const override;
    int GetCountCanReceive() const override { return 0; }
    // The save on increment: the offline root holds the progress.
    void HandleOnIncrementOffline(BaseQuest* quest);

protected:
    bool Open() const override;
};

namespace SevenDay {

void Install();

SevenDaySignInEventData& SignIn();
SevenDayQuestEventData& Quests();
SevenDayMiniBundleEventData& Bundles();

std::vector<const GiftItemLocalData*> SignInRows();
std::vector<const GiftItemLocalData*> BonusRows();
std::vector<const SaleBundleItemData*> MiniGiftRows();
// The large bundle at a position of the bundle table (0 winning start, 1 Endia sword).
const SaleBundleItemData* LargeBundle(int position);

// The claims; each answers whether it granted.
bool ClaimSignIn(int position);
bool ClaimBonus(int position);
bool ClaimQuest(int questId);
// The purchases through the store; `done` gets whether they completed.
void BuyMiniGift(const SaleBundleItemData* row, std::function<void(bool)> done);
void BuyEndia(std::function<void(bool)> done);
// The winning-start bundle in two steps, which its popup runs a frame apart: the hero and rune
// picks go into the shop record, saved at once (false, with the error notice, when the bundle
// cannot be bought now); then the purchase, which grants what the record holds.
bool StoreWinningChoice(int heroId, const std::vector<int>& runeKinds);
void BuyStoredWinning(std::function<void(bool)> done);

// The programme's badge: sign-in, quests and the three bundle notices.
int GetNumberCanReceive();
bool IsOpen();
// At every world-map showing: the start check and the sign-in day.
void UpdateAtWorldMap();

} // namespace SevenDay
