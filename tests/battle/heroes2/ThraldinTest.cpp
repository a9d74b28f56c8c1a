// Thraldin: the cleansing guard whose cooldown kills shorten, the slam every few attacks, the kill
// stacks and the rising again, on real enemies, at the first and the last level of each skill.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/heroes/thraldin/Thraldin.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "engine/core/Object.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int THRALDIN = 6;
class ThraldinTest : public HeroSkillTest {};
// Stands in for the HUD's portrait, counting what the hero tells it.
class PortraitRecorder : public engine::Component, public Unit::IHeroButtonUI {
public:
    int inits = 0, levels = 0;
    void Init() override { ++inits; }
    void UpdateExpUpLevel() override { ++levels; }
};
// Passing the hero as `by` credits him with the kill, which his guard and his stacks count; null
// is used for his own death.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(ThraldinTest, GuardCleansesArmoursAndKillsShortenItsCooldown) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(THRALDIN);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        ASSERT_TRUE(dynamic_cast<Thraldin*>(&h));
        auto* s0 = b.SetSkill<ThraldinSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        // Taken before the slow below, so the speed is the one the cleansing must restore.
        const float armor = h.armor, resistance = h.resistance, speed = h.moveSpeed;
        auto* slow = EffectSpawner::Instance()->GetEffect<SlowEffect>(19);
        ASSERT_TRUE(slow);
        slow->SetSlowData(50, 30, &h);
        slow->Init();
        // Proves that the slow took hold; without it the cleansing check could pass with nothing
        // to cleanse.
        ASSERT_LT(h.moveSpeed, speed);
        float cooldown = s0->mySkill->cooldown();
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, cooldown);
        // Put in place before the cast, so it hears the cooldown changes from the start.
        RecordingSkillButton* button = b.RecordButton();
        ASSERT_TRUE(button);
        h.Skill(h.Position());
        EXPECT_FALSE(s0->IsReady);
        b.h.StepFrames(20);
        EXPECT_FLOAT_EQ(h.armor, armor + s0->mySkill->value());
        EXPECT_FLOAT_EQ(h.resistance, resistance + s0->mySkill->value());
        EXPECT_FLOAT_EQ(h.moveSpeed, speed) << "the slow is cleansed";
        // Two kills while it cools take 2 x time_per_time off, within a 0.3 s step.
        for (int i = 0; i < 2; ++i) Kill(b.EnemyAt({3, 2.5f, 0}), &h);
        float earned = 2 * s0->mySkill->time_per_time();
        // With the 20 frames already stepped, this stops about 0.47 s before the shortened end,
        // and the next 50 frames go about 0.37 s past it. For a cooldown of 20 s and 1 s earned,
        // he is still cooling at 18.53 s and ready at 19.37 s.
        b.h.StepFrames(b.Frames(cooldown - earned - 0.3f) - 30);
        EXPECT_FALSE(s0->IsReady);
        b.h.StepFrames(50);
        EXPECT_TRUE(s0->IsReady) << "ready about " << earned << " s early";
        ASSERT_FALSE(button->remains.empty()) << "the button shows the earlier end";
        EXPECT_LT(button->remains.back().first, cooldown - earned);
        // More than the guard's time has now passed since the cast, even counting from its first
        // frames.
        b.h.StepFrames(b.Frames(s0->mySkill->time()));
        EXPECT_FLOAT_EQ(h.armor, armor) << "the guard ends with its time";
        EXPECT_FLOAT_EQ(h.resistance, resistance);
    }
}

