#pragma once
// The shop tables into their records: gem, crystal and crystal-sale packs (keys ShopGem 12,
// ShopCrystal 13, SHOP_CRYSTAL_SALE 154), the battle-item shop (ShopItem 14), the sale bundles
// with their unlock conditions (ShopSaleBundle 15), the purple-tower unlocks
// (ShopUnlockPurpleTower 63) and the ancient-coin shop (SHOP_ANCIENT_COIN 110).
#include <string>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"

class ShopDataLoader : public DataLoader {
public:
    std::string gemShop = TablePaths::SHOP_GEM;
    std::string crystalShop = TablePaths::SHOP_CRYSTAL;
    std::string crystalSaleShop = TablePaths::SHOP_CRYSTAL_SALE;
    std::string powerUpShop = TablePaths::SHOP_POWER_ITEM;
    std::string saleBundle = TablePaths::SALE_BUNDLE;
    std::string saleBundleCondition = TablePaths::SALE_BUNDLE_CONDITION;
    std::string ancientCoinShop = TablePaths::SHOP_ANCIENT_COIN;
    std::string unlockPurpleTowerDataText = TablePaths::SHOP_UNLOCK_PURPLE_TOWER;

    // Every list gets the item type of its shop whatever the table's "type" column holds (the
    // ancient-coin rows keep their own). A missing table registers an empty list.
    void LoadData() override;
};
