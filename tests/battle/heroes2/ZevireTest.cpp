// Zevire: his clones (made, weakened once, pooled, outliving him), the counter strike, the
// reduction that grows with the enemies near him and the smash, at the first and last levels.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/heroes/zevire/Zevire.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int ZEVIRE = 3;
class ZevireTest : public HeroSkillTest {};
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(ZevireTest, ClonesAreWeakenedOnceFollowHimAndOutliveHim) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEVIRE);
        ASSERT_TRUE(b.hero);
        auto* z = dynamic_cast<Zevire*>(b.hero);
        ASSERT_TRUE(z);
        auto* s0 = b.SetSkill<ZevireSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, s0->mySkill->cooldown());
        // A fractional count is rounded up, so 1.5 means two clones.
        const int expected = int(std::ceil(s0->mySkill->value()));
        // The ratio is stored in percent: 40 becomes a share of 0.4, and a hero with 1000 health
        // gets clones with 400.
        const float share = s0->mySkill->ratio() / 100;
        z->Skill(z->Position() + engine::Vec3{1, 0, 0});
        b.h.StepFrames(b.Frames(0.8f));
        auto clones = z->LiveClones();
        ASSERT_EQ(int(clones.size()), expected);
        ASSERT_TRUE(z->myRenderer);
        EXPECT_EQ(z->myRenderer->material(), "") << "he keeps his own look";
        for (Zevire* c : clones) {
            EXPECT_EQ(c->id, Zevire::CLONE_ID);
            EXPECT_FALSE(c->IsRealHero());
            EXPECT_EQ(c->GetMaterialName(), c->material);
            ASSERT_TRUE(c->myRenderer);
            EXPECT_EQ(c->myRenderer->material(), c->material) << "a clone is drawn in the clone look";
            EXPECT_NEAR(c->maxHealth, z->maxHealth * share, 1e-3f);
            EXPECT_NEAR(c->maxArmor, z->maxArmor * share, 1e-3f);
            // A clone takes no orders and casts no skills, so it cannot make clones of its own.
            EXPECT_FALSE(c->movementModule.CanControl);
            EXPECT_FALSE(c->skillModule.canSkill);
        }
        // Their lifetime ends with a KO hit; 3 s later they are back in the pool.
        b.h.StepFrames(b.Frames(s0->mySkill->time()));
        // The 0.8 s already stepped since the cast come on top of the lifetime, so every clone of
        // this cast must be past its end.
        for (Zevire* c : clones) EXPECT_TRUE(c->isDead);
        b.h.StepFrames(b.Frames(3.1f));
        // The pointers can still be read because a pooled clone is switched off, not destroyed.
        for (Zevire* c : clones) EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(z->pooledClones, expected);
        // The next cast takes them from the pool, weakened no further.
        z->myState = Unit::StateUnit::IDLE;
        // The skill is played directly, so this second cast does not go through the hero's own
        // Skill call as the first did.
        s0->PlaySkill(z->Position(), {});
        b.h.StepFrames(b.Frames(0.8f));
        auto again = z->LiveClones();
        ASSERT_EQ(int(again.size()), expected);
        // Weakening a pooled clone again would take 1000 to 400 and then to 160; it has to come
        // back at 400.
        for (Zevire* c : again) EXPECT_NEAR(c->maxHealth, z->maxHealth * share, 1e-3f) << "not weakened twice";
        // They outlive his death and end at their own time.
        Kill(z, nullptr);
        // Half a second gives his death time to reach the clones before they are counted.
        b.h.StepFrames(b.Frames(0.5f));
        EXPECT_EQ(int(z->LiveClones().size()), expected) << "his death ends no clone";
        for (Zevire* c : again) EXPECT_FALSE(c->isDead);
        // A dead hero must not stop the clones' clock: after this wait 1.3 s plus the full
        // lifetime have passed since their cast.
        b.h.StepFrames(b.Frames(s0->mySkill->time()));
        for (Zevire* c : again) EXPECT_TRUE(c->isDead) << "their lifetime still ends them";
    }
}

TEST_F(ZevireTest, ClonesFollowOnceHeHasANewRallyPoint) {
    HeroBattle b(ZEVIRE);
    ASSERT_TRUE(b.hero);
    auto* z = dynamic_cast<Zevire*>(b.hero);
    auto* s0 = b.SetSkill<ZevireSkill0>(0, At::FIRST);
    ASSERT_TRUE(z && s0);
    b.LockAllBut(0);
    s0->PlaySkill(z->Position() + engine::Vec3{0.5f, 0, 0}, {});
    b.h.StepFrames(b.Frames(0.8f));
    auto clones = z->LiveClones();
    // The first level makes a single clone, and the checks below read element 0, so the test must
    // stop here if there is none.
    ASSERT_EQ(clones.size(), 1u);
    engine::Vec3 where = clones[0]->Position();
    // The clone holds its place here although its owner is alive, because he has not been given a
    // rally point yet.
    b.h.StepFrames(b.Frames(1.5f));
    EXPECT_LT(Dist2D(clones[0]->Position(), where), 0.05f) << "stays put until he is sent somewhere";
    z->myState = Unit::StateUnit::IDLE;
    z->HandleOnSelectPosition({-4, -1.5f, 0});
    b.h.StepFrames(b.Frames(5));
    // The clone need not stand on the hero: it may stop anywhere within the skill's range, with
    // 0.6 of slack. By now 7.3 s have passed since the cast, so the clone must live that long for
    // the distance to mean anything.
    EXPECT_LT(Dist2D(clones[0]->Position(), z->Position()), s0->mySkill->range() + 0.6f);
}

