/*
 * Builds resource paths by joining fixed folder and name parts with decimal ids, without checking
 * that a resource exists. Most functions accept whatever number they get, so a negative or unknown
 * id still yields a well-formed path. Where a table, a range or a switch decides the result, other
 * ids get a fallback path or an empty string, and only some of those cases are logged. Tournament
 * maps and their icons are read from one shared table, which keeps each pair together.
 */
#include "foundation/util/PrefabPathUtils.h"

#include "foundation/core/Constants.h"
#include "foundation/localize/LanguageType.h"
#include "foundation/core/Log.h"

namespace {
// Writes no padding and keeps the sign, so -1 becomes "-1" and can stand inside a name such as
// "rune_3_-1".
std::string N(int v) { return std::to_string(v); }

// Keeping both paths in one row lets a single id pick a map and its matching icon.
struct TournamentMapEntry {
    const char* map;
    const char* icon;
};
// The row position is the tournament map id, so reordering rows changes what existing ids mean.
// The numbers inside the paths are not that id: id 1 gives "Maps/map_14", and id 7 pairs
// "tournament_map_7" with "map_icon_28".
constexpr TournamentMapEntry kTournamentMaps[] = {
    {"EndlessMaps/tournament_map_0", "MapsIcons/map_icon_3_5"},
    {"Maps/map_14", "MapsIcons/map_icon_14"},
    {"Maps/map_4", "MapsIcons/map_icon_4"},
    {"Maps/map_8", "MapsIcons/map_icon_8"},
    {"Maps/map_23", "MapsIcons/map_icon_23"},
    {"Maps/map_32", "MapsIcons/map_icon_32"},
    {"Maps/map_17", "MapsIcons/map_icon_17"},
    {"EndlessMaps/tournament_map_7", "MapsIcons/map_icon_28"},
    {"Maps/map_38", "MapsIcons/map_icon_38"},
    {"Maps/map_5", "MapsIcons/map_icon_5"},
    {"EndlessMaps/tournament_map_6", "MapsIcons/map_icon_6"},
    {"EndlessMaps/tournament_map_22", "MapsIcons/map_icon_22"},
    {"Maps/map_33", "MapsIcons/map_icon_33"},
};
// Taken from the array itself, so an added row widens the range checks of both lookups.
constexpr int kTournamentMapCount = sizeof(kTournamentMaps) / sizeof(kTournamentMaps[0]);
} // namespace

std::string PrefabPathUtils::Enemy(int id) { return "Enemies/enemy_" + N(id); }
std::string PrefabPathUtils::Soldier(int id) { return "Soldiers/soldier_" + N(id); }
std::string PrefabPathUtils::Tower(int id, int level, int branch) {
    return "Towers/tower_" + N(id) + "_" + N(level) + "_" + N(branch);
}
std::string PrefabPathUtils::Bullet(int id) { return "Bullets/bullet_" + N(id); }
std::string PrefabPathUtils::Effect(int id) { return "Effects/effect_" + N(id); }
std::string PrefabPathUtils::Map(int id) { return "Maps/map_" + N(id); }
// Ids outside the table, such as -1 or 13, get the same map as row 0.
std::string PrefabPathUtils::TournamentMap(int id) {
    if (id >= 0 && id < kTournamentMapCount) return kTournamentMaps[id].map;
    return "EndlessMaps/tournament_map_0";
}
std::string PrefabPathUtils::PvPMap(int id) { return "PvPMaps/pvp_map_" + N(id); }
std::string PrefabPathUtils::Item(int id) { return "Items/item_" + N(id); }
std::string PrefabPathUtils::UI(int id) { return "UI/UI_" + N(id); }
std::string PrefabPathUtils::Hero(int id, int skinId) { return "Heros/hero_" + N(id) + "_" + N(skinId); }
std::string PrefabPathUtils::SkillHero(int id) { return "SkillHeros/skillhero_" + N(id); }
std::string PrefabPathUtils::Aura(int id) { return "Aura/aura_" + N(id); }

