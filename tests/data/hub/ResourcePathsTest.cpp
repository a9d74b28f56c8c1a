// Resource path texts of templates and images.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "foundation/util/PrefabPathUtils.h"

namespace {

// The paths are compared as plain text and no resource is loaded. Each row is checked even when an
// earlier one fails, since EXPECT_EQ doesn't stop the loop.
TEST(ResourcePaths, Templates) {
    struct Case { std::string got, want; };
    // Several rows pin rules that are easy to break. Negative ids are written as they are, as in
    // soldier_-1. Tournament map 4 borrows Maps/map_23, while 13 falls back to map 0; icons are
    // mapped through 12, and both 13 and -1 take the fallback icon. Argument order and text order
    // differ: RuneIcon(7, 4) gives rune_4_7, and HeroSkillIcon(5, 3) puts the skill before the
    // hero.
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
             {PathUtils::LanguageIcon(0), "LanguagesIcons/0_en"},
             {PathUtils::LanguageIcon(4), "LanguagesIcons/4_zhtw"},
         })
        EXPECT_EQ(c.got, c.want);
}

TEST(ResourcePaths, UnknownKindsLogAndGiveNoImage) {
    engine::ConsoleCapture cap;
    // Stat 12 is the last one with an icon in the table above. 13 gives the bare folder prefix, so
    // the log line is the clear sign that the kind is unknown.
    EXPECT_EQ(PathUtils::StatIcon(13), "UI/Stats/");
    EXPECT_TRUE(cap.Contains("[Path] Stat not implement"));
    EXPECT_EQ(PathUtils::GetSpecialItemPath(10), "");
    // The log line carries the rejected kind, here 10.
    EXPECT_TRUE(cap.Contains("not implement: 10"));
}

} // namespace

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Resources.h"

namespace {

// Used by the icon test below and by the picture-step test in a later namespace of this file. Both
// depend on which images are registered, so each starts from an empty registry.
class ImageLookups : public ::testing::Test {
protected:
    void SetUp() override { Singleton<BaseData>::Reset(); }
    void TearDown() override { Singleton<BaseData>::Reset(); }
};

TEST_F(ImageLookups, IconsByKind) {
    auto& data = BaseData::Instance();
    auto elo = engine::Resources::LoadSprite("Test/elo");
    data.SetImage(elo, ImageType::TournamentElo);
    // Comparing the pointers shows that the registered sprite is returned, not another one loaded
    // from a path.
    EXPECT_EQ(PathImageUtils::GetIcon(ItemType::TournamentElo, 0), elo);
    // Nothing lies at these paths: the placeholder comes back.
    EXPECT_EQ(PathImageUtils::GetIcon(ItemType::Gem, 0)->path, "SpentsIcons/item_unknown");
    EXPECT_EQ(PathImageUtils::GetIcon(ItemType::SpecialItem, 7)->path, "SpentsIcons/item_unknown");
    // Opened here so that it holds just the lines of the hero request; the 7 in the expected text
    // is the number of ItemType::Hero.
    engine::ConsoleCapture cap;
    auto hero = PathImageUtils::GetIcon(ItemType::Hero, 3);
    EXPECT_TRUE(cap.Contains("Icon not implement: 7 index: 3"));
    EXPECT_EQ(hero->path, "SpentsIcons/item_unknown");
    auto other = engine::Resources::LoadSprite("Test/other");
    // The list under ImageType::None serves kinds that have no picture rule of their own. Three
    // nulls pad it so that index 3 is filled, and the hero request that gave the placeholder a
    // moment ago now gives this sprite.
    data.SetImage(std::vector<BaseData::SpriteRef>{nullptr, nullptr, nullptr, other}, ImageType::None);
    EXPECT_EQ(PathImageUtils::GetIcon(ItemType::Hero, 3), other);
    // A gem has no frame and gives null, while a special item has one; callers must be ready for
    // the null.
    EXPECT_EQ(PathImageUtils::GetFrame(ItemType::Gem, 1), nullptr);
    EXPECT_TRUE(PathImageUtils::GetFrame(ItemType::SpecialItem, 1));
}

// Runs without the fixture, as the results are path texts and nothing is registered.
TEST(EventIcons, PathsByKind) {
    struct Case { ItemType type; int id, star; std::string want; };
    // For runes the star goes into the path and the id does not: id 0 with star 5 gives rune_5_-1.
    // The skin kinds are given by number, and the hero does not follow from one fixed offset: 58
    // gives hero 2 (58 - 2 = 56), but 68 gives hero 13 (68 - 13 = 55). The id then selects the
    // skin. Kind 5 has no rule and takes the unknown icon.
    for (const auto& c : std::vector<Case>{
             {ItemType::Rune, 0, 5, "EventsIcons/rune_5_-1"},
             {ItemType::Rune, 0, 0, "EventsIcons/rune_0_-1"},
             {ItemType::Hero, 4, 0, "HerosIcons/Hero_4/hero_icon_4_0"},
             {ItemType::UnlockTowerPurple, 2, 0, "GuideTowers/tower_2_5"},
             {ItemType::SpecialItem, 6, 0, "EventsIcons/item_pack"},
             {ItemType::Power, 3, 0, "EventsIcons/item_event_3"},
             {static_cast<ItemType>(58), 1, 0, "SkinIcons/hero_2_1"},
             {static_cast<ItemType>(68), 1, 0, "SkinIcons/hero_13_1"},
             {static_cast<ItemType>(5), 1, 0, "EventsIcons/unknow"},
         })
        EXPECT_EQ(PathImageUtils::EventIconPath(c.type, c.id, c.star), c.want);
}

} // namespace

#include "data/hub/DataStorage.h"

namespace {

// The start-up's picture step fills the battle items' pictures (the quest gifts, the hero
// selection's bag and the battle's item buttons read them); without it every battle item drew the
// unknown-item mark.
TEST_F(ImageLookups, TheStartUpsPictureStepGivesEveryBattleItemItsPicture) {
    DataStorage storage;
    // Runs the picture step by itself, without LoadData, so the pictures can't depend on a table
    // having been read first.
    storage.ReadSpriteData();
    for (int id = 0; id < 5; ++id) {
        const auto icon = PathImageUtils::GetIcon(ItemType::Power, id);
        // Stops the test at a missing picture, because the next line dereferences it.
        ASSERT_TRUE(icon) << id;
        // The id is part of the path, so pictures registered in the wrong order fail as well as
        // missing ones.
        EXPECT_EQ(icon->path, "UI/PowerItems/power_item_" + std::to_string(id));
    }
    // The gem picture is read from the registry directly, which shows that the step stored it and
    // that no path lookup supplied it.
    const auto gem = BaseData::Instance().GetImage(ImageType::Gem, 0);
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->path, "EventsIcons/gem");
}

} // namespace
