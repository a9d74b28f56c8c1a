// Elowyn: knives at range, the shadow strike, the mark burst, the quick step and the kill
// stacks, at the first and the last skill level, on real enemies.
#include <gtest/gtest.h>

#include "battle/core/effects/dot/DotEffects.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/elowyn/Elowyn.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/skills/ElowynSkillData.h"
#include "engine/core/Console.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "engine/core/Runtime.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using herotest::HeroBattle;
using Unit::StateUnit;

namespace {

constexpr int ELOWYN = 10;
// Levels are rows of the skill record counted from zero, and Learn hands them straight to SetData.
// A test that loops over both builds a new battle for each, so nothing carries over from one level
// to the next.
constexpr int FIRST = 0, LAST = 3;

using herotest::Learn;

// It adds nothing of its own. The inherited suite setup loads the static tables once before the
// first test, and Learn needs those tables for its skill records.
class ElowynTest : public herotest::HeroTablesTest {};

} // namespace

TEST_F(ElowynTest, SheThrowsKnivesAtEnemiesBeyondHerMeleeCircle) {
    // The capture opens before the battle is built, so lines logged while the battle starts are
    // checked as well.
    engine::ConsoleCapture log;
    HeroBattle b(ELOWYN);
    auto* elowyn = dynamic_cast<Elowyn*>(b.hero);
    ASSERT_TRUE(elowyn) << "the template makes an Elowyn";
    ASSERT_LT(elowyn->attackModule.myDetectAttack.radius, elowyn->maxAttackRange) << "her melee circle is the smaller";
    BaseEnemy* enemy = b.EnemyAt(elowyn->Position() + engine::Vec3{2.4f, 0, 0});
    // Both values are set together, so any gap between them is damage taken during this test.
    enemy->maxHealth = enemy->health = 5000;
    ASSERT_TRUE(b.Until([&] { return enemy->health < enemy->maxHealth; }, 5 * 60)) << "a knife lands";
    EXPECT_EQ(elowyn->attackModule.AttackTypeUnit, AttackType::RANGED);
    EXPECT_FALSE(log.Contains("Missing template")) << "the knife is drawn in flight from its own template";
}

