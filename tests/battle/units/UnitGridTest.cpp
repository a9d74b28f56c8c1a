// The grid of units by place: every search gives what a walk over the ranked list gives, in the
// list's order, whatever moved (the unit, its parent), came, left or went away in between.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/core/units/UnitGrid.h"
#include "foundation/util/RandomUtils.h"
#include "tests/battle/units/UnitWorld.h"

using unittest::UnitWorld;

namespace {

struct Listed {
    BaseUnit* unit;
    uint64_t rank;
};

// The walk the searches used to make: the list in rank order, measured the same way.
std::vector<BaseUnit*> Walk(const std::vector<Listed>& list, engine::Vec2 c, float r) {
    std::vector<BaseUnit*> out;
    for (const Listed& l : list)
        if ((l.unit->Position().xy() - c).SqrLength() <= r * r) out.push_back(l.unit);
    return out;
}

class UnitGridTest : public ::testing::Test {
protected:
    UnitWorld world;
    Unit::UnitGrid grid;
    std::vector<Listed> list;
    uint64_t ranks = 0;

    BaseUnit* Add(engine::Vec3 at, engine::Object* parent = nullptr) {
        BaseUnit* u = world.Unit();
        if (parent) u->gameObject()->SetParent(parent, false);
        u->gameObject()->SetPosition(at);
        list.push_back({u, ++ranks});
        grid.Add(u, ranks);
        return u;
    }
    void ExpectSameAsWalk(engine::Vec2 c, float r) {
        std::vector<BaseUnit*> got;
        grid.Around(c, r, got);
        EXPECT_EQ(got, Walk(list, c, r)) << "around (" << c.x << ", " << c.y << ") within " << r;
    }
};

TEST_F(UnitGridTest, SearchesGiveTheListWalkInItsOrderThroughMovesComingsAndGoings) {
    RandomUtils::Seed(5);
    auto* lane = engine::Object::Create("lane");
    for (int i = 0; i < 300; ++i)
        Add({RandomUtils::Range(-12.0f, 12.0f), RandomUtils::Range(-8.0f, 8.0f), 0}, i % 3 == 0 ? lane : nullptr);
    for (int round = 0; round < 40; ++round) {
        // Most walk a little, some jump, one in ten is read and moved again before the search.
        for (size_t i = 0; i < list.size(); ++i) {
            engine::Object* o = list[i].unit->gameObject();
            engine::Vec3 p = o->position();
            if (i % 17 == size_t(round % 17)) o->SetPosition({-p.x, p.y * 0.5f, 0});
            else o->SetPosition({p.x + 0.05f, p.y - 0.03f, 0});
            if (i % 10 == 0) o->Translate({0.4f, 0, 0});
        }
        if (round % 5 == 0) lane->SetLocalPosition({float(round) * 0.1f, -0.2f, 0});
        if (round % 4 == 1) {  // one leaves, one comes
            grid.Remove(list[size_t(round)].unit);
            list.erase(list.begin() + round);
            Add({0, 0, 0});
        }
        for (engine::Vec2 c : {engine::Vec2{0, 0}, engine::Vec2{5.5f, -2.25f}, engine::Vec2{-11, 7}})
            for (float r : {0.0f, 0.7f, 3.2f, 9.0f}) ExpectSameAsWalk(c, r);
    }
    // Ties and the edges of a circle: units exactly on it count, as in the walk.
    Add({3, 0, 0});
    Add({0, 3, 0});
    ExpectSameAsWalk({0, 0}, 3.0f);
    ExpectSameAsWalk({0, 0}, -3.0f);
}

TEST_F(UnitGridTest, FarNonNumberAndGoneUnitsAreFoundOrLeftAsTheWalkWould) {
    BaseUnit* far = Add({5000, -7000, 0});
    BaseUnit* odd = Add({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    BaseUnit* gone = Add({1, 1, 0});
    BaseUnit* near = Add({1.5f, 1, 0});
    ExpectSameAsWalk({4990, -6990}, 20);
    ExpectSameAsWalk({0, 0}, std::numeric_limits<float>::infinity());
    ExpectSameAsWalk({0, 0}, std::numeric_limits<float>::quiet_NaN());
    // A unit destroyed while listed leaves the grid with its object.
    engine::Object::Destroy(gone->gameObject());
    world.Frames(1);
    std::erase_if(list, [&](const Listed& l) { return l.unit == gone; });
    std::vector<BaseUnit*> got;
    grid.Around({1, 1}, 2, got);
    EXPECT_EQ(got, std::vector<BaseUnit*>{near});
    EXPECT_EQ(grid.size(), 3u);
    // A unit that walks back from far away, and one whose place becomes a number again.
    far->gameObject()->SetPosition({1.2f, 0.8f, 0});
    odd->gameObject()->SetPosition({0.9f, 1.1f, 0});
    ExpectSameAsWalk({1, 1}, 2);
    // Visits break ties by rank where asked: every find comes with its rank and distance.
    float seen = -1;
    grid.ForEachAround({1, 1}, 2, [&](BaseUnit* u, uint64_t, float d2) {
        if (u == near) seen = d2;
    });
    EXPECT_EQ(seen, (near->Position().xy() - engine::Vec2{1, 1}).SqrLength());
    // Leaving the grid stops its watch; a grid that ends leaves no watcher behind.
    grid.Remove(near);
    EXPECT_EQ(near->gameObject()->poseWatcher(), nullptr);
    grid.Clear();
    EXPECT_EQ(far->gameObject()->poseWatcher(), nullptr);
}

// Cells on both sides of a row's halves and at the grid's borders (where far places share the
// border's cells), emptied and filled again: every search finds what the walk finds.
TEST_F(UnitGridTest, CellsAcrossTheRowsHalvesAndBordersEmptyAndFillAgain) {
    const std::vector<engine::Vec3> places = {{-0.01f, 0, 0}, {0, 0, 0},        {1.49f, 0.2f, 0}, {-95, 0, 0},
                                              {95, -1, 0},    {-400, 300, 0},   {250, -250, 0},   {-1.5f, 95, 0}};
    for (const engine::Vec3& p : places) Add(p);
    // A crowd in a corner, so that the searches walk the cells (a small field walks its list).
    for (int i = 0; i < 70; ++i) Add({40 + 0.37f * float(i % 10), -40 - 0.41f * float(i / 10), 0});
    struct Search {
        engine::Vec2 c;
        float r;
    };
    const std::vector<Search> searches = {{{0, 0}, 0.05f}, {{-0.75f, 0}, 0.8f}, {{-96, 0}, 2},  {{96, 0}, 5},
                                          {{0, 96}, 3},    {{0, 0}, 150},      {{0, 0}, 1000}, {{-300, 200}, 200},
                                          {{41, -41}, 1.2f}};
    auto searchAll = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Search& q : searches) ExpectSameAsWalk(q.c, q.r);
    };
    searchAll("placed");
    // Everyone walks off into one cell, leaving the others empty; then back out to new ones.
    for (size_t i = 0; i < places.size(); ++i) list[i].unit->gameObject()->SetPosition({10, 10, 0});
    searchAll("gathered");
    for (size_t i = 0; i < places.size(); ++i) list[i].unit->gameObject()->SetPosition(places[(i + 3) % places.size()]);
    searchAll("spread again");
    grid.Remove(list[1].unit);
    list.erase(list.begin() + 1);
    searchAll("one left");
}

} // namespace
