/*
 * Builds black-market packages from table rows and turns their rewards into gifts. One row carries
 * both the package columns and one reward, so the same type serves for both: a package holds its
 * rewards as further records in rewardItems. ReadBlackMarketBundle groups the rows, and GetGifts
 * later walks the rewards collected that way.
 */
#include "data/shop/BlackMarketItemData.h"

#include <map>

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "data/gifts/SpecialItem.h"
#include "engine/core/Console.h"

using LocalData::GiftItem;
using LocalData::GiftList;

void BlackMarketItemData::ParseItemId(const DataRow& row) { CSVReader::ParseIntField(row, "item_id", _itemId); }

// Reads the package side of a row and leaves _itemId alone, so the id by which
// ReadBlackMarketBundle has already filed the record stays valid.
void BlackMarketItemData::ParseBundleData(const DataRow& row) {
    _tabIndex = -1;
    // Rewards must be emptied before AddRewardData runs, or parsing a record again would keep its
    // earlier ones.
    rewardItems.clear();
    static const auto kColumns = Columns::Table(
        Columns::Column("product_id", &BlackMarketItemData::_productID),
        Columns::Column("type", &BlackMarketItemData::type_),
        Columns::Column("price", &BlackMarketItemData::_price),
        Columns::Column("spent_type", &BlackMarketItemData::itemBuyType),
        Columns::Column("consumable", &BlackMarketItemData::consumable),
        Columns::Column("tab_index", &BlackMarketItemData::_tabIndex),
        Columns::Column("tab", &BlackMarketItemData::_tab),
        Columns::Column("recommendation", &BlackMarketItemData::_recommendation),
        Columns::Column("weight", &BlackMarketItemData::_weight),
        Columns::Column("limit_number_in_day", &BlackMarketItemData::_limitNumberInDay),
        Columns::Column("limit_total_number", &BlackMarketItemData::_limitTotalNumber),
        Columns::Column("consumable", &BlackMarketItemData::consumable));
    Columns::Read(row, kColumns, *this);
}

// Reads the reward side of a row, including the rune star and level that GetGifts needs for rune
// rewards.
void BlackMarketItemData::ParseData(const DataRow& row) {
    ShopItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("item_id", &BlackMarketItemData::_itemId),
        Columns::Column("tab", &BlackMarketItemData::_tab),
        Columns::Column("rune_level", &BlackMarketItemData::_runeLevel),
        Columns::Column("rune_star", &BlackMarketItemData::_runeStar),
        Columns::Column("recommendation", &BlackMarketItemData::_recommendation));
    Columns::Read(row, kColumns, *this);
}

void BlackMarketItemData::ParseBundleDataWithReward(const DataRow& row) {
    ParseBundleData(row);
    AddRewardData(row);
}

void BlackMarketItemData::AddRewardData(const DataRow& row) {
    auto reward = std::make_shared<BlackMarketItemData>();
    reward->ParseData(row);
    rewardItems.push_back(std::move(reward));
}

// The type of each reward decides its gift: a rune takes star and level from the reward record,
// not from the package, VIP points get id 0 whatever the row says, and a special item is replaced
// by the gifts it expands to. The result can therefore differ in length from rewardItems.
GiftList BlackMarketItemData::GetGifts() const {
    GiftList out;
    for (const auto& r : rewardItems) {
        if (!r) continue;
        switch (r->GetItemType()) {
        case ItemType::Rune: out.push_back(GiftItem::MakeRune(r->Id(), r->Quantity(), r->_runeStar, r->_runeLevel)); break;
        case ItemType::SpecialItem: LocalData::Append(out, SpecialItem::GetGifts(r->Id(), r->Quantity(), nullptr)); break;
        case ItemType::VipPoint: out.emplace_back(0, r->Quantity(), ItemType::VipPoint); break;
        default: out.emplace_back(r->Id(), r->Quantity(), r->Type()); break;
        }
    }
    return out;
}

namespace {
std::string RewardLines(const BlackMarketItemData& item) {
    std::string out;
    for (const auto& r : item.rewardItems)
        if (r) out += "\t" + std::to_string(r->Type()) + "-" + std::to_string(r->Id()) + "\n";
    return out;
}
} // namespace

void BlackMarketItemData::Log(const std::vector<std::shared_ptr<BlackMarketItemData>>& list) {
    std::string out = "log list:\n";
    for (const auto& p : list) {
        if (!p) continue;
        out += "item: " + std::to_string(p->_itemId) + "-" + std::to_string(p->_limitNumberInDay) + "-" +
               std::to_string(p->_limitTotalNumber) + "\n" + RewardLines(*p);
    }
    // The whole list goes out as one message; an empty list still logs the heading.
    engine::Console::Info(out);
}

void BlackMarketItemData::Log(const BlackMarketItemData& item) {
    engine::Console::Info("log item:\nitem: " + std::to_string(item._itemId) + "\n" + RewardLines(item));
}

// Rows with item ids 7, 7, 3 give two packages in the order 7, 3, the first with two rewards and
// the second with one. The package columns come from the first row of an id; later rows of that id
// only add a reward.
std::vector<std::shared_ptr<BlackMarketItemData>> BlackMarketItemData::ReadBlackMarketBundle(const std::vector<DataRow>& rows) {
    std::vector<std::shared_ptr<BlackMarketItemData>> list;
    std::map<int, std::shared_ptr<BlackMarketItemData>> byId;
    for (const auto& row : rows) {
        auto record = std::make_shared<BlackMarketItemData>(row);
        auto it = byId.find(record->_itemId);
        if (it != byId.end()) {
            it->second->AddRewardData(row);
            continue;
        }
        // The map and the list share the same record, so rewards added through the map also show
        // up in the returned list.
        byId[record->_itemId] = record;
        record->ParseBundleDataWithReward(row);
        list.push_back(record);
    }
    // This comes after parsing because ParseBundleData reads the "type" column into the package.
    // Only the packages are set; the rewards keep their own types, on which GetGifts depends.
    for (auto& p : list) p->SetItemType(ItemType::BlackMarket);
    return list;
}
