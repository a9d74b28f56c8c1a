// Duvozev: the boomerang axe, the shape-shift with its frenzy, the wolf cubs, the kill slash and
// the howl, at the first and the last skill level, on real enemies; that his cubs and a howl under
// way outlive his death, and that nothing of his outlives his leaving the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/heroes/HeroSpawner.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/heroes/duvozev/Duvozev.h"
#include "data/hub/BaseData.h"
#include "data/skills/DuvozevSkillData.h"
#include "engine/core/Object.h"
#include "foundation/util/StatsUtils.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using herotest::HeroBattle;
using herotest::Learn;
using Unit::DuvozevState;

namespace {

constexpr int DUVOZEV = 11;
// Skill levels count from 0, so the loops over {FIRST, LAST} run the two ends of a five-step
// range, and -1 lies just below it as the locked value.
constexpr int FIRST = 0, LAST = 4;
constexpr int FLYING_ENEMY = 14;

class DuvozevTest : public herotest::HeroTablesTest {};

// Raw pointers into the battle's hero. When the battle's hero is not a Duvozev, `d` and the four
// skills stay null, so the tests assert the pointers they use before reading through them. A Pack
// must not be used after its HeroBattle is gone.
struct Pack {
    Duvozev* d = nullptr;
    Skill::DuvozevSkill0* shift = nullptr;
    Skill::DuvozevSkill1* slash = nullptr;
    Skill::DuvozevSkill2* cubs = nullptr;
    Skill::DuvozevSkill3* howl = nullptr;
};

// Duvozev with his four skills learned at `level` (-1 locks one) and wired as at a placement.
Pack Learned(HeroBattle& b, int shift, int slash, int cubs, int howl) {
    Pack p;
    p.d = dynamic_cast<Duvozev*>(b.hero);
    if (!p.d) return p;
    p.shift = Learn<Skill::DuvozevSkill0>(*p.d, 0, shift);
    p.slash = Learn<Skill::DuvozevSkill1>(*p.d, 1, slash);
    p.cubs = Learn<Skill::DuvozevSkill2>(*p.d, 2, cubs);
    p.howl = Learn<Skill::DuvozevSkill3>(*p.d, 3, howl);
    // Runs once the four Learn calls are done, so that the skills are wired together at the levels
    // they were just given. The slash and the howl, for instance, depend on what happens to the
    // cubs.
    p.d->InitSkill();
    return p;
}

// An enemy that stands where it is put and does not hurt.
BaseEnemy* Dummy(HeroBattle& b, engine::Vec3 at, float health, int id = 0) {
    BaseEnemy* e = b.EnemyAt(at, id);
    // Maximum and current health are set together, so `maxHealth - health` reads directly as the
    // damage taken. The tests use 1 for prey that a hit of 10 kills and 100000 for a target that
    // has to survive a long fight.
    e->maxHealth = e->health = health;
    e->minDamage = e->maxDamage = 0;
    e->minRangedDamage = e->maxRangedDamage = 0;
    return e;
}

// A copy of the six stats that the frenzy and the howl's buffs are checked against. It is taken
// before a skill is used, so that the expected value can be computed from it afterwards.
struct Stats {
    float minDamage, maxDamage, attackSpeed, moveSpeed, critDamage, lifeSteal;
    static Stats Of(const BaseUnit& u) {
        // The braces fill the fields by position, so this order has to match the declaration
        // above. Two swapped floats would still compile and would compare the wrong stats.
        return {u.minDamage, u.maxDamage, u.attackSpeed, u.moveSpeed, u.critDamage, u.lifeSteal};
    }
};

// Compares to within a few float steps rather than a chosen tolerance: turning back has to restore
// the stats practically bit for bit, not just come close.
void ExpectSame(const Stats& now, const Stats& was) {
    EXPECT_FLOAT_EQ(now.minDamage, was.minDamage);
    EXPECT_FLOAT_EQ(now.maxDamage, was.maxDamage);
    EXPECT_FLOAT_EQ(now.attackSpeed, was.attackSpeed);
    EXPECT_FLOAT_EQ(now.moveSpeed, was.moveSpeed);
    EXPECT_FLOAT_EQ(now.critDamage, was.critDamage);
    EXPECT_FLOAT_EQ(now.lifeSteal, was.lifeSteal);
}

// Seconds to battle frames at 60 a second, rounded to the nearest: 1.01 s is 60.6 and gives 61.
// The battle's own Frames() and Until() take frames, so times from the records pass through here
// first.
int Frames(float seconds) { return int(seconds * 60.0f + 0.5f); }

// Tries to stun the unit and reports whether it is stunned afterwards. This is no harmless query:
// where the stun lands, it stays on the unit. The tests call it just where they expect a refusal.
bool StunLands(BaseUnit* u) {
    auto* stun = EffectSpawner::Instance()->GetEffect<StunEffect>(12);
    stun->SetData(1, u->Position(), u, 1, false);
    stun->Init();
    return u->isStun();
}

} // namespace

