/*
 * Chooses a gift's picture by testing the item type from the most specific case down to the
 * general reward icon, and returns its path.
 */
#include "liveops/seasonal/sales/SaleIcons.h"

#include "data/gifts/SpecialItem.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/shop/DataUtils.h"

namespace SaleIcons {

std::string GiftIcon(ItemType t, int id) {
    if (t == ItemType::Hero) return PathUtils::HeroIcon(id, 0);
    // A skin's hero is found from the item type, and the id goes where a plain hero passes 0.
    if (RewardUtils::IsTypeHeroSkin(t)) return PathUtils::HeroIcon(static_cast<int>(RewardUtils::GetHeroType(t)), id);
    if (t == ItemType::UnlockTowerPurple) return PathUtils::GuideTowerIcon(id, PathUtils::UNLOCK_PURPLE_TOWER_LEVEL);
    switch (t) {
    case ItemType::Gem: return "SpentsIcons/gem_large";
    case ItemType::Crystal: return "SpentsIcons/crystal_large";
    case ItemType::VipPoint: return PathUtils::VipPointIcon();
    case ItemType::ANCIENT_COIN: return PathUtils::AncientCoinIcon();
    case ItemType::RuneKeyOpen: return PathUtils::CrystalKeyOpen();
    default: break;
    }
    // A special item with no path of its own falls through to the general icon.
    if (t == ItemType::SpecialItem) {
        if (id == DataUtils::SPECIAL_SELECT_HERO_ID) return PathUtils::GuideUnknown();
        if (id == static_cast<int>(SpecialItemType::SecretChest)) return "EventsIcons/MAF_chest03";
        if (!PathUtils::GetSpecialItemPath(id).empty()) return PathImageUtils::EventIconPath(t, id, 0);
    }
    // No icon at all gives an empty path, not an error.
    auto sprite = PathImageUtils::GetIcon(t, id);
    return sprite ? sprite->path : std::string();
}

} // namespace SaleIcons
