#pragma once
// A skill that a tower or its troops can be given during a battle; `price` holds the gold of
// each of its levels.
#include <vector>

class BaseSkill {
public:
    virtual ~BaseSkill() = default;
    std::vector<int> price;
    // The price of `level`, 0 outside the list.
    int GetPrice(int level) const {
        return level >= 0 && level < int(price.size()) ? price[size_t(level)] : 0;
    }
};
