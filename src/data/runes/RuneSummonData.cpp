/*
 * Turns table rows into summon prices and chance lists, and draws new runes from them. Star
 * chances stay as percents and are summed during the draw, while kind chances are summed once at
 * parse time as fractions of 1. SummonRune picks a summon row, draws a star from its rates and
 * asks RandomUtils for the kind; InstallRandomRuneTypeProvider links that request to the kind
 * table.
 */
#include "data/runes/RuneSummonData.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/table/DataCells.h"
#include "data/gifts/GiftServices.h"
#include "foundation/util/RandomUtils.h"

namespace {
constexpr int kRuneTypeNone = 12;
constexpr int kRuneKindCount = 12;
} // namespace

void RuneSummomItemData::ParseData(const DataRow& row) {
    ShopItemData::ParseData(row);
    DataCells::ParseFloatList(row, "rate", rates);
    expand = DataCells::ParseItemCell(row, "expand");
    expand_number = DataCells::ParseItemCell(row, "expand_number");
    CSVReader::ParseIntField(row, "expand_increment", expand_increment);
    item_change = DataCells::ParseItemCell(row, "item_chance");
    item_unlock_set_3 = DataCells::ParseItemCell(row, "item_unlock_set_3");
    item_unlock_set_4 = DataCells::ParseItemCell(row, "item_unlock_set_4");
    item_unlock_set_5 = DataCells::ParseItemCell(row, "item_unlock_set_5");
}

// Each full n slots beyond the initial bag size raise the price by expand_increment. With a base
// price of 100, n 5, an increment of 50 and 12 slots beyond the initial size, steps is 2 and the
// returned quantity is -200.
std::optional<RewardItemData> RuneSummomItemData::GetExpandSpentItem(int limit) const {
    int q = expand ? expand->Quantity() : 0;
    int n = expand_number ? expand_number->Quantity() : 0;
    if (q <= 0 || n <= 0) return std::nullopt;
    // A limit below the initial size counts as no enlargement, so it costs the base price.
    int extra = std::max(limit - DataLimits::InitialInventory(), 0);
    int steps = static_cast<int>(static_cast<float>(extra) / static_cast<float>(n));
    return RewardItemData(expand->Id(), -(q + expand_increment * steps), expand->Type());
}

void RuneRateTypeItemData::ParseRow(const DataRow& row, int numberRune) {
    BaseItemData::ParseData(row);
    if (numberRune < 0) numberRune = BaseData::Instance().configData.MaxNumberRune;
    _rate.clear();
    float sum = 0;
    for (int n = 0; n < numberRune; ++n) {
        float chance = 0;
        std::string key = "rune_type_" + std::to_string(n);
        if (!row.Has(key)) continue;
        CSVReader::ParseFloatField(row, key, chance);
        sum += chance / 100.0f;
        _rate.push_back(sum);
    }
}

// With the sums 0.1, 0.1 and 0.4, a draw of 0.1 gives 0 and a draw of 0.25 gives 2, since entry 1
// adds nothing to the sum before it. Index 12 and a draw above the last sum both give -1, which
// GetRandomRuneType turns into a uniform draw.
int RuneRateTypeItemData::GetRuneTypeForDraw(float r) const {
    float previous = 0;
    for (size_t i = 0; i < _rate.size(); ++i) {
        // A kind of chance 0 never comes out, not even for a draw that equals its sum.
        if (r <= _rate[i] && _rate[i] > previous) return static_cast<int>(i) == kRuneTypeNone ? -1 : static_cast<int>(i);
        previous = _rate[i];
    }
    return -1;
}

int RuneRateTypeItemData::GetRandomRuneType() const {
    int kind = GetRuneTypeForDraw(RandomUtils::Range(0.0f, 1.0f));
    return kind >= 0 ? kind : RandomUtils::Range(0, kRuneKindCount);
}

void RuneRateTypeItemData::InstallRandomRuneTypeProvider() {
    // The table is looked up at each draw, so one registered after this call is used too. Without
    // the table or its row 0 the kinds are equally likely.
    RandomUtils::runeTypeProvider = [] {
        auto& data = BaseData::Instance();
        if (data.HasLocalData(LocalDataType::RUNE_RATE_TYPE_DATA))
            if (auto row = data.GetLocalData<RuneRateTypeItemData>(LocalDataType::RUNE_RATE_TYPE_DATA, 0))
                return row->GetRandomRuneType();
        return RandomUtils::Range(0, kRuneKindCount);
    };
}

namespace RuneDraw {

int RandomRuneStar(const std::vector<float>& rates, float draw) {
    const int m = DataLimits::LimitMaxStarRune();
    float sum = 0;
    for (int i = static_cast<int>(rates.size()) - 1; i >= 0; --i) {
        const float rate = rates[static_cast<size_t>(i)];
        sum += rate;
        // The upper bound belongs to the star; a star of chance 0 never comes out.
        if (rate > 0 && draw <= sum) {
            // With rates 50, 30, 20 and a top star of 6, a draw of 20 gives 6, a draw of 45 gives
            // 5 and a draw of 60 gives 4.
            int star = m - (static_cast<int>(rates.size()) - 1 - i);
            return star < 0 || star > m ? 0 : star;
        }
    }
    return 0;
}

int RandomRuneStar(const std::vector<float>& rates) { return RandomRuneStar(rates, RandomUtils::Range(0.0f, 100.0f)); }

namespace {
std::shared_ptr<RuneSummomItemData> SummonRow(int numberRune) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::RuneSummon)) return nullptr;
    return data.GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, numberRune == 1 ? 0 : 1);
}
} // namespace

LocalData::GiftList SummonRune(int numberRune) {
    LocalData::GiftList out;
    auto row = SummonRow(numberRune);
    if (!row) return out;
    for (int i = 0; i < numberRune; ++i) {
        // The star is drawn before the kind, so a seeded run gives the same runes everywhere.
        const int star = RandomRuneStar(row->Rates());
        const int kind = RandomUtils::GetRandomRuneType();
        out.push_back(LocalData::GiftItem::MakeRune(kind, 1, star));
    }
    return out;
}

LocalData::GiftList SummonRune(int numberRune, int star) {
    LocalData::GiftList out;
    // The row only has to exist here: its rates are not read, and the star is passed on as given.
    if (!SummonRow(numberRune)) return out;
    for (int i = 0; i < numberRune; ++i)
        out.push_back(LocalData::GiftItem::MakeRune(RandomUtils::GetRandomRuneType(), 1, star));
    return out;
}

} // namespace RuneDraw
