/*
 * Builds sale bundles from table rows, tests and describes their unlock conditions, and turns
 * their content rows into gifts. The table and id first decide the bundle's class, then rows with
 * the same id are gathered in its item list, and conditions are attached to the finished bundles.
 * Granting goes through the virtual GetGifts: the plain bundle expands its rows by item type,
 * while the three special kinds mix in what the player picked, read from GiftServices. The raw
 * gift methods skip this expansion and serve for display.
 */
#include "data/shop/SaleBundleItemData.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/gifts/GiftData.h"
#include "data/gifts/GiftServices.h"
#include "data/runes/RuneSummonData.h"
#include "data/gifts/SpecialItem.h"
#include "foundation/localize/LocalizeUtils.h"

using LocalData::GiftItem;
using LocalData::GiftList;

namespace {
constexpr int kSpecialBundleId = 13;
constexpr int kSevenDayWinningBundleId = 4;  // the seven-day event's winning bundle
constexpr int kSelectedRune5Star = static_cast<int>(SpecialItemType::SelectedRune5Star);

GiftItem Plain(const ShopItemData& row) { return GiftItem(row.Id(), row.Quantity(), row.Type()); }
// Takes the row's vip_point value rather than its quantity, and drops any fraction.
GiftItem RowVipPoints(const ShopItemData& row) { return GiftItem(0, static_cast<int>(row.vipPoint), ItemType::VipPoint); }
} // namespace

// ---------------- conditions ----------------

void SaleBundleConditionData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    int type = static_cast<int>(conditionType);
    CSVReader::ParseIntField(row, "condition_type", type);
    // A number outside the enum is stored as it is; IsPassCondition then answers false for it.
    conditionType = static_cast<SaleBundleConditionType>(type);
    // The quantity stands in only when the column is absent; a cell that is there but cannot be
    // read does not bring it in. The base columns must be parsed first, because the fallback uses
    // quantity_.
    if (!CSVReader::ParseIntField(row, "condition_value", ConditionValue) && !row.Has("condition_value"))
        ConditionValue = quantity_;
}

bool SaleBundleConditionData::IsPassCondition() const {
    const auto& s = GiftServices::Get();
    switch (conditionType) {
    case SaleBundleConditionType::PassMap: return s.CheckUnlockMap(ConditionValue);
    case SaleBundleConditionType::HeroOwner: return s.CheckUnlockHero(ConditionValue);
    case SaleBundleConditionType::RequireVip: return s.VipCurrent() >= ConditionValue;
    case SaleBundleConditionType::AnyTime: return true;
    case SaleBundleConditionType::NormalStar: return s.GetNormalStar() >= ConditionValue;
    case SaleBundleConditionType::NightmareStar: return s.GetNightmareStar() >= ConditionValue;
    case SaleBundleConditionType::ChallengeStar: return s.GetChallengeStar() >= ConditionValue;
    // None and unknown kinds never pass, so a single condition of such a kind keeps its bundle
    // locked.
    default: return false;
    }
}

// ---------------- bundle rows ----------------

void SaleBundleItemData::AddData(const DataRow& row) {
    auto item = std::make_shared<ShopItemData>();
    item->ParseData(row);
    // The list does not exist until the first row arrives, which lets other methods tell "no list"
    // from a list that was emptied by ClearData.
    if (!itemList) itemList.emplace();
    itemList->push_back(std::move(item));
}

void SaleBundleItemData::AddData(const BaseItemData& record) {
    auto* shop = dynamic_cast<const ShopItemData*>(&record);
    if (!shop) return;
    if (!itemList) itemList.emplace();
    // The bundle keeps its own copy, cut down to a plain ShopItemData: fields and overrides of a
    // derived record are lost, and later changes to the source do not reach the bundle.
    itemList->push_back(std::make_shared<ShopItemData>(*shop));
}

void SaleBundleItemData::AddCondition(std::shared_ptr<SaleBundleConditionData> condition) {
    if (!condition) return;
    if (!conditions) conditions.emplace();
    conditions->push_back(std::move(condition));
}

