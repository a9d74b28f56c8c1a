/*
 * Decides what the event's market sells, who may still buy it, and how that is saved. Refresh
 * draws stock from the table rows that pass CanBuyBundle, and Buy and BuyRuneBundle raise the
 * counts which IsUnlimitItem compares with the limits, so purchases shape later draws.
 * AutoUpdateData is the entry point that compares the stored window and day with the clock; call
 * it before reading the stock. The caches by item id and by reward key are built from the table
 * and are not saved.
 */
#include "liveops/seasonal/sales/BlackMarketData.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "state/framework/StateJson.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace {
using json = nlohmann::json;

// JSON object keys are strings, so ids are written in decimal: {7: 2} becomes {"7": 2}. ReadCounts
// turns them back with ParseIntKey.
json WriteCounts(const std::map<int, int>& m) {
    json o = json::object();
    for (const auto& [k, v] : m) o[std::to_string(k)] = v;
    return o;
}
// A missing or null member leaves m as it was, so an older value or default survives. Any other
// non-object throws before m is cleared.
void ReadCounts(const json& j, const char* name, std::map<int, int>& m) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw StateJson::BadRecord(std::string("member \"") + name + "\" is not an object");
    m.clear();
    for (const auto& [k, v] : it->items()) m[StateJson::ParseIntKey(k)] = StateJson::Number<int>(v, name);
}
// A tab with an empty inner map is still written, as an empty object, so it is present again after
// ReadNested.
template <class V>
json WriteNested(const std::map<int, std::map<int, V>>& m) {
    json o = json::object();
    for (const auto& [tab, inner] : m) {
        json i = json::object();
        for (const auto& [k, v] : inner) i[std::to_string(k)] = v;
        o[std::to_string(tab)] = std::move(i);
    }
    return o;
}
template <class V>
void ReadNested(const json& j, const char* name, std::map<int, std::map<int, V>>& m) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw StateJson::BadRecord(std::string("member \"") + name + "\" is not an object");
    m.clear();
    for (const auto& [tab, inner] : it->items()) {
        if (!inner.is_object()) throw StateJson::BadRecord(std::string("an entry of \"") + name + "\" is not an object");
        // Taking the reference first creates the tab's entry even when its inner object is empty.
        auto& out = m[StateJson::ParseIntKey(tab)];
        for (const auto& [k, v] : inner.items()) {
            // The branch is chosen at compile time: flags must be real JSON booleans, so a 0 or 1
            // is refused, while other value types go through StateJson::Number.
            if constexpr (std::is_same_v<V, bool>) {
                if (!v.is_boolean()) throw StateJson::BadRecord(std::string("an entry of \"") + name + "\" is not a flag");
                out[StateJson::ParseIntKey(k)] = v.template get<bool>();
            } else {
                out[StateJson::ParseIntKey(k)] = StateJson::Number<V>(v, name);
            }
        }
    }
}
// Looks up without operator[], which would add an entry and can't be used on a const map. An id
// that was not bought yet counts as 0.
int CountOf(const std::map<int, int>& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}
} // namespace

// ---- child records ----

void BlackMarketDailyData::ToJson(json& out) const { out["00"] = WriteCounts(_boughtCounts); }
void BlackMarketDailyData::FromJson(const json& in) { ReadCounts(in, "00", _boughtCounts); }

void BlackMarketRefreshData::ToJson(json& out) const {
    out["00"] = countDown;
    out["01"] = WriteNested(_items);
    out["02"] = WriteNested(_boughtItems);
}
void BlackMarketRefreshData::FromJson(const json& in) {
    StateJson::Read(in, "00", countDown);
    ReadNested(in, "01", _items);
    ReadNested(in, "02", _boughtItems);
}

// ---- the record ----

BlackMarketData::BlackMarketData() { RefreshNewEvent(); }

// Units differ between the two clocks: _lastRefresh is compared in seconds, _lastResetDay in day
// numbers.
int64_t BlackMarketData::Now() { return TimeManager::Instance().NowInSeconds(); }
int64_t BlackMarketData::Today() { return TimeManager::Instance().NowInDays(); }

// Gives an empty list when the table isn't loaded and leaves out null rows, so callers dereference
// the entries without a test.
std::vector<BlackMarketRow> BlackMarketData::TableRows() {
    std::vector<BlackMarketRow> out;
    BaseData& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::BLACK_MARKET)) return out;
    if (auto all = hub.GetAllLocalData<BlackMarketItemData>(LocalDataType::BLACK_MARKET))
        for (const auto& r : *all)
            if (r) out.push_back(r);
    return out;
}

