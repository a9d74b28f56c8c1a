// Zerovor's rage: stacks from begun attacks up to their maximum, the rage with its other blows,
// dodges and dragoon souls, and nothing left behind when it ends or he dies.
#include <gtest/gtest.h>

#include "battle/core/effects/control/StunEffect.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/zerovor/Zerovor.h"
#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/skills/ZerovorSkillData.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using herotest::HeroBattle;

namespace {

constexpr int ZEROVOR = 12;
// Levels count from zero, so LAST is the fourth one. The loops run just these two ends, which
// checks each value read from a record against two different records.
constexpr int FIRST = 0, LAST = 3;

class ZerovorTest : public herotest::HeroTablesTest {};

} // namespace

// One battle carries one rage from the first stack to his death, and each step needs the one
// before it. The checks on souls, blows and dodges hold only while the rage runs, so nothing that
// takes long may be put between them.
TEST_F(ZerovorTest, HisRageStacksUpFromHisAttacksThenBlocksEnemiesWithSoulsAndEndsWithoutATrace) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ZEROVOR);
        auto* zerovor = dynamic_cast<Zerovor*>(b.hero);
        ASSERT_TRUE(zerovor) << "the template makes a Zerovor";
        auto* rage = dynamic_cast<Skill::ZerovorSkill1*>(zerovor->skillModule.GetSkill(1));
        ASSERT_TRUE(rage);
        rage->SetDataAllLevel(zerovor->dataModule._baseHeroData->GetSkill(1));
        rage->SetData(level);
        rage->Initialize();
        // Bound only after SetData has chosen the level, because the limits and times below must
        // come from that level's record.
        const auto& rec = *rage->mySkill;
        // Taken before his first attack, so the checks after his death compare with stats that
        // carry no rage bonus yet.
        const float interval = zerovor->attackSpeed, steal = zerovor->lifeSteal;
        BaseEnemy* enemy = b.EnemyAt(zerovor->Position() + engine::Vec3{0.6f, 0, 0});
        // The enemy has to outlive the stacking and the whole rage: without it he has nothing to
        // strike and the soul has nothing to block.
        enemy->maxHealth = enemy->health = 100000;
        ASSERT_TRUE(b.Until([&] { return rage->IsRage(); }, 30 * 60)) << "the full bar turns into the rage";
        EXPECT_EQ(rage->_attackCount, int(rec.AttacksToRage())) << "never past the maximum";
        EXPECT_LT(zerovor->attackSpeed, interval);
        EXPECT_GT(zerovor->lifeSteal, steal);
        // The test places a single enemy, yet the full number of souls is expected, so their count
        // does not follow the number of enemies.
        EXPECT_EQ(rage->LiveSouls(), rec.MaxDragoonSoul()) << "souls rise at the enemies near him";
        auto* soul = dynamic_cast<DragoonSoul*>(enemy->Blocker());
        ASSERT_TRUE(soul) << "a dragoon soul of the troop pool blocks the enemy";
        EXPECT_EQ(soul->myOffice, nullptr);
        EXPECT_TRUE(soul->IsSoul());
        // The soul's skills stop at level index 2 while the rage goes up to 3: level 0 gives
        // min(0, 2) = 0, and level 3 gives min(3, 2) = 2.
        EXPECT_EQ(soul->SkillLevel(0), std::min(level, 2)) << "its skills at the rage's level";
        EXPECT_EQ(soul->SkillLevel(1), std::min(level, 2));
        // The limit stops half a second short of the rage's length, so the blow has to begin
        // inside it. A rage of 8 seconds would leave 8 * 60 - 30 = 450 frames. Animation indexes
        // from 3 up belong to the rage.
        EXPECT_TRUE(b.Until([&] { return zerovor->_attackAnimIndex >= 3; }, int(rec.RageExitsTime() * 60) - 30))
            << "the rage's own blows";
        // Dodges only hit by melee or ranged damage while raging.
        int dodged = 0;
        // A hit that leaves his health unchanged counts as a dodge. Health is filled up after each
        // hit, so 200 hits cannot kill him and every comparison starts from the same value.
        for (int i = 0; i < 200; ++i) {
            float hp = zerovor->health;
            zerovor->EventGetAttacked(1, DamageType::PHYSICS, AttackType::MELEE, enemy, zerovor);
            dodged += zerovor->health == hp;
            zerovor->health = zerovor->maxHealth;
        }
        // The two bounds together show a real chance: some hits are dodged and some land. The
        // exact share is random and is not checked.
        EXPECT_GT(dodged, 0);
        EXPECT_LT(dodged, 200);
        // Asked directly instead of by a hit, so a lucky or unlucky roll cannot decide the answer.
        EXPECT_FALSE(rage->CanDodge(5, AttackType::DAMAGE_OVER_TIME));
        // Part of the rage has already passed, so its full length plus half a second is a generous
        // upper limit and not a measured duration.
        ASSERT_TRUE(b.Until([&] { return !rage->IsRage(); }, int(rec.RageExitsTime() * 60) + 30));
        // The souls' time is the rage's, counted from their rise.
        EXPECT_TRUE(b.Until([&] { return rage->LiveSouls() == 0; }, 60)) << "the souls go with the rage";
        // One stack is allowed because he may begin a new attack in the frames spent waiting for
        // the souls to go.
        EXPECT_LE(rage->_attackCount, 1) << "the stacks start again";
        // His death takes every bonus back.
        b.Kill(zerovor);
        EXPECT_FLOAT_EQ(zerovor->attackSpeed, interval);
        EXPECT_FLOAT_EQ(zerovor->lifeSteal, steal);
        EXPECT_FALSE(rage->IsRage());
    }
}