TEST_F(DuvozevTest, AsAHumanHeThrowsAnAxeThatStrikesEveryEnemyOnItsWayOutAndBack) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, FIRST, -1, -1, -1);
    ASSERT_TRUE(p.d) << "the template makes a Duvozev";
    ASSERT_LT(p.d->attackModule.myDetectAttack.radius, p.d->maxAttackRange) << "his melee circle is the smaller";
    // The target inside his range, a second enemy farther on the same line, out of his range.
    engine::Vec3 at = p.d->Position();
    // At 2.6 he can reach the target with the axe. The second enemy at 4.0 lies on the same line
    // from him, so it can be struck just by an axe that keeps flying beyond its target.
    BaseEnemy* target = Dummy(b, at + engine::Vec3{2.6f, 0.05f, 0}, 10000);
    BaseEnemy* beyond = Dummy(b, at + engine::Vec3{4.0f, 0.05f, 0}, 10000);
    ASSERT_TRUE(b.Until([&] { return p.d->axesThrown > 0; }, 5 * 60)) << "an axe flies";
    EXPECT_EQ(p.d->attackModule.AttackTypeUnit, AttackType::RANGED);
    EXPECT_EQ(p.d->_lastRangedTarget.Get(), target);
    ASSERT_TRUE(b.Until([&] { return target->health < target->maxHealth; }, 60));
    EXPECT_TRUE(b.Until([&] { return beyond->health < beyond->maxHealth; }, 60)) << "the axe flies on past it";
    // An upper bound and not an exact figure, since the damage is rolled: two passes at no more
    // than 2.5 times the top roll, plus 1 for rounding. With a top roll of 20 that is 101, so a
    // third full-strength strike would show.
    EXPECT_LE(target->maxHealth - target->health, p.d->maxRangedDamage * 2.5f * 2 + 1) << "out and back, no more";
}

TEST_F(DuvozevTest, TheShapeShiftGivesTheFrenzyThenItsPassivePartAndTurningBackTakesAllOfItBack) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(DUVOZEV);
        Pack p = Learned(b, level, -1, -1, -1);
        ASSERT_TRUE(p.d && p.shift);
        const auto& rec = *p.shift->mySkill;
        EXPECT_FLOAT_EQ(p.shift->GetSkillButtonData().cooldown, rec.cooldown()) << "from the record";
        Duvozev& d = *p.d;
        // Taken before the first cast. The expected values below are worked out from this human
        // copy, and turning back must lead to it again.
        const Stats human = Stats::Of(d);
        const float range = d.attackRange;
        // Stands 6 away and serves as the other party in the direct calls below: first as the
        // attacker, then as the one struck.
        BaseEnemy* far = Dummy(b, d.Position() + engine::Vec3{0, 6, 0}, 100000);

        d.PlaySkillActive(d.Position(), {});
        EXPECT_TRUE(p.shift->IsTransform());
        EXPECT_FALSE(p.shift->IsReady) << "cooling down";
        const float hp = d.health;
        d.EventGetAttacked(50, DamageType::PHYSICS, AttackType::MELEE, far, &d);
        EXPECT_FLOAT_EQ(d.health, hp) << "hits pass him by while he changes";
        EXPECT_FALSE(StunLands(&d)) << "and debuffs are refused";
        // The first animation time belongs to the change into a wolfman, the second to the change
        // back. Five frames of slack cover the rounding and the frame on which the callback runs.
        ASSERT_TRUE(b.Until([&] { return !p.shift->IsTransform(); }, Frames(p.shift->_animationTimes[0]) + 5));
        EXPECT_EQ(d.GetHeroForm(), DuvozevState::WOLFMAN);
        EXPECT_FLOAT_EQ(d.attackRange, 0) << "no axe for a wolfman";
        EXPECT_FALSE(d.attackModule.myDetectRange.enabled);
        EXPECT_TRUE(d.IsRun);

        // The frenzy at full strength.
        const float a = rec.attackBonus(), i = StatsUtils::GetAttackSpeedIncrease(rec.attackSpeedBonus());
        // `attackSpeed` is the interval between attacks, so a faster hero has a smaller value:
        // damage is multiplied by 1 + a, the interval by 1 - i. With a = 0.5 and i = 0.2, damage
        // 10 becomes 15 and an interval of 1 s becomes 0.8 s.
        EXPECT_NEAR(d.minDamage, human.minDamage * (1 + a), 1e-3f);
        EXPECT_NEAR(d.maxDamage, human.maxDamage * (1 + a), 1e-3f);
        EXPECT_NEAR(d.attackSpeed, human.attackSpeed * (1 - i), 1e-4f);
        EXPECT_NEAR(d.moveSpeed, human.moveSpeed * (1 + rec.movementSpeedBonus()), 1e-4f);
        // Every hit carries a share of the target's health (the hit itself here is 0).
        d.EventAttack(0, DamageType::PHYSICS, AttackType::MELEE, &d, far);
        // The tolerance is wide because a float near 100000 moves in steps of about 0.008, so a
        // health difference cannot be read more finely than that.
        EXPECT_NEAR(far->maxHealth - far->health, far->maxHealth * rec.damageBonusBaseOnTargetHp(), 0.05f);

        // Then the passive part, computed afresh from his stats.
        b.Frames(Frames(rec.effectTime()) + 5);
        EXPECT_FALSE(d.IsRun);
        // The share of the bonus that remains, applied to the human stats and not to the frenzied
        // ones. With an attack bonus of 0.5 and a reduction of 0.6, the part is 0.4 and damage 10
        // becomes 12.
        const float part = 1 - rec.expiredReduce();
        EXPECT_NEAR(d.minDamage, human.minDamage * (1 + a * part), 1e-3f);
        // The bonus is scaled first and converted to an interval share afterwards. Scaling the
        // converted share instead need not give the same number, so the order matters here.
        EXPECT_NEAR(d.attackSpeed,
                    human.attackSpeed * (1 - StatsUtils::GetAttackSpeedIncrease(rec.attackSpeedBonus() * part)),
                    1e-4f);
        EXPECT_NEAR(d.moveSpeed, human.moveSpeed * (1 + rec.movementSpeedBonus() * part), 1e-4f);
        // Filled up again so that the hit of 0 below has a clean start: any health missing
        // afterwards can come just from the extra share.
        far->health = far->maxHealth;
        d.EventAttack(0, DamageType::PHYSICS, AttackType::MELEE, &d, far);
        EXPECT_FLOAT_EQ(far->health, far->maxHealth) << "no extra damage after the full buff";

        // Back to a human: everything taken back, his range restored.
        ASSERT_TRUE(b.Until([&] { return p.shift->IsReady; }, Frames(rec.cooldown()))) << "ready after its cooldown";
        // The same button works both ways: cast by a wolfman it starts the change back, which is
        // why the cooldown had to run out first.
        d.PlaySkillActive(d.Position(), {});
        ASSERT_TRUE(b.Until([&] { return !p.shift->IsTransform(); }, Frames(p.shift->_animationTimes[1]) + 5));
        EXPECT_EQ(d.GetHeroForm(), DuvozevState::HUMAN);
        ExpectSame(Stats::Of(d), human);
        EXPECT_FLOAT_EQ(d.attackRange, range);
        EXPECT_TRUE(d.attackModule.myDetectRange.enabled);
    }
}

