#pragma once
// The star budgets of the three upgrade trees, shared by the progress record (which holds the
// bought levels of each tree) and the currency record (which holds the stars and what is left of
// them to spend). A tree is a list of entries with a bought Level each; `table` is the tree's
// StateContent star-cost table.
#include <vector>

#include "state/progress/ProgressItems.h"

// The stars left to spend in each tree; the currency record answers.
class IStarBudgets {
public:
    virtual ~IStarBudgets() = default;
    virtual int StarUpgrade() const = 0;
    virtual int NightmareStarUpgrade() const = 0;
    virtual int HellStarUpgrade() const = 0;
};

namespace StarBudget {
// Stars spent in one tree: per entry the costs of its levels 0 .. Level - 1, at most `maxLevels`
// of them; an entry stops at its first level without a cost row.
int Spent(const std::vector<Data::Upgrade>& tree, int table, int maxLevels);
// Whether some level of an entry from its bought Level up to the last (4) costs no more than
// `remaining`.
bool CanBuyNext(const std::vector<Data::Upgrade>& tree, int table, int remaining);
} // namespace StarBudget
