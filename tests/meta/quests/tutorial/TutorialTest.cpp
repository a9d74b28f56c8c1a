// The pointer overlay and guide hints on a running battle, and the first map's script played by
// its taps: where each hint stands, what each stage leaves on the field, the end of the battle,
// a restart in the middle of it and a replay of a won first map.
#include "tests/meta/quests/tutorial/TutorialFixture.h"

#include "battle/heroes/HeroSpawner.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/environments/Combat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/anim/Animator.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/util/RandomUtils.h"

namespace tutorialtest {
namespace {

using Tutorial::TutorialComponent;
using Tutorial::TutorialData;
using Tutorial::TutorialScene;

TutorialData MakeScript(std::vector<TutorialComponent::POINT_TYPE> types, bool dontStopTime = false) {
    TutorialData d;
    d.dontStopTime = dontStopTime;
    for (auto t : types) {
        TutorialComponent c;
        c.myType = t;
        c.position = {0, -4, 0};
        c.description = "step";
        d.data.push_back(c);
    }
    return d;
}

// The overlay by itself, over a battle whose first tutorial is done (its script stays quiet).
TEST_F(TutorialTest, PointerOverlayStopsTimeTapsNearTheHandAndAlwaysResumesAtOne) {
    Open(true);
    ASSERT_EQ(Script() ? Script()->count : 0, 0);
    engine::Time::SetTimeScale(2);  // the player's speed-up
    struct Case {
        const char* name;
        int steps;
        bool dontStopTime;
        float releaseOffset;  // from the hand, in pixels
        int tapsToClose;      // -1: it stays open
    };
    const Case cases[] = {
        {"no steps: time stops, the first tap near the hand closes", 0, false, 0, 1},
        {"one step: the first tap both performs and closes", 1, false, 10, 1},
        {"two steps close on the second tap", 2, false, 20, 2},
        {"a release 50 px away is ignored", 1, false, 50, -1},
        {"time keeps running when the script says so", 1, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(2);
        std::vector<TutorialComponent::POINT_TYPE> types(size_t(c.steps), TutorialComponent::POINT_TYPE::WORLD_BUTTON);
        bool closed = false;
        mgr->PopUp(TutorialScene::SCENE_NAME, MakeScript(types, c.dontStopTime), {},
                   NxCallBackDelegate([&closed](NxController*) { closed = true; }), false, 1);
        ASSERT_TRUE(RunUntil([&] { return Pointer() != nullptr; }, 5));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.dontStopTime ? 2.0f : 0.0f);
        EXPECT_TRUE(CameraController::Instance()->onUITutorial || c.steps == 0);
        const int taps = c.tapsToClose < 0 ? 1 : c.tapsToClose;
        for (int i = 0; i < taps; ++i) {
            engine::Vec2 at = Pointer() ? Pointer()->HandScreen() : engine::Vec2{};
            TapScreen({at.x + c.releaseOffset, at.y});
            RunUntil([&] { return !mgr->IsBusy(); }, 3);
        }
        if (c.tapsToClose < 0) {
            EXPECT_FALSE(closed);
            ASSERT_TRUE(Pointer());
            EXPECT_EQ(Pointer()->count, 0) << "the step stays";
            mgr->Close();
            ASSERT_TRUE(RunUntil([&] { return closed && !mgr->IsBusy(); }, 5));
        }
        EXPECT_TRUE(closed);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "closing resumes at normal speed, not the chosen one";
        EXPECT_FALSE(CameraController::Instance()->onUITutorial);
    }
}

TEST_F(TutorialTest, PointerOverlayPressesTheHudControlUnderTheHandAndRefusesOtherData) {
    Open(true);
    TutorialComponent step;
    step.myType = TutorialComponent::POINT_TYPE::BUTTON;
    step.target = "ui:HUD/BtnPause";
    TutorialData d;
    d.data = {step};
    TutorialScene::mainGraphicRaycaster =
        engine::Ref<engine::ui::GraphicRaycaster>(UIManager::Instance()->gameObject()->GetComponent<engine::ui::GraphicRaycaster>());
    mgr->PopUp(TutorialScene::SCENE_NAME, d, {}, {}, false, 1);
    ASSERT_TRUE(RunUntil([&] { return Pointer() != nullptr; }, 5));
    auto pause = Tutorial::Targets::ScreenOfUI(mgr->GetRoot("GamePlay")->FindChild("HUD/BtnPause"));
    ASSERT_TRUE(pause);
    EXPECT_NEAR(Pointer()->HandScreen().x, pause->x, 1);
    EXPECT_NEAR(Pointer()->HandScreen().y, pause->y, 1);
    TapScreen(Pointer()->HandScreen());
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneInAnyStack("PausePopupScene") && !mgr->IsBusy(); }, 5))
        << "the tap went through to the pause button under the hand";
    mgr->CloseAllPopUp();
    RunUntil([&] { return !mgr->IsBusy(); }, 5);
    // Data of another kind: the overlay does not run and time goes on.
    mgr->PopUp(TutorialScene::SCENE_NAME, std::string("not a script"), {}, {}, false, 1);
    RunUntil([&] { return !mgr->IsBusy(); }, 5);
    EXPECT_EQ(Pointer(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialTest, GuideOverlayRunsItsLastCallbackOnEveryTurnOff) {
    Open(true);
    engine::Object* target = mgr->GetRoot("GamePlay")->FindChild("HUD/BtnPause");
    auto* overlay = Tutorial::TutorialOverlay::Create(target, "Hint");
    ASSERT_TRUE(overlay);
    overlay->TurnOff();  // never turned on with a callback: nothing runs
    int runs = 0;
    overlay->TurnOn("hint", TutorialComponent::DIRECTION::LEFT, [&runs] { ++runs; });
    EXPECT_TRUE(overlay->IsOn());
    EXPECT_EQ(overlay->idle, int(TutorialComponent::DIRECTION::LEFT));
    overlay->TurnOff();
    overlay->TurnOff();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(overlay->IsOn());
}

// A new player's first battle, tapped through: every hint stands on its target, each stage
// leaves what it teaches, and the plain player then wins the battle, which ends the tutorial.
TEST_F(TutorialTest, FirstMapIsPlayedByItsTapsAndWon) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Close();
        RandomUtils::Seed(seed);
        Open();
        ASSERT_TRUE(Script());
        EXPECT_FALSE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
        std::vector<StepSeen> seen;
        int goldDuringSetUp = -1;
        int ringSteps = 0;
        ASSERT_TRUE(DriveTutorial(seen, [&](const StepSeen& s) {
            if (s.script == 2 && s.step == 0) goldDuringSetUp = Gameplay::GameData::Instance().Gold();
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "a pointer step stops the battle";
            // On the tower ring the hand covers the price of no option but the one it points at.
            Tutorial::TutorialScene* p = Pointer();
            if (!p || p->myData.data[size_t(p->count)].target.rfind("ring:", 0) != 0) return;
            ++ringSteps;
            const engine::ScreenRect hand = ScreenRectOf(p->hand->gameObject());
            for (TowerButton* b : TowerOption::Instance()->myButton) {
                if (!b->Shown() || !b->cost || !b->cost->gameObject()->activeInHierarchy() || b->cost->text().empty()) continue;
                const engine::ScreenRect own = ScreenRectOf(b->gameObject());
                if (s.expected.x >= own.x && s.expected.x <= own.x + own.w && s.expected.y >= own.y && s.expected.y <= own.y + own.h)
                    continue;  // the option pointed at
                const engine::ScreenRect price = ScreenRectOf(b->cost->gameObject());
                const engine::ScreenRect overlap = hand.Intersect(price);
                EXPECT_FALSE(overlap.w > 1 && overlap.h > 1)
                    << "script " << s.script << " step " << s.step << ": the hand covers the price " << b->cost->text();
            }
        })) << "the tutorial reaches its end";
        EXPECT_GT(ringSteps, 0);
        ASSERT_GE(seen.size(), 19u);
        for (const StepSeen& s : seen) {
            SCOPED_TRACE("script " + std::to_string(s.script) + " step " + std::to_string(s.step));
            ASSERT_TRUE(s.found) << "the step's target is on the screen";
            EXPECT_NEAR(s.hand.x, s.expected.x, 2);
            EXPECT_NEAR(s.hand.y, s.expected.y, 2);
        }
        EXPECT_GT(goldDuringSetUp, 0);
        EXPECT_LT(BaseUser::Instance().InfoData().Items[3].Quantity, 3) << "the guardian was summoned from the lesson's stock";
        auto spots = Spots();
        struct Built {
            int spot, kind;
        };
        for (Built b : {Built{3, 1}, Built{2, 2}, Built{5, 0}, Built{4, 3}}) {
            SCOPED_TRACE("spot " + std::to_string(b.spot));
            BaseTower* tower = spots[size_t(b.spot)]->myTower;
            ASSERT_TRUE(tower);
            EXPECT_TRUE(tower->unsellable);
        }
        EXPECT_EQ(Script()->count, 9);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(CameraController::Instance()->cameraState, CameraController::CameraState::FREE);
        ASSERT_TRUE(PlayToEnd(*this)) << "the battle ends";
        ASSERT_TRUE(RunUntil([] { return GameController::Instance()->resultData != nullptr; }, 10));
        EXPECT_TRUE(GameController::Instance()->resultData->isVictory) << "a plain player wins the tutorial map";
        EXPECT_FALSE(BaseUser::Instance().TutorialData().IsSkipMap0()) << "won, not skipped";
        EXPECT_EQ(Gameplay::GameData::Instance().CurrentWave(), Gameplay::GameData::Instance().TotalWave) << "every wave was fought";
        EXPECT_TRUE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
    }
}

