/*
 * Reads the two black-market tables and registers each resulting list with BaseData under its own
 * key. The package rows are grouped by BlackMarketItemData, whereas the chest rows are grouped
 * here and then wrapped in one random gift.
 */
#include "data/shop/BlackMarketDataLoader.h"

#include "data/hub/BaseData.h"
#include "data/shop/BlackMarketItemData.h"

void BlackMarketDataLoader::ReadBlackMarketBundle() {
    BaseData::Instance().SetLocalData(BlackMarketItemData::ReadBlackMarketBundle(CSVReader::ReadAsset(package)),
                                      LocalDataType::BLACK_MARKET);
}

void BlackMarketDataLoader::ReadSecretChest() {
    // The registered list holds one record, with id 0, however many groups the chest table has.
    BaseData::Instance().SetLocalData(CreateListRandomItemData(0, ReadGiftData<RandomItemLocalData>(secretChest)),
                                      LocalDataType::SECRET_CHEST);
}

std::shared_ptr<RandomItemLocalData> BlackMarketDataLoader::CreateRandomItemData(
    int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& items) {
    return RandomItemLocalData::CreateRandomItemData(id, items, 1, static_cast<int>(ItemType::None));
}

std::vector<std::shared_ptr<RandomItemLocalData>> BlackMarketDataLoader::CreateListRandomItemData(
    int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& items) {
    return {CreateRandomItemData(id, items)};
}
