// Every screen a player opens from the world map answers its buttons as the game's buttons do,
// in the running game under Xvfb (a child run of this program): each shown button of the screen
// has its button component (click sound, punch, double-tap guard), and a button tapped twice
// through the pointer within 0.1 s acts once, with one click sound, and punches back to its
// scale. Each screen is kept as a screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/SoundManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "tests/app/GameWindow.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;
using gamewindow::GameWindow;

namespace {

fs::path Dir() { return fs::temp_directory_path() / ("gw_buttons_window_" + std::to_string(getppid())); }

// The screens, the world map's button that opens each, and a button of the screen that leaves
// the screen up when tapped (the one tapped twice).
struct Screen {
    const char* open;  // the button that opens the screen
    const char* scene;
    const char* tap;
    bool again;        // the button is still there to tap after the first tap's action
    const char* shot;
};
const Screen kScreens[] = {
    {"BtnQuest", "QuestScene", "Tab1", true, "buttons_quest.png"},
    {"BtnDailyGift", "RollupScene", "Tab1", true, "buttons_calendar.png"},
    {"BtnTrialHero", "TrialHeroScene", "Day1", false, "buttons_trial_hero.png"},
    {"BtnRewardVideo", "RewardVideoScene", "RewardBtn", false, "buttons_reward_video.png"},
    {"BtnShop", "ShopScene", "Tab1", true, "buttons_shop.png"},
    {"BtnVip", "VipScene", "BtnNext", true, "buttons_vip.png"},
    {"BtnHero", "HeroScene", "Tab1", true, "buttons_hero.png"},
    {"BtnEncyclopedia", "EncyclopediaScene", "Entry1", false, "buttons_encyclopedia.png"},
};

engine::Object* FindShownButton(engine::Object* o, const std::string& name) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    if (o->name() == name && o->GetComponent<engine::ui::Button>()) return o;
    for (engine::Object* c : o->children())
        if (engine::Object* f = FindShownButton(c, name)) return f;
    return nullptr;
}

std::string PathOf(engine::Object* o, engine::Object* root) {
    std::string p;
    for (; o && o != root; o = o->parent()) p = o->name() + (p.empty() ? "" : "/") + p;
    return p;
}

// The shown buttons under `root` that no button component answers (a cell answers its child's
// button from the cell, so the parents are looked at too).
std::vector<std::string> Silent(engine::Object* root) {
    std::vector<std::string> out;
    if (!root) return {"no root"};
    for (auto* b : root->GetComponentsInChildren<engine::ui::Button>(false)) {
        bool answered = false;
        for (engine::Object* o = b->gameObject(); o && !answered; o = o->parent())
            for (BaseButtonUI* ui : o->GetComponents<BaseButtonUI>())
                if (!ui->Superseded() && ui->btn.Get() == b) answered = true;
        if (!answered) out.push_back(PathOf(b->gameObject(), root));
    }
    return out;
}

std::vector<std::string> Buttons(engine::Object* root) {
    std::vector<std::string> out;
    if (root)
        for (auto* b : root->GetComponentsInChildren<engine::ui::Button>(false)) out.push_back(PathOf(b->gameObject(), root));
    return out;
}

void Walk(GameWindow& g) {
    auto& info = BaseUser::Instance().InfoData();
    for (int m = 0; m < 4; ++m) info.Maps[size_t(m)].Star = 3;
    BaseUser::Instance().TutorialData().skipMap0 = 1;
    ASSERT_TRUE(g.ToWorldMap());
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound);
    const int ring = int(sound->multipleAudioSourceController.audioSources.size());
    ASSERT_GT(ring, 0);
    EXPECT_EQ(Silent(g.mgr->GetRoot("WorldMap")), std::vector<std::string>{}) << "the world map";
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.scene);
        ASSERT_TRUE(g.ClearPopups());
        engine::Object* grid = g.Widget("WorldMap", "Grid");
        if (grid && !grid->activeSelf()) g.Press("WorldMap", "BtnExtra");
        ASSERT_TRUE(g.Press("WorldMap", s.open)) << s.open;
        ASSERT_TRUE(g.Shown(s.scene));
        g.runtime->RunFrames(40);
        engine::Object* root = g.mgr->GetRoot(s.scene);
        EXPECT_EQ(Silent(root), std::vector<std::string>{});
        engine::Object* tap = FindShownButton(root, s.tap);
        ASSERT_TRUE(tap) << "shown buttons: " << testing::PrintToString(Buttons(root));
        int clicks = 0;
        tap->GetComponent<engine::ui::Button>()->onClick().AddListener([&clicks] { ++clicks; });
        auto* canvas = engine::ui::Canvas::Of(tap);
        ASSERT_TRUE(canvas);
        const engine::Vec2 at = canvas->ToScreen(engine::ui::RectTransform::Of(tap)->WorldCenter());
        const float scale = tap->localScale().x;
        const int before = sound->multipleAudioSourceController.activeAudioSource;
        auto tapOnce = [&] {
            engine::Input::SimulateMouseMove(at);
            engine::Input::SimulateMouseDown(at);
            g.runtime->Step();
            engine::Input::SimulateMouseUp(at);
            g.runtime->Step();
        };
        tapOnce();
        EXPECT_EQ(clicks, 1) << "the first tap reaches " << s.tap;
        tapOnce();  // two frames later: within 0.1 s
        EXPECT_EQ(clicks, 1) << "the second tap within 0.1 s is swallowed";
        EXPECT_NE(tap->localScale().x, scale) << "the tapped button punches";
        EXPECT_EQ((sound->multipleAudioSourceController.activeAudioSource - before + ring) % ring, 1) << "one click sound";
        g.runtime->RunFrames(30);
        EXPECT_FLOAT_EQ(tap->localScale().x, scale) << "the punch ends at the button's scale";
        if (s.again) {
            tapOnce();
            EXPECT_EQ(clicks, 2) << "a tap after the guard reaches it again";
        }
        g.Shot(s.shot);
        EXPECT_TRUE(g.mgr->IsSceneActive(s.scene)) << "the screen is still up for its picture";
        g.mgr->CloseAllPopUp();
        g.Settle();
        g.mgr->GoHome();
        g.Settle();
        ASSERT_TRUE(g.RunUntil([&] { return g.mgr->IsSceneActive("WorldMap") && !g.mgr->IsBusy(); }));
    }
}

} // namespace

TEST(ButtonsWindowTest, EveryScreensButtonsSoundPunchAndSwallowASecondTapUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        GameWindow g;
        ASSERT_TRUE(g.Start(dir));
        Walk(g);
        g.Stop();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const screentest::ChildRun run = screentest::RunWindowedChild("ButtonsWindowTest.*", dir, 0, "");
    ASSERT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    std::vector<std::string> shots;
    for (const Screen& s : kScreens) {
        EXPECT_TRUE(fs::exists(dir / s.shot)) << s.shot;
        shots.push_back(s.shot);
    }
    screentest::KeepShots(dir, shots);
    fs::remove_all(dir);
}
