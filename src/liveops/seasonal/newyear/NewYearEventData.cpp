/*
 * Implements the rules and the saved form of the Lunar New Year record. Each child compares stored
 * moments with Now(), and a stored 0 means the thing has not started or its day check is due.
 * UpdateDay runs the children's day checks, which open the next daily gift and clear the daily
 * counters; the queries then read that state. The children change only memory, so whoever changes
 * them queues the save on the record. Each FromJson must read the same keys its ToJson writes.
 */
#include "liveops/seasonal/newyear/NewYearEventData.h"

#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "liveops/seasonal/SeasonalMembers.h"
#include "state/framework/RecordJson.h"
#include "state/shop/DataUtils.h"

using Seasonal::Now;
using Seasonal::ReadInt;

namespace {
constexpr float TIME_SECONDS_OF_DAY = 86400.0f;
constexpr int EVENT_NEW_YEAR_LIMIT_DROP_HERO_PIECE = 30;
constexpr int EVENT_NEW_YEAR_REQUIRE_MAP_ID_CAMPAIGN_DROP_PIECE = 3;
constexpr int EVENT_NEW_YEAR_EXCHANGE_REMAIN_DAY_NOT_DROP = 4;
} // namespace

// ---- Gift ----

int64_t NewYearEventLunarGiftData::GetTimeRemainBuyItem(int totalDayReceive, int64_t timeEnd) const {
    // Buying closes a full set of gift days before the event ends. With 6 days to receive and 7
    // days left, one day remains to buy; with 6 or fewer left the result is 0 or negative and the
    // sale is over.
    return timeEnd - Now() - int64_t(totalDayReceive) * Seasonal::Day();
}

// The end time stays above 0 after the last claim, so the gift can be bought once in a run of the
// event, until InitData clears the record.
bool NewYearEventLunarGiftData::CanBuyItem(int totalDayReceive, int64_t timeEnd) const {
    return dayReceiveRemain == 0 && timeEndReceive == 0 && GetTimeRemainBuyItem(totalDayReceive, timeEnd) > 0;
}

// Also true before the purchase, when timeEndReceive is 0, so callers that must tell the two apart
// ask CheckBought first. The event's own end cuts the claims off even if gift days are left.
bool NewYearEventLunarGiftData::CheckEndReceiveEvent(int64_t timeEnd) const {
    const int64_t now = Now();
    return timeEndReceive < now || timeEnd < now;
}

// Answers 1 or 0, not the number of days owed: one gift can wait at a time.
int NewYearEventLunarGiftData::GetNumberCanReceive(int64_t timeEnd) const {
    return dayReceiveRemain >= 1 && Seasonal::Synced() && !CheckEndReceiveEvent(timeEnd) && canReceive >= 1 && CheckBought()
               ? 1
               : 0;
}

int64_t NewYearEventLunarGiftData::GetTimeRemainNextDayReceive() const { return timeNextDayReceive - Now(); }
int64_t NewYearEventLunarGiftData::GetTotalTimeRemainReceiveItem() const { return timeEndReceive - Now(); }
bool NewYearEventLunarGiftData::CheckNewDay() const { return Seasonal::Synced() && timeNextDayReceive < Now(); }

// Opens one gift however many days went by, so missed days do not pile up. The new state needs no
// save of its own: after a reload the old timeNextDayReceive is still in the past and the check
// gives the same result. The claim changes the record for good.
void NewYearEventLunarGiftData::CheckResetDayReceive(bool isOpenEvent) {
    if (!isOpenEvent || !CheckNewDay() || !CheckBought()) return;
    timeNextDayReceive = GetTimeNextDayReceive();
    canReceive = 1;
}

// Finds the next day boundary on a grid that ends at timeEndReceive. Say the purchase day ends at
// E: the end is E + 6 days, and with 6 days remaining start is E. At E + 1.5 days the steps E and
// E + 1 are past, so E + 2 is returned. Before the purchase both fields are 0, all steps lie in
// the past, and the end of the current game day is used.
int64_t NewYearEventLunarGiftData::GetTimeNextDayReceive() const {
    const int64_t day = Seasonal::Day();
    const int64_t start = timeEndReceive - int64_t(dayReceiveRemain) * day;
    const int64_t now = Now();
    for (int i = 0; i <= dayReceiveRemain; ++i) {
        const int64_t t = start + int64_t(i) * day;
        if (now < t) return t;
    }
    return Seasonal::EndOfGameDay();
}

