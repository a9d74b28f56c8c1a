// An idle hero fights the enemy beside him as soon as he is free again: a moment in which he may not
// start a fight (a skill playing or its end-of-skill wait, attacking switched off) never makes him pass
// by an enemy that came near meanwhile or that stood there when his look for enemies fell in it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/heroes/duvozev/Duvozev.h"
#include "battle/heroes/ruve/Ruve.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using herotest::HeroBattle;
using Unit::StateUnit;

namespace {

constexpr int ZIRI = 0;   // melee
constexpr int ZEDAD = 2;  // shoots
constexpr int RUVE = 9;
constexpr int DUVOZEV = 11;

class HeroEngagementTest : public herotest::HeroTablesTest {};

// An enemy that stands where it is put and does not hurt.
BaseEnemy* Harmless(HeroBattle& b, engine::Vec3 at) {
    BaseEnemy* e = b.EnemyAt(at);
    e->maxHealth = e->health = 100000;
    e->minDamage = e->maxDamage = 0;
    e->minRangedDamage = e->maxRangedDamage = 0;
    return e;
}

bool Engaged(const BaseHero& h, const BaseUnit* e) { return h.myState == StateUnit::ATTACK && h.target.Get() == e; }

engine::Vec3 Beside(const BaseHero& h) { return h.Position() + engine::Vec3{h.attackModule.myDetectAttack.radius / 2, 0, 0}; }

// The moments in which a hero may not start a fight, each begun and ended as the skills do it.
struct Moment {
    const char* what;
    std::function<void(BaseHero&)> begin, end;
};

const Moment kMoments[] = {
    {"an end-of-skill wait (a skill played outside a fight)",
     [](BaseHero& h) { h.skillModule.IsPlaySkillFinish = false; },
     [](BaseHero& h) { h.skillModule.IsPlaySkillFinish = true; }},
    {"the hero's attacking switched off (a leap, a walk into skill range)",  //
     [](BaseHero& h) { h.canAttack = false; }, [](BaseHero& h) { h.canAttack = true; }},
    {"the attack module switched off",  //
     [](BaseHero& h) { h.attackModule.canAttack = false; }, [](BaseHero& h) { h.attackModule.canAttack = true; }},
    {"a button skill playing, ended as its end-of-skill wait ends it",
     [](BaseHero& h) {
         h.myState = StateUnit::SKILL;
         h.canAttack = false;
     },
     [](BaseHero& h) {
         h.canAttack = true;
         h.myState = StateUnit::IDLE;
     }},
};

} // namespace

TEST_F(HeroEngagementTest, AnIdleHeroEngagesTheEnemyBesideHimOnceABlockedMomentEnds) {
    // lookUsed: the idle hero had already looked and found nobody, so only the enemy's coming near can
    // start the fight; otherwise a look was pending (a fight had just ended) and fell in the moment.
    for (int heroId : {ZIRI, ZEDAD})
        for (const Moment& m : kMoments)
            for (bool lookUsed : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "hero " << heroId << ", " << m.what
                                                  << (lookUsed ? ", look used up" : ", look pending"));
                HeroBattle b(heroId);
                ASSERT_TRUE(b.hero);
                BaseHero& hero = *b.hero;
                b.Frames(10);
                ASSERT_EQ(hero.myState, StateUnit::IDLE);
                ASSERT_FALSE(hero.attackModule.CanListenAttack) << "an idle hero alone has looked and found nobody";
                if (!lookUsed) hero.OnCancelCombat();
                m.begin(hero);
                BaseEnemy* enemy = Harmless(b, Beside(hero));
                b.Frames(30);
                ASSERT_TRUE(hero.attackModule.myDetectAttack.Contains(enemy)) << "the enemy stands beside him";
                EXPECT_NE(hero.myState, StateUnit::ATTACK) << "no fight starts in the moment";
                m.end(hero);
                EXPECT_TRUE(b.Until([&] { return Engaged(hero, enemy); }, 30)) << "free again, he fights it";
            }
}

TEST_F(HeroEngagementTest, AnEnemyBesideAnIdleFreeHeroIsStillEngagedWhenItComesInOrWhenAFightEnds) {
    // The ordinary roads stay as they were: an enemy coming near a free idle hero is engaged at once,
    // and so is one already beside him when his fight with another ends.
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    b.Frames(10);
    BaseEnemy* first = Harmless(b, Beside(hero));
    ASSERT_TRUE(b.Until([&] { return Engaged(hero, first); }, 10));
    BaseEnemy* second = Harmless(b, hero.Position() + engine::Vec3{0, hero.attackModule.myDetectAttack.radius / 2, 0});
    b.Frames(30);
    ASSERT_TRUE(hero.attackModule.myDetectAttack.Contains(second));
    b.Kill(first);
    EXPECT_TRUE(b.Until([&] { return Engaged(hero, second); }, 3 * 60));
}

TEST_F(HeroEngagementTest, HeroesWhoseSkillsPlayOutsideAFightEngageTheEnemyThatCameMeanwhile) {
    // Skills a hero plays while he stands idle: the enemy comes beside him during the skill, and when
    // the skill is over he fights it.
    struct Case {
        const char* what;
        std::vector<int> heroes;                 // the first one plays the skill
        std::function<void(HeroBattle&)> start;  // makes the skill play (or sets up what makes it play)
    };
    const Case cases[] = {
        {"Duvozev's cub, summoned as every life of his opens", {DUVOZEV},
         [](HeroBattle& b) {
             auto* d = dynamic_cast<Duvozev*>(b.hero);
             ASSERT_TRUE(d);
             ASSERT_TRUE(herotest::Learn<Skill::DuvozevSkill2>(*d, 2, 0));
             d->InitSkill();
         }},
        {"Ruve's heal, given while she stands idle", {RUVE, ZIRI},
         [](HeroBattle& b) {
             BaseHero& ruve = *b.hero;
             ASSERT_TRUE(herotest::Learn<Skill::RuveSkill1>(ruve, 1, 0));
             BaseHero& ally = *b.heroes[1];
             engine::Vec3 at = ruve.Position() + engine::Vec3{0, -0.4f, 0};
             ally.gameObject()->SetPosition({at.x, at.y, at.y / 10});
             ally.movementModule.RallyPoint = ally.Position();
             ruve.health = ruve.maxHealth * 0.1f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBattle b(c.heroes);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        b.Frames(10);
        c.start(b);
        ASSERT_TRUE(b.Until([&] { return !hero.skillModule.IsPlaySkillFinish; }, 2 * 60)) << "the skill plays";
        BaseEnemy* enemy = Harmless(b, Beside(hero));
        b.Frames(2);
        ASSERT_TRUE(hero.attackModule.myDetectAttack.Contains(enemy));
        ASSERT_FALSE(hero.skillModule.IsPlaySkillFinish) << "the enemy came during the skill";
        EXPECT_NE(hero.myState, StateUnit::ATTACK);
        ASSERT_TRUE(b.Until([&] { return hero.skillModule.IsPlaySkillFinish; }, 3 * 60));
        EXPECT_TRUE(b.Until([&] { return Engaged(hero, enemy); }, 60)) << "the skill over, the hero fights the enemy";
    }
}