namespace {

using herotest::Learn;

constexpr int ZELOS = 4;
// Effect ids, as HasEffect and GetEffects take them in the test of the avenge skill.
constexpr int AVENGE_PAIR = 234, AVENGE_AURA = 235, NEAR_HERO_BONUS = 232;

} // namespace

TEST_F(ZerovorTest, HisSlamStrikesAndSlowsAroundHimAndEachKillShortensItsCooldown) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ZEROVOR);
        auto* zerovor = dynamic_cast<Zerovor*>(b.hero);
        ASSERT_TRUE(zerovor);
        auto* slam = Learn<Skill::ZerovorSkill0>(*zerovor, 0, level);
        ASSERT_TRUE(slam);
        const auto& rec = *slam->mySkill;
        EXPECT_FLOAT_EQ(slam->GetSkillButtonData().cooldown, rec.Cooldown()) << "from the record";
        EXPECT_FLOAT_EQ(slam->range, rec.Range());
        BaseEnemy* tough = b.EnemyAt(zerovor->Position() + engine::Vec3{0.5f, 0, 0});
        // Three enemies separate the outcomes: this one survives to show damage and slow, the next
        // has 1 health and gives exactly one kill, and the last stands outside the area.
        tough->maxHealth = tough->health = 100000;
        BaseEnemy* weak = b.EnemyAt(zerovor->Position() + engine::Vec3{-0.5f, 0, 0});
        weak->maxHealth = weak->health = 1;
        // The distance grows with the record's region, so it stays outside at each level: a region
        // of 2 puts the enemy at 2 * 1.4 + 1 = 3.8.
        BaseEnemy* far = b.EnemyAt(zerovor->Position() + engine::Vec3{rec.Region() * 1.4f + 1.0f, 0, 0});
        far->maxHealth = far->health = 100000;
        zerovor->PlaySkillActive(zerovor->Position(), {});
        EXPECT_FALSE(slam->IsReady) << "cooling down";
        EXPECT_TRUE(zerovor->IsImmune()) << "no debuff lands while he slams";
        int frames = 0;
        // The comma expression counts one frame at each check, and the total becomes the elapsed
        // time in the cooldown check below.
        ASSERT_TRUE(b.Until([&] { return ++frames, !slam->Slamming(); }, 120)) << "the area is released";
        EXPECT_FALSE(zerovor->IsImmune());
        EXPECT_FLOAT_EQ(tough->health, tough->maxHealth) << "the area strikes at its own cue, not at the release";
        ASSERT_TRUE(b.Until([&] { return ++frames, tough->health < tough->maxHealth; }, 60)) << "the area's cue";
        b.Frames(1);
        // Frames() does not pass through the counting condition, so this step is added by hand.
        ++frames;
        EXPECT_LT(tough->health, tough->maxHealth) << "struck";
        EXPECT_TRUE(tough->HasEffect<SlowEffect>()) << "and slowed";
        EXPECT_TRUE(weak->IsDeath());
        EXPECT_FLOAT_EQ(far->health, far->maxHealth) << "outside the circle";
        const float elapsed = float(frames) / 60.0f;
        // With a cooldown of 20 s, 90 frames gone and a cut of 1 s, 20 - 1.5 - 1 = 17.5 s must
        // remain. The tolerance of 0.1 s is six frames, enough for a frame counted early or late.
        EXPECT_NEAR(slam->CooldownRemaining(), rec.Cooldown() - elapsed - rec.CoolDownReduceEachKilledEnemy(), 0.1f)
            << "one kill, one cut";
        const int left = int(slam->CooldownRemaining() * 60);
        // Stops ten frames before the end, so the next wait shows that the skill turns ready close
        // to the remaining time and not earlier.
        b.Frames(left - 10);
        EXPECT_FALSE(slam->IsReady) << "not before its time";
        ASSERT_TRUE(b.Until([&] { return slam->IsReady; }, 30)) << "ready when the shortened cooldown runs out";
        // Many kills never cut it below the floor, and the skill is not made ready by them.
        const float beforeSecond = tough->health;
        zerovor->PlaySkillActive(zerovor->Position(), {});
        ASSERT_FALSE(slam->IsReady);
        // Called directly, as if fifty kills had come at once. The cooldown has to stop at
        // MIN_COOLDOWN, and the skill still turns ready only when that rest has run out.
        for (int i = 0; i < 50; ++i) slam->ReduceCooldown();
        EXPECT_FLOAT_EQ(slam->CooldownRemaining(), Skill::ZerovorSkill0::MIN_COOLDOWN);
        EXPECT_FALSE(slam->IsReady);
        ASSERT_TRUE(b.Until([&] { return slam->IsReady; }, 30)) << "ready once the floor has run out";
        // The enemy was hurt by the first slam, so the second is measured against its health just
        // before the cast and not against its maximum.
        EXPECT_TRUE(b.Until([&] { return tough->health < beforeSecond; }, 120)) << "the pooled area strikes again";
    }
}

