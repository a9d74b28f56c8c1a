/*
 * Turns table rows into reward records and answers two lookups on them. The two Read functions
 * group rows into lists indexed by day or by video id and pad the gaps with empty records; within
 * an entry, ParseData starts the gifts afresh and AddData appends to them. The ad drops and the
 * Facebook rewards are parsed from a single row each, and PickDrop and GetQuantityGift then read
 * them without changing them.
 */
#include "data/gifts/RewardTableData.h"

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "data/table/DataCells.h"

void InvestItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    gifts.clear();
    gifts.push_back(GetItemParse());
}

void InvestItemData::AddData(const DataRow& row) {
    // GetItemParse builds the gift from the base item fields, so this row has to be parsed into
    // them first. Afterwards those fields describe the latest row, while gifts keeps one entry per
    // row.
    BaseItemData::ParseData(row);
    gifts.push_back(GetItemParse());
}

std::vector<std::shared_ptr<InvestItemData>> InvestItemData::ReadInvestData(const std::vector<DataRow>& rows) {
    std::vector<std::shared_ptr<InvestItemData>> list;
    for (const auto& row : rows) {
        int day = 0;
        CSVReader::ParseIntField(row, "item_id", day);
        if (day < 0) {
            CSVReader::LogBadCell(row, "item_id", "negative day, row skipped");
            continue;
        }
        // Rows with days 0, 0, 2 give a list of three: the second row adds to day 0, the third
        // pads day 1 and parses day 2. A later row for day 1 lands here too and becomes that day's
        // first gift.
        if (day < static_cast<int>(list.size())) {
            list[static_cast<size_t>(day)]->AddData(row);
            continue;
        }
        while (static_cast<int>(list.size()) <= day) list.push_back(std::make_shared<InvestItemData>());
        list[static_cast<size_t>(day)]->ParseData(row);
    }
    return list;
}

void RewardVideoData::AddGift(const DataRow& row) {
    if (auto gift = DataCells::ParseItemCell(row, "gift")) gifts.push_back(*gift);
}

void RewardVideoData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    rewardId = static_cast<RewardVideoType>(id_);
    gifts.clear();
    AddGift(row);
    CSVReader::ParseIntField(row, "require_number", requireNumber);
}

void RewardVideoData::AddData(const DataRow& row) {
    AddGift(row);
    CSVReader::ParseIntField(row, "require_number", requireNumber);
}

std::vector<std::shared_ptr<RewardVideoData>> RewardVideoData::ReadRewardVideoData(const std::vector<DataRow>& rows) {
    std::vector<std::shared_ptr<RewardVideoData>> list;
    for (const auto& row : rows) {
        int id = 0;
        CSVReader::ParseIntField(row, "id", id);
        if (id < 0) {
            CSVReader::LogBadCell(row, "id", "negative id, row skipped");
            continue;
        }
        bool found = false;
        // The search goes by stored id, since an index inside the list may still be a padded slot;
        // a slot whose id does not match is filled by ParseData below.
        for (auto& r : list)
            if (r && r->Id() == id) {
                r->AddData(row);
                found = true;
                break;
            }
        if (found) continue;
        while (static_cast<int>(list.size()) <= id) list.push_back(std::make_shared<RewardVideoData>());
        list[static_cast<size_t>(id)]->ParseData(row);
    }
    return list;
}

void ItemDropAdsData::ParseData(const DataRow& row) {
    for (const char* key : {"id", "name", "value", "percent"})
        if (!row.Has(key)) CSVReader::LogBadCell(row, key, "missing column, default used");
    static const auto kColumns = Columns::Table(
        Columns::Column("id", &ItemDropAdsData::id),
        Columns::Column("name", &ItemDropAdsData::itemName),
        Columns::Column("value", &ItemDropAdsData::numberDrop),
        Columns::Column("percent", &ItemDropAdsData::percentDrop_));
    Columns::Read(row, kColumns, *this);
}

int ItemDropAdsData::PickDrop(const std::vector<std::shared_ptr<ItemDropAdsData>>& rows, float r) {
    float sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // With shares 0.2, 0.3 and 0.5 the sums run 20, 50, 100, so r = 35 gives index 1. Null
        // rows add nothing but keep their index, and a draw above the last sum falls through to
        // -1.
        sum += rows[i]->percentDrop();
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}

void FBItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    if (row.Has("gift")) {
        gifts.emplace();
        CSVReader::ParseListIntField(row, "gift", *gifts, '@');
    }
}

int FBItemData::GetQuantityGift(int index, bool canMin) const {
    // With gifts 10, 20, 30, index 1 gives 20, and index 5 gives 30 with canMin or 0 without it.
    if (!gifts) return 0;
    if (index >= 0 && index < static_cast<int>(gifts->size())) return (*gifts)[static_cast<size_t>(index)];
    if (canMin && !gifts->empty()) return gifts->back();
    return 0;
}
