// Spiders in played battles: the spider nest of the web maps sends baby spiders.
#include <gtest/gtest.h>

#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/ordinary/Spiders.h"
#include "engine/core/Object.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;

constexpr int kFps = 60;

}  // namespace

// The nest on map 20 sends its baby spiders from the second wave on: each is the baby-spider kind
// of its template, counted as a spawned enemy and out of reach while it crawls out.
TEST(SpidersInBattle, TheNestOfTheWebMapSendsBabySpiders) {
    BattleOptions o;
    o.mapId = 20;
    o.seed = 3;
    BattleHarness h(o);
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    std::vector<engine::Ref<BaseEnemy>> spiders;
    EventManager::EnemyEvent::Handler spawned([&](BaseEnemy* e) {
        if (e && e->id == 19) spiders.emplace_back(e);
    });
    EventManager::NewEnemySpawned.Add(spawned);
    for (int wave = 0; wave < 3; ++wave) {
        h.CallNextWave();
        h.StepFrames(5 * kFps);
    }
    const bool came = h.StepUntil([&] { return !spiders.empty(); }, 60 * kFps);
    EventManager::NewEnemySpawned.Remove(spawned);
    ASSERT_TRUE(came) << "no baby spider came out of the nest";
    BaseEnemy* first = spiders.front().Get();
    ASSERT_NE(first, nullptr);
    auto* baby = dynamic_cast<EnemyBabySpider*>(first);
    ASSERT_NE(baby, nullptr) << "the nest's enemy 19 is a baby spider";
    EXPECT_EQ(baby->gameObject()->layer(), 0) << "out of reach while it crawls out";
}
