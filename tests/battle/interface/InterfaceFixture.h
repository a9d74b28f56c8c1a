#pragma once
// A battle opened the way the game opens it: the root scene with its scene manager, then the
// screen "GamePlay" with the battle's HUD, stepped at fixed frames. Headless by default; the
// windowed test opens a real window under Xvfb. Taps go through the engine's input (the
// simulated mouse), the battle camera and the HUD, as a player's would.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/CameraController.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/ui/Selectable.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "meta/quests/tutorial/NewTowerScene.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/support/WindowFocus.h"

namespace interfacetest {

struct BattleSetup {
    int mapId = 0;
    Data::GameMode mode = Data::GameMode::CAMPAIGN;  // a tournament battle plays the tournament's maps
    std::vector<int> heroes{0};
    int items = 3;  // of each battle item owned
    bool ownHeroes = false;  // the player owns the heroes (their skills learned at level 1)
    engine::Vec2 screen{0, 0};  // the headless screen's size in pixels; 0: the default
    bool zoomedOut = true;  // the battle view zoomed all the way out (the whole map in view)
    uint64_t seed = 1;  // the game's one random source: every run of a test plays the same battle
};

class InterfaceTest : public ::testing::Test {
public:
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Display> display;  // a window: runs that are not headless
    NxSceneManager* mgr = nullptr;
    bool windowFocused = false;  // the window took the input focus before the battle opened

    void TearDown() override { Close(); }

    void Close() {
        engine::Input::Reset();
        display.reset();
        rt.reset();
        mgr = nullptr;
        NxApplication::Clear();
        AutoSaveData::ClearStack();
        engine::Time::SetTimeScale(1);
        if (resizedScreen_) engine::Screen::SetSize(1280, 720);
        resizedScreen_ = false;
    }

    // The runtime (headless unless `headless` is false), the root scene and the battle screen.
    void Open(const BattleSetup& s = {}, bool headless = true) {
        battletest::BattleHarness::LoadStaticData();
        // The words the title screen prepares before any battle (the unit panel's speeds and ranges).
        DescriptionUtils::Init();
        RandomUtils::Seed(s.seed);
        NxApplication::Clear();
        StateServices::Content().MaxNumberMap =
            std::max<int>(StateServices::Content().MaxNumberMap, int(BaseData::Instance().map_data.size()));
        StateServices::Limits().LimitNumberMap =
            std::max<int>(StateServices::Limits().LimitNumberMap, int(BaseData::Instance().map_data.size()));
        BaseUser::ResetInstance();
        BaseUser::Instance().InitData();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        auto& items = BaseUser::Instance().InfoData().Items;
        while (items.size() < 5) items.emplace_back(int(items.size()), 0);
        for (auto& i : items) i.Quantity = s.items;
        AutoSaveData::ClearStack();
        engine::RuntimeOptions o;
        o.headless = headless;
        o.fixedFrames = true;  // the same frames on a busy machine as on an idle one
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        if (s.screen.x > 0 && s.screen.y > 0) {
            engine::Screen::SetSize(int(s.screen.x), int(s.screen.y));
            resizedScreen_ = true;
        }
        if (!headless) {
            const int w = s.screen.x > 0 ? int(s.screen.x) : 1280, h = s.screen.y > 0 ? int(s.screen.y) : 720;
            display = engine::Display::Open(*rt, {w, h, "gatewatch", false, false, false});
            ASSERT_TRUE(display) << "the window opens";
            windowFocused = screentest::AwaitWindowFocus(*rt, *display);
        }
        RootSceneBuilder::ExtraObjects().clear();
        GamePlayScene::Register();
        TutorialWiring::RegisterScenes();  // the maps' scripts open the tutorial's popups
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        ASSERT_TRUE(rt->LoadScene(RootSceneBuilder::SCENE_NAME));
        rt->Step();
        mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        using Gameplay::StartGameData;
        StartGameData::ChooseMap(s.mapId);
        StartGameData::ChooseDifficulty(Data::DifficultyType::NORMAL);
        StartGameData::ChooseMode(s.mode);
        std::vector<int> heroes = s.heroes;
        StartGameData::ChooseHeroes(&heroes);
        StartGameData::numberItem = 1000;
        RunUntil([&] { return !mgr->IsBusy(); }, 10);
        if (s.ownHeroes)
            for (int id : s.heroes)
                for (auto& heroes = BaseUser::Instance().InfoData().Heroes; int(heroes.size()) <= id;) {
                    Data::HeroItem hero(int(heroes.size()));  // the list is indexed by hero id
                    hero.Unlock = int(heroes.size()) == id ? 1 : 0;
                    heroes.push_back(hero);
                }
        mgr->Screen("GamePlay");
        ASSERT_TRUE(RunUntil([] { return GameController::Instance() && GameController::Instance()->startUpDone; }, 20))
            << "the battle starts";
        rt->RunFrames(5);
        CloseNewTowerPopup();
        if (s.zoomedOut) ZoomAllTheWayOut();
    }

