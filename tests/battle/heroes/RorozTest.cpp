// Roroz, the giant a battle item drops onto the field: his arrival and landing strike, the
// item's bonuses (applied once per summon, never on top of an earlier one), stun on hit, and his
// departure when the item's time is up.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/core/map/MapController.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/roroz/Roroz.h"
#include "data/items/PowerUpItemData.h"
#include "data/hub/BaseData.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using herotest::HeroBattle;
using Unit::StateUnit;

namespace {

constexpr int ZIRI = 0;

std::shared_ptr<RorozItemData> RorozItem(float attackSpeed, float hp, float stunRatio, float lifeSteal) {
    auto d = std::make_shared<RorozItemData>();
    d->AttackSpeed = attackSpeed;
    d->Hp = hp;
    d->StunRatio = stunRatio;
    d->StunTime = 1.5f;
    d->LifeSteal = lifeSteal;
    return d;
}

class RorozTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BattleHarness::LoadStaticData(); }
    Roroz* Summon(HeroBattle&, engine::Vec3 at, std::shared_ptr<RorozItemData> item, float cooldown) {
        auto* roroz = dynamic_cast<Roroz*>(HeroSpawner::Instance()->GetHero(1));
        if (!roroz) return nullptr;
        roroz->cooldown = cooldown;
        roroz->gameObject()->SetActive(true);
        roroz->Show(at, std::move(item));
        return roroz;
    }
};

} // namespace

TEST_F(RorozTest, LandsWithAStrikeFightsWithTheItemsBonusesAndLeavesWhenHisTimeIsUp) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    engine::Vec3 at = b.hero->Position() + engine::Vec3{-3, 0, 0};
    BaseEnemy* enemy = b.EnemyAt(at + engine::Vec3{0.3f, 0, 0});
    enemy->maxHealth = enemy->health = 5000;
    Roroz* roroz = Summon(b, at, RorozItem(25, 100, 0, 0), 4);
    ASSERT_TRUE(roroz) << "the pool makes Roroz from his template";
    EXPECT_FALSE(roroz->IsRealHero());
    EXPECT_FALSE(roroz->CanGetSoul());
    EXPECT_NEAR(roroz->attackSpeed, roroz->maxAttackSpeed / 1.25f, 1e-4f) << "25 % faster attacks";
    EXPECT_EQ(roroz->gameObject()->layer(), 0) << "out of reach while he drops in";
    b.Frames(int(0.75f * 60));
    EXPECT_LT(enemy->health, enemy->maxHealth) << "the landing strike hits what is under it";
    b.Frames(2);
    EXPECT_TRUE(enemy->isStun());
    b.Frames(int(0.8f * 60));
    EXPECT_EQ(roroz->gameObject()->layer(), BaseHero::LAYER_HERO);
    EXPECT_NE(roroz->myState, StateUnit::NONE);
    ASSERT_TRUE(b.Until([&] { return roroz->isDead; }, 5 * 60)) << "his time runs out";
    b.Frames(int(Roroz::TIME_ROROZ_DIE * 60) + 3);
    EXPECT_FALSE(roroz->gameObject()->activeSelf());
}

TEST_F(RorozTest, EachSummonStartsFromHisOwnStatsAndStunsOnlyWithAChance) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    engine::Vec3 at = b.hero->Position() + engine::Vec3{-3, 0, 0};
    Roroz* roroz = Summon(b, at, RorozItem(25, 100, 0, 0.1f), 60);
    ASSERT_TRUE(roroz);
    const float health = roroz->maxHealth, interval = roroz->attackSpeed, steal = roroz->MaxLifeSteal;
    b.Frames(90);
    // The same object shown again (a reused one): the bonuses are not added twice.
    roroz->Show(at, RorozItem(25, 100, 0, 0.1f));
    EXPECT_FLOAT_EQ(roroz->maxHealth, health);
    EXPECT_FLOAT_EQ(roroz->attackSpeed, interval);
    EXPECT_FLOAT_EQ(roroz->MaxLifeSteal, steal);
    const size_t handlers = roroz->OnDealDamage.Count();
    roroz->ApplyUpgrade(RorozItem(0, 0, 1, 0));
    EXPECT_EQ(roroz->OnDealDamage.Count(), handlers + 1) << "a stun chance adds its handler, once";
    roroz->ApplyUpgrade(RorozItem(0, 0, 1, 0));
    EXPECT_EQ(roroz->OnDealDamage.Count(), handlers + 1);
    EXPECT_FLOAT_EQ(roroz->maxHealth, health - 100) << "the new item's bonuses only";
    b.Frames(90);
    BaseEnemy* enemy = b.EnemyAt(roroz->Position() + engine::Vec3{0.5f, 0, 0});
    enemy->maxHealth = enemy->health = 5000;
    roroz->EventAttack(10, DamageType::PHYSICS, AttackType::MELEE, roroz, enemy);
    EXPECT_TRUE(enemy->isStun()) << "a certain stun chance stuns at every hit";

    // Killed before his time: he leaves at once, and the scheduled departure does nothing more.
    b.Kill(roroz);
    b.Frames(int(Roroz::TIME_ROROZ_DIE * 60) + 3);
    EXPECT_FALSE(roroz->gameObject()->activeSelf());
    b.Frames(60);
    EXPECT_TRUE(roroz->isDead);
}

// The landing strike kills a crowd of warg riders, each of whom leaves an orc on foot: every rider
// under the strike is hit, though each death puts a new enemy out while the strike walks the list.
TEST_F(RorozTest, ALandingStrikeThatKillsRidersHitsEveryRiderUnderIt) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    auto* map = Map::MapController::Instance();
    ASSERT_TRUE(map && !map->path.empty() && !map->path[0].wayPoint.empty());
    const engine::Vec3 at = b.hero->Position() + engine::Vec3{-3, 0, 0};
    constexpr int kRiders = 40;  // more than the list has room for, so it grows
    std::vector<BaseEnemy*> riders;
    for (int i = 0; i < kRiders; ++i) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(2, nullptr);
        ASSERT_TRUE(e);
        e->Init(&map->path[0].wayPoint[0]);
        e->gameObject()->SetPosition({at.x + 0.01f * float(i % 5), at.y, at.y / 10});
        e->maxHealth = e->health = 1;
        riders.push_back(e);
    }
    Roroz* roroz = Summon(b, at, RorozItem(0, 0, 0, 0), 4);
    ASSERT_TRUE(roroz);
    b.Frames(int(0.75f * 60) + 3);
    for (BaseEnemy* e : riders) EXPECT_TRUE(e->IsDeath()) << "every rider under the strike is hit";
    int onFoot = 0;
    for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
        onFoot += std::find(riders.begin(), riders.end(), e) == riders.end() && !e->IsDeath();
    EXPECT_EQ(onFoot, kRiders) << "each rider left an orc on foot";
}
