#pragma once
// The value form in which the static records hand out what a player receives: an item triple
// (id, quantity, item type) with the extras of a gift entry (the rune's star and level, the VIP
// share of event screens) and, for a gift of gifts, its entries. A rune is a GiftItem of type
// Rune whose Id is the rune kind; the player state turns these values into its saved items and
// runes when it grants them.
#include <string>
#include <vector>

#include "data/items/ItemType.h"

namespace LocalData {

class GiftItem {
public:
    GiftItem() = default;
    GiftItem(int id, int quantity, int type) : Id(id), Quantity(quantity), Type(type) {}
    GiftItem(int id, int quantity, ItemType type) : Id(id), Quantity(quantity), Type(static_cast<int>(type)) {}
    // A rune of kind `runeType` (item type Rune).
    static GiftItem MakeRune(int runeType, int quantity, int star, int level = 0) {
        GiftItem g(runeType, quantity, ItemType::Rune);
        g.star = star;
        g.level = level;
        return g;
    }

    int Id = 0;
    int Quantity = 0;
    int Type = 0;
    float vip_bonus_percent = 0;
    int star = 0;
    int level = 0;
    std::vector<GiftItem> Items;

    ItemType GetItemType() const { return static_cast<ItemType>(Type); }
    bool IsRune() const { return Type == static_cast<int>(ItemType::Rune); }
    void AddData(const GiftItem& item) { Items.push_back(item); }
    void ClearData() { Items.clear(); }

    bool operator==(const GiftItem& o) const {
        return Id == o.Id && Quantity == o.Quantity && Type == o.Type && star == o.star && level == o.level &&
               vip_bonus_percent == o.vip_bonus_percent && Items == o.Items;
    }
};

using GiftList = std::vector<GiftItem>;

inline void Append(GiftList& to, const GiftList& from) { to.insert(to.end(), from.begin(), from.end()); }

// A static record that draws a random gift (the random tables' records): what a special item that
// names a random table asks of the table's record.
class IRandomGift {
public:
    virtual ~IRandomGift() = default;
    virtual GiftList GetRandomGift() const = 0;
};

} // namespace LocalData