TEST_F(DuvozevTest, BecomingAWolfmanHeRushesAtTheEnemyHeLastThrewAt) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, FIRST, -1, -1, -1);
    ASSERT_TRUE(p.d);
    Duvozev& d = *p.d;
    BaseEnemy* target = Dummy(b, d.Position() + engine::Vec3{2.6f, 0.05f, 0}, 100000);
    // Waiting for the remembered target, and not just for a throw, makes sure the shape-shift has
    // someone to rush at.
    ASSERT_TRUE(b.Until([&] { return d._lastRangedTarget.Get() == target; }, 5 * 60));
    d.PlaySkillActive(d.Position(), {});
    ASSERT_TRUE(b.Until([&] { return d.GetHeroForm() == DuvozevState::WOLFMAN; }, 90));
    EXPECT_EQ(d._lastRangedTarget.Get(), nullptr);
    EXPECT_TRUE(d.attackModule.myDetectRange.list.empty()) << "a wolfman sees nothing to throw at";
    EXPECT_EQ(d.attackModule.AttackTypeUnit, AttackType::MELEE);
    // The enemy stood 2.6 away and was put there without moving, so a distance under 0.8 means
    // that he covered the ground himself.
    ASSERT_TRUE(b.Until([&] { return herotest::Dist2D(d.Position(), target->Position()) < 0.8f; }, 4 * 60))
        << "he runs to it";
    EXPECT_TRUE(b.Until([&] { return target->health < target->maxHealth; }, 3 * 60)) << "and fights it in melee";
    EXPECT_EQ(d.attackModule.AttackTypeUnit, AttackType::MELEE);
}

// His death or his leaving the field at any moment of the shape-shift leaves no bonus, no
// transformation and no immunity behind.
TEST_F(DuvozevTest, DeathOrSwapEndsTheShapeShiftWithoutATrace) {
    // Two ways to go times three moments give six battles. One of them, a death while
    // transforming, ends early because the blow does not kill.
    enum class When { Transforming, FullBuff, PassivePart };
    enum class End { Death, Swap };
    for (End end : {End::Death, End::Swap})
        for (When when : {When::Transforming, When::FullBuff, When::PassivePart}) {
            // Reads as two digits, the end and then the moment: 11 is a swap under the full buff,
            // 2 a death in the passive part.
            SCOPED_TRACE(int(end) * 10 + int(when));
            HeroBattle b(DUVOZEV);
            Pack p = Learned(b, LAST, -1, -1, -1);
            ASSERT_TRUE(p.d);
            Duvozev& d = *p.d;
            const Stats human = Stats::Of(d);
            d.PlaySkillActive(d.Position(), {});
            if (when != When::Transforming) {
                ASSERT_TRUE(b.Until([&] { return d.GetHeroForm() == DuvozevState::WOLFMAN; }, 90));
            }
            // Counted from the moment he became a wolfman, this passes the end of the full buff,
            // so that he goes with just the reduced bonus on him.
            if (when == When::PassivePart) b.Frames(Frames(p.shift->mySkill->effectTime()) + 5);
            if (end == End::Death) {
                b.Kill(&d);
                if (when == When::Transforming) {
                    EXPECT_FALSE(d.isDead) << "even a deadly hit passes him by while he changes";
                    continue;
                }
            } else {
                HeroSpawner::Instance()->PushHero(&d);
            }
            EXPECT_FALSE(p.shift->IsTransform());
            EXPECT_FALSE(d.IsRun);
            EXPECT_FLOAT_EQ(d.minDamage, human.minDamage);
            EXPECT_FLOAT_EQ(d.maxDamage, human.maxDamage);
            EXPECT_FLOAT_EQ(d.moveSpeed, human.moveSpeed);
            EXPECT_FLOAT_EQ(d.attackSpeed, human.attackSpeed);
            // Long enough for any timer started by the cut-off shape-shift to run out. Taking the
            // bonus back a second time would show here as damage below the human value.
            b.Frames(Frames(p.shift->mySkill->effectTime()) + 90);
            EXPECT_FLOAT_EQ(d.minDamage, human.minDamage) << "no late call gives anything back";
            // A new life: a human again, who can be hurt.
            if (end == End::Death) {
                d.Revive();
            } else {
                // The same object has to come back from the spawner. With a fresh one, the checks
                // below would say nothing about what the last life left behind.
                ASSERT_EQ(HeroSpawner::Instance()->GetHero(DUVOZEV), &d);
                d.gameObject()->SetActive(true);
                d.InitHero(true);
            }
            EXPECT_EQ(d.GetHeroForm(), DuvozevState::HUMAN);
            EXPECT_FLOAT_EQ(d.attackRange, d.maxAttackRange);
            EXPECT_FLOAT_EQ(d.minDamage, human.minDamage);
            const float hp = d.health;
            // A hit without an attacker and of the direct kind, so the check needs no enemy near
            // him.
            d.EventGetAttacked(20, DamageType::DIRECT, AttackType::MELEE, nullptr, &d);
            EXPECT_LT(d.health, hp) << "no endless immunity from a cut-off transformation";
            // This life began during the cooldown: its end still takes the next frenzy back.
            p.shift->IReady();
            d.PlaySkillActive(d.Position(), {});
            ASSERT_TRUE(b.Until([&] { return d.GetHeroForm() == DuvozevState::WOLFMAN; }, 90));
            ASSERT_GT(d.minDamage, human.minDamage);
            b.Kill(&d);
            EXPECT_FLOAT_EQ(d.minDamage, human.minDamage);
            EXPECT_FLOAT_EQ(d.moveSpeed, human.moveSpeed);
        }
}

