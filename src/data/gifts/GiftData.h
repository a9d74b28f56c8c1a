#pragma once
// What the shipped gift tables give: fixed gifts of several items (sign-in days, event gift rows,
// exchanges, the login calendar) and random gifts whose items are drawn by weight from
// alternatives that may themselves hold alternatives. The multi-row records take their own
// columns from the first row of their group (ParseData) and one entry per row (AddData).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/items/GiftItem.h"

enum class TripleEventType : int {
    COMPLETE_MAP_5_3_STAR = 0,
    EQUIP_6_RUNE_3_STAR_ANY_HERO = 1,
    EQUIP_6_RUNE_5_STAR_ANY_HERO = 2,
};

class GiftItemData;

// The entries of a gift record, one table row each, and the gifts they make.
class GiftEntries {
public:
    std::vector<std::shared_ptr<GiftItemData>> ItemsData;

    void ClearData() { ItemsData.clear(); }
    // Special entries expanded, every other entry as a gift item with its star, level and share.
    LocalData::GiftList Gifts() const;
    // Every entry as a gift item, nothing expanded.
    LocalData::GiftList GetGiftItems() const;
};

// A gift whose entries carry a rune star and level and a VIP share for event screens.
class GiftItemData : public BaseItemData, public GiftEntries {
public:
    float vip_bonus_percent = 0;  // "vip_bonus_percent" / 100
    int star = 0;
    int level = 0;

    void ParseData(const DataRow& row) override;
    void AddData(const DataRow& row) override;
    void AddData(const BaseItemData& item) override;

    // The entries as plain items, nothing expanded.
    LocalData::GiftList GetItemsData() const;
    int GetTripleEventType() const { return id_; }
    std::string GetDescription(int tripleEventType) const;
    static std::string GetTripleEventDescription(const BaseItemData& entry);
    // The value form of this record: its triple, star, level, share and entries.
    LocalData::GiftItem ToGiftItem() const;
};

// A plain gift: one plain item per row.
class GiftItemLocalData : public BaseItemData {
public:
    std::vector<std::shared_ptr<GiftItemLocalData>> ItemsData;

    void AddData(const DataRow& row) override;
    void AddData(const BaseItemData& item) override;
    LocalData::GiftList GetGifts() const;
    void GetGifts(const std::function<void(bool, const LocalData::GiftList&)>& callback) const;
    LocalData::GiftList GetRawItemsData() const;
    std::optional<LocalData::GiftItem> GetOneGiftRawItemsData() const;
};

class GamePlayGiftItemLocalData : public GiftItemLocalData {
public:
    int gameMode = 0;
    void ParseData(const DataRow& row) override;
};

// A hero-piece exchange of the lunar new year event; random_id names the random table that pays it.
class ExchangePieceHeroGiftData : public GiftItemLocalData {
public:
    int rewardId = 0;
    void ParseData(const DataRow& row) override;
    LocalData::GiftList GetRewardItem() const;
};

class EventChristmasExchangeData : public BaseItemData, public GiftEntries {
public:
    int Price = 0;
    int LimiteExchange = 0;

    void ParseData(const DataRow& row) override;
    void AddData(const DataRow& row) override;
    void AddData(const BaseItemData& item) override;
};

// One day of the login calendar (one row per day).
class DailyGiftLocalData : public BaseItemData {
public:
    LocalData::GiftItem Gift() const { return LocalData::GiftItem(id_, quantity_, type_); }
};

// A random gift, or one alternative of one.
class RandomItemLocalData : public BaseItemData, public LocalData::IRandomGift {
public:
    float ratePoint = 0;
    float ratePercent = 0;  // cumulative share of the earlier siblings, computed
    int minimum = 0;
    int maximum = 0;        // exclusive
    int value = 0;          // the star of a drawn rune
    int LimitNumber = 0;
    std::vector<std::shared_ptr<RandomItemLocalData>> ItemsData;

    void ParseData(const DataRow& row) override;
    void AddData(const DataRow& row) override;
    void AddData(const BaseItemData& item) override;

    int Minimum() const { return minimum; }
    int Maximum() const { return maximum; }
    int Value() const { return value; }
    void SetItemsData(const std::vector<std::shared_ptr<RandomItemLocalData>>& items) { ItemsData = items; }
    void SetRatePercent(float v) { ratePercent = v; }

    // Shares of the alternatives (recursively); logs "sum rate point error" when the weights do
    // not sum above 0 and leaves them.
    void CalculateRatePercent();
    // One draw: down the alternatives by weight until a record with fewer than two.
    LocalData::GiftList GetRandomGift() const override;
    // What a record with fewer than two alternatives pays.
    LocalData::GiftList Gifts() const;
    static const RandomItemLocalData* GetRandomItem(float ratePercent,
                                                    const std::vector<std::shared_ptr<RandomItemLocalData>>& items);
    // Index of an alternative drawn by weight; 0 with an error line for fewer than two.
    int GetRandomGiftIndex() const;
    // A percent chance: ratePoint above a uniform integer 0 .. 100.
    bool CheckRatePointRandom() const;
    LocalData::GiftList GetRawItemsData() const;
    // One record's own conversion into items (by its kind; quantities from minimum to maximum).
    LocalData::GiftList Convert() const;

    // A record (id, quantity, type) whose alternatives are `items`, shares computed.
    static std::shared_ptr<RandomItemLocalData> CreateRandomItemData(
        int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& items, int quantity = 1, int type = -1);
};

namespace LocalData {
// A gift value's entries with special items expanded.
GiftList GiftsOf(const GiftItem& gift);
// A gift value read from a row: the item columns, "vip_bonus_percent" (/ 100), "star" and "level".
GiftItem GiftItemFromRow(const DataRow& row);
// The triple-event texts of a gift value's entries, as GiftItemData::GetDescription.
std::string GetDescription(const GiftItem& gift, int tripleEventType);
std::string GetTripleEventDescription(const GiftItem& entry);
} // namespace LocalData
