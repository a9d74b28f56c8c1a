// Dorov: the teleport, the big magic ball in charges from her stance, the magic blast with its
// kill stacks, the exploding mark and the slow and burn, at the first and the last levels.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/heroes/dorov/Dorov.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/bullets/status/StatusMarks.h"
#include "engine/core/Runtime.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int DOROV = 5;
class DorovTest : public HeroSkillTest {};
// Sends the killing blow through the normal damage event, so death and kill reactions run as in
// battle. With null as "by" the victim dies without a killer, which keeps effects of her own kills
// out of a check.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(DorovTest, FarOrdersTeleportNearOnesWalk) {
    HeroBattle b(DOROV);
    ASSERT_TRUE(b.hero);
    auto* d = dynamic_cast<Dorov*>(b.hero);
    ASSERT_TRUE(d);
    // No skill has the index -1, so every skill is locked and only the move orders act.
    b.LockAllBut(-1);
    ASSERT_GT(d->movementModule.LimitMoveFast, 0);
    // The target lies 1.5 beyond the limit along x alone, so the order is a far one whatever the
    // limit's value.
    engine::Vec3 far{d->movementModule.LimitMoveFast + 1.5f, 0.5f, 0};
    d->HandleOnSelectPosition(far);
    b.h.StepFrames(b.Frames(1.0f));
    EXPECT_EQ(d->teleports, 1);
    // The position is compared very closely because a teleport sets her on the spot, while a walk
    // only has to come within 0.05 below.
    EXPECT_LT(Dist2D(d->Position(), far), 1e-3f) << "there in one frame after the start";
    b.h.StepFrames(b.Frames(2.5f));
    engine::Vec3 near = d->Position() + engine::Vec3{-1, 0, 0};
    d->HandleOnSelectPosition(near);
    b.h.StepFrames(b.Frames(0.5f));
    EXPECT_EQ(d->teleports, 1) << "a near order walks";
    // Half a second after the order she must still be on her way. Together with the arrival two
    // seconds later this tells a walk from a teleport, which would already be there.
    EXPECT_GT(Dist2D(d->Position(), near), 0.05f);
    b.h.StepFrames(b.Frames(2));
    EXPECT_LT(Dist2D(d->Position(), near), 0.05f);
}

TEST_F(DorovTest, BigMagicBallsInChargesFromTheStance) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DOROV);
        ASSERT_TRUE(b.hero);
        auto* d = dynamic_cast<Dorov*>(b.hero);
        auto* s0 = b.SetSkill<DorovSkill0>(0, at);
        ASSERT_TRUE(d && s0 && s0->mySkill);
        b.LockAllBut(0);
        Unit::SkillButtonData bd = s0->GetSkillButtonData();
        EXPECT_EQ(bd.stack, int(s0->mySkill->stack()));
        EXPECT_FLOAT_EQ(bd.time_stack, s0->mySkill->timeStack());
        EXPECT_FLOAT_EQ(bd.cooldown, s0->mySkill->cooldown());
        EXPECT_FLOAT_EQ(s0->range, 0) << "a point anywhere";
        BaseEnemy* e = b.EnemyAt({4, 1, 0});
        e->maxHealth = e->health = 1e6f;
        // Selecting the skill puts her in the stance; each later call to Skill() throws one ball
        // from it without leaving it, up to the last.
        d->SelectSkillHero();
        EXPECT_EQ(d->myState, Unit::StateUnit::SKILL);
        EXPECT_TRUE(d->InStance());
        for (int i = 0; i < bd.stack; ++i) {
            // Told just before the last throw that the charges are used up, so that this ball ends
            // the stance. With three charges this happens at i = 2.
            if (i == bd.stack - 1) d->UseAllSkillStack();
            float before = e->health;
            d->Skill(e->Position());
            // The ball is seen in flight, and the enemy is hit when it lands, not before.
            BigMagicBall* ball = nullptr;
            ASSERT_TRUE(b.h.StepUntil([&] {
                // Balls at rest in the pool are children of the spawner too, so the flying flag
                // picks out the one just thrown.
                for (auto* m : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<BigMagicBall>())
                    if (m->flying) ball = m;
                return ball != nullptr;
            }, b.Frames(0.5f)));
            EXPECT_GT(Dist2D(ball->Position(), e->Position()), 0.5f) << "it leaves from her hand";
            // Compared with the health before this throw, not with the maximum, because earlier
            // balls have already hurt the enemy.
            EXPECT_FLOAT_EQ(e->health, before) << "nothing is hit while the ball flies";
            ASSERT_TRUE(b.h.StepUntil([&] { return !ball->flying; }, b.Frames(1.0f)));
            b.h.StepFrames(2);
            EXPECT_LT(e->health, before) << "it lands and bursts";
            // Gives the throw time to finish before the next order is given.
            b.h.StepFrames(b.Frames(0.5f));
        }
        EXPECT_EQ(s0->balls, bd.stack);
        EXPECT_LT(e->health, e->maxHealth);
        EXPECT_FALSE(d->InStance()) << "the last ball ends the stance";
        EXPECT_NE(d->myState, Unit::StateUnit::SKILL);
        EXPECT_FALSE(s0->IsReady);
        // Some of the cooldown may have run already, so a full one is an upper limit here and its
        // exact length is not measured.
        b.h.StepFrames(b.Frames(s0->mySkill->cooldown()));
        EXPECT_TRUE(s0->IsReady);
        b.Clear(e);
    }
}

