// Doda: the burning slashes, the roar, the battle aura and the rage power-up, on real enemies,
// each at its first and its last level, with the cooldowns of the skill records.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/skills/HeroSkillBullets.h"

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/heroes/doda/Doda.h"
#include "engine/ui/Graphic.h"
#include "battle/heroes/doda/DodaSkills.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int DODA = 7;
class DodaTest : public HeroSkillTest {};
// The blow goes through the normal damage event, so whatever listens to deaths and kills reacts as
// in battle. The unit in "by" is named as the attacker and may be null when nobody should get the
// kill.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(DodaTest, BurningSlashesStrikeAndPoisonWhatTheyCross) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DODA);
        ASSERT_TRUE(b.hero);
        auto* doda = dynamic_cast<Doda*>(b.hero);
        ASSERT_TRUE(doda) << "hero 7 is Doda";
        auto* s0 = b.SetSkill<DodaSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        doda->minDamage = doda->maxDamage = 0;  // only the slashes hurt
        // Two enemies stand close to the line towards {3, 0, 0} and one well off it, so the test
        // shows both what the slashes cross and what they leave alone.
        BaseEnemy* near = b.EnemyAt({1.0f, 0.05f, 0});
        BaseEnemy* far = b.EnemyAt({2.2f, -0.05f, 0});
        BaseEnemy* aside = b.EnemyAt({-0.5f, 2.5f, 0});
        for (BaseEnemy* e : {near, far, aside}) e->maxHealth = e->health = 1e6f;
        float cooldown = s0->mySkill->cooldown();
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, cooldown);
        doda->Skill({3, 0, 0});
        EXPECT_EQ(doda->myState, Unit::StateUnit::SKILL);
        EXPECT_FALSE(s0->IsReady);
        // The order points along the x axis from near the origin, which falls into the sideways
        // class.
        EXPECT_EQ(s0->direction, DirectionType::LEFTRIGHT);
        // The slashes are pooled bullets seen in flight; the far enemy is struck when one reaches it.
        BurningSlashBullet* slash = nullptr;
        int waited = 0;
        ASSERT_TRUE(b.h.StepUntil([&] {
            ++waited;
            // The spawner's children include bullets waiting in the pool, so isPooled tells the
            // one in flight from those at rest.
            for (auto* x : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<BurningSlashBullet>())
                if (!x->isPooled) slash = x;
            return slash != nullptr;
        }, 60));
        // Checked on the frame the first slash is seen: damage dealt at the cast instead of on
        // contact would show here.
        EXPECT_FLOAT_EQ(far->health, far->maxHealth);
        b.h.StepFrames(b.Frames(1.2f));
        for (BaseEnemy* e : {near, far}) {
            EXPECT_LT(e->health, e->maxHealth) << "struck by the slashes";
            EXPECT_TRUE(HeroBattle::Has<PoisonEffect>(e)) << "and poisoned";
        }
        EXPECT_FLOAT_EQ(aside->health, aside->maxHealth);
        EXPECT_FALSE(HeroBattle::Has<PoisonEffect>(aside));
        // The frames already spent are taken off, so the total is the cooldown less five frames.
        // At 60 frames a second, a cooldown of 10 s and 8 frames waited give 8 + 72 + 515 = 595 of
        // 600.
        b.h.StepFrames(b.Frames(cooldown - 1.2f) - 5 - waited);
        EXPECT_FALSE(s0->IsReady) << "cooling for the record's cooldown";
        // Ten more frames pass the end by five, so the cooldown is fixed to a window of ten frames
        // around the record's value.
        b.h.StepFrames(10);
        EXPECT_TRUE(s0->IsReady);
        // The direction classes: sideways both ways, diagonal at 40 degrees, upright straight up.
        EXPECT_EQ(s0->GetDiretionType({-1, 0, 0}), DirectionType::LEFTRIGHT);
        // The pair is the cosine and sine of 40 degrees, a direction of length 1 that is neither
        // flat nor steep enough for the other two classes.
        EXPECT_EQ(s0->GetDiretionType({0.766f, 0.643f, 0}), DirectionType::OTHER);
        EXPECT_EQ(s0->GetDiretionType({0, 1, 0}), DirectionType::UPDOWN);
        for (BaseEnemy* e : {near, far, aside}) b.Clear(e);
    }
}