TEST_F(ZerovorTest, NearbyHeroesRaiseHisDamageAndAnAllyDeathBecomesAnAvengeBonusThatItsRevivalTakesBack) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b({ZEROVOR, ZELOS});
        ASSERT_EQ(b.heroes.size(), 2u);
        auto* zerovor = dynamic_cast<Zerovor*>(b.heroes[0]);
        BaseHero* ally = b.heroes[1];
        ASSERT_TRUE(zerovor);
        auto* avenge = Learn<Skill::ZerovorSkill2>(*zerovor, 2, level);
        ASSERT_TRUE(avenge);
        avenge->Initialize();
        // Without this listener the ally's death would not reach _deathHeroes, which the checks
        // below count on.
        avenge->ListenOnHeroDeath();
        const float damage = zerovor->maxDamage;
        engine::Vec3 near = zerovor->Position() + engine::Vec3{0.5f, 0, 0};
        ally->gameObject()->SetPosition(near);
        // Both movement targets are moved with the ally; otherwise it could walk back to its old
        // rally point and out of the aura.
        ally->movementModule.RallyPoint = ally->movementModule.NextPoint = near;
        ASSERT_TRUE(b.Until([&] { return zerovor->HasEffect(NEAR_HERO_BONUS); }, 60)) << "an ally hero in the aura";
        // The aura has been running for several frames, and one ally must still give one bonus,
        // not one for each refresh.
        EXPECT_EQ(zerovor->GetEffects(NEAR_HERO_BONUS).size(), 1u);
        // A damage of 100 with a bonus of 0.1 for each near hero becomes 100 * (1 + 0.1) = 110, as
        // one ally is near.
        EXPECT_NEAR(zerovor->maxDamage, damage * (1 + avenge->mySkill->AttackBonusPerNearHero()), 0.05f);
        // A death and a revival before he could cast: nothing given, nothing taken.
        zerovor->skillModule.IsPlaySkillFinish = false;
        b.Kill(ally);
        // He cannot cast while IsPlaySkillFinish is false, so the death waits in the counter and
        // the revival takes it out again.
        EXPECT_EQ(avenge->_deathHeroes, 1);
        ally->Revive();
        EXPECT_EQ(avenge->_deathHeroes, 0);
        zerovor->skillModule.IsPlaySkillFinish = true;
        b.Frames(2);
        // Casting is allowed again for two frames, but the counter is back at zero, so no pair may
        // appear.
        EXPECT_EQ(avenge->AvengePairs(), 0);
        // A death he lives to see: one pair and the aura, then its revival takes them back.
        b.Kill(ally);
        ASSERT_TRUE(b.Until([&] { return avenge->AvengePairs() == 1; }, 60));
        // The cast turns the waiting death into a pair. Leaving it in the counter would let the
        // same death be avenged twice.
        EXPECT_EQ(avenge->_deathHeroes, 0);
        EXPECT_TRUE(zerovor->HasEffect(AVENGE_AURA));
        EXPECT_TRUE(b.Until([&] { return !zerovor->HasEffect(NEAR_HERO_BONUS); }, 30)) << "a dead ally gives no bonus";
        // The avenge pair is still active here, so maxDamage returning to its base shows that only
        // the near hero bonus raised it.
        EXPECT_NEAR(zerovor->maxDamage, damage, 0.05f);
        ally->Revive();
        // No frame is stepped after Revive(), so the revival itself has to remove the pair and the
        // aura.
        EXPECT_EQ(avenge->AvengePairs(), 0);
        EXPECT_FALSE(zerovor->HasEffect(AVENGE_AURA));
        // His own death leaves no bonus behind.
        ally->gameObject()->SetPosition(near);
        ally->movementModule.RallyPoint = ally->movementModule.NextPoint = near;
        ASSERT_TRUE(b.Until([&] { return zerovor->HasEffect(NEAR_HERO_BONUS); }, 60));
        b.Kill(zerovor);
        EXPECT_FALSE(zerovor->HasEffect(NEAR_HERO_BONUS));
        EXPECT_NEAR(zerovor->maxDamage, damage, 0.05f);
        // Leaving the field takes the avenge bonus and the aura with him.
        zerovor->Revive();
        b.Kill(ally);
        ASSERT_TRUE(b.Until([&] { return avenge->AvengePairs() == 1; }, 60));
        // Switching his object off is a way out without a death, so the clean-up cannot rest on
        // the death event alone.
        zerovor->gameObject()->SetActive(false);
        EXPECT_EQ(avenge->AvengePairs(), 0);
        EXPECT_FALSE(zerovor->HasEffect(AVENGE_AURA));
        EXPECT_EQ(avenge->_deathHeroes, 0);
        EXPECT_NEAR(zerovor->maxDamage, damage, 0.05f);
    }
}