// Serves the purchase with a positive day and the claim with -1. Buying 6 days sets the next gift
// to the end of today and the end to 6 days after that; a claim leaves the end alone and takes one
// day off. The next time must be computed before dayReceiveRemain changes, because the grid in
// GetTimeNextDayReceive starts from the old count.
void NewYearEventLunarGiftData::AddDayReceiveRemain(int day) {
    timeNextDayReceive = GetTimeNextDayReceive();
    if (day > 0) timeEndReceive = timeNextDayReceive + int64_t(day) * Seasonal::Day();
    canReceive = 0;
    dayReceiveRemain += day;
}

// A bought gift keeps its tab until its last day has passed; an unbought one loses it as soon as
// it can no longer be bought.
bool NewYearEventLunarGiftData::GetTabActive(int totalDayReceive, int64_t timeEnd, bool isOpenEvent) const {
    if (CheckBought()) return isOpenEvent && timeEndReceive >= Now();
    return isOpenEvent && GetTimeRemainBuyItem(totalDayReceive, timeEnd) > 0;
}

void NewYearEventLunarGiftData::ToJson(nlohmann::json& out) const {
    out["10"] = dayReceiveRemain;
    out["11"] = timeNextDayReceive;
    out["12"] = canReceive;
    out["13"] = timeEndReceive;
}

void NewYearEventLunarGiftData::FromJson(const nlohmann::json& in) {
    dayReceiveRemain = int32_t(ReadInt(in, "10"));
    timeNextDayReceive = ReadInt(in, "11");
    canReceive = int32_t(ReadInt(in, "12"));
    timeEndReceive = ReadInt(in, "13");
}

// ---- Hero pieces ----

Data::BaseItem NewYearEventExchangeHeroPieceData::GetHeroPieceItem(int id) {
    // Asking for a hero not held yet adds an entry of 0 to the map.
    return Data::BaseItem(id, GetOrCreateQuantityItem(id), static_cast<int>(ItemType::EventNewYearHeroPiece));
}

// Needs one piece of each hero in the row. An empty row or an empty hero slot blocks the exchange,
// and the lookup uses find so that a mere check adds no entries.
bool NewYearEventExchangeHeroPieceData::CanExchange(const ExchangePieceHeroGiftData& row) const {
    if (row.ItemsData.empty()) return false;
    for (const auto& hero : row.ItemsData) {
        if (!hero) return false;
        auto it = _list.find(hero->Id());
        if (it == _list.end() || it->second < 1) return false;
    }
    return true;
}

// Judges each row alone against the same stock. If two rows ask for one hero and a single piece is
// held, both may count, although one exchange uses that piece up.
int NewYearEventExchangeHeroPieceData::GetNumberCanReceive() const {
    int n = 0;
    for (const auto& row : Seasonal::Rows<ExchangePieceHeroGiftData>(LocalDataType::EVENT_NEW_YEAR_EXCHANGE_PIECE_HERO))
        if (row && CanExchange(*row)) ++n;
    return n;
}

bool NewYearEventExchangeHeroPieceData::CheckTimeCanDropHeroPiece(bool isOpenEvent, int64_t timeEnd) const {
    // Drops stop 4 days before the event ends, while pieces already held can still be exchanged.
    return isOpenEvent && Now() < timeEnd - EVENT_NEW_YEAR_EXCHANGE_REMAIN_DAY_NOT_DROP * Seasonal::Day();
}

// The limit is tested before a drop, so one drop may pass it: at 29 counted, a drop of 3 is still
// given and leaves 32. Mode 1 needs wave 5 or later, which GetHeroPiece relies on for its number
// of draws.
bool NewYearEventExchangeHeroPieceData::CheckModeCanDropHeroPiece(int gameMode, int mapId, int wave) const {
    if (numberHeroPieceDrop >= EVENT_NEW_YEAR_LIMIT_DROP_HERO_PIECE) return false;
    if (gameMode == 0 || gameMode == 5) return mapId >= EVENT_NEW_YEAR_REQUIRE_MAP_ID_CAMPAIGN_DROP_PIECE;
    if (gameMode == 1) return wave > 4;
    return true;
}

// Both counters go back to 0 once per game day, and the held pieces stay. A timeResetDay of 0
// makes the first check of a fresh record run the reset.
bool NewYearEventExchangeHeroPieceData::CheckResetDay(bool isOpenEvent) {
    if (!isOpenEvent || !Seasonal::Synced() || timeResetDay >= Now()) return false;
    timeResetDay = Seasonal::EndOfGameDay();
    numberExchangePiece = 0;
    numberHeroPieceDrop = 0;
    return true;
}