std::shared_ptr<ShopItemData> SaleBundleItemData::GetItem(int index) const {
    if (!itemList || index < 0 || index >= static_cast<int>(itemList->size())) return nullptr;
    // The caller shares the row with the bundle, so a change made through this pointer changes the
    // bundle's contents.
    return (*itemList)[static_cast<size_t>(index)];
}

std::optional<std::vector<std::shared_ptr<ShopItemData>>> SaleBundleItemData::GetHeros() const {
    // No list gives nullopt, while a list without heroes gives an empty vector; FindIndexByType
    // below answers nullopt in both cases.
    if (!itemList) return std::nullopt;
    std::vector<std::shared_ptr<ShopItemData>> out;
    for (const auto& row : *itemList)
        if (row && row->GetItemType() == ItemType::Hero) out.push_back(row);
    return out;
}

std::optional<std::vector<int>> SaleBundleItemData::FindIndexByType(ItemType type) const {
    std::vector<int> out;
    if (itemList)
        for (size_t i = 0; i < itemList->size(); ++i)
            if ((*itemList)[i] && (*itemList)[i]->GetItemType() == type) out.push_back(static_cast<int>(i));
    if (out.empty()) return std::nullopt;
    return out;
}

bool SaleBundleItemData::CheckExistItem(ItemType itemType, int id) const {
    if (!itemList) return false;
    for (const auto& row : *itemList)
        if (row && row->GetItemType() == itemType && row->Id() == id) return true;
    return false;
}

// The flag governs special-item rows alone. Rune and random-gift rows are drawn whichever value it
// has, so two calls on the same bundle can give different gifts; a caller that shows a result and
// then grants it should keep the list from one call.
GiftList SaleBundleItemData::ExpandRows(bool expandSpecial) const {
    GiftList out;
    if (!itemList) return out;
    const auto& services = GiftServices::Get();
    for (const auto& rowPtr : *itemList) {
        if (!rowPtr) continue;
        const ShopItemData& row = *rowPtr;
        switch (row.GetItemType()) {
        case ItemType::Rune:
            LocalData::Append(out, RuneDraw::SummonRune(row.Quantity(), DataLimits::LimitMaxStarRune()));
            break;
        case ItemType::SpecialItem:
            // The bundle passes itself along, so the expansion of a special item can depend on the
            // bundle it is in.
            if (expandSpecial) LocalData::Append(out, SpecialItem::GetGifts(row.Id(), row.Quantity(), this));
            else out.push_back(Plain(row));
            break;
        case ItemType::VipPoint: out.emplace_back(0, row.Quantity(), ItemType::VipPoint); break;
        case ItemType::GiftRandom: {
            auto& data = BaseData::Instance();
            // Without the random-gift table, or without an entry for the row's id, the row adds
            // nothing and the other rows are still granted.
            if (!data.HasLocalData(LocalDataType::GIFT_RANDOM)) break;
            auto random = data.GetLocalData<RandomItemLocalData>(LocalDataType::GIFT_RANDOM, row.Id());
            if (!random) break;
            // The quantity counts separate draws: a row with quantity 3 asks for a random gift
            // three times and appends each result.
            for (int i = 0; i < row.Quantity(); ++i) LocalData::Append(out, random->GetRandomGift());
            break;
        }
        case ItemType::AllHeroNotUnlocked:
            // One hero gift of quantity 1 for each hero the service lists; the row's own id and
            // quantity play no part, and an empty list adds nothing.
            for (int hero : services.GetListHeroNotUnlock()) out.emplace_back(hero, 1, ItemType::Hero);
            break;
        case ItemType::AllTowerNotUnlock: LocalData::Append(out, services.GetListTowerNotUnlock()); break;
        default: out.push_back(Plain(row)); break;
        }
    }
    return out;
}

GiftList SaleBundleItemData::GetGifts() const { return ExpandRows(true); }
GiftList SaleBundleItemData::GetGiftsWithoutRandom() const { return ExpandRows(false); }