TEST_F(DorovTest, MagicBlastKillsStackDamageUpToTheTopAndHerDeathTakesItBack) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DOROV);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s1 = b.SetSkill<DorovSkill1>(1, at);
        ASSERT_TRUE(s1 && s1->mySkill);
        b.LockAllBut(1);
        h.InitSkill();
        // Read after InitSkill, so the bonus is measured from the stats she really fights with.
        const float minD = h.minDamage, maxR = h.maxRangedDamage;
        // A weak enemy at range: the blast replaces a ranged attack and kills it.
        BaseEnemy* e = b.EnemyAt({2.65f, 0, 0});
        e->health = 1;
        ASSERT_TRUE(b.h.StepUntil([&] { return !s1->IsReady; }, 60 * 10)) << "played in ranged mode";
        b.h.StepFrames(b.Frames(0.5f));
        EXPECT_TRUE(e->IsDeath());
        EXPECT_EQ(s1->_killStacks, 1);
        float bonus = s1->mySkill->attackBonusByKill();
        EXPECT_FLOAT_EQ(h.minDamage, minD + bonus);
        int max = int(s1->mySkill->attackBonusStack());
        // One stack is already there from the blast. With a top of 5 this adds 7 more, and the
        // count must hold at 5 and not reach 8.
        for (int i = 0; i < max + 2; ++i) s1->AddKillEffect();
        EXPECT_EQ(s1->_killStacks, max) << "never past the top";
        // Each stack adds the same amount, so a bonus of 2 with 5 stacks gives 10. Calls past the
        // top must add nothing to the stat either, or her death would take back too little.
        EXPECT_FLOAT_EQ(h.maxRangedDamage, maxR + bonus * float(max));
        Unit::UI::StackBar* bar = s1->_killStackBar.Get();
        ASSERT_TRUE(bar) << "the stacks are shown over her";
        EXPECT_FLOAT_EQ(bar->_stack, float(max)) << "the bar stops at the top with the count";
        EXPECT_FLOAT_EQ(bar->_maxStack, s1->mySkill->attackBonusStack());
        EXPECT_FALSE(bar->_isCanStack);
        // The checks follow without a frame between, so count, bar and stats all have to be reset
        // by the death itself.
        Kill(&h, nullptr);
        EXPECT_EQ(s1->_killStacks, 0);
        EXPECT_FLOAT_EQ(bar->_stack, 0) << "emptied at her death";
        EXPECT_FLOAT_EQ(h.minDamage, minD);
        EXPECT_FLOAT_EQ(h.maxRangedDamage, maxR);
        b.h.StepFrames(b.Frames(s1->mySkill->cooldown()));
        EXPECT_TRUE(s1->IsReady);
    }
}

