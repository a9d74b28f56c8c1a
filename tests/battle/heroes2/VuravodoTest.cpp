// Vuravodo: the flight, the magic area whose hits shorten its cooldown, the stat refresh, the
// cheated death that ends with its window, and the armed blast.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/effects/control/StunEffect.h"
#include "battle/heroes/vuravodo/Vuravodo.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int VURAVODO = 8;
class VuravodoTest : public HeroSkillTest {};
// The knock-out goes in through EventGetAttacked instead of a write to health, so a skill that
// answers lethal hits gets its turn; the cheated death test depends on that. The tests here pass a
// null attacker.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(VuravodoTest, FarOrdersFlyNearOnesWalk) {
    HeroBattle b(VURAVODO);
    ASSERT_TRUE(b.hero);
    auto* v = dynamic_cast<Vuravodo*>(b.hero);
    ASSERT_TRUE(v);
    b.LockAllBut(-1);
    // The far point is built from the limit itself, so a change in the hero's data still gives a
    // flight: a limit of 3 puts the order at x = -4.
    ASSERT_GT(v->movementModule.LimitMoveFast, 0);
    engine::Vec3 far{-(v->movementModule.LimitMoveFast + 1), -0.5f, 0};
    v->HandleOnSelectPosition(far);
    b.h.StepFrames(b.Frames(0.5f));
    EXPECT_EQ(v->flights, 1);
    EXPECT_EQ(v->movementModule.moveType, Unit::MoveType::FLY);
    b.h.StepFrames(b.Frames(3));
    EXPECT_LT(Dist2D(v->Position(), far), 0.05f);
    EXPECT_EQ(v->movementModule.moveType, Unit::MoveType::NORMAL) << "landed";
    // This order is measured from where he landed. One unit has to stay within LimitMoveFast for
    // it to be a walk, so a hero with a very small limit would need a shorter step here.
    v->HandleOnSelectPosition(v->Position() + engine::Vec3{1, 0, 0});
    b.h.StepFrames(b.Frames(0.5f));
    EXPECT_EQ(v->flights, 1) << "a near order walks";
}

TEST_F(VuravodoTest, MagicAreaHurtsSlowsAndEachNewHitShortensTheCooldown) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(VURAVODO);
        ASSERT_TRUE(b.hero);
        auto* s0 = b.SetSkill<VuravodoSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, s0->mySkill->Cooldown());
        BaseEnemy* a = b.EnemyAt({2, 0.5f, 0});
        BaseEnemy* c = b.EnemyAt({2.3f, 0.6f, 0});
        // A million health keeps both enemies alive for the area's whole run, so the slow and
        // damage checks have living targets.
        for (BaseEnemy* e : {a, c}) e->maxHealth = e->health = 1e6f;
        b.hero->Skill(a->Position());
        EXPECT_FALSE(s0->IsReady);
        EXPECT_TRUE(b.hero->IsImmune()) << "no debuffs while casting";
        // The two extra frames cover the rounding of _delayAnim to whole frames; the immunity has
        // to end with the cast.
        b.h.StepFrames(b.Frames(s0->_delayAnim) + 2);
        EXPECT_FALSE(b.hero->IsImmune());
        b.h.StepFrames(b.Frames(0.3f));
        for (BaseEnemy* e : {a, c}) EXPECT_TRUE(HeroBattle::Has<SlowEffect>(e));
        b.h.StepFrames(b.Frames(2.2f));
        for (BaseEnemy* e : {a, c}) EXPECT_LT(e->health, e->maxHealth);
        EXPECT_EQ(s0->hitsReported, 2) << "each enemy reported once";
        // The 2.5 s are the two waits above, 0.3 and 2.2. With a cooldown of 20, a delay of 0.5
        // and 1 s off per hit, 20 - 0.5 - 2.5 - 2 leaves 15. The floor of 0.2 applies when the
        // hits take off more than is left, and the tolerance of 0.1 absorbs the two spare frames.
        float left = s0->mySkill->Cooldown() - s0->_delayAnim - 2.5f - 2 * s0->mySkill->CooldownReductionPerHit();
        EXPECT_NEAR(s0->RemainingCooldown(), std::max(left, 0.2f), 0.1f);
        for (BaseEnemy* e : {a, c}) b.Clear(e);
    }
}