TEST_F(DuvozevTest, HisCubsComeOutOneByOneUpToTheirLevelsNumberPoisonAndFollowHisOrders) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(DUVOZEV);
        Pack p = Learned(b, FIRST, -1, level, -1);
        ASSERT_TRUE(p.d && p.cubs);
        Duvozev& d = *p.d;
        const auto& rec = *p.cubs->mySkill;
        const int max = p.cubs->MaxWolfcub();
        ASSERT_GE(max, 1);
        ASSERT_TRUE(b.Until([&] { return p.cubs->wolfcubs().size() == 1; }, 90)) << "every life opens with a cub";
        EXPECT_FALSE(p.cubs->IsReady) << "the summon starts its cooldown";
        WolfcubHero* first = p.cubs->wolfcubs()[0];
        EXPECT_FALSE(first->IsRealHero());
        EXPECT_EQ(first->GetIndex(), 0) << "the lowest slot";
        EXPECT_NEAR(first->maxHealth, d.maxHealth * rec.percentOfHeroBase(), 1e-3f);
        EXPECT_NEAR(first->maxDamage, d.maxDamage * rec.percentOfHeroBase(), 1e-3f);
        EXPECT_NEAR(first->maxArmor, d.maxArmor * rec.percentOfHeroBase(), 1e-3f);
        EXPECT_EQ(first->gameObject()->layer(), 0) << "not a target during its summon";
        int waited = 0;
        // The comma operator counts a frame each time the condition is tested and then yields
        // Rallied(). The count is needed below, because the cooldown has been running since the
        // summon.
        ASSERT_TRUE(b.Until([&] { return ++waited, first->Rallied(); }, 70));
        EXPECT_EQ(first->gameObject()->layer(), BaseHero::LAYER_HERO);
        // Ready again only after the record's cooldown; then cubs come until the level's number.
        b.Frames(Frames(rec.cooldown()) - 20 - waited);
        EXPECT_FALSE(p.cubs->IsReady);
        // Starts at 2, as the opening cub is already out. Each further cub gets a whole cooldown
        // plus 90 frames for its summon, without help from IReady().
        for (int n = 2; n <= max; ++n) {
            ASSERT_TRUE(b.Until([&] { return int(p.cubs->wolfcubs().size()) == n; }, Frames(rec.cooldown()) + 90)) << n;
        }
        // The cooldown is cleared three times in a row, so that it cannot be what holds back a
        // further cub: just the level's number is left to do so.
        for (int i = 0; i < 3; ++i) {
            p.cubs->IReady();
            b.Frames(60);
        }
        EXPECT_EQ(int(p.cubs->wolfcubs().size()), max) << "never more than the level allows";
        // A cub bites and poisons (here always).
        BaseEnemy* prey = Dummy(b, first->Position() + engine::Vec3{0.5f, 0, 0}, 100000);
        // Takes chance out of the test: with a ratio of 1 the first bite that rolls for poison
        // applies it, whichever cub gets there first.
        for (WolfcubHero* cub : p.cubs->wolfcubs()) cub->_poisonRatio = 1;
        ASSERT_TRUE(b.Until([&] { return prey->HasEffect<PoisonEffect>(); }, 5 * 60)) << "its bite poisons";
        int rolls = 0;
        for (WolfcubHero* cub : p.cubs->wolfcubs()) rolls += cub->poisonRolls;
        EXPECT_GT(rolls, 0);
        EXPECT_LT(prey->health, prey->maxHealth);
        b.Kill(prey);
        // A move order redraws the formation around his destination.
        engine::Vec3 to = d.Position() + engine::Vec3{-1.5f, 0.5f, 0};
        d.HandleOnSelectPosition(to);
        for (WolfcubHero* cub : p.cubs->wolfcubs()) {
            // A cub's place is the pack's centre plus the offset of its slot. It is looked up by
            // GetIndex() and not by the position in the list, since the two can differ once a slot
            // has been freed and filled again.
            engine::Vec3 slot = p.cubs->_rallyModule.rallyPoint + p.cubs->_rallyPoints[size_t(cub->GetIndex())];
            EXPECT_NEAR(herotest::Dist2D(cub->_rallyPoint, slot), 0, 1e-4f);
            // The centre itself is the ordered destination shifted by `_summonPoint`, so the pack
            // does not gather exactly on the hero's spot.
            EXPECT_NEAR(herotest::Dist2D(p.cubs->_rallyModule.rallyPoint, to + p.cubs->_summonPoint), 0, 1e-4f);
        }
    }
}

