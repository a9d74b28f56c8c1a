// Ruve: the blessing that revives and protects, the heal around her (also while idle), the crit
// aura that ends with her and the ball whose hits shorten the blessing's cooldown.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"

#include "battle/core/effects/control/StunEffect.h"
#include "battle/heroes/ruve/Ruve.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int RUVE = 9;
constexpr int OTHER = 6;  // a second hero on the field
class RuveTest : public HeroSkillTest {};
// The killing blow goes through the unit's own attack event instead of setting isDead by hand, so
// what the game does at a death runs here too. A null `by` leaves the kill credited to nobody.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
// The base constructor starts the battle with both heroes and initialises Ruve at the origin; only
// then is the second one placed, about 0.82 away from her. `other` stays null if the spawner has
// no such hero, so each test asserts it first.
struct TwoHeroes : HeroBattle {
    TwoHeroes() : HeroBattle(RUVE, {OTHER}) { other = Ally(OTHER, {0.8f, 0.2f, 0}); }
    BaseHero* other = nullptr;
};
} // namespace

TEST_F(RuveTest, BlessingRevivesTheFallenAndMakesAlliesImmortalStrongerAndThirsty) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        TwoHeroes b;
        ASSERT_TRUE(b.hero && b.other);
        auto* s0 = b.SetSkill<RuveSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, s0->mySkill->cooldown());
        Kill(b.other, nullptr);
        ASSERT_TRUE(b.other->isDead);
        // Read before the cast, because the blessing raises both figures.
        const float steal = b.hero->lifeSteal, maxD = b.hero->maxDamage;
        b.hero->Skill(b.other->Position());
        b.h.StepFrames(b.Frames(1.2f));
        EXPECT_FALSE(b.other->isDead) << "revived";
        EXPECT_TRUE(b.other->isImportal) << "and blessed";
        EXPECT_TRUE(b.hero->isImportal);
        // The bonus is a fraction of the damage: 0.2 on 50 gives 60.
        EXPECT_NEAR(b.hero->maxDamage, maxD * (1 + s0->mySkill->BonusAtkPercent()), 0.05f);
        EXPECT_GE(b.hero->lifeSteal, steal);
        // The blessing began within the 1.2 s already stepped, so a whole duration more is bound
        // to pass its end.
        b.h.StepFrames(b.Frames(s0->mySkill->Duration()));
        EXPECT_FALSE(b.other->isImportal) << "for the record's duration";
        // The three waits add up to the cooldown: with 40 s and a duration of 8 s, 1.2 + 8 + 30.8
        // = 40, and ten frames of slack. This needs a cooldown longer than the duration plus 1.2
        // s.
        b.h.StepFrames(b.Frames(s0->mySkill->cooldown() - s0->mySkill->Duration() - 1.2f) + 10);
        EXPECT_TRUE(s0->IsReady);
    }
}

TEST_F(RuveTest, HealComesWhenAnAllyNearIsWoundedAndAlsoWhileSheIsIdle) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        TwoHeroes b;
        ASSERT_TRUE(b.hero && b.other);
        auto* s1 = b.SetSkill<RuveSkill1>(1, at);
        ASSERT_TRUE(s1 && s1->mySkill);
        b.LockAllBut(1);
        // Were this true at full health, the heal could be spent before the wound below is made.
        EXPECT_FALSE(s1->CheckCondition()) << "nobody wounded";
        b.other->health = b.other->maxHealth * 0.2f;
        float before = b.other->health;
        ASSERT_TRUE(b.h.StepUntil([&] { return !s1->IsReady; }, 120)) << "cast while idle";
        b.h.StepFrames(b.Frames(0.5f));
        // A flat amount plus a share of the healer's own maximum health, not of the wounded one's:
        // 50 and 0.1 of 400 heal 90. The check caps the sum at the ally's maximum.
        float heal = s1->mySkill->HpHealAmount() + b.hero->maxHealth * s1->mySkill->BonusHpHealAmount();
        EXPECT_NEAR(b.other->health, std::min(before + heal, b.other->maxHealth), 1.0f);
        // Stops 20 frames short of the cooldown's end; the 40 frames allowed next reach 20 past
        // it.
        b.h.StepFrames(b.Frames(s1->mySkill->cooldown() - 0.5f) - 20);
        EXPECT_FALSE(s1->IsReady) << "cooling for the record's cooldown";
        EXPECT_TRUE(b.h.StepUntil([&] { return s1->IsReady; }, 40));
    }
}

