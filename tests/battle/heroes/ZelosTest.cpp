// Zelos and his four skills, at the first and the last skill level, on real enemies.
#include <gtest/gtest.h>

#include "battle/core/effects/control/StunEffect.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/zelos/Zelos.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/skills/ZelosSkillData.h"
#include "engine/core/Object.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using herotest::Dist2D;
using herotest::HeroBattle;
using Unit::StateUnit;

namespace {

constexpr int ZELOS = 4, ZIRI = 0;
constexpr int FIRST = 0, LAST = 3;  // skill levels (record rows)

using herotest::Learn;

class ZelosTest : public herotest::HeroTablesTest {};

} // namespace

TEST_F(ZelosTest, HisAuraDrainsTheEnemiesAroundHimHealsTheHeroesAndCutsItsCooldownPerEnemy) {
    // Each level gets a new battle, so no cooldown, effect or health carries over from the level
    // before.
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b({ZELOS, ZIRI});
        ASSERT_TRUE(b.hero);
        auto* zelos = dynamic_cast<Zelos*>(b.hero);
        ASSERT_TRUE(zelos) << "the template makes a Zelos";
        // The heroes stand in the order of the list given to HeroBattle, so index 1 is ZIRI and
        // b.hero is Zelos.
        BaseHero* ally = b.heroes[1];
        auto* skill = Learn<Skill::ZelosSkill0>(*zelos, 0, level);
        ASSERT_TRUE(skill);
        auto& rec = *skill->mySkill;
        EXPECT_FLOAT_EQ(skill->GetSkillButtonData().cooldown, rec.cooldown()) << "from the record";
        std::vector<BaseEnemy*> enemies;
        // Puts three enemies 0.4 away from him: right, left and, for dx = 0, above instead of on
        // top of him.
        for (float dx : {0.4f, -0.4f, 0.0f})
            enemies.push_back(b.EnemyAt(zelos->Position() + engine::Vec3{dx, dx == 0 ? 0.4f : 0.0f, 0}));
        // Health of 5000 keeps them alive through the pulses, so each can still be checked for
        // damage and slowing.
        for (auto* e : enemies) e->maxHealth = e->health = 5000;
        // Both heroes start at half health, since healing would not show on a full one.
        zelos->health = zelos->maxHealth / 2;
        ally->health = ally->maxHealth / 2;
        const float zelosHp = zelos->health, allyHp = ally->health;
        zelos->PlaySkillActive(zelos->Position(), {});
        EXPECT_EQ(zelos->myState, StateUnit::SKILL);
        EXPECT_FALSE(skill->IsReady) << "cooling down";
        int frames = 0;
        // The frames up to the release are counted because the cooldown has been running since the
        // cast; they go into elapsed below.
        ASSERT_TRUE(b.Until([&] { return ++frames, skill->Pulsing(); }, 120)) << "the clip releases the aura";
        EXPECT_TRUE(skill->RefusingDebuffs());
        // Two pulse intervals and a little more, because the hits of one pulse heal only at the
        // next. An interval of 0.5 seconds would give (1.0 + 0.2) * 60 = 72 frames.
        const int more = int((rec.time_per_time() * 2 + 0.2f) * 60);
        b.Frames(more);
        const float elapsed = float(frames + more) / 60.0f;
        for (auto* e : enemies) {
            EXPECT_LT(e->health, e->maxHealth) << "every enemy around is drained";
            EXPECT_TRUE(e->HasEffect<SlowEffect>()) << "and slowed";
        }
        EXPECT_GT(zelos->health, zelosHp) << "the hits of a pulse heal him at the next one";
        EXPECT_GT(ally->health, allyHp) << "and the other heroes";
        // An enemy cuts the cooldown once, however many pulses hit it. With a cooldown of 20, 2
        // seconds elapsed and 0.5 per enemy, 20 - 2 - 1.5 = 16.5 would remain; the expected value
        // doesn't go below 0.2.
        float cut = rec.CooldownReductionPerHit() * float(enemies.size());
        EXPECT_NEAR(skill->CooldownRemaining(), std::max(0.2f, rec.cooldown() - elapsed - cut), 0.1f)
            << "three distinct enemies, counted once each";
        ASSERT_TRUE(b.Until([&] { return skill->isEndSkill; }, int(rec.time() * 60) + 120));
        EXPECT_NE(zelos->myState, StateUnit::SKILL);
        EXPECT_TRUE(zelos->AuraShown());
        // The refusal of debuffs is checked two frames after the end, not in the same frame.
        b.Frames(2);
        EXPECT_FALSE(skill->RefusingDebuffs());
    }
}