// Quantity is not part of the key: packages giving different amounts of the same reward share it.
// Type 3, id 12, star 1, level 0 gives "3-12-1-0".
std::string BlackMarketData::RewardKey(const BlackMarketItemData& r) {
    return std::to_string(r.Type()) + "-" + std::to_string(r.Id()) + "-" + std::to_string(r._runeStar) + "-" +
           std::to_string(r._runeLevel);
}

void BlackMarketData::InitCacheData() {
    _itemData.clear();
    _itemTypeDic.clear();
    for (const BlackMarketRow& row : TableRows()) {
        // emplace keeps the first row if an item id occurs twice in the table.
        _itemData.emplace(row->itemId(), row);
        for (const auto& reward : row->rewardItems)
            if (reward) _itemTypeDic[RewardKey(*reward)].push_back(row->itemId());
    }
    // An empty draw is stored as -1, so that id resolves to a null row like an unknown one.
    _itemData[-1] = nullptr;
    _itemTypeDic[""];
    cacheBuilt_ = true;
}

const std::map<int, BlackMarketRow>& BlackMarketData::itemData() {
    if (!cacheBuilt_) InitCacheData();
    return _itemData;
}

const std::map<std::string, std::vector<int>>& BlackMarketData::itemTypeDic() {
    if (!cacheBuilt_) InitCacheData();
    return _itemTypeDic;
}

BlackMarketRow BlackMarketData::Row(int itemId) {
    const auto& cache = itemData();
    auto it = cache.find(itemId);
    return it == cache.end() ? nullptr : it->second;
}

// ---- stock ----

void BlackMarketData::AutoUpdateData() {
    AutoRefresh();
    AutoResetNewDay();
}

// Rounds the clock down to a multiple of the window, 10800 seconds. At 25000 the window starts at
// 21600; a stock stamped 21600 or later stays until 32400. The stamp is the window's start, not
// the moment of the draw, because the screen's countdown is worked out from it.
void BlackMarketData::AutoRefresh() {
    const int64_t now = Now();
    const int64_t window = now - now % WINDOW_SECONDS;
    if (_lastRefresh >= window) return;
    _lastRefresh = window;
    Refresh();
}

void BlackMarketData::AutoResetNewDay() {
    if (_lastResetDay < Today()) RefreshNewDay();
}

// Clears only the day's counts. The totals of the run and the current stock stay.
void BlackMarketData::RefreshNewDay() {
    _lastResetDay = Today();
    _dailyData = BlackMarketDailyData{};
    AddStackSaveData();
}

// Replacing the whole record drops the bought flags with the stock they belong to. _lastRefresh is
// left alone, so a refresh paid for by the player doesn't move the end of the window.
void BlackMarketData::Refresh() {
    _refreshData = BlackMarketRefreshData{};
    RandomBundle();
    RandomTab1();
    AddStackSaveData();
}

std::vector<BlackMarketRow> BlackMarketData::GetPoolItems(int tab) {
    std::vector<BlackMarketRow> pool;
    for (const BlackMarketRow& row : TableRows())
        if (row->tabIndex() == tab && CanBuyBundle(row.get())) pool.push_back(row);
    return pool;
}

void BlackMarketData::RandomBundle() {
    // Tab 1 is missing here because RandomTab1 fills it with several packages.
    for (int tab : {0, 2, 3, 4}) {
        const std::vector<BlackMarketRow> pool = GetPoolItems(tab);
        // An empty pool stores -1 instead of leaving the tab out, so GetCurrentBundles still
        // returns one position, holding null.
        const int id = pool.empty() ? -1 : pool[static_cast<size_t>(RandomUtils::Next(static_cast<int>(pool.size())))]->itemId();
        _refreshData._items[tab] = {{0, id}};
    }
}

// Collects the ids that may not be drawn again: those in work, plus every package sharing a reward
// key that work already holds twice. If two drawn packages both give "3-12-1-0", all packages
// listed under that key are excluded. Ids can repeat in the result, which doesn't matter to the
// membership test in RandomTab1.
std::vector<int> BlackMarketData::GetDuplicateItemType(const std::map<int, int>& work) {
    std::vector<int> result;
    std::map<std::string, int> counts;
    const auto& dic = itemTypeDic();
    for (const auto& [key, itemId] : work) {
        if (BlackMarketRow row = Row(itemId)) {
            for (const auto& reward : row->rewardItems) {
                if (!reward) continue;
                const std::string k = RewardKey(*reward);
                if (++counts[k] >= DUPLICATE_ITEM_TYPE_IN_TAB)
                    if (auto it = dic.find(k); it != dic.end()) result.insert(result.end(), it->second.begin(), it->second.end());
            }
        }
        result.push_back(itemId);
    }
    return result;
}

