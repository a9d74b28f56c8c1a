/*
 * Keeps the player's state for the event together with the questions the screens ask of it. The
 * five children are plain values inside one record, reached through its accessors, and none of
 * them saves itself: after a change the caller queues the save on the record. The quoted numbers
 * beside the fields are their JSON keys. Fields starting with "time" hold moments, not durations,
 * and 0 stands for not set yet.
 */
#pragma once
// The Lunar New Year record and its five children: the gift and the mini gift (bought once,
// then claimed day by day), the hero pieces with their daily drop and exchange counters, the
// wheel's tickets, spins and milestone claims, and the shop's buy counts and waiting times.
#include <cstdint>
#include <map>
#include <vector>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "state/framework/BaseItem.h"

class ExchangePieceHeroGiftData;
class SaleBundleItemData;
class ShopItemData;

class NewYearEventLunarGiftData {
public:
    // Claims still owed: 6 after the purchase, one less with each claim.
    int32_t dayReceiveRemain = 0;   // "10"
    // When the next daily gift opens; a claim or a day check moves it on.
    int64_t timeNextDayReceive = 0; // "11"
    // 1 while a gift waits to be claimed, otherwise 0. It is set and not added to, so it never
    // holds two days.
    int32_t canReceive = 0;         // "12"
    // When claiming ends. It doubles as the mark of the purchase, so it must stay above 0 once the
    // days are used up.
    int64_t timeEndReceive = 0;     // "13"

    bool CheckBought() const { return timeEndReceive > 0; }
    int64_t GetTimeRemainBuyItem(int totalDayReceive, int64_t timeEnd) const;
    bool CanBuyItem(int totalDayReceive, int64_t timeEnd) const;
    bool CheckEndReceiveEvent(int64_t timeEnd) const;
    int GetNumberCanReceive(int64_t timeEnd) const;
    bool CanReceive(int64_t timeEnd) const { return GetNumberCanReceive(timeEnd) > 0; }
    int64_t GetTimeRemainNextDayReceive() const;
    int64_t GetTotalTimeRemainReceiveItem() const;
    bool CheckNewDay() const;
    void CheckResetDayReceive(bool isOpenEvent);
    int64_t GetTimeNextDayReceive() const;
    void AddDayReceiveRemain(int day);
    bool GetTabActive(int totalDayReceive, int64_t timeEnd, bool isOpenEvent) const;
    void InitData() { *this = NewYearEventLunarGiftData{}; }
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

class NewYearEventExchangeHeroPieceData {
public:
    // The exchange of the day from which a rune of the highest star may come out: exchanges 1 to 4
    // draw again when they hit one, the 5th takes what it draws.
    static constexpr int NUMBER_RATE_RUNE_5_STAR = 5;
    std::map<int, int> _list;        // "10"
    // Counts dropped items toward the daily limit, whatever quantity each one carries.
    int32_t numberHeroPieceDrop = 0; // "11"
    int64_t timeResetDay = 0;        // "13"
    // Exchanges made since the last day reset; NewYear::Exchange raises it before it draws.
    int32_t numberExchangePiece = 0; // "14"

    // The map's [] adds a missing id with 0, which is why this is not const. Such entries are
    // saved too.
    int GetOrCreateQuantityItem(int id) { return _list[id]; }
    int NumberHeroPiece(int id) { return GetOrCreateQuantityItem(id); }
    Data::BaseItem GetHeroPieceItem(int id);
    // A negative quantity spends pieces. Nothing here stops at 0, so the caller checks CanExchange
    // first.
    void AddQuantity(int id, int quantity) { _list[id] += quantity; }
    void AddHeroPieceDrop(int count) { numberHeroPieceDrop += count; }
    bool CanExchange(const ExchangePieceHeroGiftData& row) const;
    int GetNumberCanReceive() const;
    bool CheckTimeCanDropHeroPiece(bool isOpenEvent, int64_t timeEnd) const;
    bool CheckModeCanDropHeroPiece(int gameMode, int mapId, int wave) const;
    // The day check; true when it reset the counters (the caller queues the save).
    bool CheckResetDay(bool isOpenEvent);
    // The exchange count is left to the day check: with timeResetDay back at 0, the next
    // CheckResetDay of an open event on a synced clock sets it to 0.
    void ResetEvent() {
        _list.clear();
        timeResetDay = 0;
        numberHeroPieceDrop = 0;
    }
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

struct ShopBuyItem {
    int32_t Id = 0;
    int32_t Quantity = 0; // the bought count
    int32_t Type = 0;
    int64_t TimeNextBuy = 0; // "10"
};

class NewYearEventShopData {
public:
    std::map<int, ShopBuyItem> items; // "10"
    int64_t timeSecondsCheck = 0;     // "11"

    // Entries live in a std::map, so the returned reference stays valid when other ids are added,
    // until the map is cleared or loaded again.
    ShopBuyItem& GetOrCreateItem(int id);
    int GetNumberBuyCurrent(int id) { return GetOrCreateItem(id).Quantity; }
    int64_t GetTimeRemainNextBuyCurrent(int id);
    void AddQuantityBuyItem(int id, int quantity, int64_t offsetTime);
    bool CheckCanBuyItem(const ShopItemData& row);
    bool CheckNewDay() const;
    bool CheckResetBuyItem(bool isOpenEvent);
    int64_t GetTimeRemainReset() const;
    int GetNumberCanReceive();
    void ResetEvent() {
        items.clear();
        timeSecondsCheck = 0;
    }
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

class NewYearEventWheelData {
public:
    int32_t wheelTicket = 0;                      // "00"
    // Progress toward the milestones; it rises by the tickets a spin costs.
    int32_t numberSpin = 0;                       // "01"
    PurchaseEventData spinData;                   // "02"
    // The player's choice for a milestone that offers one. While it is empty, such a milestone
    // cannot be claimed.
    std::vector<Data::BaseItem> itemsBonusSelected; // "03"

    bool CanReceive(const ShopItemData& milestone) const;
    bool IsReceived(const ShopItemData& milestone) const;
    void AddReceived(const ShopItemData& milestone);
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

class NewYearEventData : public EventRecordWith<> {
public:
    // Used twice: as the number of days a purchase adds and as the days that must still be left in
    // the event to buy.
    static constexpr int GIFT_DAY_RECEIVE = 6;
    NewYearEventLunarGiftData giftData;          // "10"
    NewYearEventLunarGiftData miniGiftData;      // "11"
    NewYearEventExchangeHeroPieceData pieceData; // "12"
    NewYearEventWheelData wheelData;             // "13"
    NewYearEventShopData shopData;               // "14"

    NewYearEventLunarGiftData& GiftData() { return giftData; }
    NewYearEventLunarGiftData& MiniGiftData() { return miniGiftData; }
    NewYearEventExchangeHeroPieceData& PieceData() { return pieceData; }
    NewYearEventWheelData& WheelData() { return wheelData; }
    NewYearEventShopData& ShopData() { return shopData; }

    int GetNumberCanReceive() const { return 0; }
    // The daily checks the world map runs on each refresh of the event data.
    void UpdateDay();

    void InitData() override;
    void ResetEvent(const EventDataParse* entry) override;

protected:
    const EventMembers::List& Members() const override;
};