GiftList SaleBundleItemData::GetRawGiftsItemsData(bool) const {
    GiftList out;
    // A bundle without rows shows nothing at all, even if it has VIP points of its own.
    if (!itemList || itemList->empty()) return out;
    bool hasVip = false;
    for (const auto& row : *itemList) {
        if (!row) continue;
        out.push_back(Plain(*row));
        if (row->GetItemType() == ItemType::VipPoint) hasVip = true;
    }
    // The bundle's own points are added only when no row lists any, so they are not shown twice. A
    // bundle with one gem row and 20 points gives the gem item, then 20 VIP points.
    if (!hasVip)
        if (auto vip = GetVipPoint()) out.push_back(*vip);
    return out;
}

std::optional<GiftItem> SaleBundleItemData::GetRawOneGiftItemData() const {
    auto list = GetRawGiftsItemsData();
    if (list.empty()) return std::nullopt;
    // The list puts the rows before the bundle's VIP points, so this is normally the first content
    // row.
    return list.front();
}

bool SaleBundleItemData::IsPassCondition() const {
    if (!conditions) return true;
    // Every condition has to pass; a null entry does not block the bundle, and a bundle without
    // conditions is open.
    for (const auto& c : *conditions)
        if (c && !c->IsPassCondition()) return false;
    return true;
}

std::shared_ptr<SaleBundleConditionData> SaleBundleItemData::GetCondition(SaleBundleConditionType type) const {
    if (!conditions) return nullptr;
    for (const auto& c : *conditions)
        if (c && c->conditionType == type) return c;
    return nullptr;
}

std::string SaleBundleItemData::GetAllConditionDetails() const {
    std::string out;
    if (!conditions) return out;
    for (size_t i = 0; i < conditions->size(); ++i) {
        // The separator depends on the position alone, so a condition without a text still takes
        // up its line.
        if (i) out += "\n";
        if ((*conditions)[i]) out += GetConditionDetails(*(*conditions)[i]);
    }
    return out;
}

std::string SaleBundleItemData::GetConditionDetails(const SaleBundleConditionData& condition) {
    switch (condition.conditionType) {
    // The VIP level the condition tests, not the row's quantity.
    case SaleBundleConditionType::RequireVip:
        return LocalizeUtils::GetFormattedText("shop/condition_vip", condition.ConditionValue);
    case SaleBundleConditionType::PassMap:
        // The stored map value is shown one higher: a condition value of 4 reads as 5.
        return LocalizeUtils::GetFormattedText("reward/greatwar_unlockcondition", condition.ConditionValue + 1,
                                               LocalizeUtils::GetText("map/map_mode_normal"));
    default: return {};
    }
}

// The class must be settled before any row is read, since it selects the GetGifts override and an
// object cannot change its class later. The table matters as much as the id: id 13 gives the
// special bundle only in ShopSaleBundle and a plain one in another table, whereas each bundle of
// the battle-order table gets that table's class.
std::shared_ptr<SaleBundleItemData> SaleBundleItemData::InitSaleBundleItem(LocalDataType localDataType, int id) {
    if (localDataType == LocalDataType::ShopSaleBundle && id == kSpecialBundleId)
        return std::make_shared<SaleBundleSpecialItemData>();
    if (localDataType == LocalDataType::EVENT_SEVEN_DAY_BUNDLE && id == kSevenDayWinningBundleId)
        return std::make_shared<SaleBundleWinningItemData>();
    if (localDataType == LocalDataType::BATTLE_ORDER_ELITE_BUNDLE) return std::make_shared<SaleBundleBattleOrderItemData>();
    return std::make_shared<SaleBundleItemData>();
}

std::vector<std::shared_ptr<SaleBundleItemData>> SaleBundleItemData::ReadSalebundleLocalData(
    LocalDataType localDataType, const std::vector<DataRow>& rows) {
    return CSVReader::ReadGroupedData<SaleBundleItemData>(
        rows, [localDataType](int id) { return InitSaleBundleItem(localDataType, id); });
}