TEST_F(DuvozevTest, ADeadCubFreesItsSlotTwoSecondsLaterAndComesBackFromThePool) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, FIRST, -1, LAST, -1);
    ASSERT_TRUE(p.d && p.cubs);
    for (int n = 1; n <= 3; ++n) {
        // Clearing the cooldown before each wait brings the three cubs out within two seconds
        // apiece, whatever cooldown the record holds.
        p.cubs->IReady();
        ASSERT_TRUE(b.Until([&] { return int(p.cubs->wolfcubs().size()) == n; }, 120)) << n;
    }
    WolfcubHero* middle = nullptr;
    // Picked by slot and not by place in the list. With slots 0 and 2 still held, slot 1 is the
    // one gap a new cub can take.
    for (WolfcubHero* cub : p.cubs->wolfcubs())
        if (cub->GetIndex() == 1) middle = cub;
    ASSERT_TRUE(middle);
    int deaths = 0;
    p.cubs->onWolfcubDeath.Add([&] { ++deaths; });
    b.Kill(middle);
    EXPECT_TRUE(middle->isDead);
    // The skill is ready from here on, so what delays the new cub is the dying one, which keeps
    // its place until it is pushed back.
    p.cubs->IReady();
    b.Frames(Frames(WolfcubHero::PUSH_TIME) - 10);
    EXPECT_EQ(p.cubs->wolfcubs().size(), 3u) << "a dying cub still counts";
    EXPECT_EQ(deaths, 0);
    // The wait above stopped 10 frames before the push, which leaves 20 frames of slack. The death
    // event fires at the push and not at the deadly hit.
    ASSERT_TRUE(b.Until([&] { return deaths == 1; }, 30));
    EXPECT_FALSE(middle->gameObject()->activeSelf());
    ASSERT_TRUE(b.Until([&] { return p.cubs->wolfcubs().size() == 3u; }, 120)) << "a new one takes the free slot";
    EXPECT_TRUE(middle->gameObject()->activeSelf()) << "the pooled cub, reused";
    EXPECT_EQ(middle->GetIndex(), 1) << "the lowest free slot";
    EXPECT_FALSE(middle->isDead);
    EXPECT_FLOAT_EQ(middle->health, middle->maxHealth) << "fully re-initialised";
    // The pool held the dead cub for a moment and is empty again, so the replacement used it up
    // instead of adding another object.
    EXPECT_EQ(p.cubs->PooledCount(), 0u);
}

TEST_F(DuvozevTest, HisCubsOutliveHimAndLeaveTheFieldWithHim) {
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        HeroBattle b(DUVOZEV);
        Pack p = Learned(b, FIRST, LAST, 1, LAST);
        ASSERT_TRUE(p.d && p.cubs);
        Duvozev& d = *p.d;
        for (int n = 1; n <= 2; ++n) {
            p.cubs->IReady();
            ASSERT_TRUE(b.Until([&] { return int(p.cubs->wolfcubs().size()) == n; }, 120)) << n;
        }
        // A copy of the list, since the skill empties its own when he leaves the field. The cubs
        // must still be reachable afterwards to see that they are switched off.
        std::vector<WolfcubHero*> pack = p.cubs->wolfcubs();
        if (!swap) {
            const engine::Vec3 centre = p.cubs->_rallyModule.rallyPoint;
            b.Kill(&d);
            b.Frames(Frames(WolfcubHero::PUSH_TIME) + 30);
            for (WolfcubHero* cub : pack) {
                EXPECT_FALSE(cub->isDead) << "the pack outlives him";
                EXPECT_TRUE(cub->gameObject()->activeSelf());
            }
            EXPECT_EQ(p.cubs->wolfcubs().size(), 2u);
            // Their kills arm nothing while he is dead.
            BaseEnemy* prey = Dummy(b, d.Position() + engine::Vec3{3, 3, 0}, 1);
            // The hit names the cub as attacker, which credits the kill to it without waiting for
            // a fight. With 1 health the hit of 10 is deadly.
            prey->EventGetAttacked(10, DamageType::DIRECT, AttackType::MELEE, pack[0], prey);
            EXPECT_FALSE(p.slash->_canSkill);
            // Nor does he summon while dead.
            p.cubs->IReady();
            b.Frames(60);
            EXPECT_EQ(p.cubs->wolfcubs().size(), 2u);
            // His revival opens a new life with one more cub, past the level's count, at the pack's centre.
            d.Revive();
            ASSERT_TRUE(b.Until([&] { return p.cubs->wolfcubs().size() == 3u; }, 90))
                << "the opening summon joins the cubs that outlived him";
            EXPECT_NEAR(herotest::Dist2D(p.cubs->_rallyModule.rallyPoint, centre), 0, 1e-4f)
                << "the pack keeps its centre";
            // The newest cub is at the end of the list. The two survivors hold slots 0 and 1,
            // which leaves 2 as the lowest free one.
            WolfcubHero* fresh = p.cubs->wolfcubs().back();
            EXPECT_EQ(fresh->GetIndex(), 2) << "the lowest free slot";
            EXPECT_FALSE(p.howl->_hasSkill) << "a new life starts disarmed";
            // Later frames test the count again: no fourth cub at this level.
            p.cubs->IReady();
            b.Frames(3 * 60);
            EXPECT_EQ(p.cubs->wolfcubs().size(), 3u);
        } else {
            HeroSpawner::Instance()->PushHero(&d);
            for (WolfcubHero* cub : pack) EXPECT_FALSE(cub->gameObject()->activeSelf()) << "released at once";
            EXPECT_TRUE(p.cubs->wolfcubs().empty());
            b.Frames(3 * 60);
            for (WolfcubHero* cub : pack) EXPECT_FALSE(cub->gameObject()->activeSelf()) << "and nothing brings them back";
        }
    }
}

