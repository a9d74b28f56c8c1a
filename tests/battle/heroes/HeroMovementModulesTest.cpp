// The heroes who move their own way do it through their movement modules, on the hero's frame:
// Dorov's teleports at her threshold (every move of some length with a threshold of 0), Zevire's
// flights drawn above the units (a guided one without a path flying straight), Vuravodo's redirected flights.
#include <gtest/gtest.h>

#include "battle/heroes/dorov/Dorov.h"
#include "battle/heroes/vuravodo/Vuravodo.h"
#include "battle/heroes/zevire/Zevire.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/heroes2/HeroSkillFixture.h"

using namespace heroes2test;

namespace {

constexpr int ZEVIRE = 3;
constexpr int DOROV = 5;
constexpr int VURAVODO = 8;

class HeroMovementModulesTest : public HeroSkillTest {};

} // namespace

TEST_F(HeroMovementModulesTest, DorovTeleportsPastHerThresholdAndWalksWithinIt) {
    struct Case {
        const char* what;
        float limit;  // the teleport threshold
        float dx;     // the order's distance
        bool isAI;
        bool teleports;
    };
    const Case cases[] = {
        {"a far order", 3, 3.5f, false, true},
        {"a near order", 3, 2.5f, false, false},
        {"a far move of her own (a skill point)", 3, 3.5f, true, true},
        {"any move of some length with a threshold of 0", 0, 0.4f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBattle b(DOROV);
        auto* d = dynamic_cast<Dorov*>(b.hero);
        ASSERT_TRUE(d);
        b.LockAllBut(-1);
        d->attackModule.canAttack = false;
        d->movementModule.LimitMoveFast = c.limit;
        const engine::Vec3 to = d->Position() + engine::Vec3{-c.dx, 0, 0};
        d->Move(to, c.isAI);
        // The start animation, then the module: a teleport is there in one frame of its own.
        ASSERT_TRUE(b.h.StepUntil([&] { return d->movementModule.IsMove; }, b.Frames(1.5f)));
        EXPECT_EQ(d->movementModule.moveType == Unit::MoveType::TELEPORT, c.teleports);
        b.h.StepFrames(1);
        if (c.teleports) {
            EXPECT_LT(Dist2D(d->Position(), to), 1e-3f) << "landed in the module's next frame";
            EXPECT_FALSE(d->movementModule.IsMove);
            EXPECT_EQ(d->teleports, 1);
        } else {
            EXPECT_GT(Dist2D(d->Position(), to), 0.5f) << "walking";
            ASSERT_TRUE(b.h.StepUntil([&] { return !d->movementModule.IsMove; }, b.Frames(5)));
            EXPECT_LT(Dist2D(d->Position(), to), 0.05f);
            EXPECT_EQ(d->teleports, 0);
        }
    }
}

TEST_F(HeroMovementModulesTest, ZevireFliesStraightOrGuidedAboveTheUnitsAndLandsAmongThem) {
    // A guided flight whose point the agent finds no path to (the battle maps lay out no walkable
    // surface) goes on as a straight flight, still above the units.
    for (bool isAI : {false, true}) {
        SCOPED_TRACE(isAI ? "guided, without a path" : "straight");
        HeroBattle b(ZEVIRE);
        auto* z = dynamic_cast<Zevire*>(b.hero);
        ASSERT_TRUE(z && z->myRenderer.Get());
        b.LockAllBut(-1);
        z->attackModule.canAttack = false;
        auto& m = z->Movement();
        ASSERT_GT(m.LimitMoveFast, 0);
        const engine::Vec3 to = z->Position() + engine::Vec3{-(m.LimitMoveFast + 1.5f), 0, 0};
        z->Move(to, isAI);
        ASSERT_TRUE(b.h.StepUntil([&] { return m.IsMove; }, b.Frames(2.5f))) << "the take-off ends";
        EXPECT_EQ(m.moveType, Unit::MoveType::FLY);
        EXPECT_FLOAT_EQ(m.MoveSpeed, z->moveSpeedFast) << "at the fast speed";
        EXPECT_EQ(z->myRenderer.Get()->sortingLayerName(), "bullet");
        ASSERT_TRUE(b.h.StepUntil([&] { return !m.IsMove; }, b.Frames(6)));
        EXPECT_LT(Dist2D(z->Position(), to), 0.1f);
        EXPECT_EQ(z->myRenderer.Get()->sortingLayerName(), "unit") << "landed among them";
        b.h.StepFrames(b.Frames(2.5f));
        EXPECT_EQ(m.moveType, Unit::MoveType::NORMAL);
        // An order given in the air takes the flight's branch, and the module covers a near point as a
        // walk at the flight's speed, among the units.
        z->Move(z->Position() + engine::Vec3{m.LimitMoveFast + 1.5f, 0, 0}, isAI);
        ASSERT_TRUE(b.h.StepUntil([&] { return m.IsMove && m.moveType == Unit::MoveType::FLY; }, b.Frames(2.5f)));
        b.h.StepFrames(3);
        const engine::Vec3 near = z->Position() + engine::Vec3{0.5f, 0, 0};
        z->Move(near, isAI);
        ASSERT_TRUE(b.h.StepUntil([&] { return m.IsMove; }, b.Frames(2.5f)));
        EXPECT_EQ(m.moveType, Unit::MoveType::NORMAL);
        EXPECT_FLOAT_EQ(m.MoveSpeed, z->moveSpeedFast);
        EXPECT_EQ(z->myRenderer.Get()->sortingLayerName(), "unit");
        ASSERT_TRUE(b.h.StepUntil([&] { return !m.IsMove; }, b.Frames(3)));
        EXPECT_LT(Dist2D(z->Position(), near), 0.1f);
    }
}

TEST_F(HeroMovementModulesTest, VuravodoTakesAFarOrderInFlightAtOnceAndANearOneAfterTheWalkingStart) {
    struct Case {
        const char* what;
        float dx;  // the second order, given in flight: past his threshold by, or this far
        bool flies;
    };
    for (const Case& c : {Case{"a far order", 1.5f, true}, Case{"a near order", 0.3f, false}}) {
        SCOPED_TRACE(c.what);
        HeroBattle b(VURAVODO);
        auto* v = dynamic_cast<Vuravodo*>(b.hero);
        ASSERT_TRUE(v);
        b.LockAllBut(-1);
        v->attackModule.canAttack = false;
        auto& m = v->Movement();
        ASSERT_GT(m.LimitMoveFast, 0);
        v->Move(v->Position() + engine::Vec3{-(m.LimitMoveFast + 2), 0, 0}, false);
        ASSERT_TRUE(b.h.StepUntil([&] { return m.IsMove; }, b.Frames(2.5f)));
        ASSERT_EQ(m.moveType, Unit::MoveType::FLY);
        b.h.StepFrames(2);
        const engine::Vec3 to = v->Position() + engine::Vec3{c.flies ? m.LimitMoveFast + c.dx : c.dx, 0, 0};
        v->animationModule.lastTrigger.clear();
        v->Move(to, false);
        if (c.flies) {
            EXPECT_TRUE(m.IsMove) << "taken at once";
            EXPECT_EQ(m.moveType, Unit::MoveType::FLY);
            EXPECT_EQ(v->animationModule.lastTrigger, "") << "no new start";
        } else {
            EXPECT_FALSE(m.IsMove) << "the walk waits for its start";
            EXPECT_EQ(v->animationModule.lastTrigger, "move0");
            ASSERT_TRUE(b.h.StepUntil([&] { return m.IsMove; }, b.Frames(2.5f)));
            EXPECT_EQ(m.moveType, Unit::MoveType::NORMAL);
        }
        ASSERT_TRUE(b.h.StepUntil([&] { return !m.IsMove; }, b.Frames(6)));
        EXPECT_LT(Dist2D(v->Position(), to), 0.1f);
    }
}
