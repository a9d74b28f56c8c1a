#pragma once
// The black-market tables into their records: the packages (key BLACK_MARKET 107, one table row
// per reward, grouped by "item_id" in order of first appearance) and the secret chest
// (SECRET_CHEST 118: one random gift whose outcomes are the chest's grouped rows).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/table/CSVReader.h"
#include "data/hub/DataLoader.h"
#include "data/gifts/GiftData.h"
#include "data/hub/TablePaths.h"

class BlackMarketDataLoader : public DataLoader {
public:
    std::string package = TablePaths::BLACK_MARKET;
    std::string secretChest = TablePaths::SECRET_CHEST;

    void LoadData() override {
        ReadBlackMarketBundle();
        ReadSecretChest();
    }
    void ReadBlackMarketBundle();
    void ReadSecretChest();

    // A table grouped by "item_id" into new T records, list index = id.
    template <class T>
    static std::vector<std::shared_ptr<T>> ReadGiftData(const std::string& path) {
        return CSVReader::ReadGroupedData<T>(CSVReader::ReadAsset(path), [](int) { return std::make_shared<T>(); });
    }
    // A random gift (id, quantity 1, item type None) whose outcomes are `items`, rates computed.
    static std::shared_ptr<RandomItemLocalData> CreateRandomItemData(
        int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& items);
    // A list holding just that record.
    static std::vector<std::shared_ptr<RandomItemLocalData>> CreateListRandomItemData(
        int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& items);
};