void NewYearEventExchangeHeroPieceData::ToJson(nlohmann::json& out) const {
    out["10"] = Seasonal::WriteIntMap(_list);
    out["11"] = numberHeroPieceDrop;
    out["13"] = timeResetDay;
    out["14"] = numberExchangePiece;
}

void NewYearEventExchangeHeroPieceData::FromJson(const nlohmann::json& in) {
    _list = Seasonal::ReadIntMap(in, "10");
    numberHeroPieceDrop = int32_t(ReadInt(in, "11"));
    timeResetDay = ReadInt(in, "13");
    numberExchangePiece = int32_t(ReadInt(in, "14"));
}

// ---- Shop ----

ShopBuyItem& NewYearEventShopData::GetOrCreateItem(int id) {
    // The Id is set at once, because FromJson files entries by their stored Id and not by the JSON
    // key.
    auto it = items.find(id);
    if (it != items.end()) return it->second;
    ShopBuyItem& item = items[id];
    item.Id = id;
    return item;
}

int64_t NewYearEventShopData::GetTimeRemainNextBuyCurrent(int id) { return GetOrCreateItem(id).TimeNextBuy - Now(); }

void NewYearEventShopData::AddQuantityBuyItem(int id, int quantity, int64_t offsetTime) {
    ShopBuyItem& item = GetOrCreateItem(id);
    item.Quantity += quantity;
    // Scales the wait to the length of the event's day. With a Day() of 86400 an offset of 3600
    // gives 3600; half that day length would give 1800. An offset of 0 lets the next purchase
    // follow at once.
    const float scaled = static_cast<float>(offsetTime * Seasonal::Day());
    item.TimeNextBuy = Now() + static_cast<int64_t>(scaled / TIME_SECONDS_OF_DAY);
}

// A limit below 1 means no limit. Both limits read the same Quantity: rows with a daily limit are
// zeroed by CheckResetBuyItem, the others keep their count for the whole event.
bool NewYearEventShopData::CheckCanBuyItem(const ShopItemData& row) {
    ShopBuyItem& item = GetOrCreateItem(row.Id());
    if (row.CanBuyFree() && Seasonal::Synced() && Now() < item.TimeNextBuy) return false;
    if (row.LimitTotalNumber() > 0 && item.Quantity >= row.LimitTotalNumber()) return false;
    return row.LimitNumberInDay() < 1 || item.Quantity < row.LimitNumberInDay();
}

bool NewYearEventShopData::CheckNewDay() const { return Seasonal::Synced() && timeSecondsCheck < Now(); }

// The shop turns over at the end of the calendar day, whereas gifts and pieces follow the game
// day. Only the counts of rows with a daily limit are cleared; the wait for a free row runs on.
bool NewYearEventShopData::CheckResetBuyItem(bool isOpenEvent) {
    if (!isOpenEvent || !CheckNewDay()) return false;
    timeSecondsCheck = Seasonal::EndOfCalendarDay();
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP))
        if (row && row->LimitNumberInDay() > 0) GetOrCreateItem(row->Id()).Quantity = 0;
    return true;
}

int64_t NewYearEventShopData::GetTimeRemainReset() const {
    const float ratio = static_cast<float>(Seasonal::Day()) / TIME_SECONDS_OF_DAY;
    return static_cast<int64_t>(ratio * static_cast<float>(Seasonal::EndOfCalendarDay() - Now()));
}

// Counts the rows with a waiting time whose wait is over. A row never taken has a TimeNextBuy of 0
// and counts as well.
int NewYearEventShopData::GetNumberCanReceive() {
    int n = 0;
    for (const auto& row : Seasonal::Rows<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP)) {
        if (!row || row->TimeResetNextBuy() <= 0) continue;
        if (Seasonal::Synced() && GetOrCreateItem(row->Id()).TimeNextBuy < Now()) ++n;
    }
    return n;
}

void NewYearEventShopData::ToJson(nlohmann::json& out) const {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [id, i] : items) o[std::to_string(id)] = {{"i", i.Id}, {"q", i.Quantity}, {"t", i.Type}, {"10", i.TimeNextBuy}};
    out["10"] = std::move(o);
    out["11"] = timeSecondsCheck;
}