TEST_F(DorovTest, MarkedEnemiesExplodeWhenTheyDie) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DOROV);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s2 = b.SetSkill<DorovSkill2>(2, at);
        ASSERT_TRUE(s2 && s2->mySkill);
        b.LockAllBut(2);
        // Two pairs stand far apart, each with a neighbour 0.3 away. Only the first is marked, so
        // the second shows what a death without a mark does.
        BaseEnemy* marked = b.EnemyAt({4, 1.5f, 0});
        BaseEnemy* near = b.EnemyAt({4.3f, 1.5f, 0});
        BaseEnemy* plain = b.EnemyAt({-4, -1.5f, 0});
        BaseEnemy* nearPlain = b.EnemyAt({-4.3f, -1.5f, 0});
        auto marksShown = [&] {
            int n = 0;
            // Inactive objects are left out, as a pooled mark keeps its id while it is hidden. The
            // count is compared before and after, so marks already on screen do not matter.
            for (BaseEffect* e : engine::Runtime::Current()->FindObjectsOfType<BaseEffect>()) n += e->id == s2->markEffectPrefab && e->gameObject()->activeSelf();
            return n;
        };
        const int shownBefore = marksShown();
        // A single point of damage is enough: her hit sets the mark, and the enemy has to live on
        // to carry it.
        marked->EventGetAttacked(1, DamageType::DIRECT, AttackType::RANGED, &h, marked);
        EXPECT_TRUE(s2->IsMarked(marked));
        EXPECT_FALSE(s2->IsMarked(plain));
        EXPECT_TRUE(marked->HasEffect<MagicMarkEffect>()) << "her mark is a status effect on it";
        EXPECT_EQ(marksShown(), shownBefore + 1) << "the mark shows on the marked enemy";
        // Both die the same way and without a killer, so the mark is the only difference, and the
        // explosion cannot depend on her making the kill.
        Kill(marked, nullptr);
        Kill(plain, nullptr);
        b.h.StepFrames(15);
        EXPECT_LT(near->health, near->maxHealth) << "the explosion";
        EXPECT_FLOAT_EQ(nearPlain->health, nearPlain->maxHealth);
        // The mark lasts its time.
        near->EventGetAttacked(1, DamageType::DIRECT, AttackType::RANGED, &h, near);
        EXPECT_TRUE(s2->IsMarked(near));
        // Steps the mark's whole time and two frames more, so that the end is surely passed.
        b.h.StepFrames(b.Frames(s2->mySkill->time()) + 2);
        EXPECT_FALSE(s2->IsMarked(near));
        for (BaseEnemy* e : {near, nearPlain}) b.Clear(e);
    }
}

TEST_F(DorovTest, AfterAKillHerHitsSlowAndAreaHitsMayBurn) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DOROV);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s3 = b.SetSkill<DorovSkill3>(3, at);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        auto saved = s3->mySkill->_baseProbabilities;
        // Every chance is raised to 1, so a burn that fails to come is caused by a rule and not by
        // a roll.
        for (float& v : s3->mySkill->_baseProbabilities) v = 1;
        BaseEnemy* e = b.EnemyAt({4, 1.5f, 0});
        e->maxHealth = e->health = 1e6f;
        e->EventGetAttacked(1, DamageType::DIRECT, AttackType::RANGED, &h, e);
        EXPECT_FALSE(HeroBattle::Has<SlowEffect>(e)) << "no kill yet";
        EXPECT_FALSE(HeroBattle::Has<PoisonEffect>(e)) << "a ranged hit never burns";
        // Her kill opens the window in which her hits slow. The victim stands far from the enemy
        // under test.
        Kill(b.EnemyAt({-4, -1.5f, 0}), &h);
        EXPECT_TRUE(s3->killEnemy);
        e->EventGetAttacked(1, DamageType::DIRECT, AttackType::AOE, &h, e);
        EXPECT_TRUE(HeroBattle::Has<SlowEffect>(e));
        EXPECT_TRUE(HeroBattle::Has<PoisonEffect>(e)) << "an area hit burns";
        b.h.StepFrames(b.Frames(s3->mySkill->time()) + 2);
        EXPECT_FALSE(s3->killEnemy) << "the window closes";
        // The record gets its own chances back before the next round. Between the change and this
        // line only EXPECT may be used: a failing ASSERT would return from the test and leave the
        // chances at 1.
        s3->mySkill->_baseProbabilities = saved;
        b.Clear(e);
    }
}