TEST_F(ZelosTest, AnOrderDuringTheAuraEndsItAndHeWalksOnceHisSkillAnimationIsOver) {
    HeroBattle b(ZELOS);
    auto* zelos = dynamic_cast<Zelos*>(b.hero);
    ASSERT_TRUE(zelos);
    auto* skill = Learn<Skill::ZelosSkill0>(*zelos, 0, FIRST);
    ASSERT_TRUE(skill);
    zelos->PlaySkillActive(zelos->Position(), {});
    // The order has to come after the release, since before it there are no pulses to end.
    ASSERT_TRUE(b.Until([&] { return skill->Pulsing(); }, 120));
    engine::Vec3 to = zelos->Position() + engine::Vec3{2, 0, 0};
    zelos->HandleOnSelectPosition(to);
    b.Frames(2);
    EXPECT_FALSE(skill->Pulsing()) << "the pulses end at once";
    EXPECT_TRUE(skill->isEndSkill);
    // The limit of 8 seconds covers both the rest of the skill animation, during which he stays,
    // and the walk of 2 units.
    ASSERT_TRUE(b.Until([&] { return Dist2D(zelos->Position(), to) < 0.05f; }, 8 * 60));
}

TEST_F(ZelosTest, EnemiesDyingNearHimRiseAsSkeletonsSmallOnesThenALargeOneNeverTooMany) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ZELOS);
        auto* zelos = dynamic_cast<Zelos*>(b.hero);
        ASSERT_TRUE(zelos);
        auto* skill = Learn<Skill::ZelosSkill1>(*zelos, 1, level);
        ASSERT_TRUE(skill);
        const int most = int(skill->mySkill->max_value());
        ASSERT_GT(skill->skeletonData[0].health, 0) << "the skeleton rows are read";
        std::vector<int> sizes;
        // Two calls more than allowed, to run into the limit. ReviveSkeleton's outcome is read
        // from its counters: a rise in currentSkeletonNumber means one appeared, and a rise in
        // numberSkeletonAppear with it means a small one. With a maximum of 3, five calls leave
        // three entries in sizes.
        for (int i = 0; i < most + 2; ++i) {
            int small = skill->numberSkeletonAppear;
            int before = skill->currentSkeletonNumber;
            skill->ReviveSkeleton(zelos->Position() + engine::Vec3{0.5f, 0, 0});
            if (skill->currentSkeletonNumber > before) sizes.push_back(skill->numberSkeletonAppear > small ? 0 : 1);
        }
        EXPECT_EQ(int(sizes.size()), most) << "never more than max_value at a time";
        EXPECT_EQ(skill->LiveSkeletons(), most);
        // A skeleton fights for its time: an enemy next to it is hit.
        BaseEnemy* enemy = b.EnemyAt(zelos->Position() + engine::Vec3{0.9f, 0, 0});
        enemy->maxHealth = enemy->health = 5000;
        b.Frames(3 * 60);
        EXPECT_LT(enemy->health, enemy->maxHealth);
        // Their hero's death takes them all.
        b.Kill(zelos);
        EXPECT_EQ(skill->LiveSkeletons(), 0) << "the summons end with their hero";
        b.Frames(70);
        // The places come back later than the deaths: LiveSkeletons is 0 right after the kill,
        // while currentSkeletonNumber is checked after 70 more frames.
        EXPECT_EQ(skill->currentSkeletonNumber, 0) << "their places are given back";
    }
    // With max_value M: M small ones, then a large one.
    HeroBattle b(ZELOS);
    auto* zelos = dynamic_cast<Zelos*>(b.hero);
    ASSERT_TRUE(zelos);
    auto* skill = Learn<Skill::ZelosSkill1>(*zelos, 1, FIRST);
    const int most = int(skill->mySkill->max_value());
    std::vector<int> kinds;
    for (int i = 0; i < most + 1; ++i) {
        // The kind is worked out from the counter before the call. With a maximum of 3 the counter
        // runs 0, 1, 2, 3, which gives small, small, small, large.
        kinds.push_back(skill->numberSkeletonAppear <= most - 1 ? 0 : 1);
        skill->ReviveSkeleton(zelos->Position());
        // Without this the limit would stop the calls after max_value skeletons, and the turn of
        // the large one would not come.
        skill->currentSkeletonNumber = 0;  // as if each one had fallen
    }
    std::vector<int> expected(size_t(most), 0);
    expected.push_back(1);
    EXPECT_EQ(kinds, expected);
}