TEST_F(ThraldinTest, ASecondGuardEndsTheFirstBeforeItStarts) {
    HeroBattle b(THRALDIN);
    ASSERT_TRUE(b.hero);
    BaseHero& h = *b.hero;
    auto* s0 = b.SetSkill<ThraldinSkill0>(0, At::LAST);
    ASSERT_TRUE(s0);
    b.LockAllBut(0);
    const float armor = h.armor;
    // Played directly on the skill, not through the hero's Skill call, so the second cast need not
    // wait for the cooldown.
    s0->PlaySkill(h.Position(), {});
    b.h.StepFrames(20);
    // Puts him back to idle by hand, so the second cast does not start from the state the first
    // one left him in.
    h.myState = Unit::StateUnit::IDLE;
    s0->PlaySkill(h.Position(), {});
    b.h.StepFrames(20);
    // The armour is compared with its value before both casts: 10 with a guard of 5 must read 15,
    // not 20.
    EXPECT_FLOAT_EQ(h.armor, armor + s0->mySkill->value()) << "one guard, never two";
    CircleBuff* second = s0->LiveCircle();
    ASSERT_TRUE(second) << "the circle of the second cast holds";
    b.h.StepFrames(b.Frames(s0->mySkill->time()) + 10);
    EXPECT_FLOAT_EQ(h.armor, armor) << "and gives back what it gave";
    EXPECT_FALSE(s0->LiveCircle());
}

TEST_F(ThraldinTest, SlamComesEverySoManyAttacksAndStuns) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(THRALDIN);
        ASSERT_TRUE(b.hero);
        auto* s1 = b.SetSkill<ThraldinSkill1>(1, at);
        ASSERT_TRUE(s1 && s1->mySkill);
        b.LockAllBut(1);
        EXPECT_EQ(s1->numberAttack, 1);
        BaseEnemy* e = b.EnemyAt({0.6f, 0, 0});
        e->maxHealth = e->health = 1e6f;
        int attacks = 0;
        // Kept in a variable because the same callback must be handed to Remove later.
        auto count = gw::Callback<>([&] { ++attacks; });
        b.hero->OnHeroDealDamageAttack.Add(count);
        // The counter falling to 0 marks the slam; 30 s are allowed for the attacks before it.
        ASSERT_TRUE(b.h.StepUntil([&] { return s1->numberAttack == 0; }, 60 * 30)) << "the slam plays";
        // The counter starts at 1, so a value of 5 needs four dealt attacks before the slam.
        EXPECT_EQ(attacks, int(s1->mySkill->value()) - 1) << "after value - 1 dealt attacks";
        b.h.StepFrames(b.Frames(0.6f));
        EXPECT_TRUE(HeroBattle::Has<StunEffect>(e)) << "the stun circle";
        EXPECT_EQ(s1->numberAttack, 1) << "the slam's own attack counts";
        // The callback writes to the local `attacks`, which is gone before the battle is, so it
        // must not stay registered.
        b.hero->OnHeroDealDamageAttack.Remove(count);
        b.Clear(e);
    }
}

TEST_F(ThraldinTest, KillStacksStopAtTheirMaximumAndDeathGivesBackExactlyWhatTheyGave) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(THRALDIN);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s2 = b.SetSkill<ThraldinSkill2>(2, at);
        ASSERT_TRUE(s2 && s2->mySkill);
        b.LockAllBut(2);
        const float interval = h.attackSpeed, steal = h.lifeSteal;
        int max = int(s2->mySkill->stack());
        // Three kills more than the maximum, to show that the surplus adds nothing.
        for (int i = 0; i < max + 3; ++i) Kill(b.EnemyAt({3, 2.5f, 0}), &h);
        EXPECT_FLOAT_EQ(s2->_numberStack, float(max)) << "never past the maximum";
        Unit::UI::StackBar* bar = s2->_killStackBar.Get();
        ASSERT_TRUE(bar) << "the stacks are shown over him";
        EXPECT_FLOAT_EQ(bar->_stack, float(max));
        EXPECT_FLOAT_EQ(bar->_maxStack, s2->mySkill->stack());
        float r = s2->mySkill->ratio();
        // attackSpeed is an interval, so stacks make it smaller, each by the ratio times
        // maxAttackSpeed: 5 stacks of 0.02 on 1.0 take off 0.1.
        EXPECT_NEAR(h.attackSpeed, interval - max * r * h.maxAttackSpeed, 1e-4f);
        EXPECT_NEAR(h.lifeSteal, steal + max * r, 1e-5f);
        // His death must refund both figures at once, as no frame is stepped before the checks.
        Kill(&h, nullptr);
        EXPECT_FLOAT_EQ(h.attackSpeed, interval);
        EXPECT_FLOAT_EQ(h.lifeSteal, steal);
    }
    // At the interval's floor the bonus is cut short; the refund still gives back only that.
    HeroBattle b(THRALDIN);
    ASSERT_TRUE(b.hero);
    BaseHero& h = *b.hero;
    auto* s2 = b.SetSkill<ThraldinSkill2>(2, At::LAST);
    ASSERT_TRUE(s2);
    // Set this low so that eight stacks run into the floor of 0.125: only 0.075 is really taken
    // off. Giving back the full uncut bonus would leave him above 0.2, hence the check after his
    // death.
    h.attackSpeed = 0.2f;
    for (int i = 0; i < 8; ++i) Kill(b.EnemyAt({3, 2.5f, 0}), &h);
    EXPECT_FLOAT_EQ(h.attackSpeed, 0.125f);
    Kill(&h, nullptr);
    EXPECT_NEAR(h.attackSpeed, 0.2f, 1e-6f) << "no interval change left behind";
}