void SaleBundleItemData::AttachConditions(std::vector<std::shared_ptr<SaleBundleItemData>>& bundles,
                                          const std::vector<DataRow>& conditionRows) {
    for (const auto& row : conditionRows) {
        auto condition = std::make_shared<SaleBundleConditionData>();
        condition->ParseData(row);
        int bundleId = 0;
        // Tested apart from the parse below so that a missing column is reported in the log.
        if (!row.Has("item_id")) {
            CSVReader::LogBadCell(row, "item_id", "missing column, condition dropped");
            continue;
        }
        // Skipping here keeps the initial 0 from being matched with a bundle whose id is 0.
        if (!CSVReader::ParseIntField(row, "item_id", bundleId)) continue;
        // The bundles must already have their ids. Several condition rows may name one bundle and
        // then add up, but a row goes to the first bundle with that id and no further.
        for (auto& bundle : bundles)
            if (bundle && bundle->Id() == bundleId) {
                bundle->AddCondition(condition);
                break;
            }
    }
}

// ---------------- picked-gift bundles ----------------

namespace {
// The rows of a picked-gift bundle as gifts: a rune row draws runes of the top star, a VIP-point
// row gives its points, any other row its item as it stands; `pick` takes a row first when it
// can (true: the row is granted).
template <class Pick>
GiftList PickedGifts(const std::vector<std::shared_ptr<ShopItemData>>* rows, Pick pick) {
    GiftList out;
    if (!rows) return out;
    for (const auto& rowPtr : *rows) {
        if (!rowPtr) continue;
        const ShopItemData& row = *rowPtr;
        // A true answer claims the row even if nothing was added to the list, and the default
        // handling below is then skipped.
        if (pick(row, out)) continue;
        switch (row.GetItemType()) {
        case ItemType::Rune:
            LocalData::Append(out, RuneDraw::SummonRune(row.Quantity(), DataLimits::LimitMaxStarRune()));
            break;
        case ItemType::VipPoint: out.push_back(RowVipPoints(row)); break;
        default: out.push_back(Plain(row)); break;
        }
    }
    return out;
}
} // namespace

GiftList SaleBundleSpecialItemData::GetGifts() const {
    return PickedGifts(itemList ? &*itemList : nullptr, [](const ShopItemData& row, GiftList& out) {
        if (row.GetItemType() != ItemType::CarnivalHeroSelected) return false;
        auto picked = GiftServices::Get().HeroSelectedSpecial();
        // Limited by both the quantity and the number of picks: a row of quantity 3 with two
        // heroes picked gives two heroes.
        for (int i = 0; i < row.Quantity() && i < static_cast<int>(picked.size()); ++i)
            out.emplace_back(picked[static_cast<size_t>(i)], 1, ItemType::Hero);
        return true;
    });
}

GiftList SaleBundleWinningItemData::GetGifts() const {
    GiftList out;
    if (itemList)
        for (const auto& row : *itemList)
            if (row && row->GetItemType() != ItemType::Hero && row->GetItemType() != ItemType::SpecialItem)
                out.push_back(Plain(*row));
    LocalData::Append(out, GiftServices::Get().ListGiftsSelectedWinning());
    return out;
}

GiftList SaleBundleBattleOrderItemData::GetGifts() const {
    return PickedGifts(itemList ? &*itemList : nullptr, [](const ShopItemData& row, GiftList& out) {
        if (row.GetItemType() != ItemType::SpecialItem) return false;
        if (row.Id() == kSelectedRune5Star) {
            // With no rune selected the row gives nothing, and it is still claimed so that the
            // special item itself is not granted in its place.
            if (auto rune = GiftServices::Get().RuneBattleOrderSelected()) out.push_back(*rune);
        } else {
            // Other special items are handed over unexpanded, unlike in the plain bundle's
            // GetGifts.
            out.push_back(Plain(row));
        }
        return true;
    });
}
