// A hero wearing runes on the current set page goes into battle stronger by exactly what the rune
// records give: each rune's bonus at its star and level, and a full set's bonus on top.
#include <gtest/gtest.h>

#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/HeroSpawner.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "state/framework/StateServices.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

struct Worn {
    RuneType kind;
    int star;
    int level;
};

struct HeroStats {
    float health = 0, armor = 0, minDamage = 0, lifeSteal = 0;
    int level = 0;
};

constexpr int kHero = 0;

// The stats the hero enters the battle with, wearing `runes` on the current page.
HeroStats Enter(const std::vector<Worn>& runes) {
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = 5;
    o.heroes = {kHero};
    o.preparePlayer = [runes] {
        RuneData& bag = BaseUser::Instance().Accessories().RuneData();
        int slot = 0;
        for (const Worn& w : runes) {
            Data::RuneItem* r = bag.AddRune(Data::RuneItem(static_cast<int>(w.kind), 1, w.star, w.level));
            bag.EquipRune(r, kHero, slot++);
        }
    };
    battletest::BattleHarness h(o);
    h.Start();
    BaseHero* hero = nullptr;
    h.StepUntil([&] {
        auto* pool = HeroSpawner::Instance();
        hero = pool ? pool->GetHeroActive(kHero) : nullptr;
        return hero && hero->gameObject()->activeSelf();
    });
    HeroStats s;
    if (!hero) return s;
    s.health = hero->maxHealth;
    s.armor = hero->maxArmor;
    s.minDamage = hero->minDamageInit;
    s.lifeSteal = hero->lifeSteal;
    s.level = hero->level;
    return s;
}

std::shared_ptr<RuneItemData> Record(RuneType kind) {
    return BaseData::Instance().GetLocalData<RuneItemData>(LocalDataType::RuneItem, static_cast<int>(kind));
}

float Bonus(RuneType kind, int star, int level) {
    auto rec = Record(kind);
    if (!rec) return 0;
    auto lines = rec->GetBonus(star, level);
    return lines.empty() ? 0 : lines.front().value;
}

class RuneStatsBattleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        battletest::BattleHarness::LoadStaticData();
        // The running game's player side of the hero stats: levels, skills and worn runes.
        StateServices::UseGameServices();
    }
};

TEST_F(RuneStatsBattleTest, WornRunesAndAFullSetRaiseTheBattleStatsByTheRecords) {
    ASSERT_TRUE(Record(RuneType::Vitality) && Record(RuneType::Guard) && Record(RuneType::Power));
    const HeroStats bare = Enter({});
    ASSERT_GT(bare.health, 0);

    // Two Vitality runes make a full set (the kind's number_bonus is 2); one Guard and one Power
    // rune stay single.
    ASSERT_EQ(Record(RuneType::Vitality)->NumberBonus(), 2);
    const std::vector<Worn> worn{{RuneType::Vitality, 2, 1}, {RuneType::Vitality, 3, 0},
                                 {RuneType::Guard, 3, 2}, {RuneType::Power, 1, 0}};
    const HeroStats geared = Enter(worn);
    ASSERT_EQ(geared.level, bare.level);

    auto record = BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, kHero);
    ASSERT_TRUE(record);
    auto base = record->CalculateBaseStats(bare.level);
    ASSERT_TRUE(base);
    // The Vitality set adds its bonus chance (10 %) of the hero's base health.
    const float setHealth = base->Health() * 0.10f;
    EXPECT_NEAR(geared.health - bare.health,
                Bonus(RuneType::Vitality, 2, 1) + Bonus(RuneType::Vitality, 3, 0) + setHealth, 0.01f);
    EXPECT_NEAR(geared.armor - bare.armor, Bonus(RuneType::Guard, 3, 2), 0.01f);
    EXPECT_NEAR(geared.minDamage - bare.minDamage, Bonus(RuneType::Power, 1, 0), 0.01f);
    // The table's own numbers: 140 x 1.05 + 220 at stars 2 and 3, 15 x 1.05^2 armour.
    EXPECT_NEAR(Bonus(RuneType::Vitality, 2, 1) + Bonus(RuneType::Vitality, 3, 0), 140 * 1.05f + 220, 0.01f);
    EXPECT_NEAR(Bonus(RuneType::Guard, 3, 2), 15 * 1.05f * 1.05f, 0.01f);
}

TEST_F(RuneStatsBattleTest, AShareRuneAddsItsFractionToTheBattleStat) {
    // Life runes give a share of the damage dealt back as health: a fraction, not a number of points.
    ASSERT_TRUE(Record(RuneType::Life) && Record(RuneType::Life)->IsRatio());
    const HeroStats bare = Enter({});
    const HeroStats geared = Enter({{RuneType::Life, 2, 3}});
    const float share = Bonus(RuneType::Life, 2, 3);
    ASSERT_GT(share, 0.0f);
    ASSERT_LT(share, 1.0f);
    EXPECT_NEAR(geared.lifeSteal - bare.lifeSteal, share, 1e-4f);
}

TEST_F(RuneStatsBattleTest, OnlyTheCurrentPageReachesTheBattle) {
    const HeroStats bare = Enter({});
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = 5;
    o.heroes = {kHero};
    o.preparePlayer = [] {
        RuneData& bag = BaseUser::Instance().Accessories().RuneData();
        Data::RuneItem* r = bag.AddRune(Data::RuneItem(static_cast<int>(RuneType::Vitality), 1, 5, 0));
        bag.EquipRune(r, kHero, 0);
        bag.SetSetsIndex(1);  // the rune stays on page 1, page 2 is worn
    };
    battletest::BattleHarness h(o);
    h.Start();
    BaseHero* hero = nullptr;
    h.StepUntil([&] {
        auto* pool = HeroSpawner::Instance();
        hero = pool ? pool->GetHeroActive(kHero) : nullptr;
        return hero && hero->gameObject()->activeSelf();
    });
    ASSERT_TRUE(hero);
    EXPECT_FLOAT_EQ(hero->maxHealth, bare.health);
}

} // namespace
