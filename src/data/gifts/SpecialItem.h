#pragma once
// A reward row of item type SpecialItem whose id names a composite or random reward (a random
// 4-star rune, one of each battle item, draws of a random table, a rune of the player's choice).
// GetGifts turns such a row and its quantity into concrete items; kinds that need the player's
// choice stay as one special item for the reward flow to resolve.
#include <string>

#include "data/items/BaseItemData.h"
#include "data/items/GiftItem.h"

enum class SpecialItemType : int {
    Rune5Star = 0,
    RandomRune3Star = 1,
    RandomRune4Star = 2,
    RandomRune5Star = 3,
    SelectedRune5Star = 4,
    SelectedRune4Star = 5,
    PowerUpPack = 6,
    EventNewYearRandomRune3To5StarIAP = 7,
    EventNewYearRandomHeroPieceIAP = 8,
    EventNewYearRunePU = 9,
    EventNewYearRuneKey = 10,
    EventNewYearRuneGem = 11,
    EventNewYearRuneCrystal = 12,
    EventNewYearRandomHeroPieceStory = 13,
    EventSevenDayNewUserRandomRune3To5Star = 14,
    Rune3Power3Wisdom = 15,
    SelectedRune5StarLevel5 = 16,
    SelectedRune5StarLevel10 = 17,
    Rune4StarPower = 18,
    SecretChest = 19,
    SelectedRune5StarLevel15 = 20,
    SelectedHeroZerovorLaunch = 21,
    EventNewYearWheelSelected = 22,
    PowerUpRandom = 23,
    None = 24,
};

std::string SpecialItemTypeName(SpecialItemType type);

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
