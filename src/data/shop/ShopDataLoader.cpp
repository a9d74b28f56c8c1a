/*
 * Reads each shop table through CSVReader, stamps the records with their shop's item type where
 * one applies, and registers the list in BaseData under its key. Lists are moved into BaseData, so
 * every change to a list has to come before its SetLocalData call.
 */
#include "data/shop/ShopDataLoader.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"

namespace {
// One T per row, constructed from the row, each of the given item type.
template <class T>
std::vector<std::shared_ptr<T>> ReadPriced(const std::string& path, ItemType itemType) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& row : CSVReader::ReadAsset(path)) {
        auto record = std::make_shared<T>(row);
        // Set after the constructor has read the row, so the shop's type has the last word over
        // the table's.
        record->SetItemType(itemType);
        list.push_back(std::move(record));
    }
    return list;
}
} // namespace

void ShopDataLoader::LoadData() {
    Log::Info("Read Shop Local Data");
    auto& data = BaseData::Instance();

    data.SetLocalData(ReadPriced<ShopGemItemData>(gemShop, ItemType::Gem), LocalDataType::ShopGem);
    data.SetLocalData(ReadPriced<ShopItemData>(crystalShop, ItemType::Crystal), LocalDataType::ShopCrystal);
    data.SetLocalData(ReadPriced<ShopItemData>(crystalSaleShop, ItemType::Crystal), LocalDataType::SHOP_CRYSTAL_SALE);

    auto powerUps = CSVReader::ReadAndParseData<ShopItemData>(powerUpShop);
    for (auto& item : powerUps) item->SetItemType(ItemType::Power);
    data.SetLocalData(std::move(powerUps), LocalDataType::ShopItem);

    // Bundles come first because conditions are matched to them by id, and both steps must be
    // finished before the list is moved away below.
    auto bundles = SaleBundleItemData::ReadSalebundleLocalData(LocalDataType::ShopSaleBundle, CSVReader::ReadAsset(saleBundle));
    for (auto& bundle : bundles) bundle->SetItemType(ItemType::SaleBundle);
    // A condition naming no bundle is dropped; a row without "item_id" is logged and dropped.
    SaleBundleItemData::AttachConditions(bundles, CSVReader::ReadAsset(saleBundleCondition));
    data.SetLocalData(std::move(bundles), LocalDataType::ShopSaleBundle);

    auto purpleTowers = CSVReader::ReadAndParseData<ShopUnlockHeroItemData>(unlockPurpleTowerDataText);
    for (auto& item : purpleTowers) item->SetItemType(ItemType::UnlockTowerPurple);
    data.SetLocalData(std::move(purpleTowers), LocalDataType::ShopUnlockPurpleTower);

    // These rows are grouped into bundles too, but InitSaleBundleItem has no special class for
    // this table, so all of them are plain bundles.
    data.SetLocalData(SaleBundleItemData::ReadSalebundleLocalData(LocalDataType::SHOP_ANCIENT_COIN,
                                                                  CSVReader::ReadAsset(ancientCoinShop)),
                      LocalDataType::SHOP_ANCIENT_COIN);
}