TEST_F(ElowynTest, TheShadowStrikeHitsEachGroundEnemyOnceAndHerShadowFormLeavesNothingBehind) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ELOWYN);
        auto* elowyn = dynamic_cast<Elowyn*>(b.hero);
        ASSERT_TRUE(elowyn);
        auto* skill = Learn<Skill::ElowynSkill0>(*elowyn, 0, level);
        ASSERT_TRUE(skill);
        // Expected values are read from the record, so the test follows the table when its numbers
        // are retuned.
        auto& rec = *skill->mySkill;
        EXPECT_FLOAT_EQ(skill->GetSkillButtonData().cooldown, rec.cooldown());
        // Two enemies on the first blade's line, one on the second's.
        std::vector<BaseEnemy*> hit;
        // The third offset is 1.5 units long at about 60 degrees from the x axis, while the first
        // two lie on the axis itself.
        for (engine::Vec3 d : {engine::Vec3{1.5f, 0, 0}, engine::Vec3{2.5f, 0, 0}, engine::Vec3{0.75f, 1.3f, 0}})
            hit.push_back(b.EnemyAt(elowyn->Position() + d));
        for (auto* e : hit) e->maxHealth = e->health = 5000;
        // This baseline is taken before the cast. The kill bonus, the death and the revival below
        // are all measured against it.
        const float maxHealth = elowyn->maxHealth;
        elowyn->Skill(elowyn->Position());  // the button's road: she stops and casts where she stands
        EXPECT_FALSE(skill->IsReady);
        engine::Vec3 castAt = elowyn->Position();
        ASSERT_TRUE(b.Until([&] { return skill->InShadow(); }, 60));
        EXPECT_NEAR(herotest::Dist2D(elowyn->Position(), castAt), 0, 1e-3f) << "she casts where she stands";
        EXPECT_EQ(elowyn->GetElowynStateType(), Elowyn::ElowynStateType::SHADOW);
        // The reduction is stored as a negative change to damage taken: a record of 0.2 would read
        // as -0.2 here.
        EXPECT_NEAR(elowyn->changeDamageAny.Percent, -rec.damage_reduce_percent(), 1e-5f);
        // The blades are bullets in flight, one per point, gone a while after they land.
        EXPECT_TRUE(skill->BladesFlying());
        int blades = 0;
        // The search returns every trail bullet in the scene, so the id and the flying flag pick
        // out this skill's blades. Each match adds one.
        for (FallFreeTrailBullet* blade : engine::Runtime::Current()->FindObjectsOfType<FallFreeTrailBullet>())
            blades += blade->id == Skill::ElowynSkill0::SHADOW_BLADE && blade->isFlying;
        EXPECT_EQ(blades, int(skill->GetPointsShadow().size()));
        // Thirty frames are half a second, while 3 units at 12 a second take a quarter, about 15
        // frames.
        b.Frames(30);
        EXPECT_FALSE(skill->BladesFlying()) << "landed: 3 units at 12 a second";
        for (auto* e : hit) {
            // A flat part plus a share of maximum health: with 5000 health, a share of 0.02 would
            // add 100. It serves as an upper limit, so a reduced hit passes but two full hits do
            // not.
            float expected = rec.damage_per_shadow() + e->maxHealth * rec.hp_percent_per_shadow();
            EXPECT_GT(e->maxHealth - e->health, 0) << "struck";
            EXPECT_LE(e->maxHealth - e->health, expected + 1e-2f) << "once, whatever blades cross it";
        }
        // A kill in the shadow form raises her health; her death takes it back.
        BaseEnemy* prey = b.EnemyAt(elowyn->Position() + engine::Vec3{0, -2, 0});
        // One point of health makes the 50 damage below lethal, and the event is sent directly so
        // the kill does not wait for her own attacks.
        prey->health = 1;
        elowyn->EventAttack(50, DamageType::DIRECT, AttackType::MELEE, elowyn, prey);
        EXPECT_FLOAT_EQ(elowyn->maxHealth, maxHealth + rec.hp_increase_by_skill());
        // She is killed before the form's time is waited out, so it is her death that has to undo
        // both the health bonus and the damage change.
        b.Kill(elowyn);
        EXPECT_FLOAT_EQ(elowyn->maxHealth, maxHealth);
        EXPECT_FLOAT_EQ(elowyn->changeDamageAny.Percent, 0) << "the damage-taken change ends with her";
        elowyn->Revive();
        EXPECT_FLOAT_EQ(elowyn->health, maxHealth) << "a revival restores exactly her total stats";
        EXPECT_EQ(elowyn->GetElowynStateType(), Elowyn::ElowynStateType::NORMAL);
    }
}

TEST_F(ElowynTest, TheShadowFormEndsByItselfAfterItsTime) {
    HeroBattle b(ELOWYN);
    auto* elowyn = dynamic_cast<Elowyn*>(b.hero);
    ASSERT_TRUE(elowyn);
    auto* skill = Learn<Skill::ElowynSkill0>(*elowyn, 0, FIRST);
    elowyn->PlaySkillActive(elowyn->Position(), {});
    ASSERT_TRUE(b.Until([&] { return skill->InShadow(); }, 60));
    // Seconds become frames at 60 a second, with 30 spare: a form of 5 seconds gets 330 frames.
    ASSERT_TRUE(b.Until([&] { return !skill->InShadow(); }, int(skill->mySkill->shadow_time() * 60) + 30));
    EXPECT_FLOAT_EQ(elowyn->changeDamageAny.Percent, 0);
    // Her state gets its own wait because it may return to NORMAL later than InShadow turns false.
    ASSERT_TRUE(b.Until([&] { return elowyn->GetElowynStateType() == Elowyn::ElowynStateType::NORMAL; }, 4 * 60));
}

TEST_F(ElowynTest, HerChargedBurstMarksAndStrikesTheEnemiesAroundHer) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ELOWYN);
        auto* elowyn = dynamic_cast<Elowyn*>(b.hero);
        ASSERT_TRUE(elowyn);
        auto* burst = Learn<Skill::ElowynSkill1>(*elowyn, 1, level);
        ASSERT_TRUE(burst);
        BaseEnemy* near = b.EnemyAt(elowyn->Position() + engine::Vec3{0.6f, 0, 0});
        // Placed 0.2 inside the burst's edge, so the reach is tested at each level's own region.
        BaseEnemy* side = b.EnemyAt(elowyn->Position() + engine::Vec3{0, burst->mySkill->region() - 0.2f, 0});
        for (auto* e : {near, side}) e->maxHealth = e->health = 50000;
        ASSERT_TRUE(b.Until([&] { return side->HasEffect<ElowynMarkEffect>(); }, 20 * 60))
            << "after " << burst->mySkill->stack() << " begun attacks in melee";
        EXPECT_TRUE(near->HasEffect<ElowynMarkEffect>());
        // The strike gets two frames to follow the mark. The stack count below is also read this
        // early, before new attacks can build it up again.
        b.Frames(2);
        EXPECT_LT(side->health, side->maxHealth) << "each marked enemy is struck";
        EXPECT_EQ(burst->numberStack, 0);
    }
}

