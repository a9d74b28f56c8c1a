/*
 * Holds the products in a map for lookup by id and in a list for their order; an id joins the list
 * only when the map accepts it, so the two stay in step.
 */
#include "data/shop/IAPManager.h"

IAPManager& IAPManager::Instance() {
    static IAPManager instance;
    return instance;
}

const IAPManager::Product* IAPManager::Find(const std::string& productId) const {
    auto it = products_.find(productId);
    return it == products_.end() ? nullptr : &it->second;
}

void IAPManager::Add(std::shared_ptr<const ShopItemData> row, bool consumable) {
    if (!row || row->productID().empty()) return;
    if (products_.emplace(row->productID(), Product{row, consumable}).second) order_.push_back(row->productID());
}
