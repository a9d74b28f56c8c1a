#pragma once
// A battle opened the way the game opens it (root scene, scene manager, the screen "GamePlay"
// with its HUD), with the tutorial installed and a new player's records, so that map 0 runs its
// script. The driver plays the tutorial by its taps: story dialogs are tapped through, guide
// hints are tapped where they stand, and each pointer step is tapped at its hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/game/GameController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "engine/render/RenderBackend.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/interface/scenes/DialogPopupScene.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerPointController.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "meta/quests/tutorial/MapEvent0.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialScene.h"
#include "meta/quests/tutorial/TutorialTargets.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "tests/battle/harness/BattleHarness.h"

namespace tutorialtest {

class TutorialTest : public ::testing::Test {
public:
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Display> display;
    NxSceneManager* mgr = nullptr;

    void TearDown() override { Close(); }

    void Close() {
        engine::Input::Reset();
        display.reset();
        rt.reset();
        mgr = nullptr;
        NxApplication::Clear();
        AutoSaveData::ClearStack();
        engine::Time::SetTimeScale(1);
    }

    // A new player (tutorial not done) unless `firstTutorialDone`; `keepRecords` starts the
    // battle again on the records of the run before, as a restarted game reads them back.
    // `mapId` another campaign map than the first; `prepare` runs on the player's records.
    void Open(bool firstTutorialDone = false, bool headless = true, bool keepRecords = false, int mapId = 0,
              const std::function<void()>& prepare = {}) {
        battletest::BattleHarness::LoadStaticData();
        NxApplication::Clear();
        StateServices::Content().MaxNumberMap =
            std::max<int>(StateServices::Content().MaxNumberMap, int(BaseData::Instance().map_data.size()));
        StateServices::Limits().LimitNumberMap =
            std::max<int>(StateServices::Limits().LimitNumberMap, int(BaseData::Instance().map_data.size()));
        // The game's content limits: as many heroes as the tables hold.
        StateServices::Content().MaxNumberHero =
            std::max<int>(StateServices::Content().MaxNumberHero, BaseData::Instance().configHero.MaxNumberHero);
        // The encyclopedia holds every enemy kind of the tables.
        StateServices::Content().MaxNumberEnemy =
            std::max<int>(StateServices::Content().MaxNumberEnemy, BaseData::Instance().configGuide.MaxNumberEnemy);
        if (!keepRecords) {
            BaseUser::ResetInstance();
            BaseUser::Instance().InitData();
        }
        BaseUser::Instance().TutorialData().skipMap0 = firstTutorialDone ? 1 : 0;
        if (prepare) prepare();
        AutoSaveData::ClearStack();
        engine::RuntimeOptions o;
        o.headless = headless;
        o.fixedFrames = true;  // the same frames on a busy machine as on an idle one
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        if (!headless) {
            display = engine::Display::Open(*rt, {1280, 720, "gatewatch", false, false, false});
            ASSERT_TRUE(display) << "the window opens";
        }
        RootSceneBuilder::ExtraObjects().clear();
        GamePlayScene::Register();
        TutorialWiring::Install();
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        ASSERT_TRUE(rt->LoadScene(RootSceneBuilder::SCENE_NAME));
        rt->Step();
        mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        using Gameplay::StartGameData;
        StartGameData::Reset();
        StartGameData::ChooseMap(mapId);
        StartGameData::ChooseDifficulty(Data::DifficultyType::NORMAL);
        StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
        static std::vector<int> heroes;
        heroes = {0, 2};
        StartGameData::ChooseHeroes(&heroes);
        RunUntil([&] { return !mgr->IsBusy(); }, 10);
        mgr->Screen("GamePlay");
        ASSERT_TRUE(RunUntil([] { return GameController::Instance() && GameController::Instance()->startUpDone; }, 20))
            << "the battle starts";
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            rt->Step();
        }
        return done();
    }

    void TapScreen(engine::Vec2 screen) {
        // A player's next tap comes after the last button's double-tap guard has lifted.
        for (int i = 0; i < 120; ++i) {
            BlockDoubleClickLoading* guard = BlockDoubleClickLoading::instance.Get();
            if (!guard || !guard->IsBlocking()) break;
            rt->Step();
        }
        engine::Input::SimulateMouseMove(screen);
        engine::Input::SimulateMouseDown(screen);
        rt->Step();
        engine::Input::SimulateMouseUp(screen);
        rt->Step();
        rt->Step();
    }

