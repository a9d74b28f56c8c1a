// A hero on the road stops the enemies that walk it: the enemy is challenged, waits for the hero to
// come up beside it, and then both strike until one falls. Enemies killed near a hero give it
// experience, whoever killed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/core/map/MapController.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/heroes/core/BaseHeroAttackModule.h"
#include "battle/heroes/duvozev/Duvozev.h"
#include "battle/heroes/zevire/Zevire.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using herotest::Dist2D;
using herotest::HeroBattle;
using herotest::PostOnRoad;
using herotest::Road;
using herotest::Walker;
using Unit::StateUnit;

namespace {

constexpr int ZIRI = 0;     // melee
constexpr int ZEDAD = 2;    // shoots, fights in melee when an enemy walks into him
constexpr int ZEVIRE = 3;    // his clones fight as he does
constexpr int THRALDIN = 6; // melee
constexpr int DUVOZEV = 11; // his wolf cubs block
constexpr int GOBLIN = 0;
constexpr int BOWMAN = 3;

class HeroBlockTest : public herotest::HeroTablesTest {};

// How far down the road a point lies: the walked length to its nearest point on the lane.
float Along(const Map::WayPoint& road, engine::Vec3 p) {
    float best = 1e9f, bestAt = 0, walked = 0;
    for (size_t i = 1; i < road.points.size(); ++i) {
        engine::Vec3 a = road.points[i - 1], b = road.points[i];
        float len = Dist2D(a, b);
        float t = 0;
        if (len > 0) t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (len * len), 0.0f, 1.0f);
        engine::Vec3 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
        if (float d = Dist2D(p, q); d < best) {
            best = d;
            bestAt = walked + t * len;
        }
        walked += len;
    }
    return bestAt;
}

} // namespace