TEST_F(DodaTest, RoarHurtsStunsAndCutsArmourAroundHim) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DODA);
        ASSERT_TRUE(b.hero);
        auto* s1 = b.SetSkill<DodaSkill1>(1, at);
        ASSERT_TRUE(s1 && s1->mySkill);
        b.LockAllBut(1);
        // His normal attacks do no damage, so the health lost below can come only from the roar.
        b.hero->minDamage = b.hero->maxDamage = 0;
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        e->maxHealth = e->health = 1e6f;
        // Armour and resistance start at a round 100, which leaves room for the cut and makes it
        // easy to read: a value of 30 leaves 70.
        e->armor = e->resistance = 100;
        // Nobody orders this skill: he plays it himself once he fights the enemy, and IsReady
        // turning false marks the moment it starts.
        ASSERT_TRUE(b.h.StepUntil([&] { return !s1->IsReady; }, 600)) << "the roar takes an attack's place";
        b.h.StepFrames(b.Frames(0.5f));
        EXPECT_LT(e->health, e->maxHealth);
        EXPECT_TRUE(HeroBattle::Has<StunEffect>(e));
        EXPECT_FLOAT_EQ(e->armor, 100 - s1->mySkill->value());
        EXPECT_FLOAT_EQ(e->resistance, 100 - s1->mySkill->value());
        b.Clear(e);  // nothing to roar at: the cooldown alone decides
        float cooldown = s1->mySkill->cooldown();
        // Half a second has passed since the roar, so it is subtracted here. At 60 frames a
        // second, a cooldown of 8 s gives 30 + 445 = 475 of 480 frames, and the next ten cross the
        // end.
        b.h.StepFrames(b.Frames(cooldown - 0.5f) - 5);
        EXPECT_FALSE(s1->IsReady);
        b.h.StepFrames(10);
        EXPECT_TRUE(s1->IsReady);
    }
}

TEST_F(DodaTest, BattleAuraCountsTheUnitsInsideAndEndsWithHim) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DODA);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s2 = b.SetSkill<DodaSkill2>(2, at);
        ASSERT_TRUE(s2 && s2->mySkill);
        b.LockAllBut(2);
        // Read after the skill is set and before an enemy is near, so the aura's share can be
        // worked out exactly.
        int crit = h.critChance;
        float minD = h.minDamage;
        BaseEnemy* a = b.EnemyAt({0.5f, 0.3f, 0});
        BaseEnemy* c = b.EnemyAt({-0.5f, -0.3f, 0});
        // This enemy is far outside the aura. If it were counted, the factor below would be 3 and
        // not 2.
        BaseEnemy* out = b.EnemyAt({4, 2.8f, 0});
        b.h.StepFrames(20);
        // The product is cut to a whole number after the multiplication: a ratio of 2.5 with two
        // units gives 5, while cutting each share first would give 4.
        EXPECT_EQ(h.critChance, crit + int(s2->mySkill->ratio() * 2));
        EXPECT_FLOAT_EQ(h.minDamage, minD + s2->mySkill->value() * 2);
        Kill(&h, a);
        EXPECT_TRUE(h.isDead);
        // No frame passes between the killing blow and this check, so the death itself has to
        // return the bonus, not the aura's next update.
        EXPECT_EQ(h.critChance, crit) << "his death takes the bonus back";
        // The bonus is given back by subtraction, so the float may differ in its last places.
        EXPECT_NEAR(h.minDamage, minD, 1e-4f);
        b.h.StepFrames(30);
        // The two enemies still stand around him, so an aura that kept counting would have raised
        // the value again in these 30 frames.
        EXPECT_EQ(h.critChance, crit) << "nothing while he is dead";
        for (BaseEnemy* e : {a, c, out}) b.Clear(e);
    }
}