TEST_F(ZerovorTest, HisLightningSpearComesByChanceOrSurelyAfterAKillAndCountsAsABegunAttack) {
    for (int level : {FIRST, LAST}) {
        SCOPED_TRACE(level);
        HeroBattle b(ZEROVOR);
        auto* zerovor = dynamic_cast<Zerovor*>(b.hero);
        ASSERT_TRUE(zerovor);
        auto* rage = Learn<Skill::ZerovorSkill1>(*zerovor, 1, level);
        auto* avenge = Learn<Skill::ZerovorSkill2>(*zerovor, 2, level);
        auto* spear = Learn<Skill::ZerovorSkill3>(*zerovor, 3, level);
        ASSERT_TRUE(rage && avenge && spear);
        rage->Initialize();
        const auto& rec = *spear->mySkill;
        // With a base rate of 0.1, a bonus rate of 0.05, a range of 3 and a block of 1.5 the
        // chance is 0.1 + 0.05 * 3 / 1.5 = 0.2.
        EXPECT_NEAR(spear->Chance(), rec.BaseRate() + rec.BonusRate() * zerovor->maxAttackRange / rec.AttackBlock(),
                    1e-5f);
        // Out of his detect range: he does not engage it on his own.
        BaseEnemy* enemy = b.EnemyAt(zerovor->Position() + engine::Vec3{4.0f, 0, 0});
        enemy->maxHealth = enemy->health = 100000;
        // Set by hand because the enemy stands too far away for him to choose it himself.
        zerovor->target = enemy;
        spear->_canSkill = true;
        EXPECT_TRUE(spear->CheckCondition()) << "sure after a kill";
        rage->_attackCount = int(rage->mySkill->AttacksToRage());
        // _canSkill is still true here, so the full rage bar outranks even a sure spear.
        EXPECT_FALSE(spear->CheckCondition()) << "the rage comes first";
        rage->_attackCount = 0;
        const int stacks = rage->_attackCount;
        spear->PlaySkill();
        EXPECT_EQ(rage->_attackCount, stacks + 1) << "the throw is a begun attack";
        // The throw uses up the certainty, so only another kill can make a spear sure again.
        EXPECT_FALSE(spear->_canSkill);
        ASSERT_TRUE(b.Until([&] { return spear->spearsHit == 1; }, 120)) << "the spear strikes its target";
        EXPECT_LT(enemy->health, enemy->maxHealth);
        // A spear that kills makes the next one sure.
        enemy->health = 1;
        // PlaySkill is called past CheckCondition and throws although _canSkill is false. With 1
        // health left on the target, this hit kills.
        spear->PlaySkill();
        ASSERT_TRUE(b.Until([&] { return spear->spearsHit == 2; }, 120));
        EXPECT_TRUE(spear->_canSkill);
        // No target: nothing is thrown.
        zerovor->target = nullptr;
        spear->_canSkill = false;
        spear->PlaySkill();
        EXPECT_FALSE(spear->_canSkill);
        // The stored target may be empty or still be the old enemy; both mean that the call
        // without a target chose no new one.
        EXPECT_FALSE(spear->_skillTarget.Get() && spear->_skillTarget.Get() != enemy);
    }
}
