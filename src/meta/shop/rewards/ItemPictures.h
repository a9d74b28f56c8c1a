#pragma once
// The picture a shop or reward cell draws for an item. The reward-kind icons (PathImageUtils::
// GetIcon) cover the currencies and battle items only; a hero, a rune, a skin or the purple
// tower is drawn with its event picture, and a special item without a file name of its own
// (the New Year rune keys, gems and crystals, the secret chest) with
// "EventsIcons/special_item_<id>", which the art tables map like every other path.
#include <string>

#include "data/items/ItemType.h"

namespace ItemPictures {
// The event picture's path of an item (by kind, id and, for a rune, its star); a kind the event
// pictures leave out (the invest offer, the all-heroes and all-towers gifts, ...) has
// "EventsIcons/item_<kind>".
std::string EventIcon(ItemType type, int id, int star = 0);
bool HasEventIcon(ItemType type);
// A battle item's picture: the hub's, else "UI/PowerItems/power_item_<id>".
std::string PowerItem(int id);
// The reward-kind icon's path where the kind has one, else the event picture's path (the unknown
// item's picture where no image lies at it).
std::string Icon(ItemType type, int id, int star = 0);
// The path of the image loaded for `path`: itself, or the unknown item's picture.
std::string Loaded(const std::string& path);
// Whether the reward-kind icons have a picture for this kind and id.
bool HasRewardIcon(ItemType type, int id);
}  // namespace ItemPictures
