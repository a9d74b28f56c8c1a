// A hero's ranged shot is a pooled bullet that is seen flying from the hero's hand and strikes its
// target when it gets there: Zerovor's spear, Elowyn's knife, Ruve's and Vuravodo's ball. Each shot
// carries its own damage and target, so two in the air both land; one whose target dies on the way
// strikes nobody.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "foundation/core/Callback.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using herotest::Dist2D;
using herotest::HeroBattle;

namespace {

class HeroShotsTest : public herotest::HeroTablesTest {};

struct Shooter {
    const char* who;
    int heroId;
    int bulletId;  // the template the shot is drawn from
    bool homing;   // a ball follows its target to the end, even a fallen one; a thrown shot falls where it was aimed
};
const Shooter kShooters[] = {
    {"Zerovor's spear", 12, 91, false},
    {"Elowyn's knife", 10, 69, false},
    {"Ruve's ball", 9, 54, true},
    {"Vuravodo's ball", 8, 54, true},
};

// Starts the hero's throw at `target` the way the ranged clip's release does.
struct Throw : BaseHero {
    static void At(BaseHero& hero, BaseUnit* target) {
        hero.*(&Throw::rangedTarget) = target;
        hero.AttackRange();
    }
};

// The bullets of template `id` shot by `hero` that are out of the pool.
std::vector<BaseBullet*> InFlight(BaseHero& hero, int id) {
    std::vector<BaseBullet*> out;
    for (auto* b : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<BaseBullet>())
        if (b->id == id && !b->isPooled && b->Shooter() == &hero) out.push_back(b);
    return out;
}

// A sturdy enemy standing `gap` to the hero's right, out of his melee circle.
BaseEnemy* Mark(HeroBattle& b, float gap, float dy = 0) {
    BaseEnemy* e = b.EnemyAt(b.hero->Position() + engine::Vec3{gap, dy, 0});
    e->maxHealth = e->health = 1e6f;
    return e;
}

float Gap(const BaseHero& hero) { return std::max(2.4f, hero.attackModule.myDetectAttack.radius + 0.4f); }

TEST_F(HeroShotsTest, TheShotFliesFromTheHeroAndStrikesOnArrival) {
    for (const Shooter& s : kShooters) {
        SCOPED_TRACE(s.who);
        HeroBattle b(s.heroId);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        hero.attackModule.canAttack = false;  // only the test's throws
        BaseEnemy* enemy = Mark(b, Gap(hero));
        int dealt = 0;
        auto h = gw::Callback<>([&] { ++dealt; });
        hero.OnHeroDealDamageAttack.Add(h);
        Throw::At(hero, enemy);
        std::vector<BaseBullet*> shots = InFlight(hero, s.bulletId);
        ASSERT_EQ(shots.size(), 1u) << "one shot from its own template";
        BaseBullet* shot = shots.front();
        EXPECT_GT(Dist2D(shot->Position(), enemy->Position()), 1.5f) << "it leaves from the hero";
        EXPECT_FLOAT_EQ(enemy->health, enemy->maxHealth) << "nothing is hit at the throw";
        int frames = 0;
        ASSERT_TRUE(b.Until([&] { ++frames; return enemy->health < enemy->maxHealth; }, 60 * 2)) << "it lands";
        EXPECT_GE(frames, 6) << "the shot spends its flight in the air";
        b.Frames(1);
        EXPECT_TRUE(shot->isPooled) << "a shot that struck goes back to its pool";
        EXPECT_EQ(dealt, 1) << "its arrival counts as a dealt attack";
        hero.OnHeroDealDamageAttack.Remove(h);
    }
}

// A target walking its lane is struck where the shot reaches it: a thrown shot is aimed at where
// it will be, a ball follows it.
TEST_F(HeroShotsTest, AShotAtAWalkingTargetStrikesItWhereItArrives) {
    for (const Shooter& s : kShooters) {
        SCOPED_TRACE(s.who);
        HeroBattle b(s.heroId);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        hero.attackModule.canAttack = false;
        BaseEnemy* walker = herotest::Walker(0);
        ASSERT_TRUE(walker);
        walker->maxHealth = walker->health = 1e6f;
        b.Frames(60);
        ASSERT_TRUE(walker->IsMove());
        // Beside the lane, out of his melee circle; the enemy is left to walk on.
        hero.gameObject()->SetPosition(walker->Position() + engine::Vec3{0, Gap(hero), Gap(hero) / 10});
        const engine::Vec3 thrownAt = walker->Position();
        Throw::At(hero, walker);
        ASSERT_EQ(InFlight(hero, s.bulletId).size(), 1u);
        ASSERT_TRUE(b.Until([&] { return walker->health < walker->maxHealth; }, 60 * 2)) << "it is struck";
        EXPECT_GT(Dist2D(walker->Position(), thrownAt), 0.2f) << "having walked on meanwhile";
        EXPECT_TRUE(walker->IsMove()) << "nothing held it";
    }
}

TEST_F(HeroShotsTest, AShotWhoseTargetDiesOnTheWayStrikesNobody) {
    for (const Shooter& s : kShooters) {
        SCOPED_TRACE(s.who);
        HeroBattle b(s.heroId);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        hero.attackModule.canAttack = false;
        BaseEnemy* enemy = Mark(b, Gap(hero));
        BaseEnemy* behind = Mark(b, Gap(hero) + 0.3f);  // stands where the shot comes down
        int dealt = 0;
        auto h = gw::Callback<>([&] { ++dealt; });
        hero.OnHeroDealDamageAttack.Add(h);
        Throw::At(hero, enemy);
        ASSERT_EQ(InFlight(hero, s.bulletId).size(), 1u);
        b.Frames(2);
        b.Kill(enemy);
        b.Frames(60 * 3);
        EXPECT_TRUE(InFlight(hero, s.bulletId).empty()) << "the shot is back in its pool";
        EXPECT_FLOAT_EQ(behind->health, behind->maxHealth) << "it hits no other enemy";
        if (!s.homing) {
            EXPECT_EQ(dealt, 0) << "a shot that found nobody is no dealt attack";
        }
        hero.OnHeroDealDamageAttack.Remove(h);
    }
}

TEST_F(HeroShotsTest, TwoShotsInTheAirBothLandOnTheirOwnTargets) {
    for (const Shooter& s : kShooters) {
        SCOPED_TRACE(s.who);
        HeroBattle b(s.heroId);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        hero.attackModule.canAttack = false;
        BaseEnemy* first = Mark(b, Gap(hero), 0.6f);
        BaseEnemy* second = Mark(b, Gap(hero), -0.6f);
        Throw::At(hero, first);
        b.Frames(3);
        Throw::At(hero, second);
        ASSERT_EQ(InFlight(hero, s.bulletId).size(), 2u) << "both are in the air";
        ASSERT_TRUE(b.Until([&] { return InFlight(hero, s.bulletId).empty(); }, 60 * 3));
        EXPECT_LT(first->health, first->maxHealth) << "the first throw is not overwritten by the second";
        EXPECT_LT(second->health, second->maxHealth);
    }
}

} // namespace