TEST_F(DuvozevTest, AKillByHimOrACubArmsTheSlashThatStrikesTheGroundEnemiesAroundHim) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(DUVOZEV);
        Pack p = Learned(b, FIRST, level, FIRST, -1);
        ASSERT_TRUE(p.d && p.slash && p.cubs);
        Duvozev& d = *p.d;
        const auto& rec = *p.slash->mySkill;
        ASSERT_TRUE(b.Until([&] { return p.cubs->wolfcubs().size() == 1; }, 90));
        WolfcubHero* cub = p.cubs->wolfcubs()[0];
        // The slash's damage: the roll times the attack share plus the health share.
        d.minDamage = d.maxDamage = 10;
        EXPECT_NEAR(p.slash->Damage(),
                    10 * (rec.damageBaseOnAttack() +
                          rec.attackPercentBonusBaseOnHp() * d.maxHealth / rec.hpBaseForBonusAttack()),
                    1e-3f);
        // A cub's kill arms it like his own.
        BaseEnemy* prey = Dummy(b, d.Position() + engine::Vec3{0, 4, 0}, 1);
        prey->EventGetAttacked(10, DamageType::DIRECT, AttackType::MELEE, cub, prey);
        EXPECT_TRUE(p.slash->_canSkill);
        // In melee he slashes at his next attack moment.
        d.critChance = d.maxCritChance = 0;
        BaseEnemy* front = Dummy(b, d.Position() + engine::Vec3{0.5f, 0.2f, 0}, 100000);
        BaseEnemy* side = Dummy(b, d.Position() + engine::Vec3{-0.6f, -0.3f, 0}, 100000);
        BaseEnemy* flying = Dummy(b, d.Position() + engine::Vec3{0.3f, -0.5f, 0}, 100000, FLYING_ENEMY);
        // The first three stand within 0.7 of him, one of them flying. This one is 1.2 beyond the
        // slash's region, so it tests the radius while the flying one tests the choice of targets.
        BaseEnemy* outside = Dummy(b, d.Position() + engine::Vec3{rec.region() + 1.2f, 0, 0}, 100000);
        ASSERT_TRUE(b.Until([&] { return p.slash->slashes == 1; }, 5 * 60)) << "the armed slash";
        EXPECT_FALSE(p.slash->_canSkill) << "once per arming";
        // The slash is counted when it begins, and its damage may come some frames later, so
        // `struck` is read after a short wait.
        b.Frames(10);
        EXPECT_EQ(p.slash->struck, 2) << "both ground enemies around him, not the flying one";
        EXPECT_LT(side->health, side->maxHealth);
        EXPECT_LT(front->health, front->maxHealth);
        const float flyingHealth = flying->health;
        // Called directly on the flying enemy, so the refusal is shown for the damage step itself
        // and not just for the search that picks the targets.
        p.slash->DealDamage(flying);
        EXPECT_FLOAT_EQ(flying->health, flyingHealth) << "ground enemies only";
        EXPECT_FLOAT_EQ(outside->health, outside->maxHealth);
        // His own kill arms it again; a kill while he is dead does not.
        BaseEnemy* other = Dummy(b, d.Position() + engine::Vec3{0, -4, 0}, 1);
        d.EventAttack(10, DamageType::DIRECT, AttackType::MELEE, &d, other);
        EXPECT_TRUE(p.slash->_canSkill);
        b.Kill(&d);
        EXPECT_FALSE(p.slash->_canSkill) << "his death disarms it";
    }
}

TEST_F(DuvozevTest, ACubsDeathArmsTheHowlThatStunsEveryEnemyAroundAndBuffsThePack) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(DUVOZEV);
        Pack p = Learned(b, FIRST, level, LAST, level);
        ASSERT_TRUE(p.d && p.howl && p.cubs);
        Duvozev& d = *p.d;
        const auto& rec = *p.howl->mySkill;
        for (int n = 1; n <= 2; ++n) {
            p.cubs->IReady();
            ASSERT_TRUE(b.Until([&] { return int(p.cubs->wolfcubs().size()) == n; }, 120)) << n;
        }
        WolfcubHero* lost = p.cubs->wolfcubs()[0];
        WolfcubHero* kept = p.cubs->wolfcubs()[1];
        // The cub that stays has to finish its summon first: until it has rallied, it is not on
        // the heroes' layer.
        ASSERT_TRUE(b.Until([&] { return kept->Rallied(); }, 70));
        b.Kill(lost);
        ASSERT_TRUE(b.Until([&] { return p.howl->_hasSkill; }, Frames(WolfcubHero::PUSH_TIME) + 10))
            << "armed when the cub goes back to the pool";
        // Taken after the lost cub is gone and before the howl, so the difference measured later
        // is the howl's buff.
        const Stats heroBefore = Stats::Of(d), cubBefore = Stats::Of(*kept);
        // Both armed: the howl comes first.
        p.slash->_canSkill = true;
        BaseEnemy* near = Dummy(b, d.Position() + engine::Vec3{0.5f, 0.2f, 0}, 100000);
        BaseEnemy* flying = Dummy(b, d.Position() + engine::Vec3{-0.5f, -0.4f, 0}, 100000, FLYING_ENEMY);
        BaseEnemy* outside = Dummy(b, d.Position() + engine::Vec3{-(rec.region() + 1.2f), 0, 0}, 100000);
        ASSERT_TRUE(b.Until([&] { return p.howl->howls == 1; }, 5 * 60));
        EXPECT_EQ(p.slash->slashes, 0) << "the slash waits";
        EXPECT_TRUE(p.howl->Playing());
        EXPECT_FALSE(StunLands(&d)) << "debuffs are refused while he howls";
        // The howl is over when its first animation delay has passed. The five frames after it let
        // the damage and the stuns arrive before they are read.
        ASSERT_TRUE(b.Until([&] { return !p.howl->Playing(); }, Frames(p.howl->_animationDelays[0]) + 5));
        b.Frames(5);
        const float damage = rec.damageBase() + rec.damageBonusBaseOnHp() * d.maxHealth;
        for (BaseEnemy* e : {near, flying}) {
            EXPECT_GT(e->maxHealth - e->health, 0) << "struck, flying ones too";
            // The base plus a share of the hero's maximum health is the most a howl can deal. The
            // check is a ceiling, with 0.01 allowed for the coarse float steps near 100000.
            EXPECT_LE(e->maxHealth - e->health, damage + 1e-2f);
            EXPECT_TRUE(e->HasEffect<StunEffect>()) << "and stunned";
        }
        EXPECT_FLOAT_EQ(outside->health, outside->maxHealth);
        EXPECT_FALSE(outside->HasEffect<StunEffect>());
        // The pack's crits and life steal, for a while.
        for (auto [unit, before] : {std::pair<BaseUnit*, Stats>{&d, heroBefore}, {kept, cubBefore}}) {
            // The two stats use different units: critical damage is in percentage points, life
            // steal a fraction. A record bonus of 0.5 adds 50 to the first, while 0.5 would be
            // added to the second as it is.
            EXPECT_NEAR(unit->critDamage, before.critDamage + rec.critDamagePercentBonus() * 100, 1e-3f);
            EXPECT_NEAR(unit->lifeSteal, before.lifeSteal + rec.lifeStealPercentBonus(), 1e-4f);
        }
        EXPECT_FALSE(p.howl->_hasSkill) << "one howl per arming";
        b.Frames(Frames(rec.duration()) + 10);
        EXPECT_NEAR(d.critDamage, heroBefore.critDamage, 1e-3f) << "the buffs run out";
        EXPECT_NEAR(d.lifeSteal, heroBefore.lifeSteal, 1e-4f);
        EXPECT_NEAR(kept->critDamage, cubBefore.critDamage, 1e-3f);
    }
}

