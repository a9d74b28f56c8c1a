// Resource path texts of templates and images.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "foundation/PrefabPathUtils.h"

namespace {

// The literals pin down argument order as well as spelling: RuneIcon(7, 4) must give rune_4_7,
// with the second argument first. They also hold the edges of each range. Tournament map 4 has a
// text of its own while 13 gives the same path as 0, icons use the tournament fallback at -1 and
// 13 but not at 12, and RandomRuneStar gives an empty text for 2 and 6. Negative ids are printed
// as they are, as in soldier_-1. A mismatch does not stop the loop, so one run reports each wrong
// path.
TEST(ResourcePaths, Templates) {
    struct Case { std::string got, want; };
    for (const auto& c : std::vector<Case>{
             {PrefabPathUtils::Tower(3, 2, 1), "Towers/tower_3_2_1"},
             {PrefabPathUtils::Hero(5, 0), "Heros/hero_5_0"},
             {PrefabPathUtils::Enemy(12), "Enemies/enemy_12"},
             {PrefabPathUtils::Soldier(-1), "Soldiers/soldier_-1"},
             {PrefabPathUtils::Bullet(3), "Bullets/bullet_3"},
             {PrefabPathUtils::Effect(0), "Effects/effect_0"},
             {PrefabPathUtils::Map(7), "Maps/map_7"},
             {PrefabPathUtils::PvPMap(1), "PvPMaps/pvp_map_1"},
             {PrefabPathUtils::Item(2), "Items/item_2"},
             {PrefabPathUtils::UI(4), "UI/UI_4"},
             {PrefabPathUtils::SkillHero(9), "SkillHeros/skillhero_9"},
             {PrefabPathUtils::Aura(1), "Aura/aura_1"},
             {PrefabPathUtils::TournamentMap(0), "EndlessMaps/tournament_map_0"},
             {PrefabPathUtils::TournamentMap(4), "Maps/map_23"},
             {PrefabPathUtils::TournamentMap(13), "EndlessMaps/tournament_map_0"},
             {PathUtils::TournamentMapIcon(0), "MapsIcons/map_icon_3_5"},
             {PathUtils::TournamentMapIcon(12), "MapsIcons/map_icon_33"},
             {PathUtils::TournamentMapIcon(13), "MapsIcons/tournament_map_icon_0"},
             {PathUtils::TournamentMapIcon(-1), "MapsIcons/tournament_map_icon_0"},
             {PathUtils::HeroIcon(5, 2), "HerosIcons/Hero_5/hero_icon_5_2"},
             {PathUtils::HeroLargeIcon(5, 2), "HerosIcons/Hero_5/hero_large_5_2"},
             {PathUtils::HeroSkillIcon(5, 3), "HerosIcons/Hero_5/hero_skill_icon3_5"},
             {PathUtils::RuneIcon(7, 4), "RunesIcons/rune_4_7"},
             {PathUtils::RuneBg(5), "RunesIcons/rune_5_bg"},
             {PathUtils::GuideTowerIcon(2, 5), "GuideTowers/tower_2_5"},
             {PathUtils::RandomRuneStar(3), "DailysIcons/rune_random_3_star"},
             {PathUtils::RandomRuneStar(2), ""},
             {PathUtils::RandomRuneStar(6), ""},
             {PathUtils::FrameRandomRuneStar(2), "DailysIcons/frame_2"},
             {PathUtils::ItemViewPath(-1), "UI/ItemView/ItemView_-1"},
             {PathUtils::ShopIcon(4), "Shop/shop_image_4"},
             {PathUtils::CountryImagePath("vn"), "CountryImage/vn"},
             {PathUtils::StatIcon(12), "UI/Stats/icon_cooldown_reduction"},
             {PathUtils::StatIcon(0), "UI/Stats/icon_life"},
             {PathUtils::GetSpecialItemPath(18), "rune_3_-1"},
             {PathUtils::GetSpecialItemPath(20), "rune_4_-1_+15"},
             {PathUtils::GuideUnknown(), "SpentsIcons/item_unknown"},
         })
        EXPECT_EQ(c.got, c.want);
}

// The two builders fail differently, and callers can see it: StatIcon(13), one past the highest
// stat in the table above, still returns the folder prefix, while GetSpecialItemPath(10) returns
// an empty text. Both must log.
TEST(ResourcePaths, UnknownKindsLogAndGiveNoImage) {
    engine::ConsoleCapture cap;
    EXPECT_EQ(PathUtils::StatIcon(13), "UI/Stats/");
    EXPECT_TRUE(cap.Contains("[Path] Stat not implement"));
    EXPECT_EQ(PathUtils::GetSpecialItemPath(10), "");
    // The id is part of the expected message, so the log tells which item had no path.
    EXPECT_TRUE(cap.Contains("not implement: 10"));
}

} // namespace