TEST_F(VuravodoTest, CheatedDeathLeavesHimStandingHarderHittingAndTakesTheBonusBack) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(VURAVODO);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s2 = b.SetSkill<VuravodoSkill2>(2, at);
        ASSERT_TRUE(s2 && s2->mySkill);
        b.LockAllBut(2);
        // Read before the first lethal hit, as the bonus is measured from these values and they
        // must come back afterwards.
        const float maxR = h.maxRangedDamage, minD = h.minDamage;
        Kill(&h, nullptr);
        EXPECT_FALSE(h.isDead) << "survives";
        EXPECT_FLOAT_EQ(h.health, s2->mySkill->MinHp());
        // The percent is used as a fraction: a maximum of 40 and a value of 0.25 give a bonus of
        // 10.
        float bonus = maxR * s2->mySkill->DamageBonusPercent();
        EXPECT_NEAR(h.maxRangedDamage, maxR + bonus, 1e-4f);
        // No frame is stepped between the two hits, so the window cannot have run out.
        Kill(&h, nullptr);
        EXPECT_FALSE(h.isDead) << "again within the window";
        EXPECT_NEAR(h.maxRangedDamage, maxR + bonus, 1e-4f) << "without a second bonus";
        b.h.StepFrames(b.Frames(s2->mySkill->ImmortalDuration()) + 2);
        EXPECT_NEAR(h.maxRangedDamage, maxR, 1e-4f);
        EXPECT_NEAR(h.minDamage, minD, 1e-4f);
        // The window is over but the cooldown is not, which leaves a gap in which the next
        // knock-out is real.
        EXPECT_FALSE(s2->IsReady) << "cooling";
        Kill(&h, nullptr);
        EXPECT_TRUE(h.isDead) << "a lethal hit while it cools kills him";
        EXPECT_TRUE(s2->IsReady) << "and a real death makes it ready for the next life";
    }
}

TEST_F(VuravodoTest, ArmedBlastWorthARangedHitAndAShareOfTheTargetsHealth) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(VURAVODO);
        ASSERT_TRUE(b.hero);
        auto* s3 = b.SetSkill<VuravodoSkill3>(3, at);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        // With no ranged damage the hit's own part drops out, leaving the share of the target's
        // health to be measured.
        b.hero->minRangedDamage = b.hero->maxRangedDamage = 0;
        BaseEnemy* e = b.EnemyAt({2, 0.2f, 0});
        e->maxHealth = e->health = 1e4f;
        e->armor = e->resistance = 0;
        EXPECT_TRUE(s3->IsReady) << "armed at the start";
        // Nobody casts here: the hero must use the skill in his own attack, and IsReady turning
        // false marks that moment. The cap of 600 frames makes a skill that is not used fail the
        // test.
        ASSERT_TRUE(b.h.StepUntil([&] { return !s3->IsReady; }, 600));
        b.h.StepFrames(b.Frames(1.0f));
        float share = e->maxHealth * s3->mySkill->NumberTargetHpPercentForDamageBonus();
        // With a share of 0.05 the loss should be 500, and 199 to 801 passes; two full blasts,
        // 1000, would fail.
        EXPECT_NEAR(e->maxHealth - e->health, share, share * 0.6f + 1) << "the first blast: the health share";
        b.Clear(e);
    }
}

TEST_F(VuravodoTest, ANewLifeStartsFromItsBaseDamage) {
    HeroBattle b(VURAVODO);
    ASSERT_TRUE(b.hero);
    BaseHero& h = *b.hero;
    // No skill has index -1, so all are locked and the knock-out below is a real death.
    b.LockAllBut(-1);
    const float maxR = h.maxRangedDamageInit;
    // The live value is raised while maxRangedDamageInit stays as it was, so a revival that kept
    // the old value would end 50 too high.
    h.maxRangedDamage += 50;
    Kill(&h, nullptr);
    h.Revive();
    EXPECT_FLOAT_EQ(h.maxRangedDamage, maxR);
}

TEST_F(VuravodoTest, TheBlastMayStrikeCritically) {
    // The same blast on the same enemy, with no chance of a critical hit and with a sure one.
    float dealt[2] = {0, 0};
    for (int sure : {0, 1}) {
        SCOPED_TRACE(sure);
        HeroBattle b(VURAVODO);
        ASSERT_TRUE(b.hero);
        auto* s3 = b.SetSkill<VuravodoSkill3>(3, At::LAST);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        b.hero->minRangedDamage = b.hero->maxRangedDamage = 0;
        // Chances of 0 and 100 leave nothing to luck, so one blast of each kind is enough to
        // compare.
        b.hero->critChance = sure ? 100 : 0;
        BaseEnemy* e = b.EnemyAt({2, 0.2f, 0});
        e->maxHealth = e->health = 1e4f;
        e->armor = e->resistance = 0;
        ASSERT_TRUE(b.h.StepUntil([&] { return !s3->IsReady; }, 600));
        b.h.StepFrames(b.Frames(1.0f));
        dealt[sure] = e->maxHealth - e->health;
        b.Clear(e);
    }
    // Needed beside the ratio check, which any damage at all would pass if the plain blast had
    // dealt nothing. A plain 500 asks for more than 600 from the critical one.
    EXPECT_GT(dealt[0], 0);
    EXPECT_GT(dealt[1], dealt[0] * 1.2f);
}
