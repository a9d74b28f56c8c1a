/*
 * Picks the picture for an item type and id, either from a sprite list held by BaseData or from a
 * resource path, mostly built by PathUtils. GetIcon serves the general item view and falls back to
 * an "unknown" picture; EventIconPath chooses the event picture's path and GetEventIcon loads it.
 * No state is kept here, and the list lookups depend on DataStorage::ReadSpriteData having filled
 * the lists.
 */
#include "data/hub/PathImageUtils.h"

#include <string>

#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

namespace {
std::string KindText(ItemType type) { return std::to_string(static_cast<int>(type)); }

// The range must stay in step with HeroOfSkinKind. Kinds 68 to 70 pass this test but have no hero
// in the table there.
bool IsTypeHeroSkin(int kind) { return kind >= 57 && kind <= 70; }

// The hero of a hero-skin kind (ZiriSkin 57 .. ArcanistSkin 70); 13 (no hero) for the rest.
int HeroOfSkinKind(int kind) {
    // Hero 1 is not in the table, so the hero is not simply kind minus 57: kind 57 gives hero 0,
    // kind 58 gives hero 2 and kind 67 gives hero 11.
    static const int kHeroes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    if (kind >= 57 && kind <= 67) return kHeroes[kind - 57];
    if (kind >= 68 && kind <= 70) Log::Error("[Hero] Not implement: " + std::to_string(kind));
    else Log::Error("[Reward] Skin type not found: " + std::to_string(kind));
    return 13;
}
} // namespace

PathImageUtils::SpriteRef PathImageUtils::GetIcon(ItemType type, int index) {
    auto& data = BaseData::Instance();
    SpriteRef image;
    auto path = [&](const std::string& p) { image = data.GetImageFromResources(p, true); };
    switch (type) {
    case ItemType::Gem: path(PathUtils::GemIcon()); break;
    // The index is the position in the sprite list, which is the battle item's id.
    case ItemType::Power: image = data.GetImage(ImageType::PowerItem, index); break;
    case ItemType::Crystal: path(PathUtils::CrystalIcon()); break;
    case ItemType::TournamentElo: image = data.GetImage(ImageType::TournamentElo, index); break;
    case ItemType::TournamentEnergy: image = data.GetImage(ImageType::TournamentEnergy, index); break;
    case ItemType::RewardVideo: image = data.GetImage(ImageType::RewardVideo, index); break;
    case ItemType::RuneKeyOpen: path(PathUtils::CrystalKeyOpen()); break;
    case ItemType::SpecialItem:
        // Several ids share one picture, chosen by star count: id 18 gives four stars, id 20 five.
        // An id not listed leaves the image empty and ends at the fallback below without an error
        // line.
        switch (index) {
        case 0: case 3: case 4: case 16: case 17: case 20: path(PathUtils::RandomRuneStar(5)); break;
        case 1: path(PathUtils::RandomRuneStar(3)); break;
        case 2: case 18: path(PathUtils::RandomRuneStar(4)); break;
        default: break;
        }
        break;
    case ItemType::VipPoint: path(PathUtils::VipPointIcon()); break;
    case ItemType::SnowFlakes: path(PathUtils::SnowFlakeIcon()); break;
    // A hero piece shows its hero.
    case ItemType::EventNewYearHeroPiece: path(PathUtils::HeroIcon(index, 0)); break;
    case ItemType::ANCIENT_COIN: path(PathUtils::AncientCoinIcon()); break;
    case ItemType::RoyalBadge: path(PathUtils::RoyalBadgeIcon()); break;
    case ItemType::AutumnFestivalLantern: path(PathUtils::LanternIcon()); break;
    case ItemType::AutumnFestivalMooncake: path(PathUtils::AutumnMooncakeIcon()); break;
    case ItemType::VALENTINES_HEART: path(PathUtils::ValentinesHeartIcon()); break;
    case ItemType::SILVER_DUST: path(PathUtils::SilverDustIconItemView()); break;
    case ItemType::GOLD_DUST: path(PathUtils::GoldDustIconItemView()); break;
    default:
        image = data.GetImage(ImageType::None, index);
        Log::Error("Icon not implement: " + KindText(type) + " index: " + std::to_string(index));
        break;
    }
    // Catches both a type without a case and a known type whose lookup came back empty.
    if (!image) image = data.GetImageFromResources(PathUtils::GuideUnknown(), true);
    return image;
}