TEST_F(ThraldinTest, RisingAgainKeepsHisLevelAndStacksOrDropsThem) {
    struct Case {
        const char* name;
        float chance;
        bool rises;
    };
    for (const Case& c : {Case{"always", 100, true}, Case{"never", 0, false}}) {
        SCOPED_TRACE(c.name);
        HeroBattle b(THRALDIN);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        auto* s2 = b.SetSkill<ThraldinSkill2>(2, At::LAST);
        auto* s3 = b.SetSkill<ThraldinSkill3>(3, At::LAST);
        ASSERT_TRUE(s2 && s3 && s3->mySkill);
        // The chances are overwritten in the skill's record itself, so the old ones are kept here
        // and put back at the end of the pass.
        auto saved = s3->mySkill->ratios;
        // Every row gets the same chance, so the outcome does not depend on the level in use: 100
        // is certain, 0 impossible.
        for (float& v : s3->mySkill->ratios) v = c.chance;
        const float interval = h.attackSpeed;
        for (int i = 0; i < 3; ++i) Kill(b.EnemyAt({3, 2.5f, 0}), &h);
        engine::Object* portrait = engine::Object::Create("recording portrait");
        auto* button = portrait->AddComponent<PortraitRecorder>();
        h.movementModule.btnHeroUI = button;
        // Set after the three kills, so nothing gained from them can alter the figures compared
        // below.
        h.level = 4;
        h.exp = 700;
        Kill(&h, nullptr);
        ASSERT_TRUE(h.isDead);
        // Long enough for the rising, yet it must stay shorter than his ordinary revival, or the
        // "never" case would find him alive too.
        b.h.StepFrames(b.Frames(4.5f) + 3);
        EXPECT_EQ(!h.isDead, c.rises);
        if (c.rises) {
            EXPECT_FLOAT_EQ(h.health, h.maxHealth);
            EXPECT_EQ(h.level, 4);
            EXPECT_FLOAT_EQ(h.exp, 700);
            EXPECT_FLOAT_EQ(s2->_numberStack, 3) << "the stacks come back with him";
            ASSERT_TRUE(s2->_killStackBar.Get());
            EXPECT_FLOAT_EQ(s2->_killStackBar.Get()->_stack, 3) << "and the bar shows them";
            // His skills are loaded anew at the levels of his records; the stacks act at that level.
            EXPECT_NEAR(h.attackSpeed, interval - 3 * s2->mySkill->ratio() * h.maxAttackSpeed, 1e-4f);
            EXPECT_EQ(button->inits, 1) << "set up anew, controls and all";
            EXPECT_EQ(button->levels, 1) << "the portrait shows the level he kept";
        } else {
            EXPECT_FLOAT_EQ(s2->_numberStackCache, 0) << "dropped";
        }
        // Unlinked before the portrait is destroyed, so the hero keeps no pointer to a dead
        // button.
        h.movementModule.btnHeroUI = nullptr;
        engine::Object::Destroy(portrait);
        s3->mySkill->ratios = saved;
    }
}
