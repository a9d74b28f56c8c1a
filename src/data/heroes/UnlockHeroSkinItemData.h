#pragma once
// A bundle that unlocks a hero skin (table hero_skin_unlock): a sale bundle with a lock flag and
// the live events it is exclusive to.
#include <vector>

#include "data/shop/SaleBundleItemData.h"

class UnlockHeroSkinItemData : public SaleBundleItemData {
public:
    // The shop columns, "is_lock" (when present and not empty) and "exclusive_event_type", a list
    // of event kinds separated by ";" (an absent or empty cell: none).
    void ParseData(const DataRow& row) override;
    bool isLock() const { return _isLock; }
    const std::vector<int>& exclusiveEventType() const { return _exclusiveEventType; }

private:
    bool _isLock = false;
    std::vector<int> _exclusiveEventType;
};