// The code is appended exactly as given, with no change of case; an empty one leaves the bare
// folder.
std::string PathUtils::CountryImagePath(const std::string& countryCode) { return COUNTRY_IMAGE + countryCode; }
std::string PathUtils::EncyclopediaTips(int id) { return "GameplayTips/" + N(id); }
std::string PathUtils::SaleBundleHeroBorder(int heroId) { return "SaleBundleHeroBorders/heroborder_" + N(heroId); }
// The hero id appears twice, in the folder and in the file name: hero 4 with skin 1 gives
// "HerosIcons/Hero_4/hero_icon_4_1".
std::string PathUtils::HeroIcon(int heroId, int skinId) {
    return "HerosIcons/Hero_" + N(heroId) + "/hero_icon_" + N(heroId) + "_" + N(skinId);
}
std::string PathUtils::HeroLargeIcon(int heroId, int skinId) {
    return "HerosIcons/Hero_" + N(heroId) + "/hero_large_" + N(heroId) + "_" + N(skinId);
}
// Here the skill index comes before the hero id and follows "icon" without an underscore: hero 4,
// skill 2 ends in "hero_skill_icon2_4".
std::string PathUtils::HeroSkillIcon(int heroId, int skillIndex) {
    return "HerosIcons/Hero_" + N(heroId) + "/hero_skill_icon" + N(skillIndex) + "_" + N(heroId);
}
std::string PathUtils::StatIcon(int statType) {
    // Indexed directly by the stat value, so the order of the names must follow the numbering of
    // the stats.
    static const char* const kNames[] = {
        "icon_life",        "icon_move_speed",  "icon_atk_speed", "icon_armor",   "icon_resistance",
        "icon_damage",      "icon_crit_rate",   "icon_crit_damage", "icon_life_steal", "icon_range",
        "icon_hp_regen",    "icon_respawn_time", "icon_cooldown_reduction",
    };
    // The 13 is the number of names above and has to change with the list, or the lookup would run
    // past its end or miss new names.
    if (statType >= 0 && statType < 13) return std::string("UI/Stats/") + kNames[statType];
    Log::Error("[Path] Stat not implement");
    return "UI/Stats/";
}
std::string PathUtils::EnemyMiniIcon(int enemyId) { return "EnemiesIcons/enemy_miniicon_" + N(enemyId); }
std::string PathUtils::TournamentRankIcon(int rankType) { return "TournamentRanksIcons/rank_" + N(rankType); }
std::string PathUtils::GuideEnemyIcon(int enemyId) { return "GuideEnemies/guide_" + N(enemyId); }
// Branch precedes level in this name, the reverse of PrefabPathUtils::Tower: branch 1, level 3
// gives "tower_1_3".
std::string PathUtils::GuideTowerIcon(int branch, int level) { return "GuideTowers/tower_" + N(branch) + "_" + N(level); }
std::string PathUtils::GuideRuneIcon(int id) { return "GuideRunes/rune_guide_" + N(id); }
// The star goes first in the name although the id is the first parameter: id 7 with star 3 gives
// "RunesIcons/rune_3_7".
std::string PathUtils::RuneIcon(int id, int star) { return "RunesIcons/rune_" + N(star) + "_" + N(id); }
std::string PathUtils::RuneBg(int star) { return "RunesIcons/rune_" + N(star) + "_bg"; }
std::string PathUtils::ShopIcon(int imageId) { return "Shop/shop_image_" + N(imageId); }
std::string PathUtils::ShopBg(int id) { return "Shop/shop_panel_" + N(id); }
std::string PathUtils::MapIcon(int id) { return "MapsIcons/map_icon_" + N(id); }
// An id outside the table gets a separate fallback image rather than row 0's icon, unlike
// TournamentMap, which falls back to row 0's map.
std::string PathUtils::TournamentMapIcon(int id) {
    if (id >= 0 && id < kTournamentMapCount) return kTournamentMaps[id].icon;
    return "MapsIcons/tournament_map_icon_0";
}
std::string PathUtils::LanguageIcon(int index) {
    // The range test comes before the cast, so only known values reach LanguageName. Any other
    // index stands in for its own name: -1 gives "LanguagesIcons/-1_-1".
    std::string name = index >= 0 && index < Language::LANGUAGE_COUNT
                           ? std::string(Language::LanguageName(static_cast<Language::LanguageType>(index)))
                           : N(index);
    return "LanguagesIcons/" + N(index) + "_" + name;
}
std::string PathUtils::EventGiftIcon(int itemType, int id) {
    return "Events/ZerovorLaunch/gift_" + N(itemType) + "_" + N(id);
}
std::string PathUtils::NewYearWheelSpinIcon(int itemType, int id) {
    return "Events/GiftSpin/gift_" + N(itemType) + "_" + N(id);
}
// Stars outside 3 to 5 give an empty string with no log entry, so callers have to test for it.
std::string PathUtils::RandomRuneStar(int star) {
    if (star >= 3 && star <= 5) return "DailysIcons/rune_random_" + N(star) + "_star";
    return "";
}
std::string PathUtils::FrameRandomRuneStar(int id) { return "DailysIcons/frame_" + N(id); }
std::string PathUtils::ItemViewPath(int itemViewType) { return "UI/ItemView/ItemView_" + N(itemViewType); }
// Returns a bare name with no folder, unlike its neighbours, so the caller has to supply one.
// Several ids share an image, and gaps in the numbering, such as 10 to 13 and 15, end in the
// logged default.
std::string PathUtils::GetSpecialItemPath(int id) {
    switch (id) {
    // Same text as the file part of RuneIcon for id -1 and star 4.
    case 0: case 3: case 4: return "rune_4_-1";
    case 1: return "rune_2_-1";
    case 2: case 5: case 18: return "rune_3_-1";
    case 6: return "item_pack";
    case 7: case 14: return "3-5rune";
    case 8: return "rd-hero-piecess";
    case 9: return "runes-pu";
    case 16: return "rune_4_-1_+5";
    case 17: return "rune_4_-1_+10";
    case 20: return "rune_4_-1_+15";
    case 22: return "new_year_bonus_selected";
    default:
        Log::Error("not implement: " + N(id));
        return "";
    }
}

