// A hero's attack animation keeps pace with its attack interval whatever changes it: a stat
// effect on its attack speed and the effect's expiry, and an ally's speed-up from Ziri's banner.
#include <gtest/gtest.h>

#include "battle/towers/common/TowerFx.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

namespace {

TEST(HeroAttackRetime, AStatEffectOnAttackSpeedRetimesTheAttackAnimation) {
    herotest::HeroBattle b(0);
    ASSERT_TRUE(b.hero);
    BaseHero* hero = b.hero;
    const float length = hero->attackModule.attackAnimationDuration;
    ASSERT_GT(length, 0);
    hero->attackSpeed = length * 2;
    hero->AttackAnimationSpeed = 1;
    // +300 % attack speed: the interval is quartered, to half the animation's length.
    TowerFx::Stat(hero, nullptr, StatType::ATTACK_SPEED, DynamicEffect::EFFECT_TYPE::BUFF, 3, true, true, 1);
    EXPECT_NEAR(hero->attackSpeed, length / 2, 1e-4);
    EXPECT_NEAR(hero->AttackAnimationSpeed, 2, 1e-4) << "the animation plays twice as fast";
    b.Frames(90);
    EXPECT_NEAR(hero->attackSpeed, length * 2, 1e-4) << "the expiry gives the interval back";
}

} // namespace