TEST_F(DuvozevTest, AHowlBegunBeforeHisDeathStillGoesOffAndBuffsOnlyTheLivingPack) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, FIRST, -1, LAST, LAST);
    ASSERT_TRUE(p.d && p.howl && p.cubs);
    Duvozev& d = *p.d;
    ASSERT_TRUE(b.Until([&] { return p.cubs->wolfcubs().size() == 1; }, 120));
    WolfcubHero* cub = p.cubs->wolfcubs()[0];
    ASSERT_TRUE(b.Until([&] { return cub->Rallied(); }, 70));
    BaseEnemy* near = Dummy(b, d.Position() + engine::Vec3{0.5f, 0.2f, 0}, 100000);
    // He has to be in melee with this enemy before the howl begins, so that it goes off with a
    // target in reach.
    ASSERT_TRUE(b.Until([&] { return d.target.Get() == near && d.CheckIsMeleeAttack(); }, 3 * 60));
    // Wipes out the damage of the fight so far, so that blows struck before the howl cannot
    // satisfy the check below.
    near->health = near->maxHealth;
    const float cubCrit = cub->critDamage;
    // Started directly, without a cub's death to arm it. The kill follows with no frame in
    // between, so he dies right at the howl's beginning.
    p.howl->PlaySkill();
    EXPECT_TRUE(p.howl->Playing());
    b.Kill(&d);
    b.Frames(Frames(p.howl->_animationClips[0]) + 10);
    EXPECT_FALSE(p.howl->Playing());
    EXPECT_LT(near->health, near->maxHealth) << "the howl still strikes";
    EXPECT_TRUE(near->HasEffect<StunEffect>());
    EXPECT_NEAR(cub->critDamage, cubCrit + p.howl->mySkill->critDamagePercentBonus() * 100, 1e-3f)
        << "the living cub is buffed";
    EXPECT_FALSE(d.HasEffect<AffectStatEffect>()) << "the dead hero is not";
}

TEST_F(DuvozevTest, TheSummonWaitsWhileHeWalksCastsOrHasAnotherSkillReady) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, FIRST, FIRST, LAST, -1);
    ASSERT_TRUE(p.d && p.cubs);
    Duvozev& d = *p.d;
    ASSERT_TRUE(b.Until([&] { return p.cubs->wolfcubs().size() == 1 && d.skillModule.IsPlaySkillFinish; }, 3 * 60));
    b.Frames(30);
    // The starting point has to allow a summon. Otherwise the refusals in the table below would
    // prove nothing about their own condition.
    ASSERT_TRUE(d.IsReadyToAttack());
    ASSERT_TRUE(p.cubs->CanSummonWolfcub()) << "free, and a slot left";
    // A row spoils one condition and then restores it. No frame runs in between, so the battle
    // cannot change the state by itself, and the second check after `undo` shows that the next row
    // starts from a free hero again.
    const struct {
        const char* what;
        std::function<void()> set, undo;
    } waits[] = {
        {"walking", [&] { d.myState = Unit::StateUnit::MOVE; }, [&] { d.myState = Unit::StateUnit::IDLE; }},
        {"a skill animation", [&] { d.skillModule.IsPlaySkillFinish = false; },
         [&] { d.skillModule.IsPlaySkillFinish = true; }},
        {"between two attacks", [&] { d.attackModule.ReadyToAttack = false; },
         [&] { d.attackModule.ReadyToAttack = true; }},
        {"stunned", [&] { d.SetIsStun(true); }, [&] { d.SetIsStun(false); }},
        {"dead", [&] { d.isDead = true; }, [&] { d.isDead = false; }},
    };
    for (const auto& w : waits) {
        w.set();
        EXPECT_FALSE(p.cubs->CanSummonWolfcub()) << w.what;
        w.undo();
        EXPECT_TRUE(p.cubs->CanSummonWolfcub()) << w.what;
    }
    // Another automatic skill that can be played now comes first.
    BaseEnemy* near = Dummy(b, d.Position() + engine::Vec3{0.5f, 0.2f, 0}, 100000);
    // Target, state and arming are set by hand to meet the slash's own condition at once. The
    // assertion on CheckCondition() confirms it, so the summon's refusal can be put down to the
    // other skill.
    d.target = near;
    d.myState = Unit::StateUnit::ATTACK;
    p.slash->_canSkill = true;
    ASSERT_TRUE(p.slash->CheckCondition());
    EXPECT_TRUE(p.cubs->CanUseAnyOtherSkill());
    EXPECT_FALSE(p.cubs->CanSummonWolfcub());
}

