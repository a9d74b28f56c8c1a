/*
 * Lets tests drive the scene manager and read back what it did. Controllers push each hook into a
 * journal shared by the whole process, and the fixture steps the runtime until the manager is
 * idle, then picks out the lines of one scene. SetUp registers the scenes and adds the helper
 * components first, because adding the manager already opens the title screen. The journal and the
 * scene table outlive a test, so SetUp clears both.
 */
#pragma once
// A runtime with the long-lived objects of the first scene (scheduler, event system, sound,
// click guard, scene manager) and test screens that write every controller hook to a journal.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/core/SoundManager.h"

// A static inside an inline function is one object for the whole program, so every source file
// that includes this header sees the same journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes its hooks as "<scene>:<hook>".
class RecController : public NxController {
public:
    void Awake() override {
        // The base call is what lets the manager cache the scene, so it has to stay.
        NxController::Awake();
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnSet(const std::any& data) override {
        // The pointer form of any_cast gives null for empty data or another type instead of
        // throwing. A test must pass a std::string: a bare literal is a const char* and would be
        // noted as plain OnSet.
        const std::string* s = std::any_cast<std::string>(&data);
        Note(s ? "OnSet=" + *s : "OnSet");
    }
    void OnSet(const std::any&, bool isWatchAds, int ratio) override {
        Note("OnSetAds=" + std::to_string(isWatchAds) + "," + std::to_string(ratio));
    }
    void OnShow() override { Note("OnShow"); }
    void OnHide() override { Note("OnHide"); }
    void OnBackKeyPressed() override { Note("Back"); }
    void AllowBackKeyHook(bool on) { SetCanProcessBackKey(on); }
    // The prefix is the name of the object that carries the controller, so the controller has to
    // sit on the scene's root.
    void Note(const std::string& hook) { Journal().push_back(gameObject()->name() + ":" + hook); }
};

// A controller whose creation hook does not call the base: its scene is never cached.
class NoCacheController : public RecController {
public:
    void Awake() override { Note("Awake"); }
};

inline void PlainScene(engine::Object* root) {
    root->AddComponent<RecController>();
    engine::Object* canvas = ScreenWidgets::Canvas(root);
    ScreenWidgets::Panel(canvas, "Panel", {400, 300});
}

// The slide makes showing and hiding take time, so a test can look at the manager halfway through.
inline void SlidingScene(engine::Object* root) {
    root->AddComponent<RecController>();
    engine::Object* canvas = ScreenWidgets::Canvas(root);
    engine::Object* panel = ScreenWidgets::Panel(canvas, "Panel", {400, 300});
    panel->AddComponent<NxuGUIHorizontalSlideAnimation>();
}

class ScreensTest : public ::testing::Test {
public:
    void SetUp() override {
        NxApplication::Clear();
        Journal().clear();
        engine::RuntimeOptions o;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        for (const char* n : {"MainMenu", "WorldMap", "ScreenB", "PopB", "GamePlay"}) NxApplication::RegisterScene(n, PlainScene);
        for (const char* n : {"ScreenA", "PopA"}) NxApplication::RegisterScene(n, SlidingScene);
        NxApplication::RegisterScene("NoCache", [](engine::Object* r) { r->AddComponent<NoCacheController>(); });
        NxApplication::RegisterScene("NoController", [](engine::Object* r) { ScreenWidgets::Canvas(r); });
        boot = engine::Object::Create("Boot");
        boot->DontDestroyOnLoad();
        boot->AddComponent<Invoke::InvokeCallbackUtils>();
        boot->AddComponent<engine::ui::EventSystem>();
        sound = boot->AddComponent<SoundManager>();
        boot->AddComponent<BlockDoubleClickLoading>();
        BeforeManager();
        RootSceneBuilder::RegisterScenes();
        // Added last: it starts opening scenes at once and needs the registrations and helpers
        // above.
        mgr = boot->AddComponent<NxSceneManager>();
    }
    void TearDown() override {
        // The runtime goes first, while the scene table still stands. The raw pointers below are
        // not to be used after this.
        rt.reset();
        NxApplication::Clear();
    }
    // For components that must already be on the boot object when the manager starts.
    virtual void BeforeManager() {}

    void Frames(int n) { rt->RunFrames(n); }
    void Seconds(double s) { rt->RunFor(s); }
    // Runs frames until the manager is idle (at most ~5 s).
    void Settle() {
        // The limit makes a manager that stays busy fail the test's checks instead of hanging it.
        for (int i = 0; i < 300 && mgr->IsBusy(); ++i) rt->Step();
        rt->RunFrames(2);
    }
    // Null when the scene has no controller or one that keeps no journal.
    RecController* Ctrl(const std::string& name) { return dynamic_cast<RecController*>(mgr->GetController(name)); }
    engine::Object* Widget(const std::string& scene, const std::string& path) {
        engine::Object* root = mgr->GetRoot(scene);
        return root ? root->FindChild(path) : nullptr;
    }
    std::vector<std::string> Stack() { return mgr->CurrentScreenStack(); }
    // The journal lines of one scene, in order.
    std::vector<std::string> Of(const std::string& scene) {
        // The colon is part of the prefix, so a scene whose name merely begins the same does not
        // match. "ScreenA:OnSet=a" becomes "OnSet=a".
        std::vector<std::string> out;
        for (auto& l : Journal())
            if (l.rfind(scene + ":", 0) == 0) out.push_back(l.substr(scene.size() + 1));
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::Object* boot = nullptr;
    SoundManager* sound = nullptr;
    NxSceneManager* mgr = nullptr;
};

using Hooks = std::vector<std::string>;