// The game killed while a pointer step holds the battle at time 0: the next start plays the
// map again from its first stage, with time running.
TEST_F(TutorialTest, RestartInTheMiddleStartsTheScriptAgainWithTimeRunning) {
    Open();
    std::vector<StepSeen> seen;
    ASSERT_TRUE(DriveTutorial(seen, {}, 2));
    ASSERT_TRUE(Pointer());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    rt.reset();  // the process ends here; nothing of this battle is saved
    mgr = nullptr;
    NxApplication::Clear();
    Open(false, true, true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the new battle does not start frozen";
    EXPECT_FALSE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
    ASSERT_TRUE(Script());
    EXPECT_EQ(Script()->count, 0);
    EXPECT_TRUE(RunUntil([&] { return DialogOpen(); }, 6)) << "the first dialog opens again";
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

// The skip of a story dialog ends the battle at once as a victory: the gold is the start gold plus
// what the lesson's kills would have paid, and hero 0 is lifted to level 2.
TEST_F(TutorialTest, SkipInADialogWinsAtOnceWithTheStartAndKillGold) {
    Open();
    std::vector<StepSeen> seen;
    ASSERT_TRUE(DriveTutorial(seen, {}, 5)) << "up to the first wave's call";
    TapScreen(Pointer()->HandScreen());
    TapScreen(Pointer()->HandScreen());
    // The first wave walks in and dies; its kills pay nothing during the lesson.
    ASSERT_TRUE(RunUntil([&] { return Script()->goldKillEnemy > 0; }, 120));
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), 0);
    ASSERT_TRUE(RunUntil([&] { return DialogOpen(); }, 200)) << "the archer lesson's dialog";
    ASSERT_EQ(BaseUser::Instance().InfoData().GetHeroItem(0)->Level, 1);
    auto* dialog = dynamic_cast<DialogPopupScene*>(mgr->GetController("DialogPopupScene"));
    ASSERT_TRUE(dialog);
    rt->RunFrames(40);
    dialog->OnClickSkipButton();
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<RequirePopupScene*>(mgr->GetController("RequirePopupScene")) != nullptr; }, 3));
    const int expected = Script()->gold + Script()->goldKillEnemy;
    dynamic_cast<RequirePopupScene*>(mgr->GetController("RequirePopupScene"))->OnClickBtn(true);
    ASSERT_TRUE(RunUntil([] { return GameController::isEndGame; }, 10)) << "the battle ends at once";
    EXPECT_TRUE(BaseUser::Instance().TutorialData().IsSkipMap0());
    EXPECT_GE(Gameplay::GameData::Instance().Gold(), expected);
    EXPECT_EQ(BaseUser::Instance().InfoData().GetHeroItem(0)->Level, 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([] { return GameController::Instance()->resultData != nullptr; }, 10));
    EXPECT_TRUE(GameController::Instance()->resultData->isVictory);
}

