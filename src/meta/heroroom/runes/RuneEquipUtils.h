#pragma once
// Putting runes on and taking them off a hero on the current set page, taking a rune off every
// page, and buying a set page. Every change that spends is written together with the purse in
// one commit, so a killed process keeps either the old equipment and purse or the new ones.
#include <optional>

#include "data/items/BaseItemData.h"
#include "state/runes/RuneItem.h"

class RuneEquipUtils {
public:
    // The lowest slot 0..5 in which the hero wears nothing on the current page; -1 when all are
    // taken.
    static int FirstEmptySlot(int heroId);
    // Puts a bag rune into the hero's slot on the current page (a rune already there goes back to
    // the bag) and commits the bag. Refused (false) for a rune outside the bag, a slot outside
    // 0..5, or a rune another hero wears on this page. Tells the quests and analytics.
    static bool Equip(Data::RuneItem* rune, int heroId, int slotIndex);
    // The price of taking a rune of that star off: a positive quantity; nothing without a row.
    static std::optional<RewardItemData> GetUnEquipPrice(const Data::RuneItem& rune);
    // Whether the player can pay for taking the rune off (no popup).
    static bool CanPayUnEquip(const Data::RuneItem& rune);
    // Takes the rune off the hero on the current page and charges its price, committed together.
    // False (nothing changes) without a price, when the player cannot pay, or when the hero does
    // not wear it.
    static bool UnEquip(Data::RuneItem* rune, int heroId);
    // Takes the rune off every hero on every page (the price must be payable; it is not taken) and
    // commits the bag.
    static bool UnEquipAllSet(Data::RuneItem* rune);
    // The price of a set page: pages 3 to 5 (indices 2 to 4) have one, positive; others none.
    static std::optional<RewardItemData> GetUnlockSetPrice(int setIndex);
    // Buys the page: takes the price and unlocks it, committed together. The caller has checked
    // that the player can pay (with its shortage popup); false when the page has no price, is
    // already unlocked, or the purse is short.
    static bool UnlockSet(int setIndex);
};
