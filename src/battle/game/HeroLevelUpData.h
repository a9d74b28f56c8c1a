#pragma once
// The data of the hero level-up popup: the heroes that reached the level cap in a battle and
// what to do when the popup closes.
#include <functional>
#include <vector>

#include "state/progress/ProgressItems.h"

class HeroLevelUpData {
public:
    HeroLevelUpData(std::vector<Data::HeroItem> h, std::function<void()> cb) : heroes(std::move(h)), callback(std::move(cb)) {}
    std::vector<Data::HeroItem> heroes;
    std::function<void()> callback;
};
