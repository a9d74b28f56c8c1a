#pragma once
// The hero room's one road for paying: what a price costs of the player's currencies, and a
// purchase that takes the price and hands over what it buys in the same save, so a killed process
// keeps both or neither. A price the player cannot pay changes nothing.
//
// Real-money products go through the store; the desktop has none, so a product purchase answers
// with the localised "not available on this platform" notice and grants nothing.
#include <functional>
#include <string>

#include "data/items/ItemType.h"

namespace HeroRoomWallet {

// The balance of a currency kind (gems, crystals, rune keys, ancient coins); 0 for any other kind.
float Balance(ItemType type);
bool CanPay(ItemType type, float amount);
// The icon path of a currency kind.
std::string CurrencyIcon(ItemType type);

// Takes `amount` of `type` and runs `grant` (which changes the records it buys), then saves the
// progress, currency and accessories records in one commit. False, with nothing changed, when the
// amount is negative, not a number, or more than the balance, or the kind is no currency.
bool Buy(ItemType type, float amount, const std::function<void()>& grant, const std::string& source);

// A store product: the desktop's answer (the notice), false.
bool BuyProduct(const std::string& productId, const std::string& source);

} // namespace HeroRoomWallet

// The build limits the hero room reads (the build settings object, or its shipped defaults).
namespace HeroRoomLimits {
int MaxSkillLevel();
int MaxStarRune();
int MaxEnhanceRune();
} // namespace HeroRoomLimits
