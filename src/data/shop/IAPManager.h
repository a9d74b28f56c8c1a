#pragma once
// The purchase layer's product list: every shop row that is sold for real money, keyed by its
// store product id, with whether buying it again is possible (consumable). The data step fills
// it; the store connection reads it. A desktop build has no store, so nothing here sells.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/shop/ShopItemData.h"

class IAPManager {
public:
    struct Product {
        std::shared_ptr<const ShopItemData> row;
        bool consumable = false;
    };
    static IAPManager& Instance();

    // Adds the rows with the given flag; a row without a product id is left out. A product id met
    // again keeps its first row.
    template <class T>
    void AddProducts(const std::vector<std::shared_ptr<T>>& list, bool isConsumable) {
        for (const auto& row : list) Add(row, isConsumable);
    }
    // Adds the rows, each with its own consumable flag.
    template <class T>
    void AddProducts(const std::vector<std::shared_ptr<T>>& list) {
        for (const auto& row : list)
            if (row) Add(row, row->IsConsumable());
    }
    void ClearProducts() {
        products_.clear();
        order_.clear();
    }
    const Product* Find(const std::string& productId) const;
    // Product ids in the order they were added.
    const std::vector<std::string>& ProductIds() const { return order_; }

private:
    void Add(std::shared_ptr<const ShopItemData> row, bool consumable);
    std::map<std::string, Product> products_;
    std::vector<std::string> order_;
};
