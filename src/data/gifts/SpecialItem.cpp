/*
 * Expands a special reward row into the concrete gifts to grant. GetGifts first looks the kind up
 * in two small tables, random runes and random-table draws, and leaves the rest to a switch, so a
 * kind listed in a table never reaches the switch. Rune kinds that may be random go through
 * KindOrRandom, and random tables are read by Draws. Choices the player has already saved come
 * from GiftServices; without a matching one the reward is passed on as a single selectable item.
 */
#include "data/gifts/SpecialItem.h"

#include <utility>

#include "data/hub/BaseData.h"
#include "data/table/DataTypes.h"
#include "data/gifts/GiftServices.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"

using LocalData::GiftItem;
using LocalData::GiftList;

namespace {
constexpr int kGreatWarBundleSelectRuneId = 3;  // the great-war shop bundle whose rune the player picks
constexpr int kRunePower = 0;
constexpr int kRuneCooldown = 9;

constexpr int kRuneKindCount = 12;

// A negative kind asks for a random one; a kind past the twelve is a table error and gets one too.
int KindOrRandom(int type) {
    // Kinds 0 to 11 pass unchanged. Only a kind of 12 or more is logged, because a negative one is
    // a normal request.
    if (type >= kRuneKindCount) Log::Error("[SpecialItem] Rune kind " + std::to_string(type) + " does not exist, a random kind is used");
    return type < 0 || type >= kRuneKindCount ? RandomUtils::GetRandomRuneType() : type;
}

// The kind is drawn once per call, so -1 with quantity 5 asks for five runes of one random kind; a
// caller that wants a mix has to call it once per unit.
GiftItem Rune(int type, int quantity, int star) { return GiftItem::MakeRune(KindOrRandom(type), quantity, star, 0); }

GiftItem Selectable(int kind, int quantity) { return GiftItem(kind, quantity, ItemType::SpecialItem); }

// q draws of row 0 of a random table.
GiftList Draws(LocalDataType table, int quantity) {
    GiftList out;
    if (quantity <= 0) return out;
    // A missing record gives an empty list, the same as a quantity of zero or less, so the caller
    // cannot tell the two apart.
    auto record = BaseData::Instance().GetLocalData<LocalData::IRandomGift>(table, 0);
    if (!record) return out;
    for (int i = 0; i < quantity; ++i) LocalData::Append(out, record->GetRandomGift());
    return out;
}

GiftItem PowerItem(int kind) { return GiftItem(kind, 1, ItemType::Power); }

// The random-rune kinds: one rune of a random kind per unit, with this many stars below the most.
constexpr std::pair<SpecialItemType, int> kRandomRunes[] = {
    {SpecialItemType::RandomRune3Star, 2}, {SpecialItemType::RandomRune4Star, 1}, {SpecialItemType::RandomRune5Star, 0}};
// The kinds that draw from a random table, with their tables.
constexpr std::pair<SpecialItemType, LocalDataType> kDrawTables[] = {
    {SpecialItemType::EventNewYearRandomRune3To5StarIAP, LocalDataType::EVENT_NEW_YEAR_RATE_RUNE_IAP},
    {SpecialItemType::EventNewYearRandomHeroPieceIAP, LocalDataType::EVENT_NEW_YEAR_RATE_PIECE_HERO_IAP},
    {SpecialItemType::EventNewYearRandomHeroPieceStory, LocalDataType::EVENT_NEW_YEAR_RATE_PIECE_HERO_STORY},
    {SpecialItemType::EventSevenDayNewUserRandomRune3To5Star, LocalDataType::EVENT_SEVEN_DAY_RATE_RUNE}};
} // namespace

GW_ENUM_NAME_FUNCTION(SpecialItemType, GW_SPECIAL_ITEM_TYPES, SpecialItemTypeName)

SpecialItem::SpecialItem(const BaseItemData& item) {
    // The parse fills id_, which the cast then reads, so the order matters. The cast is unchecked:
    // an id outside the list is kept as a value with no name.
    RewardItemData::ParseData(&item);
    specialType = static_cast<SpecialItemType>(id_);
}

void SpecialItem::ParseData(const DataRow& row) {
    RewardItemData::ParseData(row);
    specialType = static_cast<SpecialItemType>(id_);
}

int SpecialItem::GetStarRune(SpecialItemType type) {
    // Stars are counted down from the limit: with a limit of 5 the kinds below give 5, 4 or 3, and
    // a higher limit raises them all.
    const int m = DataLimits::LimitMaxStarRune();
    switch (type) {
    case SpecialItemType::Rune5Star:
    case SpecialItemType::RandomRune5Star:
    case SpecialItemType::SelectedRune5Star:
    case SpecialItemType::SelectedRune5StarLevel5:
    case SpecialItemType::SelectedRune5StarLevel10:
    case SpecialItemType::SelectedRune5StarLevel15: return m;
    case SpecialItemType::RandomRune4Star:
    case SpecialItemType::SelectedRune4Star:
    case SpecialItemType::Rune4StarPower: return m - 1;
    case SpecialItemType::RandomRune3Star: return m - 2;
    default: return 0;
    }
}

