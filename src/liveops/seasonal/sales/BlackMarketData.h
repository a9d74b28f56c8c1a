#pragma once
// The black market's saved record: the random stock of the current three-hour window (one package
// in each bundle tab, up to eight in the special tab), the slots bought of it, and the purchase
// counts of today and of the event run that the limits of the packages are tested against. The
// chest packages are always on sale while the event is open; they are not part of the stock.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/shop/BlackMarketItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"

using BlackMarketRow = std::shared_ptr<const BlackMarketItemData>;

// What was bought today ("00": package item id -> times).
class BlackMarketDailyData {
public:
    std::map<int, int> _boughtCounts;
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

// The current stock and what was bought of it.
class BlackMarketRefreshData {
public:
    int countDown = 0;                             // "00", never changed
    std::map<int, std::map<int, int>> _items;      // "01": tab -> draw key -> package item id (-1 none)
    std::map<int, std::map<int, bool>> _boughtItems; // "02": tab -> slot -> bought or not buyable
    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

class BlackMarketData : public EventRecordWith<> {
public:
    static constexpr int BUNDLE_TAB_COUNT = 5;
    static constexpr int SPECIAL_TAB = 1;
    static constexpr int MAX_ITEM_IN_TAB_1 = 8;
    static constexpr float FREE_PRICE = 0;
    static constexpr int CHEST_TAB0 = 5, CHEST_TAB1 = 6, CHEST_TAB2 = 7;
    static constexpr int REFRESH_TIME = 3;  // hours
    static constexpr int64_t WINDOW_SECONDS = REFRESH_TIME * 3600;
    static constexpr int DUPLICATE_ITEM_TYPE_IN_TAB = 2;

    BlackMarketData();

    int64_t LastRefresh() const { return _lastRefresh; }
    BlackMarketDailyData& dailyData() { return _dailyData; }
    BlackMarketRefreshData& refreshData() { return _refreshData; }
    std::map<int, int>& boughtCounts() { return _boughtCounts; }
    int64_t LastResetDay() const { return _lastResetDay; }
    // Every package of the table by item id, plus -1 -> none (built on first use).
    const std::map<int, BlackMarketRow>& itemData();
    const std::map<std::string, std::vector<int>>& itemTypeDic();

    // ---- stock ----
    void AutoUpdateData();
    void AutoRefresh();
    void AutoResetNewDay();
    void Refresh();
    std::vector<BlackMarketRow> GetCurrentBundles(int tabIndex);
    std::map<int, bool> GetBuyState(int tabIndex);
    std::vector<BlackMarketRow> GetChestPackages();

    // ---- tests ----
    bool IsUnlimitItem(const BlackMarketItemData* item) const;
    bool CanBuyWithReward(const BlackMarketItemData* reward) const;
    bool CanBuyBundle(const BlackMarketItemData* item) const;
    bool CanBuyBundle(int itemId);
    bool CanBuyChestBundle(int itemId);
    static bool CanBuyHeroBundle(int heroId);
    static bool CanBuyTower(int towerId);

    // ---- purchases ----
    void Buy(int itemId, int tab, int index);
    void BuyRuneBundle(int itemId);

    // ---- automatic popup ----
    bool AutoPopup() const { return autoPopup == 0; }
    void SetAutoPopup(bool v);

    // ---- day and event hooks ----
    void OnNewDay();
    GW_SAVE_STEPS;
    void ResetEvent(const EventDataParse* entry) override;

    // "{type}-{Id}-{runeStar}-{runeLevel}" of a reward row.
    static std::string RewardKey(const BlackMarketItemData& reward);
    // Every package of the shipped table, in table order.
    static std::vector<BlackMarketRow> TableRows();

    void RefreshNewDay();
    void RefreshNewEvent();
    // Builds the caches from the table anew (also when a new event starts).
    void InitCacheData();

protected:
    const EventMembers::List& Members() const override;

private:
    void RandomBundle();
    void RandomTab1();
    std::vector<BlackMarketRow> GetPoolItems(int tab);
    std::vector<int> GetDuplicateItemType(const std::map<int, int>& work);
    BlackMarketRow Row(int itemId);
    static int64_t Now();
    static int64_t Today();

    int64_t _lastRefresh = 0;         // "10"
    BlackMarketDailyData _dailyData;  // "11"
    BlackMarketRefreshData _refreshData; // "12"
    std::map<int, int> _boughtCounts; // "13"
    int64_t _lastResetDay = 0;        // "14"
    int autoPopup = 0;                // "15"

    bool cacheBuilt_ = false;
    std::map<int, BlackMarketRow> _itemData;
    std::map<std::string, std::vector<int>> _itemTypeDic;
};
