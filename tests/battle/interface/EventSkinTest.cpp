// The shipped event looks: an enemy whose template carries an event skin is made in that event's
// look while the event is open for the player, in its ordinary look otherwise, and keeps the look
// it was made with when the event closes during the battle. Played in a harness battle with the
// real templates and tables.
#include <gtest/gtest.h>

#include <string>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/interface/environments/scenery/SetEnemySkinFromEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "state/framework/StateServices.h"
#include "state/framework/IChildrenData.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

std::string LookOf(BaseEnemy* e) {
    engine::Animator* a = e ? e->Anim() : nullptr;
    return a && a->runtimeAnimatorController() ? a->runtimeAnimatorController()->name : std::string();
}

TEST(EventSkinTest, AnEnemyOfAnOpenEventWearsItsLookAndTheOthersTheirOwn) {
    struct Skin {
        int enemy;
        int eventType;
        const char* look;
        const char* own;
    };
    const Skin skins[] = {{0, 29, "Enemies/Events/halloween/enemy_0", "Enemies/enemy_0"},
                          {2, 35, "Enemies/Events/christmas/enemy_2", "Enemies/enemy_2"},
                          {3, 38, "Enemies/Events/lunar_new_year/enemy_3", "Enemies/enemy_3"},
                          {4, 43, "Enemies/Events/valentines/enemy_4", "Enemies/enemy_4"}};
    auto keepRecord = StateServices::Hooks().eventRecord;
    auto keepOpen = SetEnemySkinFromEvent::isOpenEvent;
    for (const Skin& open : skins) {
        SCOPED_TRACE(open.look);
        // The player has every event's record; only `open` runs now.
        int running = open.eventType;
        battletest::BattleOptions o;
        o.mapId = 0;
        o.seed = 2;
        // Before the battle (and its enemy pool) is made.
        o.preparePlayer = [&running] {
            StateServices::Hooks().eventRecord = [](int) -> IChildrenData* {
                static IChildrenData record;
                return &record;
            };
            SetEnemySkinFromEvent::isOpenEvent = [&running](int type) { return type == running; };
        };
        battletest::BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        for (const Skin& s : skins) {
            BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(s.enemy);
            ASSERT_TRUE(e);
            h.StepFrames(1);
            auto* skin = e->gameObject()->GetComponent<SetEnemySkinFromEvent>();
            ASSERT_TRUE(skin) << "enemy " << s.enemy << " carries its event skin";
            EXPECT_EQ(skin->animatorDefault, s.own);
            EXPECT_EQ(LookOf(e), &s == &open ? s.look : s.own) << "enemy " << s.enemy;
        }
        // The event closes mid-battle: the enemy made in its look keeps it.
        BaseEnemy* dressed = EnemySpawner::Instance()->GetEnemy(open.enemy);
        ASSERT_TRUE(dressed);
        running = -1;
        h.StepFrames(30);
        EXPECT_EQ(LookOf(dressed), open.look);
        h.Stop();
    }
    StateServices::Hooks().eventRecord = keepRecord;
    SetEnemySkinFromEvent::isOpenEvent = keepOpen;
}

} // namespace