TEST_F(ZevireTest, CounterStrikeArmsOnHitsAndHurtsGroundEnemiesAroundHim) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEVIRE);
        ASSERT_TRUE(b.hero);
        auto* s1 = b.SetSkill<ZevireSkill1>(1, at);
        auto* s3 = b.SetSkill<ZevireSkill3>(3, At::FIRST);
        ASSERT_TRUE(s1 && s1->mySkill && s3);
        b.LockAllBut(1);
        s3->Level = 0;  // present for the priority test, but never ready
        // Plain melee hits now deal nothing, so a loss of health on the enemy shows the counter
        // strike.
        b.hero->minDamage = b.hero->maxDamage = 0;
        // The ratios are changed in the skill's own record, so they are kept here and written back
        // at the end of the pass.
        auto saved = s1->mySkill->_ratios;
        // A chance of 1 makes the single hit below certain to arm the skill.
        for (float& v : s1->mySkill->_ratios) v = 1;
        // Disarmed by hand first, so that a ready state after the hit can have come from nothing
        // but the hit.
        s1->IsReady = false;
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        e->maxHealth = e->health = 1e6f;
        b.hero->EventGetAttacked(5, DamageType::DIRECT, AttackType::MELEE, e, b.hero);
        EXPECT_TRUE(s1->IsReady) << "a hit armed it";
        // The hero plays the strike in his own time; IsReady falling back to false shows it was
        // used.
        ASSERT_TRUE(b.h.StepUntil([&] { return !s1->IsReady; }, 600));
        b.h.StepFrames(b.Frames(0.5f));
        EXPECT_LT(e->health, e->maxHealth) << "struck by " << s1->CalculateDamage();
        // The damage grows with his armour: a base of 20, a bonus of 0.5 and an armour of 30 give
        // 35.
        EXPECT_FLOAT_EQ(s1->CalculateDamage(),
                        s1->mySkill->baseDamage() + s1->mySkill->bonusDamageBaseOnArmor() * b.hero->armor);
        s1->mySkill->_ratios = saved;
        b.Clear(e);
    }
}

TEST_F(ZevireTest, ReductionGrowsWithEnemiesNearAndIsAddedOncePerLife) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEVIRE);
        ASSERT_TRUE(b.hero);
        auto* z = dynamic_cast<Zevire*>(b.hero);
        auto* s2 = b.SetSkill<ZevireSkill2>(2, at);
        ASSERT_TRUE(z && s2 && s2->mySkill);
        b.LockAllBut(2);
        // Called by hand so the new level's base reduction is in place before the first check,
        // while no enemy is near.
        z->InitSkill();
        const float base = s2->mySkill->baseReduceDamage(), each = s2->mySkill->reduceDamageBonusBaseOnEachNearbyEnemie();
        EXPECT_NEAR(z->reduceDamage, base, 1e-6f);
        BaseEnemy* a = b.EnemyAt({0.5f, 0, 0});
        BaseEnemy* c = b.EnemyAt({-0.5f, 0.2f, 0});
        b.h.StepFrames(2);
        // The bonus counts each enemy: a base of 0.1 and 0.05 for each give 0.2 with two of them.
        EXPECT_NEAR(z->reduceDamage, base + 2 * each, 1e-6f);
        // A hit of 100 enters the damage road reduced.
        z->armor = z->resistance = 0;
        float before = z->health;
        z->TakeDamage(100, DamageType::DIRECT, AttackType::MELEE, nullptr, z);
        // With armour and resistance at zero the reduction is the one thing left to lower the hit:
        // at 0.2, 100 costs him 80.
        EXPECT_NEAR(before - z->health, 100 * (1 - z->reduceDamage), 1e-3f);
        Kill(z, nullptr);
        // Death removes the whole reduction, the base and the enemies' part alike, though both
        // enemies still stand beside him.
        EXPECT_NEAR(z->reduceDamage, 0, 1e-6f);
        z->Revive();
        // No frame is stepped after the revival, so the enemies have not been counted again and
        // the base stands alone.
        EXPECT_NEAR(z->reduceDamage, base, 1e-6f) << "once per life";
        z->InitSkill();
        // A second InitSkill in the same life must leave 0.1 as it is and not make it 0.2.
        EXPECT_NEAR(z->reduceDamage, base, 1e-6f) << "never twice";
        for (BaseEnemy* e : {a, c}) b.Clear(e);
    }
}

