/*
 * Prices upgrade trees from the star-cost tables: one function adds up what the bought levels
 * cost, the other tests whether the remaining stars can buy a further level.
 */
#include "state/progress/StarBudget.h"

#include <algorithm>
#include <optional>

#include "state/framework/StateServices.h"

namespace StarBudget {

int Spent(const std::vector<Data::Upgrade>& tree, int table, int maxLevels) {
    int total = 0;
    const StateContent& c = StateServices::Content();
    for (size_t i = 0; i < tree.size(); ++i) {
        // A negative Level adds nothing. Costs are looked up by position i, not by the entry's Id,
        // so the tree's order must match the table.
        const int levels = std::min(tree[i].Level, maxLevels);
        for (int level = 0; level < levels; ++level) {
            std::optional<int> cost = c.upgradeStarCost(table, static_cast<int>(i), level);
            if (!cost) break; // no row: the entry adds nothing more
            total += *cost;
        }
    }
    return total;
}

bool CanBuyNext(const std::vector<Data::Upgrade>& tree, int table, int remaining) {
    const StateContent& c = StateServices::Content();
    for (size_t i = 0; i < tree.size(); ++i) {
        for (int level = std::max(tree[i].Level, 0); level <= 4; ++level) {
            std::optional<int> cost = c.upgradeStarCost(table, static_cast<int>(i), level);
            // A missing row is passed over here, whereas Spent ends the entry at it.
            if (cost && remaining >= *cost) return true;
        }
    }
    return false;
}

} // namespace StarBudget