GiftItem SpecialItem::GetRune5StarFromQuantity(int type) { return Rune(type, 1, DataLimits::LimitMaxStarRune()); }
GiftItem SpecialItem::GetRandomRune3StarFromQuantity(int type, int quantity) {
    return Rune(type, quantity, DataLimits::LimitMaxStarRune() - 2);
}
GiftItem SpecialItem::GetRandomRune4StarFromQuantity(int type, int quantity) {
    return Rune(type, quantity, DataLimits::LimitMaxStarRune() - 1);
}
GiftItem SpecialItem::GetRandomRune5StarFromQuantity(int type, int quantity) {
    return Rune(type, quantity, DataLimits::LimitMaxStarRune());
}

GiftList SpecialItem::GetGifts(int kind, int quantity, const BaseItemData* bundle) {
    GiftList out;
    const int m = DataLimits::LimitMaxStarRune();
    const auto& services = GiftServices::Get();
    const auto type = static_cast<SpecialItemType>(kind);
    for (const auto& [randomKind, starsBelowMost] : kRandomRunes) {
        if (randomKind != type) continue;
        // One call per unit, so that each rune draws its own kind: quantity 3 gives three entries
        // that may differ.
        for (int i = 0; i < quantity; ++i) out.push_back(Rune(-1, 1, m - starsBelowMost));
        return out;
    }
    for (const auto& [drawKind, table] : kDrawTables)
        if (drawKind == type) return Draws(table, quantity);
    switch (type) {
    // Here the quantity is the rune's kind, not a count: 9 gives one rune of kind 9 at the most
    // stars, and 12 is logged and replaced by a random kind.
    case SpecialItemType::Rune5Star: out.push_back(GetRune5StarFromQuantity(quantity)); break;
    case SpecialItemType::SelectedRune5Star:
    case SpecialItemType::SelectedRune4Star:
    case SpecialItemType::SelectedRune5StarLevel10:
    case SpecialItemType::SelectedRune5StarLevel15:
    case SpecialItemType::EventNewYearWheelSelected: out.push_back(Selectable(kind, quantity)); break;
    case SpecialItemType::PowerUpPack:
        for (int i = 0; i < quantity; ++i)
            for (int p = 0; p < POWER_TYPE_COUNT; ++p) out.push_back(PowerItem(p));
        break;
    case SpecialItemType::Rune3Power3Wisdom:
        // Quantity 2 runs six rounds of one rune each: 6 power and 6 cooldown runes, 12 entries.
        for (int i = 0; i < 3 * quantity; ++i) {
            out.push_back(GiftItem::MakeRune(kRunePower, 1, m));
            out.push_back(GiftItem::MakeRune(kRuneCooldown, 1, m));
        }
        break;
    case SpecialItemType::SelectedRune5StarLevel5:
        // The saved choice is used for this one bundle and replaces the whole reward, whatever the
        // quantity. The null test comes first because bundle is null when no sale bundle is being
        // granted.
        if (bundle && bundle->GetItemType() == ItemType::GreatWarShopBundle && bundle->Id() == kGreatWarBundleSelectRuneId &&
            services.GreatWarHadSelectedRuneShop())
            out = services.GreatWarRuneSelectedShop();
        else
            out.push_back(Selectable(kind, quantity));
        break;
    case SpecialItemType::Rune4StarPower:
        for (int i = 0; i < quantity; ++i) out.push_back(GiftItem::MakeRune(kRunePower, 1, m - 1));
        break;
    case SpecialItemType::SecretChest:
        out = Draws(LocalDataType::SECRET_CHEST, quantity);
        if (out.empty()) Log::Info("random empty");
        break;
    case SpecialItemType::SelectedHeroZerovorLaunch: {
        auto heroes = services.ZerovorLaunchHeroesIdSelected();
        // The picks count only when their number equals the quantity: two picks for a quantity of
        // 3 leave one selectable item of quantity 3.
        if (!heroes.empty() && static_cast<int>(heroes.size()) == quantity) out = heroes;
        else out.push_back(Selectable(kind, quantity));
        break;
    }
    case SpecialItemType::PowerUpRandom:
        // One of the first four kinds (meteor, frost, healing ward, Roroz) with equal chance:
        // the land mine comes only in the full pack.
        for (int i = 0; i < quantity; ++i) out.push_back(PowerItem(RandomUtils::Range(0, POWER_TYPE_COUNT - 1)));
        break;
    default: Log::Error("[SpecialItem] Not implement: " + SpecialItemTypeName(type)); break;
    }
    return out;
}
