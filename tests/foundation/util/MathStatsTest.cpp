/*
 * Checks the numeric helpers for armour, ranges, fast trigonometry, stat formulas, curves and the
 * parabola. Expected values are worked out by hand or computed a second way, such as std::sin for
 * the fast sine. The parabola test reads world gravity, so it creates a runtime and sets gravity
 * before anything else.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Console.h"
#include "foundation/util/Bezier.h"
#include "foundation/util/MathUtils.h"
#include "foundation/util/Parabola.h"
#include "foundation/util/StatsUtils.h"

using engine::Vec3;

TEST(MathUtilsTest, DamageThroughIgnoredArmour) {
    struct Case {
        float damage, armor, p, expected;
    };
    std::vector<Case> cases = {
        // After the road's 100 / (100 + armour) the hit must come to 50 x (100 + 30 (1 - p)) / 130.
        {50, 30, 0, 50}, {50, 30, 0.5f, 56.521740f}, {50, 30, 1, 65}, {50, 0, 0.5f, 50},
        // Negative armour already amplifies: unchanged. Zero hits and heals pass as they are.
        {50, -30, 0.5f, 50}, {0, 30, 0.5f, 0}, {-5, 30, 0.5f, -5},
        // A share outside 0..1 counts as its nearest bound.
        {50, 30, 1.5f, 65}, {50, 30, -1, 50},
    };
    for (auto& c : cases) {
        // The value is damage x (100 + armour) / (100 + armour x (1 - p)). For 50, 30 and 0.5 that
        // is 50 x 130 / 115 = 56.52; with p = 1 it is 50 x 130 / 100 = 65.
        EXPECT_FLOAT_EQ(MathUtils::GetDamageIgnoreArmor(c.damage, c.armor, c.p), c.expected) << c.damage << " " << c.armor;
        // Resistance follows the same formula, so the same table serves both.
        EXPECT_FLOAT_EQ(MathUtils::GetDamageIgnoreResistance(c.damage, c.armor, c.p), c.expected);
        // What the road then leaves is the hit against the armour that was not ignored.
        if (c.damage > 0 && c.armor > 0 && c.p >= 0 && c.p <= 1) {
            // Worked through for p = 0.5: 56.52 x 100 / 130 = 43.48, the same as 50 x 100 / 115.
            float left = MathUtils::GetDamageIgnoreArmor(c.damage, c.armor, c.p) * 100.0f / (100.0f + c.armor);
            EXPECT_NEAR(left, c.damage * 100.0f / (100.0f + c.armor * (1 - c.p)), 1e-3f);
        }
    }
}

TEST(MathUtilsTest, RangesAndLimits) {
    // The distance is exactly 5 with z included, and the comparison is strict, so a range of 5
    // does not count as smaller.
    EXPECT_FALSE(MathUtils::IsSmallerThanRange({0, 0, 0}, {3, 0, 4}, 5));
    EXPECT_TRUE(MathUtils::IsSmallerThanRange({0, 0, 0}, {3, 0, 4}, 5.01f));
    // Here z is left out: only x and y count, so the distance is 3, and a point exactly on the
    // edge is outside.
    EXPECT_TRUE(MathUtils::IsInCircleRange({0, 0, 0}, {3, 0, 4}, 3.01f));
    EXPECT_FALSE(MathUtils::IsInCircleRange({0, 0, 0}, {3, 0, 4}, 3));
    EXPECT_FALSE(MathUtils::CheckLimitPositionMap({5, 0, 0}, 4, 0));
    EXPECT_TRUE(MathUtils::CheckLimitPositionMap({5, 0, 0}, 4, 10));
    EXPECT_FALSE(MathUtils::CheckLimitPositionMap({4, -10, 0}, 4, 10));
}

TEST(MathUtilsTest, FastSineAndCosine) {
    EXPECT_FLOAT_EQ(MathUtils::FastSin(0), 0);
    EXPECT_NEAR(MathUtils::FastSin(MathUtils::HALF_PI), 1, 0.001);
    EXPECT_NEAR(MathUtils::FastSin(-MathUtils::HALF_PI), -1, 0.001);
    EXPECT_NEAR(MathUtils::FastCos(0), 1, 0.001);
    // 4 is more than half a turn, so it is first brought back by a full turn to about -2.28.
    EXPECT_FLOAT_EQ(MathUtils::FastSin(4), MathUtils::FastSin(4 - MathUtils::DOUBLE_PI));
    // Three half turns each way make the sweep cross the wrapping at both ends. ASSERT stops at
    // the first miss instead of reporting hundreds of neighbouring angles.
    for (float a = -3 * 3.14159f; a <= 3 * 3.14159f; a += 0.01f) {
        ASSERT_NEAR(MathUtils::FastSin(a), std::sin(a), 0.0011) << a;
        ASSERT_NEAR(MathUtils::FastCos(a), std::cos(a), 0.0011) << a;
    }
}

TEST(StatsUtilsTest, Formulas) {
    struct Case {
        int level;
        float exp;
    };
    // The rows fit 2 x (level + 1)^4: level 2 gives 2 x 81 = 162 and level 10 gives 2 x 14641 =
    // 29282. Level 0 and below give 0 instead of following the formula.
    for (auto c : std::vector<Case>{{0, 0}, {-1, 0}, {1, 32}, {2, 162}, {10, 29282}})
        EXPECT_FLOAT_EQ(StatsUtils::GetExpHeroUpLevel(c.level), c.exp) << c.level;
    // Halves go to the even number: 5 x 0.5 = 2.5 becomes 2, while 7 x 0.5 = 3.5 becomes 4.
    EXPECT_EQ(StatsUtils::GetHeroUpLevelPrice(5, 0.5f), 2);
    EXPECT_EQ(StatsUtils::GetHeroUpLevelPrice(7, 0.5f), 4);
    // The discount is a static hook applied to the price, here 100 less a tenth. It is cleared
    // again after use so that no other test sees the discount.
    StatsUtils::vipHeroUpgradePrice = [](float p) { return p - p * 0.1f; };
    EXPECT_EQ(StatsUtils::GetHeroUpLevelPrice(100, 1), 90);
    StatsUtils::vipHeroUpgradePrice = nullptr;
    EXPECT_FLOAT_EQ(StatsUtils::GetRespawnTimeBonusFromVip(), 0);

    struct Clamp {
        float (*fn)(float);
        float in, out;
    };
    // Two limits are easy to confuse: the reduction as a percentage has an upper bound of 0.7,
    // while ClampSkillCooldownReduction has a lower bound of 0.2. Armour may stay negative.
    std::vector<Clamp> clamps = {
        {StatsUtils::ClampAttackSpeed, 0.05f, 0.125f}, {StatsUtils::ClampAttackSpeed, 10, 8},
        {StatsUtils::ClampRespawnTime, 1, 3},          {StatsUtils::ClampSkillCooldownTime, 0.5f, 1},
        {StatsUtils::ClampSkillCooldownReductionPercent, 0.9f, 0.7f},
        {StatsUtils::ClampSkillCooldownReduction, 0.1f, 0.2f}, {StatsUtils::ClampDamage, 0.5f, 1},
        {StatsUtils::ClampHealth, -5, 1},              {StatsUtils::ClampMovespeed, 0, 0.1f},
        {StatsUtils::ClampArmor, -5, -5},
    };
    for (auto& c : clamps) EXPECT_FLOAT_EQ(c.fn(c.in), c.out) << c.in;
    EXPECT_EQ(StatsUtils::ClampCost(-3.5f), 0);
    EXPECT_EQ(StatsUtils::ClampCost(12.9f), 12);
    // The bonus is cut so that base plus bonus stays within the stat's limits. A base of 30 with
    // -50 would fall to -20; it is held at 1, so the bonus becomes 1 - 30 = -29. At the upper end,
    // attack speed 1 + 10 is held at 8, leaving 7.
    EXPECT_FLOAT_EQ(StatsUtils::GetClampBonusHealth(-50, 30), -29);
    EXPECT_FLOAT_EQ(StatsUtils::GetBonusDamageClaim(-20, 15), -14);
    EXPECT_FLOAT_EQ(StatsUtils::GetClampBonusMoveSpeed(-1, 0.5f), -0.4f);
    EXPECT_FLOAT_EQ(StatsUtils::GetClampBonusAttackSpeed(10, 1), 7);
    EXPECT_FLOAT_EQ(StatsUtils::GetAttackSpeedIncrease(1), 0.5f);
    EXPECT_FLOAT_EQ(StatsUtils::GetAttackSpeedIncrease(-1), 0.5f);
    // The fourth argument chooses between a share and a flat amount: 10 + 10 x 0.2 = 12 against 10
    // + 0.2 = 10.2.
    EXPECT_FLOAT_EQ(StatsUtils::CalculateValue(StatType::DAMAGE, 10, 0.2f, true, true), 12);
    EXPECT_FLOAT_EQ(StatsUtils::CalculateValue(StatType::DAMAGE, 10, 0.2f, false, true), 10.2f);
}

TEST(StatsUtilsTest, ClampAndKindByStat) {
    EXPECT_FLOAT_EQ(StatsUtils::ClampStat(StatType::ARMOR, -5), -5);
    EXPECT_FLOAT_EQ(StatsUtils::ClampStat(StatType::SKILL_COOLDOWN, 0.9f), 0.7f);
    EXPECT_FLOAT_EQ(StatsUtils::ClampStat(StatType::HEALTH, 0), 1);
    engine::ConsoleCapture cap;
    // A stat without a clamp passes through unchanged and is logged by its number.
    EXPECT_FLOAT_EQ(StatsUtils::ClampStat(StatType(13), 4), 4);
    EXPECT_TRUE(cap.Contains("[Stat] Not implement: 13"));
    using V = LocalData::StatValueType;
    EXPECT_EQ(StatsUtils::GetStatValueType(StatType::ARMOR), V::DEFENSE);
    EXPECT_EQ(StatsUtils::GetStatValueType(StatType::DAMAGE), V::ATTACK_DAMAGE);
    EXPECT_EQ(StatsUtils::GetStatValueType(StatType::TIME_RESPAWN), V::RESPAWN_TIME);
    EXPECT_EQ(StatsUtils::GetStatValueType(StatType(40)), V::NONE);
}

TEST(BezierTest, PointsAndDerivatives) {
    Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{3, 3, 0};
    // For points, t is held to 0..1, so -1 gives the start and 2 gives the end.
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, -1), p0);
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, 2), p2);
    // At the half the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 x 2 = 1.
    Vec3 mid = Bezier::GetPoint(p0, p1, p2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1);
    EXPECT_FLOAT_EQ(mid.y, 1);
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 1), p3);
    EXPECT_EQ(Bezier::GetFirstDerivative(p0, p1, p2, 2), (p1 - p0) * -2.0f + (p2 - p1) * 4.0f); // not limited
    // Unlike the three-point derivative, this one limits t: 2 counts as 1, which leaves only the
    // last segment times 3.
    EXPECT_EQ(Bezier::GetFirstDerivative(p0, p1, p2, p3, 2), (p3 - p2) * 3.0f);
}

#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"

TEST(ParabolaTest, LaunchSpeedAndPositions) {
    engine::Runtime rt;
    engine::Physics2D::SetGravity({0, -10});
    Gameplay::Parabola p;
    EXPECT_FLOAT_EQ(p.gravity, -50);
    p.Init(1.0f, {0, 0, 0}, {4, 0, 0}, 2.0f);
    double g = double(Gameplay::Parabola::WorldGravityY());
    // The angle solves for a flight that covers 4 units in 2 seconds and ends at its starting
    // height. If the world gravity is -10, its tangent is 20 / 4 = 5.
    double theta = std::atan((0 - 0.5 * g * 4) / 4.0);
    EXPECT_NEAR(p.v0, 4.0 / std::cos(theta) / 2.0, 1e-4);
    Vec3 at = p.GetPosition(1);
    EXPECT_FLOAT_EQ(at.x, p.v0);
    // After one second both axes have moved by v0, and gravity takes 0.5 x 1 x 10 = 5 off the
    // height.
    EXPECT_FLOAT_EQ(at.y, p.v0 + 0.5f * 1.0f * -10.0f);
    EXPECT_FLOAT_EQ(at.z, at.y / 10);
    // Init leaves the start velocity at zero, so there is no direction until one is set. With (3,
    // 4) the length is 5, and at time 0 gravity adds nothing, hence 3 / 5 = 0.6.
    EXPECT_EQ(p.GetDirection(1), Vec3{});
    p.startVel = {3, 4, 0};
    EXPECT_FLOAT_EQ(p.GetDirection(0).x, 0.6f);
}