TEST_F(ElowynTest, AnArmedQuickStepDodgesAMeleeHitAndStrikesBack) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ELOWYN);
        auto* elowyn = dynamic_cast<Elowyn*>(b.hero);
        ASSERT_TRUE(elowyn);
        auto* step = Learn<Skill::ElowynSkill2>(*elowyn, 2, level);
        ASSERT_TRUE(step);
        EXPECT_FALSE(step->IsReady) << "not armed at first";
        EXPECT_FALSE(step->OnTakeDamage(10, AttackType::DAMAGE_OVER_TIME)) << "damage over time never arms it";
        BaseEnemy* enemy = b.EnemyAt(elowyn->Position() + engine::Vec3{0.5f, 0, 0});
        enemy->maxHealth = enemy->health = 50000;
        ASSERT_TRUE(b.Until([&] { return elowyn->CheckIsMeleeAttack() && elowyn->attackModule.IsAttack; }, 5 * 60));
        // Armed by many tries at `rate`; then the next melee hit is dodged.
        bool dodged = false;
        // Arming is a matter of chance, hence the many tries. At a rate of 0.1, about ten would be
        // expected, and 400 misses in a row would be practically impossible.
        for (int i = 0; i < 400 && !dodged; ++i) {
            float hp = elowyn->health;
            elowyn->EventGetAttacked(5, DamageType::PHYSICS, AttackType::MELEE, enemy, elowyn);
            dodged = step->Stepping();
            if (dodged) {
                EXPECT_FLOAT_EQ(elowyn->health, hp) << "the dodged hit is not applied";
            }
            // Refilled after every try, because 400 hits of 5 could add up to 2000 damage and kill
            // her before a dodge comes.
            elowyn->health = elowyn->maxHealth;
        }
        ASSERT_TRUE(dodged);
        EXPECT_EQ(elowyn->gameObject()->layer(), 0) << "out of reach during the step";
        // Read only once the dodge has begun, so earlier blows on this enemy cannot pass for the
        // counter strike.
        float enemyHp = enemy->health;
        ASSERT_TRUE(b.Until([&] { return !step->Stepping(); }, 2 * 60));
        EXPECT_LT(enemy->health, enemyHp) << "the counter strike";
        EXPECT_EQ(elowyn->gameObject()->layer(), BaseHero::LAYER_HERO);
    }
}

TEST_F(ElowynTest, KillStacksNeverPassTheirMaximumAndHerDeathRefundsThemExactly) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ELOWYN);
        auto* elowyn = dynamic_cast<Elowyn*>(b.hero);
        ASSERT_TRUE(elowyn);
        auto* stacks = Learn<Skill::ElowynSkill3>(*elowyn, 3, level);
        ASSERT_TRUE(stacks);
        stacks->Initialize();
        // attackSpeed is the time between attacks, so a smaller value means faster, and the stacks
        // must lower it.
        const float interval = elowyn->attackSpeed;
        const int crit = elowyn->critChance;
        const float most = stacks->mySkill->stack();
        // Three kills more than the maximum: with a limit of 5, eight calls must still leave 5
        // stacks.
        for (int i = 0; i < int(most) + 3; ++i) stacks->StackKill();
        EXPECT_FLOAT_EQ(stacks->_numberStack, most);
        EXPECT_LT(elowyn->attackSpeed, interval);
        EXPECT_GE(elowyn->attackSpeed, 0.125f);
        // The bonus is a fraction turned into whole points, cut once on the total: 5 stacks of
        // 0.025 give 12.5, so 12. Cutting per stack would give only 10.
        EXPECT_EQ(elowyn->critChance, crit + int(most * stacks->mySkill->critChanceBonus() * 100.0f));
        b.Kill(elowyn);
        EXPECT_FLOAT_EQ(elowyn->attackSpeed, interval);
        EXPECT_EQ(elowyn->critChance, crit);
        EXPECT_FLOAT_EQ(stacks->_numberStack, 0);
    }
}