void BlackMarketData::RandomTab1() {
    auto drop = [this](std::vector<const BlackMarketItemData*>& pool, const std::map<int, int>& work) {
        const std::vector<int> excluded = GetDuplicateItemType(work);
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [&](const BlackMarketItemData* r) {
                                      return std::find(excluded.begin(), excluded.end(), r->itemId()) != excluded.end();
                                  }),
                   pool.end());
    };
    // The rows stay alive in the table for the whole draw.
    const std::vector<BlackMarketRow> rows = TableRows();
    std::vector<const BlackMarketItemData*> paid, free;
    for (const BlackMarketRow& row : rows) {
        if (row->tabIndex() != SPECIAL_TAB || !CanBuyBundle(row.get())) continue;
        (row->price() > FREE_PRICE ? paid : free).push_back(row.get());
    }
    std::map<int, int> work;
    // Keys 1 to 7 are paid picks drawn by weight. Each pick shrinks the pool before the next, so
    // no package is drawn twice. A null pick is stored as -1 and keeps its key.
    for (int k = 1; k < MAX_ITEM_IN_TAB_1; ++k) {
        const BlackMarketItemData* pick = RandomUtils::RandomWeight(&paid);
        work[k] = pick ? pick->itemId() : -1;
        drop(paid, work);
    }
    // The free pool is filtered against all paid picks, which is why key 0 is drawn last. If
    // nothing is left, key 0 is not written at all.
    drop(free, work);
    if (const BlackMarketItemData* pick = RandomUtils::RandomWeight(&free)) work[0] = pick->itemId();
    _refreshData._items[SPECIAL_TAB] = work;
}

// Positions follow ascending draw keys and nulls are kept. A slot elsewhere means this position,
// not the key: without key 0 in the special tab, the pick under key 1 is at position 0.
std::vector<BlackMarketRow> BlackMarketData::GetCurrentBundles(int tabIndex) {
    std::vector<BlackMarketRow> out;
    auto it = _refreshData._items.find(tabIndex);
    if (it == _refreshData._items.end()) return out;
    for (const auto& [key, itemId] : it->second) out.push_back(itemId < 0 ? nullptr : Row(itemId));
    return out;
}

// Updates the saved flags and returns a copy of them. A flag goes from false to true but not back
// until Refresh, so a package that becomes unbuyable, for example because its hero was unlocked,
// stays closed for this stock.
std::map<int, bool> BlackMarketData::GetBuyState(int tabIndex) {
    const std::vector<BlackMarketRow> bundles = GetCurrentBundles(tabIndex);
    const int count = static_cast<int>(bundles.size());
    auto found = _refreshData._boughtItems.find(tabIndex);
    if (found == _refreshData._boughtItems.end()) {
        std::map<int, bool> fresh;
        for (int i = 0; i < count; ++i) fresh[i] = false;
        found = _refreshData._boughtItems.emplace(tabIndex, std::move(fresh)).first;
    }
    std::map<int, bool>& states = found->second;
    for (int i = 0; i < count; ++i) {
        bool& s = states[i];
        if (!s) s = !CanBuyBundle(bundles[static_cast<size_t>(i)].get());
    }
    return states;
}

std::vector<BlackMarketRow> BlackMarketData::GetChestPackages() {
    std::vector<BlackMarketRow> out;
    itemData();
    for (const BlackMarketRow& row : TableRows())
        if (row->tabIndex() >= CHEST_TAB0 && row->tabIndex() <= CHEST_TAB2) out.push_back(row);
    return out;
}

// ---- tests ----

bool BlackMarketData::IsUnlimitItem(const BlackMarketItemData* item) const {
    if (!item) return true;
    const int id = item->itemId();
    // A limit of zero or less means no limit. With a limit of 3, a count of 2 still passes (2 < 3)
    // and a count of 3 doesn't. Day and total must both pass.
    const bool day = item->LimitNumberInDay() <= 0 || CountOf(_dailyData._boughtCounts, id) < item->LimitNumberInDay();
    const bool total = item->LimitTotalNumber() <= 0 || CountOf(_boughtCounts, id) < item->LimitTotalNumber();
    return day && total;
}

bool BlackMarketData::CanBuyHeroBundle(int heroId) { return !BaseUser::Instance().InfoData().CheckUnlockHero(heroId); }
bool BlackMarketData::CanBuyTower(int towerId) { return !BaseUser::Instance().ShopData().CheckUnlockTowerPurple(towerId); }

bool BlackMarketData::CanBuyWithReward(const BlackMarketItemData* reward) const {
    if (!IsUnlimitItem(reward)) return false;
    if (!reward) return true;
    if (reward->GetItemType() == ItemType::Hero && !CanBuyHeroBundle(reward->Id())) return false;
    if (reward->GetItemType() == ItemType::UnlockTowerPurple && !CanBuyTower(reward->Id())) return false;
    return true;
}

