#pragma once
// A game runtime from its first scene: the root scene with its long-lived objects and scene
// manager, the save queue, the title screen, the world map and the hero room, on a preference
// store of its own. "GamePlay" is a stand-in screen that notes how often it was opened, so a
// test can play the battle elsewhere (the battle harness) and hand its result back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "battle/core/StartGameData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/widgets/GameData.h"
#include "meta/heroroom/UpgradeManager.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/MetaScenes.h"
#include "meta/worldmap/WorldMapController.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/StateServices.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "meta/quests/features/RatingService.h"
#include "state/user/TutorialData.h"

namespace metatest {
namespace fs = std::filesystem;

class GamePlayStandIn : public NxController {
public:
    static inline int opened = 0;
    static inline std::function<void()> onOpen;
    void OnSet(const std::any&) override {
        ++opened;
        if (onOpen) onOpen();
    }
};

// What a windowed test adds to the game's start, each at its moment.
struct WindowBoot {
    std::function<void()> prepare{}; // the window open, before the game's services (a clock, a server's reply)
    std::function<void()> objects{}; // the root's extra objects cleared: a test's own
    std::function<void()> wiring{};  // the meta scenes registered: the subsystems a test walks into
    std::function<void()> player{};  // in the title's data step: a returning player past map 0's tutorial
    std::function<void(engine::Display*)> atTitle{}; // the title screen ready, before its tap
    bool toWorldMap = true;        // tap the title through to the world map
    bool skipMap0 = true;          // past map 0's tutorial (false: a player who meets it)
    int width = 1280, height = 720;
};

class MetaTest : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gw_meta_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        OpenStore();
        BeforeStart();
    }
    // Runs the first scene; the chain of the title screen starts at once.
    void Boot() {
        NxApplication::Clear();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        UpgradeManager::ResetInstance();
        GamePlayStandIn::opened = 0;
        GamePlayStandIn::onOpen = nullptr;
        engine::RuntimeOptions o;
        o.headless = true;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        StateServices::UseGameServices();
        WireCurrencies();
        RootSceneBuilder::ExtraObjects().clear();
        RootSceneBuilder::ExtraObjects().push_back(
            [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
        MetaScenes::Register();
        NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        ASSERT_TRUE(rt->LoadScene(RootSceneBuilder::SCENE_NAME));
        rt->Step();
        mgr = NxSceneManager::Instance();
        ASSERT_NE(mgr, nullptr);
    }
    virtual void BeforeStart() {}
    // The currency labels read the player's records, as the game's start-up wires them.
    static void WireCurrencies() {
        Data::GameData::Source() = []() -> std::optional<Data::GameData::Currencies> {
            auto& user = BaseUser::Instance();
            const Money& m = user.MoneyData();
            Data::GameData::Currencies c;
            c.gem = m.gem;
            c.crystal = m.crystal;
            c.runeKeyNumber = m.runeKeyNumber;
            c.vipPoint = m.VipPoint();
            c.star = m.star;
            c.nightmareStar = m.nightmare_star;
            c.hellStar = m.hell_star;
            c.maxStar = m.MaxStar;
            c.ancientCoin = m.AncientCoin();
            for (const auto& item : user.InfoData().Items) c.powerUps.push_back(item.Quantity);
            return c;
        };
    }

    // The game in a real window (the same frames on a busy machine as on an idle
    // one), from its root scene through the title screen to the world map, for the windowed child
    // of a test under Xvfb. Null when the window cannot open or a step never comes.
    std::unique_ptr<engine::Display> OpenWindow(const WindowBoot& boot = {}) {
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        NxApplication::Clear();
        BaseUser::ResetInstance();
        engine::RuntimeOptions o;
        o.headless = false;
        o.fixedFrames = true;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        std::unique_ptr<engine::Display> d = engine::Display::Open(*rt, {boot.width, boot.height, "gatewatch", false, false, true});
        if (!d) return nullptr;
        if (boot.prepare) boot.prepare();
        StateServices::UseGameServices();
        WireCurrencies();
        RootSceneBuilder::ExtraObjects().clear();
        if (boot.objects) boot.objects();
        MetaScenes::Register();
        if (boot.wiring) boot.wiring();
        MainMenuScene::DataStep() = [player = boot.player, skip = boot.skipMap0](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            if (skip) BaseUser::Instance().TutorialData().skipMap0 = 1;
            if (player) player();
            done();
        };
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        if (!rt->LoadScene(RootSceneBuilder::SCENE_NAME)) return nullptr;
        rt->Step();
        mgr = NxSceneManager::Instance();
        if (!RunUntil([&] {
                auto* title = Ctrl<MainMenuScene>("MainMenu");
                return title && title->readyGo.Get() && title->readyGo->activeSelf();
            }))
            return nullptr;
        if (boot.atTitle) boot.atTitle(d.get());
        if (!boot.toWorldMap) return d;
        if (!Press("MainMenu", "Canvas/ReadyGo")) return nullptr;
        if (!RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); })) return nullptr;
        return d;
    }
    void TearDown() override {
        GamePlayStandIn::onOpen = nullptr;
        // The rating counters live for a run: one test's streaks would open the next test's prompts.
        RatingService::Reset();
        rt.reset();
        NxApplication::Clear();
        RootSceneBuilder::ExtraObjects().clear();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        StateServices::Reset();
        Data::GameData::Source() = nullptr;
        // The next test's process starts with the device's clock, unsynced: a clock this test
        // synced (or offset) would open the calendar's arrival popup over its world map.
        TimeManager::Reset();
        TimeManager::deltaMilisecondsWithServer = 0;
        CloseStore();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void OpenStore() {
        store_ = std::make_unique<engine::PrefsStore>();
        store_->Open(dir_ / "prefs.sqlite");
        engine::PlayerPrefs::SetCurrent(store_.get());
        engine::ProtectedPrefs::SetSecret("meta-test-secret");
    }
    void CloseStore() {
        engine::PlayerPrefs::SetCurrent(nullptr);
        if (store_) store_->Close();
        store_.reset();
    }

    void Settle() {
        for (int i = 0; i < 600 && mgr->IsBusy(); ++i) rt->Step();
        rt->RunFrames(3);
    }
    // Steps until `done` holds (at most `seconds` of frames).
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            rt->Step();
        }
        return done();
    }
    // Steps until the last button's double-tap guard has lifted, as it has before a player's next tap.
    void AwaitTapGuard() {
        RunUntil([] {
            BlockDoubleClickLoading* guard = BlockDoubleClickLoading::instance.Get();
            return !guard || !guard->IsBlocking();
        }, 2);
    }
    engine::Object* Widget(const std::string& scene, const std::string& path) {
        engine::Object* root = mgr->GetRoot(scene);
        return root ? root->FindChild(path) : nullptr;
    }
    bool Press(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        // A toggle (an item of a single choice) is pressed as a tap would.
        auto* t = o && !b ? o->GetComponent<engine::ui::Toggle>() : nullptr;
        const bool pressed = (b && b->Press()) || (t && t->Press());
        Settle();
        return pressed;
    }
    template <class T>
    T* Ctrl(const std::string& scene) {
        return dynamic_cast<T*>(mgr->GetController(scene));
    }
    bool Top(const std::string& scene) {
        auto stack = mgr->CurrentScreenStack();
        return mgr->PopUpStack().empty() && !stack.empty() && stack.back() == scene && mgr->IsSceneActive(scene);
    }
    // Title screen to world map: the chain, the bar, the tap.
    void ToWorldMap() {
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        })) << "the title screen never became ready";
        if (!mgr->IsSceneActive("WorldMap")) {
            ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        }
        // A new player goes on from the world map into the first battle at once.
        ASSERT_TRUE(RunUntil([&] { return (mgr->IsSceneActive("WorldMap") && !mgr->IsBusy()) || GamePlayStandIn::opened > 0; }));
        Settle();
    }
    // A player past the first battle (the world map then does not start it by itself).
    void FinishFirstTutorial() {
        auto& info = BaseUser::Instance().InfoData();
        info.Maps[0].Star = 1;
        BaseUser::Instance().MoneyData().RefreshData();
        SeenTodaysCalendar();
    }
    // Today's calendar was shown earlier in this run, so the world map's arrival chain does not
    // open it over the map.
    static void SeenTodaysCalendar() { BaseUser::Instance().Daily().Rollup().SetFirstOpened(true); }

    std::unique_ptr<engine::Runtime> rt;
    NxSceneManager* mgr = nullptr;
    fs::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
};

} // namespace metatest
