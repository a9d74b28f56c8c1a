// The new-tower introductions of maps 1 to 4 on running battles: shown on the first campaign
// visit with the map's text and pictures while the camera is held, never again once the map has
// stars, never in the modes that borrow campaign maps.
#include "tests/meta/quests/tutorial/TutorialFixture.h"

#include "battle/towers/barrack/Soldier.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/quests/tutorial/NewTowerScene.h"

namespace tutorialtest {
namespace {

using Tutorial::MapEventNewTower;
using Tutorial::NewTowerScene;

// Both helpers look their object up anew at each call, because a test may close one battle and
// open another, which leaves earlier pointers dangling.
class NewTowerTest : public TutorialTest {
public:
    MapEventNewTower* Script() {
        auto* map = Map::MapController::Instance();
        return map ? map->gameObject()->GetComponent<MapEventNewTower>() : nullptr;
    }
    // Null until the scene is active and the manager has finished its transition, so a test never
    // reads or taps a popup that is still opening.
    NewTowerScene* Popup() {
        return mgr->IsSceneActive(NewTowerScene::SCENE_NAME) && !mgr->IsBusy()
                   ? dynamic_cast<NewTowerScene*>(mgr->GetController(NewTowerScene::SCENE_NAME))
                   : nullptr;
    }
};

TEST_F(NewTowerTest, TheFirstVisitOfMapsOneToFourShowsTheirTowers) {
    for (int map : {1, 2, 3, 4}) {
        SCOPED_TRACE("map " + std::to_string(map));
        Close();
        // Records are not kept, so each round is a new player's first visit to that map; the first
        // tutorial is marked done.
        Open(true, true, false, map);
        ASSERT_TRUE(Script());
        ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 3));
        NewTowerScene* p = Popup();
        const std::string key = "tutorial/new_tower_" + std::to_string(map);
        EXPECT_EQ(p->myData.key, key);
        EXPECT_EQ(p->description->text(), LocalizeUtils::GetText(key));
        // The comparison above would also hold if a missing text came back as its key, so the two
        // must differ.
        EXPECT_NE(p->description->text(), key) << "a written text";
        int shown = 0;
        for (auto* img : p->towerImage)
            if (img->gameObject()->activeInHierarchy()) {
                ++shown;
                EXPECT_FALSE(img->sprite().empty());
            }
        // Slots beyond the map's towers must stay inactive: the number of pictures seen has to
        // match the script's own data, and at least one is required.
        EXPECT_EQ(shown, int(Script()->newTowerData.towers.size()));
        EXPECT_GE(shown, 1);
        EXPECT_EQ(CameraController::Instance()->cameraState, CameraController::CameraState::LOCK);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the popup leaves game time alone";
        engine::Object* close = mgr->GetRoot(NewTowerScene::SCENE_NAME)->FindChild("Canvas/Panel/BtnClose");
        ASSERT_TRUE(close);
        TapScreen(*Tutorial::Targets::ScreenOfUI(close));
        // The camera is checked only after the popup has left every stack and the manager is idle,
        // as it may still be locked during closing.
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack(NewTowerScene::SCENE_NAME) && !mgr->IsBusy(); }, 3));
        EXPECT_EQ(CameraController::Instance()->cameraState, CameraController::CameraState::FREE);
        // Maps 3 and 4 introduce the elf sentinels: their guards stand by the exit from the start.
        const size_t guards = map >= 3 ? 2u : 0u;
        // Maps 1 and 2 expect 0 guards, maps 3 and 4 expect 2. Without this check an empty list
        // would let the loop below pass with nothing tested.
        ASSERT_EQ(Script()->elfGuard.size(), guards);
        for (auto& ref : Script()->elfGuard) {
            Soldier* g = ref.Get();
            ASSERT_TRUE(g && g->gameObject()->activeInHierarchy());
            EXPECT_EQ(g->myState(), Soldier::AI_STATE::NONE);
            EXPECT_TRUE(dynamic_cast<ElfWarrior*>(g)) << "an elf sentinel";
            EXPECT_FALSE(g->canShoot) << "the elves fight on foot";
            EXPECT_GT(g->maxHealth, 0.0f);
        }
    }
}

// An elf guard stands where it was put; hurt, it regenerates while it idles.
TEST_F(NewTowerTest, TheElfGuardsStandStillAndRegenerate) {
    Open(true, true, false, 3);
    ASSERT_TRUE(Script());
    ASSERT_FALSE(Script()->elfGuard.empty());
    Soldier* g = Script()->elfGuard[0].Get();
    ASSERT_TRUE(g);
    const engine::Vec3 at = g->Position();
    // A precondition: with a rate of 0 the last expectation could not hold.
    ASSERT_GT(g->regenRate, 0.0f);
    // Half health leaves room to rise; at full health regeneration would not show. The 300 frames
    // that follow are five seconds at 60 a second.
    g->health = g->maxHealth / 2;
    rt->RunFrames(300);
    // Only x and y are compared, so a change in depth does not count as walking.
    EXPECT_LT((g->Position().xy() - at.xy()).Length(), 0.05f) << "it does not walk";
    EXPECT_GT(g->health, g->maxHealth / 2) << "it regenerates";
}

TEST_F(NewTowerTest, AMapWithStarsOrABorrowedModeShowsNothing) {
    // The star has to be in the records before the map starts, so it is set in the prepare step,
    // which Open runs after making the new player.
    Open(true, true, false, 2, [] {
        auto& maps = BaseUser::Instance().InfoData().Maps;
        while (maps.size() <= 2) maps.emplace_back(int(maps.size()));
        // Index 2 exists by now: the loop adds entries until the list holds at least three, each
        // numbered by its own place.
        maps[2].Star = 1;  // won once, at any difficulty
    });
    ASSERT_TRUE(Script());
    rt->RunFrames(120);
    // Asked of every stack rather than through Popup, which would also give null for a popup that
    // is still opening.
    EXPECT_FALSE(mgr->IsSceneInAnyStack(NewTowerScene::SCENE_NAME));
    // The star is taken away again so that in the loop below only the mode can hold the popup
    // back.
    BaseUser::Instance().InfoData().Maps[2].Star = 0;
    for (Data::GameMode mode : {Data::GameMode::HERO_TRIAL, Data::GameMode::TOURNAMENT, Data::GameMode::CHALLENGE}) {
        SCOPED_TRACE(int(mode));
        Gameplay::StartGameData::selectedMode = mode;
        // The map is already running, so Init is called by hand to make the script decide again
        // under the new mode.
        Script()->Init();
        rt->RunFrames(30);
        EXPECT_FALSE(mgr->IsSceneInAnyStack(NewTowerScene::SCENE_NAME));
    }
    Gameplay::StartGameData::selectedMode = Data::GameMode::CAMPAIGN;
    // The counter-check: in the same battle, with only the mode put back, the popup comes, so the
    // silence before was due to the modes and not to a repeated Init.
    Script()->Init();
    EXPECT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 3)) << "the campaign's first visit does show it";
}

} // namespace
} // namespace tutorialtest
