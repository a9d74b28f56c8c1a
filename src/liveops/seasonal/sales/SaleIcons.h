#pragma once
// The picture of a gift on the sales' screens: heroes and skins by their portrait, purple towers
// by their guide picture, currencies by their large icons, anything else by its reward icon.
#include <string>

#include "data/items/ItemType.h"

namespace SaleIcons {
std::string GiftIcon(ItemType type, int id);
}
