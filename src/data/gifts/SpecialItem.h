#pragma once
// A reward row of item type SpecialItem whose id names a composite or random reward (a random
// 4-star rune, one of each battle item, draws of a random table, a rune of the player's choice).
// GetGifts turns such a row and its quantity into concrete items; kinds that need the player's
// choice stay as one special item for the reward flow to resolve.
#include <string>

#include "data/items/BaseItemData.h"
#include "data/items/GiftItem.h"
#include "foundation/core/EnumList.h"

// Every special kind with its id (the reward row's "id"), listed once: the enum and the kind
// names both come from this list.
#define GW_SPECIAL_ITEM_TYPES(X)                  \
    X(Rune5Star, 0)                               \
    X(RandomRune3Star, 1)                         \
    X(RandomRune4Star, 2)                         \
    X(RandomRune5Star, 3)                         \
    X(SelectedRune5Star, 4)                       \
    X(SelectedRune4Star, 5)                       \
    X(PowerUpPack, 6)                             \
    X(EventNewYearRandomRune3To5StarIAP, 7)       \
    X(EventNewYearRandomHeroPieceIAP, 8)          \
    X(EventNewYearRunePU, 9)                      \
    X(EventNewYearRuneKey, 10)                    \
    X(EventNewYearRuneGem, 11)                    \
    X(EventNewYearRuneCrystal, 12)                \
    X(EventNewYearRandomHeroPieceStory, 13)       \
    X(EventSevenDayNewUserRandomRune3To5Star, 14) \
    X(Rune3Power3Wisdom, 15)                      \
    X(SelectedRune5StarLevel5, 16)                \
    X(SelectedRune5StarLevel10, 17)               \
    X(Rune4StarPower, 18)                         \
    X(SecretChest, 19)                            \
    X(SelectedRune5StarLevel15, 20)               \
    X(SelectedHeroZerovorLaunch, 21)              \
    X(EventNewYearWheelSelected, 22)              \
    X(PowerUpRandom, 23)                          \
    X(None, 24)

// The enum name of a kind; the number as text for a value outside the enum.
GW_ENUM_WITH_NAMES(SpecialItemType, int, GW_SPECIAL_ITEM_TYPES, SpecialItemTypeName)

class SpecialItem : public RewardItemData {
public:
    SpecialItemType specialType = SpecialItemType::Rune5Star;

    SpecialItem() = default;
    explicit SpecialItem(const BaseItemData& item);
    void ParseData(const DataRow& row) override;

    // The concrete items of (kind, quantity); `bundle` is the sale bundle being granted, or null.
    static LocalData::GiftList GetGifts(int specialType, int quantity, const BaseItemData* bundle);
    static LocalData::GiftList GetGifts(SpecialItemType specialType, int quantity, const BaseItemData* bundle) {
        return GetGifts(static_cast<int>(specialType), quantity, bundle);
    }
    static SpecialItemType GetType(int id) { return static_cast<SpecialItemType>(id); }
    // The rune star a kind grants (0 for kinds that grant no rune of a fixed star).
    static int GetStarRune(SpecialItemType type);

    static LocalData::GiftItem GetRune5StarFromQuantity(int type);
    static LocalData::GiftItem GetRandomRune3StarFromQuantity(int type, int quantity);
    static LocalData::GiftItem GetRandomRune4StarFromQuantity(int type, int quantity);
    static LocalData::GiftItem GetRandomRune5StarFromQuantity(int type, int quantity);
};