// One failing reward blocks the whole package. The limits tested here are those of the reward
// rows; CanBuyChestBundle tests the package's own row and ignores unlocked heroes and towers.
bool BlackMarketData::CanBuyBundle(const BlackMarketItemData* item) const {
    if (!item || item->rewardItems.empty()) return true;
    for (const auto& reward : item->rewardItems)
        if (!CanBuyWithReward(reward.get())) return false;
    return true;
}

bool BlackMarketData::CanBuyBundle(int itemId) { return CanBuyBundle(Row(itemId).get()); }

bool BlackMarketData::CanBuyChestBundle(int itemId) { return IsUnlimitItem(Row(itemId).get()); }

// ---- purchases ----

void BlackMarketData::Buy(int itemId, int tab, int index) {
    ++_boughtCounts[itemId];
    // Closes the slot until the next Refresh, even when the limits would allow another purchase.
    _refreshData._boughtItems[tab][index] = true;
    ++_dailyData._boughtCounts[itemId];
    AddStackSaveData();
}

void BlackMarketData::BuyRuneBundle(int itemId) {
    ++_boughtCounts[itemId];
    ++_dailyData._boughtCounts[itemId];
    AddStackSaveData();
}

void BlackMarketData::SetAutoPopup(bool v) {
    // Once the stored value has left 0, further calls do nothing. The value is inverted: 0 means
    // the popup is still due, so a default record answers true from AutoPopup.
    if (autoPopup != 0) return;
    autoPopup = v ? 0 : 1;
    AddStackSaveData();
}

// ---- day and event hooks ----

void BlackMarketData::OnNewDay() { _lastResetDay = Today() - 1; }

// The automatic popup is used once per player, across events: a fresh record and a new run keep
// it. A new run refreshes the rest itself.
const EventMembers::List& BlackMarketData::Members() const {
    using R = BlackMarketData;
    // Only the plain fields are listed. The maps under "11" to "13" are handled by hand in
    // InitData, InsertData, ToJson and FromJson, and a new map needs the same four places.
    static const EventMembers::List list{{"10", &R::_lastRefresh, EventMembers::OnInit},
                                         {"14", &R::_lastResetDay, EventMembers::OnInit},
                                         {"15", &R::autoPopup, EventMembers::Never}};
    return list;
}

void BlackMarketData::InitData() {
    EventRecordWith::InitData();
    _dailyData = {};
    _refreshData = {};
    _boughtCounts.clear();
}

void BlackMarketData::ResetEvent(const EventDataParse* entry) {
    EventRecordWith::ResetEvent(entry);
    RefreshNewEvent();
}

void BlackMarketData::RefreshNewEvent() {
    if (!isOpenEvent) return;
    const int64_t remain = TimeRemain();
    // Of the values that are not positive, only -1 lets the run go on.
    if (remain <= 0 && remain != -1) return;
    RefreshNewDay();
    // A new run starts with no purchases, so its first stock is drawn without the last run's
    // limits.
    _boughtCounts.clear();
    // Must come before Refresh, since RandomTab1 looks up duplicates in these caches.
    InitCacheData();
    // Stamped with the run's start, not the present: if the run began in an earlier window, the
    // next AutoRefresh draws again.
    _lastRefresh = TimeStart;
    Refresh();
    // Replaces the day set by RefreshNewDay, so a run entered on a later day than its start gets a
    // daily reset at the next check.
    _lastResetDay = TimeManager::DayFromTime(TimeStart);
    AddStackSaveData();
}

void BlackMarketData::InsertData(const IChildrenData* data) {
    EventRecordWith::InsertData(data);
    // For a record of another type the cast gives null, and only the base part is taken over.
    auto* l = dynamic_cast<const BlackMarketData*>(data);
    if (!l) return;
    _dailyData = l->_dailyData;
    _refreshData = l->_refreshData;
    _boughtCounts = l->_boughtCounts;
}

void BlackMarketData::ToJson(json& out) const {
    EventRecordWith::ToJson(out);
    json d = json::object();
    _dailyData.ToJson(d);
    out["11"] = std::move(d);
    json r = json::object();
    _refreshData.ToJson(r);
    out["12"] = std::move(r);
    out["13"] = WriteCounts(_boughtCounts);
}

void BlackMarketData::FromJson(const json& in) {
    EventRecordWith::FromJson(in);
    // Child records that are absent or not objects are skipped and keep their present values,
    // whereas a "13" of the wrong type throws.
    if (auto it = in.find("11"); it != in.end() && it->is_object()) _dailyData.FromJson(*it);
    if (auto it = in.find("12"); it != in.end() && it->is_object()) _refreshData.FromJson(*it);
    ReadCounts(in, "13", _boughtCounts);
}
