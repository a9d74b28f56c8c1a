#pragma once
// The request of the rune choice popup ("SelectedRuneScene"): pick NumberLimit of DataSelect.
#include <functional>
#include <vector>

#include "state/runes/RuneItem.h"

struct SelectRuneItemData {
    int NumberLimit = 0;
    std::vector<Data::RuneItem> DataSelect;
    std::function<void(const std::vector<Data::RuneItem>&)> OnSelected;
    std::function<void(const Data::RuneItem&)> OnClickItem;
};
