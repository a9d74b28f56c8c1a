/*
 * Chooses the picture path for an item from its kind, id and star. Icon is the main entry: power
 * items use their own picture table, kinds with a reward icon go to PathImageUtils, and the rest
 * use the event icons. Power and event paths then pass through Loaded, which turns a path without
 * an image into an empty string, so callers of Icon must expect an empty result.
 */
#include "meta/shop/rewards/ItemPictures.h"

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"

namespace ItemPictures {

bool HasRewardIcon(ItemType type, int id) {
    switch (type) {
    case ItemType::Gem:
    case ItemType::Power:
    case ItemType::Crystal:
    case ItemType::TournamentElo:
    case ItemType::TournamentEnergy:
    case ItemType::RewardVideo:
    case ItemType::RuneKeyOpen:
    case ItemType::VipPoint:
    case ItemType::SnowFlakes:
    case ItemType::EventNewYearHeroPiece:
    case ItemType::ANCIENT_COIN:
    case ItemType::RoyalBadge:
    case ItemType::AutumnFestivalLantern:
    case ItemType::AutumnFestivalMooncake:
    case ItemType::VALENTINES_HEART:
    case ItemType::SILVER_DUST:
    case ItemType::GOLD_DUST: return true;
    // The random-rune chests of the star they draw.
    case ItemType::SpecialItem:
        return id == 0 || id == 1 || id == 2 || id == 3 || id == 4 || id == 16 || id == 17 || id == 18 || id == 20;
    default: return false;
    }
}

bool HasEventIcon(ItemType type) {
    switch (type) {
    case ItemType::Gem:
    case ItemType::Power:
    case ItemType::Hero:
    case ItemType::Crystal:
    case ItemType::TournamentElo:
    case ItemType::Rune:
    case ItemType::RuneKeyOpen:
    case ItemType::SpecialItem:
    case ItemType::VipPoint:
    case ItemType::UnlockTowerPurple:
    case ItemType::SnowFlakes:
    case ItemType::EventNewYearHeroPiece:
    case ItemType::ANCIENT_COIN:
    case ItemType::RoyalBadge:
    case ItemType::AutumnFestivalLantern:
    case ItemType::AutumnFestivalMooncake:
    case ItemType::GiftRandom:
    case ItemType::NewYearWheelTicket:
    case ItemType::VALENTINES_HEART:
    case ItemType::SILVER_DUST:
    case ItemType::GOLD_DUST: return true;
    // The test is on the enum's numeric value with both ends included, so renumbering ItemType
    // would change which kinds count as skins.
    default: return int(type) >= 57 && int(type) <= 70;  // the hero skins
    }
}

// Always builds a path but does not check that an image exists there. Special items are handled
// first, by name or, for an unnamed id 7, as "EventsIcons/special_item_7". Kinds without an event
// icon are named by type number alone, so their id and star make no difference.
std::string EventIcon(ItemType type, int id, int star) {
    if (type == ItemType::SpecialItem) {
        const std::string name = PathUtils::GetSpecialItemPath(id);
        return "EventsIcons/" + (name.empty() ? "special_item_" + std::to_string(id) : name);
    }
    if (!HasEventIcon(type)) return "EventsIcons/item_" + std::to_string(int(type));
    return PathImageUtils::EventIconPath(type, id, star);
}

std::string PowerItem(int id) {
    const auto sprite = BaseData::Instance().GetImage(ImageType::PowerItem, id);
    return sprite && !sprite->path.empty() ? sprite->path : "UI/PowerItems/power_item_" + std::to_string(id);
}

// The order matters: Power is also listed in HasRewardIcon, so it must be caught first to get its
// per-item picture. Hero and Rune are not in that list and take the event icon.
std::string Icon(ItemType type, int id, int star) {
    if (type == ItemType::Power) return Loaded(PowerItem(id));
    if (!HasRewardIcon(type, id)) return Loaded(EventIcon(type, id, star));
    const auto icon = PathImageUtils::GetIcon(type, id);
    return icon ? icon->path : std::string();
}

// Returns the path held by the found image, which stands in for the requested one, or an empty
// string when the lookup finds none.
std::string Loaded(const std::string& path) {
    const auto sprite = BaseData::Instance().GetImageFromResources(path, false);
    return sprite ? sprite->path : std::string();
}

}  // namespace ItemPictures