// A whole battle on map 0 with his four skills at their last level beside a few towers: the pack
// fights real waves, never grows past its level's number while he lives his first life (the summon
// that opens a new life may join cubs that outlived the last one, up to the four slots), and the
// battle is won.
TEST_F(DuvozevTest, AWholeBattleWithHisPackNeverPassesItsNumberAndIsWon) {
    HeroBattle b({DUVOZEV}, 5);
    Pack p = Learned(b, LAST, LAST, LAST, LAST);
    ASSERT_TRUE(p.d && p.cubs);
    battletest::ScriptedPlayer player;
    // The first number is the tower kind, the second the build spot. Orders are played in
    // sequence, so the first wave is called after three towers stand, and spots 2, 3 and 4 are
    // upgraded twice, the second time at the end.
    player.Build(0, 2).Build(0, 3).Build(2, 4).CallWave().Build(0, 5).Build(2, 1).Upgrade(2).Upgrade(3).Upgrade(4)
        .Build(0, 6).Upgrade(5).Upgrade(6).Upgrade(2).Upgrade(3).Upgrade(4);
    player.CallWavesEarly();
    // Two separate peaks, because two limits apply: the level's number up to his first death, the
    // slots after it. A single peak could not tell a pack that was too large early from one
    // allowed later.
    size_t most = 0, mostAfterADeath = 0;
    bool died = false;
    int frames = 0;
    const Stats human = Stats::Of(*p.d);
    int casts = 0;
    while (b.h.Step(&player)) {
        // Once set it stays set, even after he revives, since cubs that outlived him may still be
        // there in his next life.
        died = died || p.d->isDead;
        (died ? mostAfterADeath : most) = std::max(died ? mostAfterADeath : most, p.cubs->wolfcubs().size());
        // The player turns him whenever the button is ready.
        if (!p.d->isDead && p.shift->CheckCondition()) {
            p.d->Skill(p.d->Position());
            ++casts;
        }
        // The counter stands first in the condition, so it goes up on each step even when the rest
        // is false. The checks then run about once a second, while he is alive, human and not
        // changing.
        if (++frames % 60 == 0 && !p.d->isDead && p.d->GetHeroForm() == DuvozevState::HUMAN && !p.shift->IsTransform()) {
            EXPECT_FALSE(p.d->IsRun) << "no frenzy left on a human";
            // The enemies he holds strike back, and a bleeding wound lowers his damage for a while.
            if (!p.d->HasEffect<AffectStatEffect>()) {
                EXPECT_FLOAT_EQ(p.d->minDamage, human.minDamage);
            }
        }
    }
    battletest::BattleResult r = b.h.Result();
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.victory) << "lives " << r.lives << " kills " << r.kills;
    EXPECT_GT(casts, 1) << "he turned and turned back";
    EXPECT_GT(p.slash->slashes, 0);
    EXPECT_GT(p.cubs->summons, 0);
    EXPECT_LE(int(most), p.cubs->MaxWolfcub());
    EXPECT_LE(int(mostAfterADeath), Skill::DuvozevSkill2::SLOTS);
}

TEST_F(DuvozevTest, TheFrenzyIsTakenBackExactlyWhateverChangedHisStatsMeanwhile) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, LAST, -1, -1, -1);
    ASSERT_TRUE(p.d && p.shift);
    Duvozev& d = *p.d;
    const Stats human = Stats::Of(d);
    d.PlaySkillActive(d.Position(), {});
    ASSERT_TRUE(b.Until([&] { return d.GetHeroForm() == DuvozevState::WOLFMAN; }, 90));
    // Something else cuts his damage and speed close to their floors while the frenzy runs ...
    const float cut = d.minDamage - 0.9f, slow = d.moveSpeed - 0.15f;
    // Leaves 0.9 damage, less than the frenzy will take back. Say human 20 and frenzied 30: the
    // cut is 29.1, the take-back of 10 leads to -9.1, and returning the cut gives 20 again. A
    // take-back that stopped at 0 would end at 29.1 instead.
    d.minDamage -= cut;
    d.moveSpeed -= slow;
    // Death is what ends the frenzy here, while the cut is still in force. The overlap of the two
    // changes is the point of the test.
    b.Kill(&d);
    // ... and gives it back after the frenzy ended: nothing is left over either way.
    d.minDamage += cut;
    d.moveSpeed += slow;
    EXPECT_NEAR(d.minDamage, human.minDamage, 1e-4f);
    EXPECT_NEAR(d.moveSpeed, human.moveSpeed, 1e-4f);
}

TEST_F(DuvozevTest, RevivalsFillTheFourSlotsAndNoMore) {
    HeroBattle b(DUVOZEV);
    Pack p = Learned(b, FIRST, -1, 1, -1);
    ASSERT_TRUE(p.d && p.cubs);
    Duvozev& d = *p.d;
    const int max = p.cubs->MaxWolfcub();
    // The level's number must lie below the four slots, or there would be no room in which the
    // opening summons could pass it.
    ASSERT_LT(max, 4);
    for (int n = 1; n <= max; ++n) {
        p.cubs->IReady();
        ASSERT_TRUE(b.Until([&] { return int(p.cubs->wolfcubs().size()) == n; }, 120)) << n;
    }
    // Each life opens with a summon whatever the count; only the four slots stop it.
    for (int n = max + 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        b.Kill(&d);
        // Clears the cooldown while he is dead, when no summon can start. The new life then finds
        // the skill ready, and the opening cub does not depend on the time that has passed.
        p.cubs->IReady();
        d.Revive();
        b.Frames(90);
        // With n = 5 the four slots are taken, so the count stays at 4: the last revival adds
        // nothing.
        EXPECT_EQ(int(p.cubs->wolfcubs().size()), std::min(n, 4));
    }
    std::vector<int> slots;
    for (WolfcubHero* cub : p.cubs->wolfcubs()) slots.push_back(cub->GetIndex());
    // The list follows the order of the summons, so the slot numbers are sorted before they are
    // compared. What matters is that the four are distinct and leave no gap.
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(p.cubs->IsReady) << "the summon with no free slot still spent the cooldown";
}