TEST_F(HeroBlockTest, AHeroOnTheRoadStopsTheWalkingEnemyAndTheyFightUntilOneFalls) {
    struct Case {
        const char* what;
        std::vector<int> heroes;
        int enemy;
    };
    const Case cases[] = {
        {"a melee hero", {ZIRI}, GOBLIN},
        {"a ranged hero the enemy walks into", {ZEDAD}, GOBLIN},
        {"a second hero joining the first", {ZIRI, THRALDIN}, GOBLIN},
        {"a bowman, the only enemy near", {ZIRI}, BOWMAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBattle b(c.heroes);
        ASSERT_EQ(b.heroes.size(), c.heroes.size());
        engine::Vec3 post;
        ASSERT_TRUE(PostOnRoad(b, post));
        BaseEnemy* enemy = Walker(c.enemy);
        ASSERT_TRUE(enemy);
        ASSERT_TRUE(enemy->IsMove()) << "the enemy walks its lane";
        // It must not die to a stray blow before the fight shows.
        enemy->maxHealth = enemy->health = 100000;

        ASSERT_TRUE(b.Until([&] { return enemy->AIState == BaseEnemy::AI_STATE::ATTACK; }, 60 * 40))
            << "the enemy is stopped";
        auto isHero = [&](const BaseUnit* u) { return std::find(b.heroes.begin(), b.heroes.end(), u) != b.heroes.end(); };
        // A shooter stops where it first sees the hero to shoot him; the hero then comes up and holds it.
        auto* shooter = dynamic_cast<BaseRangedEnemy*>(enemy);
        float stopReach = b.hero->attackModule.myDetectAttack.radius;
        if (shooter && !enemy->target) {
            EXPECT_TRUE(isHero(shooter->rangeTarget.Get())) << "the shooter stops for the hero it shoots";
            stopReach = std::max(stopReach, shooter->DetectRadius());
            ASSERT_TRUE(b.Until([&] { return enemy->target.Get() != nullptr; }, 60 * 10)) << "the hero holds it";
        }
        BaseUnit* blocker = enemy->target.Get();
        ASSERT_TRUE(isHero(blocker)) << "by a hero";

        // Held: it stays where it was stopped while both strike.
        engine::Vec3 held = enemy->Position();
        std::vector<float> heroHealth;
        for (BaseHero* h : b.heroes) heroHealth.push_back(h->health);
        float enemyHealth = enemy->health;
        b.Frames(60 * 8);
        EXPECT_LT(Dist2D(enemy->Position(), held), 0.05f) << "the enemy does not walk on";
        // Stopped where the hero (or, for a shooter, its own sight) first met it, never past him.
        EXPECT_LE(Dist2D(enemy->Position(), post), stopReach + 0.1f);
        EXPECT_LT(Along(*Road(), enemy->Position()), Along(*Road(), post));
        EXPECT_LT(enemy->health, enemyHealth) << "the hero strikes";
        bool struckBack = false;
        for (size_t i = 0; i < b.heroes.size(); ++i) struckBack |= b.heroes[i]->health < heroHealth[i];
        EXPECT_TRUE(struckBack) << "the enemy strikes back";
        for (BaseHero* h : b.heroes) {
            EXPECT_EQ(h->target.Get(), enemy) << "every hero fights it";
            EXPECT_EQ(h->myState, StateUnit::ATTACK);
        }

        // Until one falls: with its normal health the enemy dies at the hero's hands.
        enemy->health = std::min(enemy->health, 150.0f);
        ASSERT_TRUE(b.Until([&] {
            return enemy->IsDeath() ||
                   std::all_of(b.heroes.begin(), b.heroes.end(), [](BaseHero* h) { return h->isDead; });
        }, 60 * 60));
        if (enemy->IsDeath()) {
            for (BaseHero* h : b.heroes)
                EXPECT_TRUE(b.Until([&] { return h->target.Get() != enemy; }, 60 * 2)) << "the fight is over";
        }
    }
}

// A summon of a hero's holds the road as a hero does, alone there once its owner has fallen
// (cubs and clones outlive him).
TEST_F(HeroBlockTest, ASummonOnTheRoadStopsTheWalkingEnemyAndTheyFight) {
    struct Case {
        const char* what;
        int owner;
        // The owner's summon, made and standing; none when it cannot be made.
        std::function<BaseHero*(HeroBattle&)> make;
    };
    const Case cases[] = {
        {"a wolf cub", DUVOZEV,
         [](HeroBattle& b) -> BaseHero* {
             auto* cubs = herotest::Learn<Skill::DuvozevSkill2>(*b.hero, 2, 0);
             if (!cubs) return nullptr;
             b.hero->InitSkill();
             if (!b.Until([&] { return !cubs->wolfcubs().empty() && cubs->wolfcubs()[0]->Rallied(); }, 60 * 3))
                 return nullptr;
             return cubs->wolfcubs()[0];
         }},
        {"a Zevire clone", ZEVIRE,
         [](HeroBattle& b) -> BaseHero* {
             auto* z = dynamic_cast<Zevire*>(b.hero);
             if (!z || !herotest::Learn<Skill::ZevireSkill0>(*z, 0, 0)) return nullptr;
             z->Skill(z->Position() + engine::Vec3{1, 0, 0});
             b.Frames(60);
             auto clones = z->LiveClones();
             return clones.empty() ? nullptr : clones.front();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBattle b(c.owner);
        ASSERT_TRUE(b.hero);
        BaseHero* summon = c.make(b);
        ASSERT_TRUE(summon);
        ASSERT_FALSE(summon->IsRealHero());
        b.hero->timeRevive = 1000;
        b.Kill(b.hero);
        // On the road near the gate, where it rests.
        engine::Vec3 post = Map::MapController::Instance()->GetPositionByPercent(0, 0, 0.12f);
        post.z = post.y / 10;
        summon->gameObject()->SetPosition(post);
        summon->movementModule.SetRallyPoint(post);
        if (auto* cub = dynamic_cast<WolfcubHero*>(summon)) cub->UpdateRallyPoint(post);
        summon->maxHealth = summon->health = 100000;
        BaseEnemy* enemy = Walker(GOBLIN);
        ASSERT_TRUE(enemy);
        enemy->maxHealth = enemy->health = 100000;
        ASSERT_TRUE(b.Until([&] { return enemy->AIState == BaseEnemy::AI_STATE::ATTACK; }, 60 * 20))
            << "the enemy is stopped";
        EXPECT_EQ(enemy->target.Get(), summon) << "by the summon";
        engine::Vec3 held = enemy->Position();
        float enemyHealth = enemy->health, summonHealth = summon->health;
        b.Frames(60 * 4);
        EXPECT_LT(Dist2D(enemy->Position(), held), 0.05f) << "the enemy does not walk on";
        EXPECT_LT(Along(*Road(), enemy->Position()), Along(*Road(), post) + 0.1f);
        EXPECT_LT(enemy->health, enemyHealth) << "the summon strikes";
        EXPECT_LT(summon->health, summonHealth) << "the enemy strikes back";
        EXPECT_EQ(summon->target.Get(), enemy);
    }
}

TEST_F(HeroBlockTest, AnEnemyWhoseHeroFallsWalksOn) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    engine::Vec3 post;
    ASSERT_TRUE(PostOnRoad(b, post));
    BaseEnemy* enemy = Walker(GOBLIN);
    ASSERT_TRUE(enemy);
    enemy->maxHealth = enemy->health = 100000;
    ASSERT_TRUE(b.Until([&] { return enemy->AIState == BaseEnemy::AI_STATE::ATTACK; }, 60 * 40));
    const Map::WayPoint* road = Road();
    float stopped = Along(*road, enemy->Position());
    b.Kill(b.hero);
    ASSERT_TRUE(b.hero->isDead);
    ASSERT_TRUE(b.Until([&] { return enemy->IsMove(); }, 60 * 2)) << "released";
    b.Frames(60 * 3);
    EXPECT_GT(Along(*road, enemy->Position()), stopped + 0.5f) << "it walks on down the road";
}

TEST_F(HeroBlockTest, MeleeChoiceSkipsShootersAndStandsOnTheSideTheEnemyFaces) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    auto& a = hero.attackModule;
    engine::Vec3 at = hero.Position();
    float r = a.myDetectAttack.radius;
    BaseEnemy* goblin = b.EnemyAt(at + engine::Vec3{r / 2, 0, 0}, GOBLIN);
    BaseEnemy* bowman = b.EnemyAt(at + engine::Vec3{-r / 2, 0, 0}, BOWMAN);
    ASSERT_TRUE(dynamic_cast<BaseRangedEnemy*>(bowman));
    a.myDetectAttack.list.clear();
    // The goblin first, the bowman last: the last free one would win, but a shooter is never chosen.
    a.myDetectAttack.list.emplace_back(goblin);
    a.myDetectAttack.list.emplace_back(bowman);
    EXPECT_EQ(a.GetEnemyAttack(), goblin);
    a.myDetectAttack.list.clear();
    a.myDetectAttack.list.emplace_back(bowman);
    EXPECT_EQ(a.GetEnemyAttack(), bowman) << "alone, the first of the list stands";

    // The engagement side follows the way the enemy faces, standing or walking.
    struct Case {
        float facing;
        float side;
    };
    for (Case c : {Case{1, 1}, Case{-1, -1}}) {
        goblin->SetDirection({c.facing, 0, 0});
        engine::Vec3 p = a.GetPointEnemyAttack(goblin);
        EXPECT_GT((p.x - goblin->Position().x) * c.side, 0) << c.facing;
        EXPECT_LE(Dist2D(p, goblin->Position()), r - 0.05f + 1e-4f);
        EXPECT_FALSE(a.IsSecondTarget);
    }
}

TEST_F(HeroBlockTest, AnEnemyKilledBesideTheHeroGivesItExperience) {
    struct Case {
        const char* what;
        float gap;  // from the hero when it dies, in units of the experience radius
        bool gains;
    };
    const Case cases[] = {{"beside the hero", 0.5f, true}, {"out of its range", 1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBattle b(ZIRI);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        engine::Vec3 post;
        ASSERT_TRUE(PostOnRoad(b, post));
        ASSERT_TRUE(hero.expRange.enabled) << "a hero below the top level collects experience";
        hero.attackModule.canAttack = false;  // he takes no part in the kill
        BaseEnemy* enemy = Walker(GOBLIN);
        ASSERT_TRUE(enemy);
        ASSERT_GT(enemy->expGain, 0);
        float r = hero.expRange.radius;
        ASSERT_TRUE(b.Until([&] { return Dist2D(enemy->Position(), hero.Position()) <= c.gap * r; }, 60 * 40));
        float before = hero.exp;
        // A tower's arrow, not the hero, ends it.
        enemy->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::RANGED, nullptr, enemy);
        ASSERT_TRUE(enemy->IsDeath());
        b.Frames(2);
        if (c.gains)
            EXPECT_FLOAT_EQ(hero.exp, before + float(enemy->expGain));
        else
            EXPECT_FLOAT_EQ(hero.exp, before);
    }
}