// The first map's scenery: royal guards that take their stand by the exit on every visit, and
// staged fights that the hero's skill lesson ends (the enemies fall, then the soldiers) before
// the scenery object leaves the map.
TEST_F(TutorialTest, TheSkillLessonEndsTheStagedFightsAndTheRoyalGuardsTakeTheirStand) {
    Open();
    Tutorial::MapEvent0* m = Script();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->royalGuards.size(), 2u);
    ASSERT_EQ(m->combat.size(), 2u);
    std::vector<engine::Vec3> stands;
    for (auto& g : m->royalGuards) {
        ASSERT_TRUE(g.Get() && g->gameObject()->activeInHierarchy());
        EXPECT_EQ(g->myOffice, nullptr);
        EXPECT_GT(g->maxHealth, 0.0f) << "a level-0 barrack troop's figures";
        stands.push_back(g->Position() + Tutorial::MapEvent0::ROYAL_GUARD_RALLY_OFFSET);
    }
    for (auto& c : m->combat) ASSERT_TRUE(c.Get() && c->soldierAnim.Get() && c->enemyAnim.Get());
    EXPECT_TRUE(RunUntil([&] { return m->combat[0]->soldierBlows + m->combat[0]->enemyBlows > 0; }, 3))
        << "the fights trade blows while the lesson starts";
    std::vector<StepSeen> seen;
    ASSERT_TRUE(DriveTutorial(seen, {}, 0)) << "up to the skill lesson";
    for (auto& c : m->combat) EXPECT_NE(c->enemyAnim->currentStateName(), "die") << "the fights go on until the skill";
    TapScreen(Pointer()->HandScreen());
    Combat* first = m->combat[0].Get();
    ASSERT_TRUE(RunUntil([&] { return first->enemyAnim->currentStateName() == "die"; }, 3)) << "the enemies fall";
    EXPECT_NE(first->soldierAnim->currentStateName(), "die") << "the soldiers stand a while";
    const int after = first->soldierBlows + first->enemyBlows;
    ASSERT_TRUE(RunUntil([&] { return first->soldierAnim->currentStateName() == "die"; }, 3)) << "then the soldiers fall";
    EXPECT_EQ(first->soldierBlows + first->enemyBlows, after) << "no blow after the fight ended";
    ASSERT_TRUE(RunUntil([&] { return !m->tutorial.Get(); }, 10)) << "the scenery object leaves the map";
    engine::Time::SetTimeScale(1);
    for (size_t i = 0; i < m->royalGuards.size(); ++i) {
        Soldier* g = m->royalGuards[i].Get();
        ASSERT_TRUE(g);
        ASSERT_TRUE(RunUntil([&] { return (g->Position().xy() - stands[i].xy()).Length() < 1.0f; }, 20))
            << "guard " << i << " walks to its stand";
    }
}

TEST_F(TutorialTest, ReplayOfAWonFirstMapRunsNoScript) {
    Open(true);
    rt->RunFrames(300);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("DialogPopupScene"));
    EXPECT_FALSE(mgr->IsSceneInAnyStack("BlockPanelScene"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), Gameplay::GameData::Instance().StartGold);
    ASSERT_TRUE(Script());
    EXPECT_FALSE(Script()->enabled());
    EXPECT_EQ(Script()->royalGuards.size(), 2u) << "the royal guards stand on every visit";
    EXPECT_FALSE(Script()->tutorial.Get()) << "the lesson's scenery is gone";
}

} // namespace
} // namespace tutorialtest