TEST_F(RuveTest, CritAuraGivesEachAllyItsBonusOnceAndEndsWithHer) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        TwoHeroes b;
        ASSERT_TRUE(b.hero && b.other);
        auto* s2 = b.SetSkill<RuveSkill2>(2, at);
        ASSERT_TRUE(s2 && s2->mySkill);
        b.LockAllBut(2);
        const int crit = b.other->critChance;
        const float critD = b.other->critDamage;
        b.h.StepFrames(3);
        ASSERT_TRUE(s2->auraSkillGo) << "the aura is drawn around her";
        EXPECT_TRUE(s2->AuraShown());
        // The record holds a fraction and the hero whole points, so 0.25 adds 25.
        EXPECT_EQ(b.other->critChance, crit + int(s2->mySkill->BonusCritChance() * 100));
        EXPECT_FLOAT_EQ(b.other->critDamage, critD + s2->mySkill->BonusCritDamage());
        s2->AffectStats(b.other);
        EXPECT_EQ(b.other->critChance, crit + int(s2->mySkill->BonusCritChance() * 100)) << "never twice";
        b.other->gameObject()->SetPosition({4, 2, 0.2f});
        b.h.StepFrames(3);
        EXPECT_EQ(b.other->critChance, crit) << "leaving takes exactly what it gave";
        EXPECT_FLOAT_EQ(b.other->critDamage, critD);
        // Back inside, so that he holds the bonus when she dies; otherwise the checks after her
        // death would prove nothing.
        b.other->gameObject()->SetPosition({0.8f, 0.2f, 0.02f});
        b.h.StepFrames(3);
        EXPECT_NE(b.other->critChance, crit);
        // No frame is stepped before the checks, so the death itself must take the bonus back.
        Kill(b.hero, nullptr);
        EXPECT_EQ(b.other->critChance, crit) << "the aura ends with her";
        EXPECT_FLOAT_EQ(b.other->critDamage, critD);
        EXPECT_FALSE(s2->AuraShown()) << "and is no longer drawn";
        b.hero->Revive();
        EXPECT_TRUE(s2->AuraShown()) << "drawn again in her next life";
    }
}

TEST_F(RuveTest, BallSlowsWhatItHitsAndShortensTheBlessingsCooldown) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(RUVE);
        ASSERT_TRUE(b.hero);
        auto* s0 = b.SetSkill<RuveSkill0>(0, at);
        auto* s3 = b.SetSkill<RuveSkill3>(3, at);
        ASSERT_TRUE(s0 && s3 && s3->mySkill);
        b.LockAllBut(3);
        // LockAllBut(3) has just locked the blessing as well. It is opened again at row 0 in both
        // passes and set cooling, so there is a cooldown to shorten.
        s0->SetData(0);
        s0->SetRemainingCooldown(s0->mySkill->cooldown());
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        BaseEnemy* e2 = b.EnemyAt({0.8f, 0.1f, 0});
        for (BaseEnemy* x : {e, e2}) x->maxHealth = x->health = 1e6f;
        ASSERT_TRUE(b.h.StepUntil([&] { return !s3->IsReady; }, 600));
        float before = s0->RemainingCooldown();
        // The ball is lobbed and seen in flight; nothing is hit before it lands.
        ParabolBallBullet* ball = nullptr;
        // Counts the frames of both waits below, the lob and the flight, through the comma
        // expressions that add one at each miss.
        int stepped = 0;
        ASSERT_TRUE(b.h.StepUntil([&] {
            for (auto* m : BulletSpawner::Instance()->gameObject()->GetComponentsInChildren<ParabolBallBullet>())
                if (m->flying) ball = m;
            return ball != nullptr || (++stepped, false);
        }, b.Frames(0.5f)));
        EXPECT_FLOAT_EQ(e->health, e->maxHealth);
        ASSERT_TRUE(b.h.StepUntil([&] { return !ball->flying || (++stepped, false); }, b.Frames(1.0f)));
        EXPECT_LT(Dist2D(ball->Position(), s3->position), 0.6f) << "it lands where it was aimed";
        ASSERT_LT(stepped, b.Frames(1.0f));
        // Fills up to one second since the cast: 12 frames to see the ball and 25 in flight leave
        // 23.
        b.h.StepFrames(b.Frames(1.0f) - stepped);
        EXPECT_LT(e->health, e->maxHealth);
        EXPECT_TRUE(HeroBattle::Has<SlowEffect>(e) || HeroBattle::Has<StunEffect>(e));
        EXPECT_GE(s3->countReduceCooldown, 2);
        // One second has run off by itself and at least one hit's reduction comes on top: from 40
        // s with 2 s a hit, less than 37.05 s must remain.
        EXPECT_LT(s0->RemainingCooldown(), before - 1.0f - s3->mySkill->CooldownReductionPerHit() + 0.05f);
        // The second already stepped is added back. A timeout returns -1, which makes 0 here and
        // fails.
        EXPECT_NEAR(b.ReadyIn(s3, 60) + 1.0f, s3->mySkill->cooldown(), 0.05f) << "the record's cooldown";
        for (BaseEnemy* x : {e, e2}) b.Clear(x);
    }
}