TEST_F(ZelosTest, HisFirstAttackIsABlastOnTheGroundEnemiesAroundHim) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ZELOS);
        auto* zelos = dynamic_cast<Zelos*>(b.hero);
        ASSERT_TRUE(zelos);
        auto* skill = Learn<Skill::ZelosSkill2>(*zelos, 2, level);
        ASSERT_TRUE(skill);
        EXPECT_TRUE(skill->IsReady) << "a learned skill starts ready";
        float region = skill->mySkill->region();
        // The target gives him something to attack. The one aside stands just inside the blast: a
        // region of 1 puts it at 0.9, a region of 2 at 1.3 because of the cap. The far one is 1.5
        // beyond the edge on the other side and must stay unhurt.
        BaseEnemy* target = b.EnemyAt(zelos->Position() + engine::Vec3{1.2f, 0, 0});
        BaseEnemy* aside = b.EnemyAt(zelos->Position() + engine::Vec3{0, std::min(region, 1.4f) - 0.1f, 0});
        BaseEnemy* far = b.EnemyAt(zelos->Position() + engine::Vec3{-(region + 1.5f), 0, 0});
        for (auto* e : {target, aside, far}) e->maxHealth = e->health = 5000;
        // Going from ready to not ready is the sign that the skill was played, as playing it
        // starts its cooldown.
        ASSERT_TRUE(b.Until([&] { return !skill->IsReady; }, 4 * 60)) << "played in place of an attack";
        b.Frames(5);
        EXPECT_LT(aside->health, aside->maxHealth) << "magic damage on the ground enemies in range";
        // Half the record's value is the lower bound, so the check still passes when the enemy's
        // defence takes off part of the damage.
        EXPECT_GE(aside->maxHealth - aside->health, skill->mySkill->value() * 0.5f);
        EXPECT_FLOAT_EQ(far->health, far->maxHealth);
    }
}

TEST_F(ZelosTest, KillStacksAddDamageUpToTheirMaximumAndDeathTakesThemAllBack) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ZELOS);
        auto* zelos = dynamic_cast<Zelos*>(b.hero);
        ASSERT_TRUE(zelos);
        auto* skill = Learn<Skill::ZelosSkill3>(*zelos, 3, level);
        ASSERT_TRUE(skill);
        // Taken before the first kill, as the base for both the bonus and its removal at his
        // death.
        const float minDamage = zelos->minDamage, maxDamage = zelos->maxDamage;
        const int most = int(skill->mySkill->stacks());
        // One stack is worth a flat value plus a share of his maximum health: value 2,
        // attackBonuses 0.01 and 500 health would give 2 + 5 = 7.
        const float each = skill->mySkill->value() + skill->mySkill->attackBonuses() * zelos->maxHealth;
        // Two kills beyond the maximum. No frame is stepped in this loop, so the kills come from
        // EventAttack alone: 100 direct damage against 1 health.
        for (int i = 0; i < most + 2; ++i) {
            BaseEnemy* e = b.EnemyAt(zelos->Position() + engine::Vec3{5, 5, 0});
            e->health = 1;
            zelos->EventAttack(100, DamageType::DIRECT, AttackType::MELEE, zelos, e);
        }
        EXPECT_EQ(skill->_currentStack, most) << "never past the maximum";
        EXPECT_TRUE(skill->_checkPlaySoundFull);
        // Each kill replaces the earlier bonus by one for the new stack count. Were the old ones
        // left on him, three stacks would add 1 + 2 + 3 = 6 times the single value instead of 3.
        EXPECT_NEAR(zelos->minDamage - minDamage, each * float(most), 1e-3f) << "only the latest bonus is on him";
        EXPECT_NEAR(zelos->maxDamage - maxDamage, each * float(most), 1e-3f);
        ASSERT_TRUE(skill->_killStackBar.Get());
        // The bar gets a few frames to catch up with the stack count before it is read.
        b.Frames(20);
        EXPECT_TRUE(skill->_killStackBar->IsFullStack());
        b.Kill(zelos);
        // Checked with no frame in between: the stacks and their damage go in the kill itself.
        EXPECT_EQ(skill->_currentStack, 0);
        EXPECT_FLOAT_EQ(zelos->minDamage, minDamage) << "no stat change is left";
        EXPECT_FLOAT_EQ(zelos->maxDamage, maxDamage);
    }
}

