// The shipped hero, skin and minion tables load whole: thirteen heroes with their skill records,
// five levels per skill, and totals that compose without a player.
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/heroes/HeroData.h"
#include "data/heroes/HeroDataLoader.h"
#include "data/heroes/HeroSkinData.h"
#include "data/units/MinionData.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace {

// BaseData is one shared instance for the whole test program, so it is reset before and after each
// test; tables registered by one test would otherwise answer the lookups of the next.
class ShippedHeroTables : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
    }
    void TearDown() override { Singleton<BaseData>::Reset(); }
};

// Every hero plays to its skills: heroes who shoot or throw have a range, melee-only ones none.
TEST_F(ShippedHeroTables, ThirteenHeroesWithTheirSkills) {
    // Opened before LoadData, because the scan at the end needs the lines written during the load.
    engine::ConsoleCapture capture;
    DataStorage storage;
    storage.LoadData();
    auto heroes = BaseData::Instance().GetAllLocalData<BaseHeroData>(LocalDataType::Hero);
    ASSERT_TRUE(heroes);
    ASSERT_EQ(heroes->size(), 13u);
    // Indexed by hero id: 2, 5 and 7 to 12 must have a range above zero, the other five must not.
    const bool ranged[] = {false, false, true, false, false, true, false, true, true, true, true, true, true};
    for (int h = 0; h < 13; ++h) {
        auto& hero = *(*heroes)[h];
        EXPECT_EQ(hero.Id, h);
        EXPECT_EQ(hero.attackRange > 0, ranged[h]) << h;
        EXPECT_EQ(hero.skills.size(), h == 1 ? 2u : 4u) << h;
        for (auto& skill : hero.skills) {
            // Skills without a cooldown fail the cast and are passed over; the others need one
            // cooldown per skill level, hence five.
            if (auto* cd = dynamic_cast<IHasCooldown*>(skill.get())) {
                EXPECT_EQ(cd->GetCooldownStats().baseCooldowns.size(), 5u) << h;
            }
        }
        EXPECT_GT(hero.UpgradeLevelData()->health, 0) << h;
    }
    // The totals below are read after this refresh. One call with -1 precedes a loop over the
    // whole hero list, while the next test passes the single id 0.
    HeroStatCache::UpdateCacheHero(-1);
    for (auto& hero : *heroes) {
        EXPECT_GT(hero->GetTotalHealth(0, 0, 0), 0);
        EXPECT_GE(hero->GetTotalTimeRevive(0, 0, 0), 3);
        EXPECT_GE(hero->GetTotalAttackSpeed(0, 0, 0), 0.125f);
    }
    auto skins = BaseData::Instance().GetAllLocalData<HeroSkinData>(LocalDataType::HERO_SKIN);
    ASSERT_TRUE(skins);
    EXPECT_EQ(skins->size(), 26u);
    auto minions = BaseData::Instance().GetAllLocalData<MinionData>(LocalDataType::GOLEM_MINION);
    ASSERT_TRUE(minions);
    EXPECT_EQ(minions->size(), 3u);
    // No bad or missing cell in the hero, skin and minion tables.
    for (const auto& line : capture.Lines()) {
        // LoadData reads tables of other kinds too, so a line counts as a failure only if its path
        // or tag belongs to these tables.
        bool ours = line.text.find("tables/heroes/") != std::string::npos ||
                    line.text.find("golem_minion") != std::string::npos ||
                    line.text.find("[Data] Hero") != std::string::npos;
        EXPECT_FALSE(ours) << line.text;
    }
}

TEST_F(ShippedHeroTables, MissingTablesLeaveSafeRecords) {
    engine::ConsoleCapture capture;
    // These paths have no table behind them, yet the single storage entry must still register a
    // record with id 0.
    HeroDataLoader loader({HeroAssetStorage{"fx/none_base", "fx/none_level", {"fx/none_skill"}}});
    loader.ReadHeroLocalData();
    auto hero = BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Id, 0);
    HeroStatCache::UpdateCacheHero(0);
    // Without table values the total lands on 3, the lower bound the shipped heroes are held to
    // above.
    EXPECT_FLOAT_EQ(hero->GetTotalTimeRevive(0, 0, 0), 3);
    EXPECT_FALSE(capture.Lines().empty());
}

} // namespace
