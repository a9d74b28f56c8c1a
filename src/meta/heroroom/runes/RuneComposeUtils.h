#pragma once
// Merging three runes of one kind and star into one rune of the next star: the chosen rune keeps
// its unique id (and its places on the set pages), gains a star and loses its level and pity
// bonus; the two partners, loose runes of the bag, leave it. The price is the target star's
// merge item. Merge and payment are one commit.
#include <optional>
#include <vector>

#include "data/items/BaseItemData.h"
#include "state/runes/RuneItem.h"

enum class RuneComposeResult { Refused = 0, CannotPay = 1, Done = 2 };

class RuneComposeUtils {
public:
    static constexpr int MATERIAL_COUNT = 3;
    // The chosen rune first, then up to two loose bag runes of its kind and star in bag order.
    static std::vector<Data::RuneItem*> GetMaterial(Data::RuneItem* rune);
    // What the merge makes, for display and price: kind, type and quantity of the rune, one star
    // more (capped at the top star), level 0. Never enters the bag.
    static Data::RuneItem GetResult(const Data::RuneItem& rune);
    // The price of the merge (the target star's row), quantity positive; nothing without a row.
    static std::optional<RewardItemData> GetPrice(const Data::RuneItem& rune);
    // Merges after the checks: three runes of the bag, a rune below the top star, a price the
    // player can pay (no popup; CannotPay tells the caller to offer the shop). Posts the merge.
    static RuneComposeResult Compose(Data::RuneItem* rune);
};