TEST_F(ZelosTest, HisSkeletonsAreSkeletonTroopsThatStayWithTheirSummonWhenTheyFall) {
    HeroBattle b(ZELOS);
    auto* zelos = dynamic_cast<Zelos*>(b.hero);
    ASSERT_TRUE(zelos);
    auto* skill = Learn<Skill::ZelosSkill1>(*zelos, 1, FIRST);
    ASSERT_TRUE(skill);
    const int most = int(skill->mySkill->max_value());
    // Looks through the children of the skill pool and keeps the ones active in the scene, so
    // summons waiting in the pool are left out. The list is built anew at each call.
    auto summons = [] {
        std::vector<Skill::ZelosReadySkill1*> out;
        for (auto* s : Unit::SkillHeroSpawner::Instance()->gameObject()->GetComponentsInChildren<Skill::ZelosReadySkill1>())
            if (s->gameObject()->activeInHierarchy()) out.push_back(s);
        return out;
    };
    // One call more than the maximum, with the count of living ones set back each time, brings out
    // the full series: max_value small ones and one large.
    for (int i = 0; i < most + 1; ++i) {
        skill->ReviveSkeleton(zelos->Position());
        skill->currentSkeletonNumber = 0;
    }
    int small = 0, large = 0;
    for (auto* s : summons()) {
        Soldier* bones = s->Skeleton();
        ASSERT_TRUE(bones);
        // The giant is tried first, so a large skeleton can't be counted among the small ones.
        if (dynamic_cast<SkeletonGiant*>(bones)) ++large;
        else if (dynamic_cast<SkeletonWarrior*>(bones)) ++small;
    }
    EXPECT_EQ(small, most) << "the small ones are skeleton warriors";
    EXPECT_EQ(large, 1) << "the large one a skeleton giant";
    // One falls: it stays under its summon, which goes back to its pool whole and comes out again.
    Skill::ZelosReadySkill1* first = summons().front();
    Soldier* bones = first->Skeleton();
    b.Kill(bones);
    ASSERT_TRUE(b.Until([&] { return !first->gameObject()->activeInHierarchy(); }, 60 * 30)) << "its summon ends";
    // The skeleton must remain a child of its summon. If the troops' pool took it, the summon
    // would come out again without its skeleton.
    EXPECT_EQ(bones->gameObject()->parent(), first->gameObject()) << "not taken by the troops' pool";
    // Other summons may come out of the pool first, so several calls are allowed: with a maximum
    // of 3 up to 8, enough for two series of three small and one large. It stops as soon as the
    // first one is back.
    for (int i = 0; i < 2 * most + 2 && !first->gameObject()->activeInHierarchy(); ++i) {
        skill->currentSkeletonNumber = 0;
        skill->ReviveSkeleton(zelos->Position());
    }
    ASSERT_TRUE(first->gameObject()->activeInHierarchy()) << "the pool hands it out again";
    // The same Soldier object is used again, so its death has to be undone when the summon comes
    // out.
    ASSERT_EQ(first->Skeleton(), bones);
    EXPECT_TRUE(bones->gameObject()->activeInHierarchy());
    EXPECT_FALSE(bones->IsDeath()) << "it rises with a live skeleton";
}