TEST_F(ZevireTest, SmashReplacesAMeleeAttackEverySoManyHitsAndStunsAndBreaks) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEVIRE);
        ASSERT_TRUE(b.hero);
        auto* s3 = b.SetSkill<ZevireSkill3>(3, at);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        e->maxHealth = e->health = 1e6f;
        bool smashed = false;
        // Open is true for a short time, so the wait stops on the first frame it holds and notes
        // it in smashed. The limit of 1200 frames is long because he must land his ordinary hits
        // before the smash comes.
        ASSERT_TRUE(b.h.StepUntil([&] { return s3->Open() && (smashed = true); }, 60 * 20));
        // The area needs a moment to meet the enemy before its effects can be looked for.
        b.h.StepFrames(2);
        EXPECT_TRUE(HeroBattle::Has<StunEffect>(e));
        EXPECT_TRUE(HeroBattle::Has<ReduceTakeDamageEffect>(e));
        EXPECT_TRUE(smashed);
        b.h.StepFrames(30);
        EXPECT_FALSE(s3->Open()) << "the area closes";
        b.Clear(e);
    }
}

// The smash opens at frame 4 of its seven-frame clip, played at the animator's "attack_speed": a
// slowed or hastened clip moves the moment with it, whatever the hero's own attack factor says.
TEST_F(ZevireTest, TheSmashOpensAtItsFrameAtTheAnimatorsAttackSpeed) {
    HeroBattle b(ZEVIRE);
    ASSERT_TRUE(b.hero);
    auto* s3 = b.SetSkill<ZevireSkill3>(3, At::FIRST);
    ASSERT_TRUE(s3 && b.hero->myAnim.Get());
    // With a clip of 0.7 s, frame 4 of 7 falls at 0.4 s; speed 2 brings it to 0.2 s and speed 0.5
    // puts it off to 0.8 s.
    const float frame4 = ZevireSkill3::ANIAMTION_LENGHT * ZevireSkill3::START_EFFECT_FRAME / ZevireSkill3::ANIAMTION_FRAMES;
    for (float speed : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        // The hero's own factor is held at 1 while the animator's value changes, so a timing taken
        // from the wrong one fails at speeds 2 and 0.5.
        b.hero->AttackAnimationSpeed = 1;
        b.hero->myAnim.Get()->SetFloat("attack_speed", speed);
        s3->PlaySkill();
        // Read right after PlaySkill, before a frame can take anything off the wait.
        EXPECT_NEAR(s3->StartIn(), frame4 / speed, 1e-4f);
    }
}

// A long move is a flight drawn above the units, on the "bullet" sorting layer, and he lands among
// them again; a short one is a walk on the "unit" layer.
TEST_F(ZevireTest, HisFlightIsDrawnAboveTheUnitsAndHeLandsAmongThem) {
    HeroBattle b(ZEVIRE);
    ASSERT_TRUE(b.hero);
    auto* z = dynamic_cast<Zevire*>(b.hero);
    ASSERT_TRUE(z && z->myRenderer.Get());
    ASSERT_GT(z->movementModule.LimitMoveFast, 0);
    // The distance is 1.5 beyond the limit, measured from where he stands, so the order has to
    // become a flight.
    const float far = z->movementModule.LimitMoveFast + 1.5f;
    z->myState = Unit::StateUnit::IDLE;
    z->HandleOnSelectPosition(z->Position() + engine::Vec3{-far, 0, 0});
    bool flew = false;
    ASSERT_TRUE(b.h.StepUntil([&] {
        // The layer is looked at just while he is both flying and moving, and flew keeps the first
        // sight of it.
        if (z->movementModule.moveType == Unit::MoveType::FLY && z->movementModule.IsMove)
            flew = flew || z->myRenderer.Get()->sortingLayerName() == "bullet";
        return flew;
    }, 60 * 3)) << "in flight, above the units";
    // He counts as landed when IsMove drops, and the layer must be back by that same frame.
    ASSERT_TRUE(b.h.StepUntil([&] { return !z->movementModule.IsMove; }, 60 * 10));
    EXPECT_EQ(z->myRenderer.Get()->sortingLayerName(), "unit") << "landed among them";
    z->myState = Unit::StateUnit::IDLE;
    z->HandleOnSelectPosition(z->Position() + engine::Vec3{0.5f, 0, 0});
    b.h.StepFrames(5);
    EXPECT_NE(z->movementModule.moveType, Unit::MoveType::FLY);
    EXPECT_EQ(z->myRenderer.Get()->sortingLayerName(), "unit") << "a short walk";
}