std::string PathUtils::GemIcon() { return "SpentsIcons/gem_large"; }
std::string PathUtils::CrystalIcon() { return "SpentsIcons/crystal_large"; }
std::string PathUtils::CrystalKeyOpen() { return "SpentsIcons/crystal_key_open_large"; }
std::string PathUtils::VipPointIcon() { return "SpentsIcons/vip_point_icon"; }
std::string PathUtils::SnowFlakeIcon() { return "SpentsIcons/snowflake"; }
std::string PathUtils::AncientCoinIcon() { return "SpentsIcons/ancient_coin"; }
std::string PathUtils::RoyalBadgeIcon() { return "SpentsIcons/battle_order_royal_badge"; }
std::string PathUtils::GuideUnknown() { return std::string("SpentsIcons/") + NameConstants::SPRITE_UNKNOWN_NAME; }
std::string PathUtils::PowerItemUnknown() { return "SpentsIcons/power_item_unknown"; }
std::string PathUtils::AutumnMooncakeIcon() { return "SpentsIcons/MAF_mooncake_sm"; }
std::string PathUtils::LanternIcon() { return "SpentsIcons/MAF_lantern"; }
std::string PathUtils::ValentinesHeartIcon() { return "SpentsIcons/Heart_icon"; }
// Same file name as ValentinesHeartIcon but in another folder, so the two paths are not
// interchangeable.
std::string PathUtils::ValentinesEventHeartIcon() { return "EventsIcons/Heart_icon"; }
std::string PathUtils::SilverDustIcon() { return "EventsIcons/icon_silver_dust"; }
// The ItemView variants of both dust icons keep the file name and take it from "SpentsIcons"
// instead of "EventsIcons".
std::string PathUtils::SilverDustIconItemView() { return "SpentsIcons/icon_silver_dust"; }
std::string PathUtils::GoldDustIcon() { return "EventsIcons/icon_golden_dust"; }
std::string PathUtils::GoldDustIconItemView() { return "SpentsIcons/icon_golden_dust"; }