// Returns the hub's result as it is, without the fallback picture of GetIcon.
PathImageUtils::SpriteRef PathImageUtils::GetEventGiftItem(ItemType type, int id) {
    return BaseData::Instance().GetImageFromResources(PathUtils::EventGiftIcon(static_cast<int>(type), id), false);
}

PathImageUtils::SpriteRef PathImageUtils::GetEventNewYearSpinItem(ItemType type, int id) {
    return BaseData::Instance().GetImageFromResources(PathUtils::NewYearWheelSpinIcon(static_cast<int>(type), id),
                                                      false);
}

PathImageUtils::SpriteRef PathImageUtils::GetFrame(ItemType type, int id) {
    // Null is the normal answer for every type but SpecialItem and is not logged, so callers must
    // expect it.
    if (type != ItemType::SpecialItem) return nullptr;
    return BaseData::Instance().GetImageFromResources(PathUtils::FrameRandomRuneStar(id), false);
}

// The star count matters for runes alone, where the id is ignored: three stars give
// "EventsIcons/rune_3_-1".
std::string PathImageUtils::EventIconPath(ItemType type, int id, int star) {
    const std::string n = std::to_string(id);
    switch (type) {
    case ItemType::Gem: return "EventsIcons/gem";
    case ItemType::Power: return "EventsIcons/item_event_" + n;
    case ItemType::Hero: return PathUtils::HeroIcon(id, 0);
    case ItemType::Crystal: return "EventsIcons/crystal";
    case ItemType::TournamentElo: return "EventsIcons/tournament_medal";
    case ItemType::Rune: return "EventsIcons/rune_" + std::to_string(star) + "_-1";
    case ItemType::RuneKeyOpen: return "EventsIcons/runekeyopen";
    case ItemType::SpecialItem: return "EventsIcons/" + PathUtils::GetSpecialItemPath(id);
    case ItemType::VipPoint: return "EventsIcons/vipcoin";
    case ItemType::UnlockTowerPurple: return PathUtils::GuideTowerIcon(id, PathUtils::UNLOCK_PURPLE_TOWER_LEVEL);
    case ItemType::SnowFlakes: return "EventsIcons/snowflakes";
    case ItemType::EventNewYearHeroPiece: return "EventsIcons/rd-hero-piecess";
    case ItemType::ANCIENT_COIN: return "EventsIcons/ancient_coin";
    case ItemType::RoyalBadge: return "EventsIcons/battle_order_badge";
    case ItemType::AutumnFestivalLantern: return "EventsIcons/MAF_lantern_item";
    case ItemType::AutumnFestivalMooncake: return "EventsIcons/MAF_mooncake_item";
    case ItemType::GiftRandom: return "EventsIcons/MAF_chest03";
    case ItemType::NewYearWheelTicket: return "EventsIcons/NY_WheelTicket";
    case ItemType::VALENTINES_HEART: return "EventsIcons/Heart_icon";
    case ItemType::SILVER_DUST: return PathUtils::SilverDustIcon();
    case ItemType::GOLD_DUST: return PathUtils::GoldDustIcon();
    default: break;
    }
    // Hero skins are matched by number range after the switch instead of by one case each. Kind 60
    // with id 2 takes table entry 3, hero 4, and gives "SkinIcons/hero_4_2".
    int kind = static_cast<int>(type);
    if (IsTypeHeroSkin(kind)) return "SkinIcons/hero_" + std::to_string(HeroOfSkinKind(kind)) + "_" + n;
    Log::Error("[Icon] not implement: " + KindText(type));
    // An unhandled type still gets a path, so the result is never an empty string.
    return "EventsIcons/unknow";
}

// Loads the path chosen above; a type without a picture of its own has been logged by then.
PathImageUtils::SpriteRef PathImageUtils::GetEventIcon(ItemType type, int id, int star) {
    return BaseData::Instance().GetImageFromResources(EventIconPath(type, id, star), false);
}
