// The harness plays what the game plays: every map runs the script the game runs on it, and a new
// player's first battle, map 0 with its tutorial, is played through its lessons by a player's
// taps before the player's own orders go on.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "battle/towers/BaseTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "meta/quests/tutorial/MapEvent0.h"
#include "meta/quests/tutorial/MapEvent9.h"
#include "meta/quests/tutorial/NewTowerScene.h"
#include "state/progress/Info.h"
#include "tests/battle/harness/PlainPlayers.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;

MapEvent* ScriptOnMap() {
    auto* map = Map::MapController::Instance();
    return map ? map->gameObject()->GetComponent<MapEvent>() : nullptr;
}

size_t Standing(const std::vector<engine::Ref<Soldier>>& guards) {
    size_t n = 0;
    for (const auto& g : guards)
        if (const Soldier* s = g.Get(); s && s->gameObject()->activeInHierarchy()) ++n;
    return n;
}

// The maps with a script: each runs the game's own class, with what it puts on the field.
TEST(MapScriptsPlayedTest, EveryScriptedMapRunsTheGamesScript) {
    struct Case {
        int map;
        size_t guards;  // guards the script puts on the field at the start (at least)
    };
    const Case cases[] = {{0, 1}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        BattleOptions o;
        o.mapId = c.map;
        o.heroes = {0, 2};
        BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        MapEvent* script = ScriptOnMap();
        ASSERT_NE(script, nullptr);
        EXPECT_NE(typeid(*script), typeid(MapEvent)) << "a quiet stand-in instead of the map's script";
        if (c.map == 0) {
            auto* first = dynamic_cast<Tutorial::MapEvent0*>(script);
            ASSERT_NE(first, nullptr);
            EXPECT_GE(Standing(first->royalGuards), c.guards) << "the royal guards stand on every visit";
            EXPECT_FALSE(first->tutorial) << "a replay has no staged fights";
        }
        if (auto* towers = dynamic_cast<Tutorial::MapEventNewTower*>(script)) {
            EXPECT_GE(Standing(towers->elfGuard), c.guards);
            EXPECT_FALSE(towers->shown) << "the battle scene alone opens no popup";
        }
        if (c.map == 9) EXPECT_TRUE(dynamic_cast<Tutorial::MapEvent9*>(script)->boss) << "the scenery boss waits";
    }
}

// A new player's first battle: the lessons run one after another, answered by taps (the player's
// orders wait for them), the tutorial's towers stand, and the generic player wins what is left.
TEST(MapScriptsPlayedTest, TheFirstBattlePlaysItsTutorialThroughAndIsWon) {
    BattleOptions o;
    o.mapId = 0;
    o.heroes = {0, 2};
    o.tutorialDone = false;
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    auto* lessons = dynamic_cast<Tutorial::MapEvent0*>(ScriptOnMap());
    ASSERT_NE(lessons, nullptr);
    ASSERT_TRUE(lessons->tutorial) << "the staged fights of the first visit";
    battletest::ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(battletest::PlainPlayer::GENERIC));
    int64_t frames = 0;
    while (lessons->count < 9 && frames++ < 60LL * 60 * 15 && h.Step(&p)) {
        EXPECT_EQ(p.next, 0u) << "an order of the player ran during lesson " << lessons->count;
        if (p.next) break;
    }
    ASSERT_GE(lessons->count, 9) << "the lessons stall";
    std::set<int> kinds;
    for (TowerPointController* spot : h.Spots())
        if (spot->myTower) kinds.insert(spot->myTower->id);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3})) << "the lessons build a tower of each kind";
    battletest::BattleResult r = h.Run(p);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.victory);
    EXPECT_GT(r.kills, 0);
    EXPECT_TRUE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
}

// A map that introduces towers, opened the game's way on its first visit: its popup opens and is
// closed with its button, and the battle goes on.
TEST(MapScriptsPlayedTest, ANewTowerPopupIsClosedAndTheBattleGoesOn) {
    BattleOptions o;
    o.mapId = 1;
    o.heroes = {0, 2};
    o.tutorialDone = false;
    o.preparePlayer = [] { BaseUser::Instance().TutorialData().skipMap0 = 1; };
    BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    auto* script = dynamic_cast<Tutorial::MapEventNewTower*>(ScriptOnMap());
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->shown);
    battletest::ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(battletest::PlainPlayer::GENERIC));
    battletest::BattleResult r = h.Run(p);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.victory);
    EXPECT_FALSE(NxSceneManager::Instance() && NxSceneManager::Instance()->IsSceneActive(Tutorial::NewTowerScene::SCENE_NAME));
}

} // namespace
