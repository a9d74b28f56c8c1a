// Zerovor's rage: stacks from begun attacks up to their maximum, the rage with its other blows,
// dodges and dragoon souls, and nothing left behind when it ends or he dies.
#include <gtest/gtest.h>

#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/zerovor/Zerovor.h"
#include "battle/towers/barrack/Soldier.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/skills/ZerovorSkillData.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using herotest::HeroBattle;

namespace {

constexpr int ZEROVOR = 12;
constexpr int FIRST = 0, LAST = 3;

class ZerovorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BattleHarness::LoadStaticData();
        StateServices::Content().MaxNumberHero = BaseData::Instance().configHero.MaxNumberHero;
    }
};

} // namespace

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
        const auto& rec = *rage->_data;
        const float interval = zerovor->attackSpeed, steal = zerovor->lifeSteal;
        BaseEnemy* enemy = b.EnemyAt(zerovor->Position() + engine::Vec3{0.6f, 0, 0});
        enemy->maxHealth = enemy->health = 100000;
        ASSERT_TRUE(b.Until([&] { return rage->IsRage(); }, 30 * 60)) << "the full bar turns into the rage";
        EXPECT_EQ(rage->_attackCount, int(rec.AttacksToRage())) << "never past the maximum";
        EXPECT_LT(zerovor->attackSpeed, interval);
        EXPECT_GT(zerovor->lifeSteal, steal);
        EXPECT_EQ(rage->LiveSouls(), rec.MaxDragoonSoul()) << "souls rise at the enemies near him";
        EXPECT_TRUE(b.Until([&] { return zerovor->_attackAnimIndex >= 3; }, int(rec.RageExitsTime() * 60) - 30))
            << "the rage's own blows";
        // Dodges only hit by melee or ranged damage while raging.
        int dodged = 0;
        for (int i = 0; i < 200; ++i) {
            float hp = zerovor->health;
            zerovor->EventGetAttacked(1, DamageType::PHYSICS, AttackType::MELEE, enemy, zerovor);
            dodged += zerovor->health == hp;
            zerovor->health = zerovor->maxHealth;
        }
        EXPECT_GT(dodged, 0);
        EXPECT_LT(dodged, 200);
        EXPECT_FALSE(rage->CanDodge(5, AttackType::DAMAGE_OVER_TIME));
        ASSERT_TRUE(b.Until([&] { return !rage->IsRage(); }, int(rec.RageExitsTime() * 60) + 30));
        EXPECT_EQ(rage->LiveSouls(), 0) << "the souls go with the rage";
        EXPECT_LE(rage->_attackCount, 1) << "the stacks start again";
        // His death takes every bonus back.
        b.Kill(zerovor);
        EXPECT_FLOAT_EQ(zerovor->attackSpeed, interval);
        EXPECT_FLOAT_EQ(zerovor->lifeSteal, steal);
        EXPECT_FALSE(rage->IsRage());
    }
}
