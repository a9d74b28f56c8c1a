#include "data/shop/BlackMarketItemData.h"

#include <map>

#include "data/table/CSVReader.h"
#include "data/gifts/SpecialItem.h"
#include "engine/core/Console.h"

using LocalData::GiftItem;
using LocalData::GiftList;

void BlackMarketItemData::ParseItemId(const DataRow& row) { CSVReader::ParseIntField(row, "item_id", _itemId); }

void BlackMarketItemData::ParseBundleData(const DataRow& row) {
    _tabIndex = -1;
    rewardItems.clear();
    CSVReader::ParseStringField(row, "product_id", _productID);
    CSVReader::ParseIntField(row, "type", type_);
    CSVReader::ParseFloatField(row, "price", _price);
    CSVReader::ParseIntField(row, "spent_type", itemBuyType);
    CSVReader::ParseIntField(row, "consumable", consumable);
    CSVReader::ParseIntField(row, "tab_index", _tabIndex);
    CSVReader::ParseStringField(row, "tab", _tab);
    CSVReader::ParseStringField(row, "recommendation", _recommendation);
    CSVReader::ParseIntField(row, "weight", _weight);
    CSVReader::ParseIntField(row, "limit_number_in_day", _limitNumberInDay);
    CSVReader::ParseIntField(row, "limit_total_number", _limitTotalNumber);
    CSVReader::ParseIntField(row, "consumable", consumable);
}

void BlackMarketItemData::ParseData(const DataRow& row) {
    ShopItemData::ParseData(row);
    CSVReader::ParseIntField(row, "item_id", _itemId);
    CSVReader::ParseStringField(row, "tab", _tab);
    CSVReader::ParseIntField(row, "rune_level", _runeLevel);
    CSVReader::ParseIntField(row, "rune_star", _runeStar);
    CSVReader::ParseStringField(row, "recommendation", _recommendation);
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
    engine::Console::Info(out);
}

void BlackMarketItemData::Log(const BlackMarketItemData& item) {
    engine::Console::Info("log item:\nitem: " + std::to_string(item._itemId) + "\n" + RewardLines(item));
}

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
        byId[record->_itemId] = record;
        record->ParseBundleDataWithReward(row);
        list.push_back(record);
    }
    for (auto& p : list) p->SetItemType(ItemType::BlackMarket);
    return list;
}