void NewYearEventShopData::FromJson(const nlohmann::json& in) {
    // Cleared first, so that loading over a used record leaves no old entries behind.
    items.clear();
    if (auto it = in.find("10"); it != in.end() && it->is_object())
        for (const auto& [k, v] : it->items()) {
            if (!v.is_object()) continue;
            ShopBuyItem b;
            b.Id = int32_t(ReadInt(v, "i"));
            b.Quantity = int32_t(ReadInt(v, "q"));
            b.Type = int32_t(ReadInt(v, "t"));
            b.TimeNextBuy = ReadInt(v, "10");
            items[b.Id] = b;
        }
    timeSecondsCheck = ReadInt(in, "11");
}

// ---- Wheel ----

bool NewYearEventWheelData::CanReceive(const ShopItemData& milestone) const {
    const bool canPurchase = spinData.TryGetValue(milestone.Id()) < milestone.LimitTotalNumber() &&
                             DataUtils::CanBuyBundle(milestone);
    return canPurchase && numberSpin >= milestone.ItemBuyQuantity();
}

bool NewYearEventWheelData::IsReceived(const ShopItemData& milestone) const {
    return spinData.IsPurchased(milestone.Id(), milestone.LimitTotalNumber());
}

void NewYearEventWheelData::AddReceived(const ShopItemData& milestone) { spinData.AddPurchased(milestone.Id()); }

void NewYearEventWheelData::ToJson(nlohmann::json& out) const {
    out["00"] = wheelTicket;
    out["01"] = numberSpin;
    out["02"] = RecordJson::WriteObject(spinData);
    nlohmann::json a = nlohmann::json::array();
    for (const Data::BaseItem& b : itemsBonusSelected) a.push_back({{"i", b.Id}, {"q", b.Quantity}, {"t", b.Type}});
    out["03"] = std::move(a);
}

void NewYearEventWheelData::FromJson(const nlohmann::json& in) {
    wheelTicket = int32_t(ReadInt(in, "00"));
    numberSpin = int32_t(ReadInt(in, "01"));
    // Emptied before reading, so a save without this object does not leave earlier claims in
    // place.
    spinData.Clear();
    RecordJson::ReadObject(in, "02", spinData);
    itemsBonusSelected.clear();
    if (auto it = in.find("03"); it != in.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_object())
                itemsBonusSelected.emplace_back(int(ReadInt(v, "i")), int(ReadInt(v, "q")), int(ReadInt(v, "t")));
}

// ---- Root ----

void NewYearEventData::UpdateDay() {
    const bool open = IsOpenEvent();
    bool changed = shopData.CheckResetBuyItem(open);
    giftData.CheckResetDayReceive(open);
    miniGiftData.CheckResetDayReceive(open);
    // The check stands on the left of the || on purpose: the other way round, a shop reset would
    // short-circuit it and the piece counters would keep yesterday's values.
    changed = pieceData.CheckResetDay(open) || changed;
    if (changed) AddStackSaveData();
}

// The members' own steps clear them, on a fresh record and on a new run.
const EventMembers::List& NewYearEventData::Members() const {
    using R = NewYearEventData;
    using Seasonal::Member;
    constexpr auto own = EventMembers::Never;
    // The list holds pointers to members and not to data, so one static copy serves every record
    // object. These keys name the children in the save and must not change between versions.
    static const EventMembers::List list{Member("10", &R::giftData, own), Member("11", &R::miniGiftData, own),
                                         Member("12", &R::pieceData, own), Member("13", &R::wheelData, own),
                                         Member("14", &R::shopData, own)};
    return list;
}

void NewYearEventData::InitData() {
    EventRecordWith::InitData();
    giftData.InitData();
    miniGiftData.InitData();
    pieceData.ResetEvent();
    shopData.ResetEvent();
    wheelData = NewYearEventWheelData{};
}

void NewYearEventData::ResetEvent(const EventDataParse* entry) {
    // The base resets its part first, then each child returns to its starting state: purchase,
    // pieces, shop counts, tickets, spins and picks of the last run are dropped.
    EventRecordWith::ResetEvent(entry);
    giftData.InitData();
    miniGiftData.InitData();
    pieceData.ResetEvent();
    shopData.ResetEvent();
    wheelData.wheelTicket = 0;
    wheelData.numberSpin = 0;
    wheelData.spinData.Clear();
    wheelData.itemsBonusSelected.clear();
}