    Tutorial::MapEvent0* Script() {
        auto* map = Map::MapController::Instance();
        return map ? map->gameObject()->GetComponent<Tutorial::MapEvent0>() : nullptr;
    }

    std::vector<TowerPointController*> Spots() {
        auto* map = Map::MapController::Instance();
        return map ? map->gameObject()->GetComponentsInChildren<TowerPointController>(true)
                   : std::vector<TowerPointController*>{};
    }

    bool DialogOpen() { return mgr->IsSceneActive("DialogPopupScene") && !mgr->IsBusy(); }
    Tutorial::TutorialScene* Pointer() {
        auto* s = Tutorial::TutorialScene::Instance;
        return s && s->Running() && !mgr->IsBusy() ? s : nullptr;
    }
    Tutorial::TutorialOverlay* GuideOn() {
        Tutorial::MapEvent0* m = Script();
        if (!m) return nullptr;
        for (auto* r : {&m->selectZiriSkillTutorial, &m->selectZiriIconTutorial, &m->selectInventoryIconTutorial,
                        &m->selectRorozIconTutorial})
            if (auto* o = r->Get(); o && o->gameObject()->activeInHierarchy()) return o;
        return nullptr;
    }

    // The screen rectangle a UI object is drawn in.
    static engine::ScreenRect ScreenRectOf(engine::Object* o) {
        engine::Vec2 c[4];
        engine::ui::RectTransform::Of(o)->GetWorldCorners(c);
        auto* canvas = o->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
        const engine::Vec2 a = canvas->ToScreen(c[0]), b = canvas->ToScreen(c[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }

    // What a pointer step should point at, found without the overlay's help.
    std::optional<engine::Vec2> Expected(const Tutorial::TutorialComponent& step) {
        auto* cam = CameraController::Instance();
        if (step.target.empty()) return cam->WorldToScreenPoint(step.position);
        if (step.target.rfind("spot:", 0) == 0)
            return cam->WorldToScreenPoint(Spots()[size_t(std::stoi(step.target.substr(5)))]->gameObject()->position());
        if (step.target.rfind("wave:", 0) == 0)
            return cam->WorldToScreenPoint(StartButtonManager::Instance()->ShownButtons().front()->gameObject()->position());
        if (step.target.rfind("ring:", 0) == 0) {
            const int action = std::stoi(step.target.substr(5, 1));
            const int kind = std::stoi(step.target.substr(7));
            for (TowerButton* b : TowerOption::Instance()->myButton)
                if (b->Shown() && int(b->myAction) == action && (kind < 0 || b->kind == kind)) {
                    engine::Vec2 c[4];
                    engine::ui::RectTransform::Of(b->gameObject())->GetWorldCorners(c);
                    auto* canvas = b->gameObject()->GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
                    return canvas->ToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
                }
        }
        return std::nullopt;
    }

    struct StepSeen {
        int script = -1, step = -1;
        engine::Vec2 hand, expected;
        bool found = false;
    };

    // Taps the tutorial through to its end (stage 9, no popup over the battle). `onStep` runs at
    // each pointer step as it is shown, before its tap, `onHint` at each guide hint. False when
    // it stalls.
    bool DriveTutorial(std::vector<StepSeen>& seen, const std::function<void(const StepSeen&)>& onStep = {},
                       int stopAtScript = -1, const std::function<void(Tutorial::TutorialOverlay*)>& onHint = {}) {
        for (int guard = 0; guard < 400; ++guard) {
            Tutorial::MapEvent0* m = Script();
            if (!m) {
                ADD_FAILURE() << "no script on the map";
                return false;
            }
            if (m->count >= 9 && !DialogOpen() && !Pointer() && mgr->PopUpStack().empty()) return true;
            // Waiting for the next wave's lesson, the player calls the wave as its button shows.
            bool acted = false;
            for (int f = 0; f < 200 * 60 && !acted; f += 30) {
                acted = RunUntil([&] { return DialogOpen() || Pointer() || GuideOn() || GameController::isEndGame; }, 0.5);
                if (!acted && m->count >= 6 && mgr->PopUpStack().empty())
                    if (auto* buttons = StartButtonManager::Instance(); buttons && !buttons->ShownButtons().empty()) {
                        StartWaveButton* b = buttons->ShownButtons().front();
                        b->OnPressed();
                        rt->Step();
                        if (b->isPressed) b->OnPressed();
                    }
            }
            if (!acted || GameController::isEndGame) {
                std::string stack;
                for (const auto& p : mgr->PopUpStack()) stack += p + " ";
                ADD_FAILURE() << "the tutorial stalls at stage " << m->count << " (popups: " << stack << ")";
                return m->count >= 9;
            }
            rt->RunFrames(3);
            if (auto* p = Pointer()) {
                if (p->count < 0 || p->count >= int(p->myData.data.size())) {
                    ADD_FAILURE() << "a pointer overlay past its steps at stage " << m->count;
                    return false;
                }
                StepSeen s;
                s.script = m->count;
                s.step = p->count;
                s.hand = *Tutorial::Targets::ScreenOfUI(p->pointer);
                auto e = Expected(p->myData.data[size_t(p->count)]);
                s.found = e.has_value();
                if (e) s.expected = *e;
                seen.push_back(s);
                if (stopAtScript == s.script) return true;
                if (onStep) onStep(s);
                TapScreen(p->HandScreen());
                rt->RunFrames(2);
            } else if (DialogOpen()) {
                if (std::getenv("GW_TUTORIAL_TRACE"))
                    if (auto* d = dynamic_cast<DialogPopupScene*>(mgr->GetController("DialogPopupScene")))
                        std::fprintf(stderr, "dialog %d counter %d of %zu hide %d top %s\n", d->d.dialogID, d->counter,
                                     d->dialog.size(), int(d->isHidePopup),
                                     engine::ui::EventSystem::TopmostAt({640, 420})
                                         ? engine::ui::EventSystem::TopmostAt({640, 420})->name().c_str()
                                         : "-");
                TapScreen({640, 420});
                rt->RunFrames(40);  // the reading's closing step runs on real seconds
            } else if (auto* g = GuideOn()) {
                if (onHint) onHint(g);
                TapScreen(*Tutorial::Targets::ScreenOfUI(g->tap->gameObject()));
            }
        }
        ADD_FAILURE() << "the tutorial did not end after 400 taps, at stage " << (Script() ? Script()->count : -1)
                      << " (dialog " << DialogOpen() << ", pointer " << (Pointer() != nullptr) << ", hint "
                      << (GuideOn() != nullptr) << ")";
        return false;
    }
};

} // namespace tutorialtest

namespace tutorialtest {

// A plain player for the rest of the battle: calls each wave as its button shows and, every
// second, raises the towers standing or builds on the free spots in turn, all by taps on the
// battlefield and the ring menu.
inline bool PlayToEnd(TutorialTest& t, int64_t maxFrames = 60LL * 60 * 20) {
    const int kinds[] = {0, 2, 1, 3};
    int next = 0;
    for (int64_t f = 0; f < maxFrames && !GameController::isEndGame; f += 60) {
        if (auto* buttons = StartButtonManager::Instance(); buttons && !buttons->ShownButtons().empty()) {
            StartWaveButton* b = buttons->ShownButtons().front();
            b->OnPressed();
            t.rt->Step();
            if (b->isPressed) b->OnPressed();
        }
        auto spots = t.Spots();
        if (!spots.empty()) {
            TowerPointController* spot = spots[size_t(f / 60) % spots.size()];
            t.TapScreen(CameraController::Instance()->WorldToScreenPoint(spot->gameObject()->position()));
            auto* ring = TowerOption::Instance();
            if (!ring || !ring->IsOpen()) {
                t.rt->RunFrames(60);
                continue;
            }
            TowerButton* pick = nullptr;
            for (TowerButton* b : ring->myButton) {
                if (!b->Shown() || b->isLock || b->iCost > Gameplay::GameData::Instance().Gold()) continue;
                if (b->myAction == TowerOption::ACTION::UPGRADE) pick = b;
                if (b->myAction == TowerOption::ACTION::BUILD && b->kind == kinds[next % 4]) pick = b;
            }
            if (pick) {
                if (pick->myAction == TowerOption::ACTION::BUILD) ++next;
                pick->button->Press();
                t.rt->Step();
                pick->button->Press();
                t.rt->Step();
            } else {
                ring->Close();
            }
        }
        t.rt->RunFrames(60);
    }
    return GameController::isEndGame;
}

} // namespace tutorialtest
