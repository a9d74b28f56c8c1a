#pragma once
// The hero room's currency helpers: the balance of a currency kind, whether it covers an amount,
// and the icon of the kind. Purchases themselves go through the shop service and the reward road.
#include <string>

#include "data/items/ItemType.h"

namespace HeroRoomWallet {

// The balance of a currency kind (gems, crystals, rune keys, ancient coins); 0 for any other kind.
float Balance(ItemType type);
bool CanPay(ItemType type, float amount);
// The icon path of a currency kind.
std::string CurrencyIcon(ItemType type);

} // namespace HeroRoomWallet

// The build limits the hero room reads (the build settings object, or its shipped defaults).
namespace HeroRoomLimits {
int MaxSkillLevel();
int MaxStarRune();
int MaxEnhanceRune();
} // namespace HeroRoomLimits
