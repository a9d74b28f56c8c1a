/*
 * Parses the shop columns shared by the kinds of shop rows and derives from them the gifts, the
 * VIP bonuses and the price texts. The base columns are read first, then the shop columns, and
 * derived classes add theirs after that. Services such as the store's price text and the bonus
 * values are asked for at each call, so results follow the player's current state. The previous
 * price is not formatted on its own: it is the shown price multiplied by the ratio of the two
 * table prices.
 */
#include "data/shop/ShopItemData.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "data/shop/PriceText.h"
#include "data/table/CSVReader.h"
#include "data/table/Columns.h"
#include "data/table/DataParse.h"
#include "data/table/DataText.h"
#include "data/gifts/GiftServices.h"

namespace {
// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace

void ShopItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // Built once, on the first call, and shared by all rows.
    static const auto kColumns = Columns::Table(
        Columns::Column("price", &ShopItemData::_price),
        Columns::Column("price_previous", &ShopItemData::_pricePrevious),
        Columns::Column("product_id", &ShopItemData::_productID),
        Columns::Column("quantity_previous", &ShopItemData::quantity_previous),
        Columns::Column("vip_point", &ShopItemData::vipPoint),
        Columns::Column("unlock_price", &ShopItemData::unlockPrice),
        Columns::Column("limit_number_in_day", &ShopItemData::_limitNumberInDay),
        Columns::Column("limit_total_number", &ShopItemData::_limitTotalNumber),
        Columns::Column("time_reset_next_buy", &ShopItemData::_timeResetNextBuy),
        Columns::Column("day_number_receive", &ShopItemData::_dayNumberReceive),
        Columns::Column("is_promo_iap", &ShopItemData::isPromoIAP),
        Columns::Column("spent_type", &ShopItemData::itemBuyType));
    Columns::Read(row, kColumns, *this);
    if (const std::string* cell = row.Find(CHAMPION_KEY)) isChampion = DataParse::Trim(*cell) == CHAMPION_VALUE;
    // Must follow the column read above, since a row without a usable "spent_quantity" costs its
    // rounded price: 4.6 becomes 5.
    if (!CSVReader::ParseIntField(row, "spent_quantity", itemBuyQuantity)) itemBuyQuantity = RoundHalfEven(_price);
    CSVReader::ParseIntField(row, "consumable", consumable);
    CSVReader::ParseIntField(row, "image_id", imageId);
    CSVReader::ParseIntField(row, "order", order);
}

LocalData::GiftList ShopItemData::GetGifts() const { return {GetGiftItem()}; }

void ShopItemData::GetGifts(const std::function<void(bool, const LocalData::GiftList&)>& callback) const {
    GiftServices::Get().CheckGifts(GetGifts(), callback);
}

LocalData::GiftItem ShopItemData::GetGiftBonusFromVip(int vipBuffType) const {
    float q = GiftServices::Get().GetValueBonus(static_cast<float>(quantity_), vipBuffType);
    return LocalData::GiftItem(id_, RoundHalfEven(q), type_);
}

LocalData::GiftItem ShopItemData::GetGiftBonusFromVip(const std::vector<int>& vipBuffTypes) const {
    const auto& services = GiftServices::Get();
    int sum = 0;
    for (int kind : vipBuffTypes) {
        float v = VipBuffKind::CheckBuffTypeNotIncludeVip(kind)
                      ? services.GetValueBonusOther(static_cast<float>(quantity_), kind)
                      : services.GetValueBonus(static_cast<float>(quantity_), kind);
        // Each kind is rounded before it is added, so two values of 2.5 make 4, not 5. An empty
        // list of kinds gives a quantity of 0.
        sum += RoundHalfEven(v);
    }
    return LocalData::GiftItem(id_, sum, type_);
}

std::optional<LocalData::GiftItem> ShopItemData::GetVipPoint() const {
    if (vipPoint <= 0) return std::nullopt;
    return LocalData::GiftItem(0, static_cast<int>(vipPoint), ItemType::VipPoint);
}

bool ShopItemData::CanBuyItem(bool checkNullProduct) const {
    // With the check on, a row that has a store product id is refused here; with it off, only the
    // spent quantity decides.
    if (checkNullProduct && !_productID.empty()) return false;
    return itemBuyQuantity > 0;
}

std::string ShopItemData::GetLocalPrice() const {
    std::string text = _productID.empty() ? std::string() : GiftServices::Get().GetStorePriceText(_productID);
    // With no product id, no store text or exactly "$0.01", the table price is shown in dollars.
    if (text.empty() || text == "$0.01") return "$" + DataText::ShortFloatText(_price);
    return text;
}

// The same text every screen shows for the old price (DataUtils::ChangeNumberInPriceLocal).
std::string ShopItemData::GetPreviousLocalPrice() const {
    // Scaling the shown text keeps the store's currency and decimal mark: with prices 0.99 and
    // 1.98 the ratio is 2, and "$0.99" becomes "$1.98".
    return PriceText::ChangeNumberInPrice(GetLocalPrice(), static_cast<double>(GetMuriplier()));
}

// A ratio of 1 for a price of zero or less avoids the division and leaves the previous price text
// equal to the current one.
float ShopItemData::GetMuriplier() const { return _price > 0 ? _pricePrevious / _price : 1.0f; }

int ShopItemData::GetSaleOffPercentDisplay() const {
    if (_pricePrevious <= 0) return 0;
    // The cast cuts the fraction off: a price of 2 against a previous 3 shows 33. A price above
    // the previous one gives a negative number.
    return static_cast<int>((_pricePrevious - _price) * 100.0f / _pricePrevious);
}

std::string ShopItemData::ChangeNumberInPrice(const std::string& priceText, float ratio) {
    return PriceText::ChangeNumberInPrice(priceText, static_cast<double>(ratio));
}

LocalData::GiftList ShopGemItemData::GetGifts() const {
    LocalData::GiftList list{GetGiftItem()};
    if (item_bonus) list.emplace_back(item_bonus->Id(), item_bonus->Quantity(), item_bonus->Type());
    return list;
}

LocalData::GiftList ShopGemItemData::GetGiftsApplyVipBonus(int vipBuffType) const {
    // The VIP bonus is applied to the main item alone; the bonus item keeps its own quantity.
    LocalData::GiftList list{GetGiftBonusFromVip(vipBuffType)};
    if (item_bonus) list.emplace_back(item_bonus->Id(), item_bonus->Quantity(), item_bonus->Type());
    return list;
}

void ShopUnlockHeroItemData::ParseData(const DataRow& row) {
    ShopItemData::ParseData(row);
    CSVReader::ParseFloatField(row, "purchase_price", purchase_price);
    CSVReader::ParseIntField(row, "map_unlock_id", mapUnlockId);
}