TEST_F(DodaTest, KillsFillTheGaugeUpToItsTopAndThePowerUpGivesEveryStatBack) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(DODA);
        ASSERT_TRUE(b.hero);
        auto* doda = dynamic_cast<Doda*>(b.hero);
        ASSERT_TRUE(doda);
        auto* s3 = b.SetSkill<DodaSkill3>(3, at);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        EXPECT_FLOAT_EQ(doda->maxStack, s3->mySkill->stack());
        // Kills beyond the gauge's size show it full and count no further.
        int kills = int(s3->mySkill->stack()) + 3;
        for (int i = 0; i < kills; ++i) {
            BaseEnemy* e = b.EnemyAt({5, 2.5f, 0});
            // He is named as the attacker because only his own kills are meant to fill the gauge
            // here; the enemies stand far off so that no fight starts first.
            Kill(e, doda);
        }
        EXPECT_FLOAT_EQ(doda->stack, float(kills)) << "every kill counts";
        ASSERT_TRUE(doda->stackImg) << "the gauge is on screen";
        // The stack keeps the real count while the picture stops at full: a gauge of 10 after 13
        // kills holds 13 and shows 1.
        EXPECT_FLOAT_EQ(doda->stackImg->fillAmount(), 1) << "and shows full";
        EXPECT_EQ(doda->stackImg->color(), doda->colorFull);
        EXPECT_TRUE(doda->IsFullStack());
        // Both are read before the power-up starts, as they are the values that must come back
        // after it.
        const float interval = doda->attackSpeed, speed = doda->moveSpeed;
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        e->maxHealth = e->health = 1e7f;
        ASSERT_TRUE(b.h.StepUntil([&] { return doda->isPowerUp; }, 600));
        // The ratio is a percentage. 50 gives a factor of 1.5: attackSpeed is an interval and is
        // divided, so 1.2 s becomes 0.8 s, while moveSpeed is multiplied.
        float r = s3->mySkill->ratio() / 100 + 1;
        EXPECT_NEAR(doda->attackSpeed, interval / r, 1e-4f);
        EXPECT_NEAR(doda->moveSpeed, speed * r, 1e-4f);
        // A slow that lands during the power-up and outlasts it.
        auto* slow = EffectSpawner::Instance()->GetEffect<SlowEffect>(19);
        ASSERT_TRUE(slow);
        float time = s3->mySkill->time();
        // The slow starts inside the power-up and ends two seconds after it, so the two changes to
        // moveSpeed are undone in the order they began and must still cancel out.
        slow->SetSlowData(40, time + 2, doda);
        slow->Init();
        b.h.StepFrames(b.Frames(time) + 10);
        EXPECT_FALSE(doda->isPowerUp);
        // Only the attack interval is compared here, since the slow is still holding moveSpeed
        // down.
        EXPECT_NEAR(doda->attackSpeed, interval, 1e-5f);
        EXPECT_LT(doda->Fill(), 1.0f) << "drained";
        // Longer than what is left of the slow, so afterwards nothing may remain on moveSpeed.
        b.h.StepFrames(b.Frames(2.5f));
        EXPECT_NEAR(doda->moveSpeed, speed, 1e-4f) << "no step change left behind";
        b.Clear(e);
    }
}

TEST_F(DodaTest, DeathDuringThePowerUpEndsItAtOnce) {
    HeroBattle b(DODA);
    ASSERT_TRUE(b.hero);
    auto* doda = dynamic_cast<Doda*>(b.hero);
    ASSERT_TRUE(doda);
    auto* s3 = b.SetSkill<DodaSkill3>(3, At::LAST);
    ASSERT_TRUE(s3);
    b.LockAllBut(3);
    const float interval = doda->attackSpeed, speed = doda->moveSpeed;
    // The recording button has to be in place before the power-up, or the change of icon would not
    // be seen.
    RecordingSkillButton* button = b.RecordButton();
    ASSERT_TRUE(button);
    ASSERT_EQ(s3->skillSprites.size(), 2u);
    doda->SetStack(doda->maxStack / 2);
    ASSERT_TRUE(doda->stackImg);
    EXPECT_FLOAT_EQ(doda->stackImg->fillAmount(), 0.5f);
    EXPECT_EQ(doda->stackImg->color(), doda->colorNormal) << "filling";
    doda->SetStack(doda->maxStack);
    // Played directly with a full gauge, so the power-up starts without an enemy or a wait.
    s3->PlaySkill();
    EXPECT_TRUE(doda->isPowerUp);
    EXPECT_EQ(button->image, s3->skillSprites[1]) << "the powered-up icon";
    EXPECT_EQ(doda->stackImg->color(), doda->colorFull);
    Kill(doda, nullptr);
    // No frame is stepped before these checks: the death has to restore icon, gauge and stats in
    // the same call, not when the power-up's time runs out.
    EXPECT_FALSE(doda->isPowerUp);
    EXPECT_EQ(button->image, s3->skillSprites[0]) << "the normal button icon";
    EXPECT_FLOAT_EQ(doda->stackImg->fillAmount(), 0) << "emptied";
    EXPECT_FLOAT_EQ(doda->attackSpeed, interval);
    EXPECT_FLOAT_EQ(doda->moveSpeed, speed);
    EXPECT_FLOAT_EQ(doda->stack, 0);
    // Ten frames at 60 a second are about 0.17 s, just past the short delay.
    b.h.StepFrames(10);
    EXPECT_TRUE(s3->IsReady) << "ready again 0.1 s after his death";
}