    // A map that introduces towers shows them in a popup on its first visit (its script); the
    // player closes it with its button before anything else.
    void CloseNewTowerPopup() {
        if (!mgr->IsSceneActive(Tutorial::NewTowerScene::SCENE_NAME)) return;
        if (NxController* popup = mgr->GetController(Tutorial::NewTowerScene::SCENE_NAME))
            for (auto* b : popup->gameObject()->GetComponentsInChildren<engine::ui::Button>())
                if (b->gameObject()->name() == "BtnClose") b->Press();
        RunUntil([&] { return !mgr->IsBusy() && !mgr->IsSceneActive(Tutorial::NewTowerScene::SCENE_NAME); }, 5);
    }

    // A new window's focus counts as a return to the game, which pauses the battle: the pause
    // popup, when it is up, is closed with its resume button.
    void ResumeIfPaused() {
        if (!mgr->IsSceneInAnyStack("PausePopupScene")) return;
        auto* resume = mgr->GetRoot("PausePopupScene")->FindChild("Canvas/Panel/BtnResume");
        ASSERT_TRUE(resume && resume->GetComponent<engine::ui::Button>()->Press());
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("PausePopupScene") && !mgr->IsBusy(); }, 5));
    }

    // The wheel, turned towards the player over the middle of the field, zooms all the way out.
    void ZoomAllTheWayOut() {
        engine::Input::SimulateMouseMove({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
        engine::Input::SimulateScroll({0, -1000});
        rt->RunFrames(2);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            rt->Step();
        }
        return done();
    }

    engine::Object* Widget(const std::string& path) {
        engine::Object* root = mgr ? mgr->GetRoot("GamePlay") : nullptr;
        return root ? root->FindChild(path) : nullptr;
    }
    bool Press(const std::string& path) {
        engine::Object* o = Widget(path);
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        bool pressed = b && b->Press();
        rt->RunFrames(2);
        return pressed;
    }
    // A press and release of the mouse at a world point of the battlefield.
    void TapWorld(engine::Vec3 world) {
        auto* cam = CameraController::Instance();
        ASSERT_TRUE(cam);
        TapScreen(cam->WorldToScreenPoint(world));
    }
    void TapScreen(engine::Vec2 screen) {
        engine::Input::SimulateMouseMove(screen);
        engine::Input::SimulateMouseDown(screen);
        rt->Step();
        engine::Input::SimulateMouseUp(screen);
        rt->Step();
        rt->Step();
    }
    bool resizedScreen_ = false;

    std::vector<TowerPointController*> Spots() {
        auto* map = Map::MapController::Instance();
        return map ? map->gameObject()->GetComponentsInChildren<TowerPointController>(true)
                   : std::vector<TowerPointController*>{};
    }
    // Taps `spot` and takes option `slot` of its ring (the choice, then its confirmation), `times`
    // times over: builds, upgrades, buys a skill.
    void ConfirmOnRing(TowerPointController* spot, int slot, int times = 1) {
        for (int i = 0; i < times; ++i) {
            TapWorld(spot->gameObject()->position());
            TowerButton* b = TowerOption::Instance() ? TowerOption::Instance()->myButton[size_t(slot)] : nullptr;
            ASSERT_TRUE(b && b->Shown()) << "option " << slot << " is offered";
            b->PressButton();
            b->PressButton();
        }
    }
};

} // namespace interfacetest
