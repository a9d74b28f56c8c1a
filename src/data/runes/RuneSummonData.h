#pragma once
// Where new runes come from: the summon rows (price of one and of several runes, the star chances,
// and on row 0 the bag enlargement and set-page prices) and the rune-kind chances. Also the draws
// that summons and reward runes make from them.
#include <memory>
#include <optional>
#include <vector>

#include "data/items/GiftItem.h"
#include "data/shop/ShopItemData.h"

class RuneSummomItemData : public ShopItemData {
public:
    std::vector<float> rates;  // percent per star, the last entry the highest star
    std::optional<RewardItemData> expand;
    std::optional<RewardItemData> expand_number;
    int expand_increment = 0;
    std::optional<RewardItemData> item_change;
    std::optional<RewardItemData> item_unlock_set_3;
    std::optional<RewardItemData> item_unlock_set_4;
    std::optional<RewardItemData> item_unlock_set_5;

    RuneSummomItemData() = default;
    explicit RuneSummomItemData(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;

    const std::vector<float>& Rates() const { return rates; }
    RewardItemData ExpandSpent() const { return expand.value_or(RewardItemData()); }
    RewardItemData ExpandReward() const { return expand_number.value_or(RewardItemData()); }
    // The currency price of the summon: (id, price truncated, spent type), positive.
    RewardItemData SummonSpent() const { return RewardItemData(id_, static_cast<int>(_price), itemBuyType); }
    std::optional<RewardItemData> ItemChange() const { return item_change; }
    std::optional<RewardItemData> ItemUnlockSet3() const { return item_unlock_set_3; }
    std::optional<RewardItemData> ItemUnlockSet4() const { return item_unlock_set_4; }
    std::optional<RewardItemData> ItemUnlockSet5() const { return item_unlock_set_5; }
    // The cost (negative) of the next bag enlargement for a bag of that size; nothing when the
    // enlargement is not configured.
    std::optional<RewardItemData> GetExpandSpentItem(int numberLimitBagCurrent) const;
};

class RuneRateTypeItemData : public BaseItemData {
public:
    std::vector<float> _rate;  // cumulative chance per kind

    RuneRateTypeItemData() = default;
    // `numberRune` kinds ("rune_type_0" ..); MaxNumberRune of the hub when negative.
    explicit RuneRateTypeItemData(const DataRow& row, int numberRune = -1) { ParseRow(row, numberRune); }
    void ParseData(const DataRow& row) override { ParseRow(row, -1); }
    void ParseRow(const DataRow& row, int numberRune);

    const std::vector<float>& Rate() const { return _rate; }
    // A kind by the chances; a kind drawn uniformly among 0 .. 11 when the draw passes the chances.
    int GetRandomRuneType() const;
    int GetRuneTypeForDraw(float r) const;

    // Makes RandomUtils::GetRandomRuneType draw by row 0 of the registered kind-rate table.
    static void InstallRandomRuneTypeProvider();
};

namespace RuneDraw {
// Star from percent chances (last entry the highest star): a draw in [0, 100) against the sums
// from the last entry backwards, the first sum not below the draw wins (a star of chance 0 never
// does); 0 when no entry is reached or the star is out of range.
int RandomRuneStar(const std::vector<float>& rates);
int RandomRuneStar(const std::vector<float>& rates, float draw);
// numberRune new runes (quantity 1) with stars by summon row 0 (one rune) or row 1 (several) and
// random kinds; nothing when that row is missing.
LocalData::GiftList SummonRune(int numberRune);
// The same with a fixed star.
LocalData::GiftList SummonRune(int numberRune, int star);
} // namespace RuneDraw
