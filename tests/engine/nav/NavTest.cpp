/*
 * Tests path finding on a polygon mesh, then an agent that walks such paths frame by frame. The
 * mesh tests call FindPath directly and check the points it returns. The agent tests build a small
 * world with a surface and a hero, set a destination, run a fixed number of 1/60 s frames and
 * compare the logged events and the final position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent2D.h"

using namespace engine;

namespace {
// A 20 x 10 field with a wall in the middle (x -1..1, y -3..5) and a closed pen at the right.
NavMesh2D Field() {
    NavMesh2D m;
    // The wall reaches y 5.5, past the field's edge at 5, so no way is left above it and the only
    // gap is below, from y -5 to -3.
    m.SetPolygons({{{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}},
                  {{{-1, -3}, {1, -3}, {1, 5.5f}, {-1, 5.5f}},                     // wall from the top edge
                   {{6, 1}, {9, 1}, {9, 4}, {6, 4}}});                            // solid block
    return m;
}
// The start is passed apart because a path doesn't contain it; `from` then moves along as the end
// of the last leg.
float Length(Vec2 from, const std::vector<Vec2>& path) {
    float d = 0;
    for (Vec2 p : path) {
        d += Vec2::Distance(from, p);
        from = p;
    }
    return d;
}
} // namespace

TEST(NavMesh, StraightLineWhenNothingIsInTheWay) {
    NavMesh2D m = Field();
    std::vector<Vec2> path;
    ASSERT_TRUE(m.FindPath({-8, -4}, {-3, 2}, path));
    // A path lists only the points still to walk to, so a clear way is just the destination.
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], (Vec2{-3, 2}));
}

TEST(NavMesh, ShortestPathAroundAnObstacle) {
    NavMesh2D m = Field();
    std::vector<Vec2> path;
    ASSERT_TRUE(m.FindPath({-5, 2}, {5, 2}, path));
    // Under the wall: through its two lower corners.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, -1, 0.02f);
    EXPECT_NEAR(path[0].y, -3, 0.02f);
    EXPECT_NEAR(path[1].x, 1, 0.02f);
    EXPECT_NEAR(path[1].y, -3, 0.02f);
    // From (-5, 2) to (-1, -3) is 4 across and 5 down, about 6.40; twice that plus 2 along the
    // wall's foot is about 14.81.
    float optimal = 2 * std::sqrt(16.0f + 25.0f) + 2;
    EXPECT_NEAR(Length({-5, 2}, path), optimal, 0.05f);
    Vec2 prev{-5, 2};
    for (Vec2 p : path) {
        EXPECT_TRUE(m.SegmentWalkable(prev, p));
        prev = p;
    }
}

TEST(NavMesh, UnreachableAndOffMeshDestinations) {
    NavMesh2D m;
    // Two islands that do not touch.
    m.SetPolygons({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{6, 0}, {9, 0}, {9, 4}, {6, 4}}}, {});
    std::vector<Vec2> path;
    // Both points are walkable, but the gap from x 4 to 6 parts them; x 20 below lies on neither
    // island.
    EXPECT_FALSE(m.FindPath({1, 1}, {7, 1}, path));
    EXPECT_FALSE(m.FindPath({1, 1}, {20, 1}, path));
    EXPECT_TRUE(m.FindPath({1, 1}, {3, 3}, path));
    // A start just off the area walks on from its nearest point.
    ASSERT_TRUE(m.FindPath({-1, 2}, {3, 2}, path));
    // The first point is where the walk enters the area, (0, 2), ahead of the destination.
    EXPECT_NEAR(path.front().x, 0, 0.02f);
    NavMesh2D none;
    EXPECT_FALSE(none.FindPath({0, 0}, {1, 1}, path));
}

namespace {
struct Walk {
    // Declared first, so the runtime exists before the constructor body creates objects. The
    // handlers capture `this`, so a Walk must stay where it was built.
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, {}}};
    NavSurface2D* surface;
    Object* hero;
    NavAgent2D* agent;
    std::vector<std::string> events;
    Walk() {
        Object* map = Object::Create("map");
        surface = map->AddComponent<NavSurface2D>();
        // The second obstacle is malformed, a point followed by a string; the field and the wall
        // must still be read.
        surface->ReadFields(nlohmann::json::parse(R"({
            "walkable": [[[-10, -5], [10, -5], [10, 5], [-10, 5]]],
            "obstacles": [[[-1, -3], [1, -3], [1, 5.5], [-1, 5.5]], [[2, 2], "bad"]]})"));
        hero = Object::Create("hero");
        hero->SetPosition({-5, 2, 0.2f});
        agent = hero->AddComponent<NavAgent2D>();
        agent->SetMaxSpeed(5);
        agent->onNavigationStarted.Add([this] { events.push_back("started"); });
        agent->onDestinationInvalid.Add([this] { events.push_back("invalid"); });
        // Logging nextPoint() here pins down that the agent has already moved on to the next point
        // when the event fires. Rounding hides the small offset a corner may have.
        agent->onPathPointReached.Add([this](Vec2 p) {
            events.push_back("corner " + std::to_string(static_cast<int>(std::lround(p.x))) + " next " +
                             std::to_string(static_cast<int>(std::lround(agent->nextPoint().x))));
        });
        agent->onDestinationReached.Add([this] { events.push_back("reached"); });
    }
};
} // namespace

TEST(NavAgent, EventOrderAroundAnObstacle) {
    Walk w;
    ASSERT_TRUE(w.agent->SetDestination({5, 2}));
    // "started" fires inside SetDestination, before a frame has run.
    EXPECT_EQ(w.events, (std::vector<std::string>{"started"}));
    // About 14.81 units at speed 5 take some 178 frames, so 240 leave room to spare.
    w.rt.RunFrames(240);
    // The destination itself reports "reached", not one more corner.
    EXPECT_EQ(w.events, (std::vector<std::string>{"started", "corner -1 next 1", "corner 1 next 5", "reached"}));
    EXPECT_NEAR(w.hero->position().x, 5, 1e-4f);
    EXPECT_NEAR(w.hero->position().y, 2, 1e-4f);
    EXPECT_FLOAT_EQ(w.hero->position().z, 0.2f); // depth is the caller's
    EXPECT_FALSE(w.agent->hasPath());
}

TEST(NavAgent, InvalidDestinationSpeedZeroAndStop) {
    Walk w;
    EXPECT_FALSE(w.agent->SetDestination({50, 0}));
    EXPECT_EQ(w.events, (std::vector<std::string>{"invalid"}));
    w.events.clear();

    w.agent->SetMaxSpeed(0);
    // A speed of 0 doesn't make a destination invalid: the path is set and waits.
    ASSERT_TRUE(w.agent->SetDestination({-5, -2}));
    w.rt.RunFrames(30);
    EXPECT_EQ(w.hero->position().y, 2); // speed 0 keeps it still
    EXPECT_EQ(w.agent->nextPoint(), (Vec2{-5, -2}));
    w.agent->SetMaxSpeed(2);
    w.rt.RunFrames(30); // 1 of 4 units
    EXPECT_NEAR(w.hero->position().y, 1, 0.05f);
    w.agent->Stop();
    // Unstopped, 60 frames at speed 2 would carry it 2 units further.
    w.rt.RunFrames(60);
    EXPECT_NEAR(w.hero->position().y, 1, 0.05f);
    EXPECT_EQ(w.events, (std::vector<std::string>{"started"})); // no reach after a stop

    // Reached exactly once, also when the handler sends it on.
    w.events.clear();
    int reached = 0;
    w.agent->onDestinationReached.Add([&] { ++reached; });
    w.agent->SetDestination({-5, 0});
    // One unit at speed 2 takes about 30 frames; the other 90 would show a repeated event.
    w.rt.RunFrames(120);
    EXPECT_EQ(reached, 1);
}

TEST(NavAgent, NoSurfaceMeansInvalid) {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, {}}};
    Object* o = Object::Create("lost");
    auto* a = o->AddComponent<NavAgent2D>();
    int invalid = 0;
    a->onDestinationInvalid.Add([&] { ++invalid; });
    EXPECT_FALSE(a->SetDestination({1, 1}));
    EXPECT_EQ(invalid, 1);
}
