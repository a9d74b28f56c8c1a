// The road of a player drawn in a real X window under Xvfb (a child run of this program): the
// title screen, the world map with its currency bar, the settings with a switch off, the language
// popup, a question popup, the loading overlay, the hero selection of map 0 and its battle, each
// kept as a screenshot (copied to $GW_KEEP_SHOTS when it is set). The screenshots show the painted
// pictures of the art package where it is installed, not the generated stand-ins.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "battle/game/GameController.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapController.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/CurrencyBar.h"
#include "meta/title/WorldMapSettingScene.h"
#include "state/progress/Money.h"
#include "state/user/TutorialData.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using screentest::Colours;

// The test body below runs twice. The first run starts this same program again under a virtual
// screen and then checks the exit code and the pictures; the second run finds its variables set,
// walks the road and saves the pictures. The class adds nothing to its base, but its name is what
// the filter on the child's command line picks out, so the two must be renamed together.
class MetaWindowTest : public MetaTest {};

TEST_F(MetaWindowTest, TitleWorldMapHeroSelectionAndBattleUnderXvfb) {
    // Both variables have to be set for the windowed branch: one names the picture folder, the
    // other marks the run as the child. The command line further down sets both, so the child does
    // not start a child of its own.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        // Filled in the atTitle callback, because the world map is already on the screen when
        // OpenWindow returns. It is compared at the end, together with mapColours.
        int titleColours = 0;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                // The road ends in a battle, so the battle's scene is registered along with the
                // others.
                GamePlayScene::Register();
            },
            .player = [&] {
                // A player three maps in, with three, two and one stars: the world map shows them,
                // the next map as new and the maps after it locked on the road.
                auto& info = BaseUser::Instance().InfoData();
                // 3 - id gives map 0 three stars, map 1 two and map 2 one. The star check on the
                // map buttons uses the same formula, so change both together.
                for (int id = 0; id < 3; ++id)
                    if (Data::MapItem* m = info.GetMap(id)) m->Star = 3 - id;
            },
            .atTitle = [&](engine::Display* d) {
                rt->RunFrames(3);
                // A failed ASSERT in a lambda leaves the lambda and not the test: the failure is
                // recorded, titleColours stays 0 and the walk goes on.
                ASSERT_TRUE(d->SaveScreenshot((out / "title.png").string()));
                titleColours = Colours(*d);
            },
        });
        ASSERT_TRUE(d);
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / "worldmap.png").string()));
        // Counted now, before any popup covers the map.
        const int mapColours = Colours(*d);
        auto* hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        {
            // Index 3 is read below without a bounds check and the loop over the locked maps
            // starts at index 4, so a shorter list has to stop the test here.
            ASSERT_GE(hub->listBtnMap.size(), 6u);
            for (int id = 0; id < 3; ++id) {
                ButtonMapUI* b = hub->listBtnMap[size_t(id)].Get();
                ASSERT_TRUE(b && b->gameObject()->activeSelf()) << "map " << id;
                EXPECT_EQ(b->ShownStars(), 3 - id) << "map " << id;
                EXPECT_FALSE(b->LockShown());
            }
            ButtonMapUI* next = hub->listBtnMap[3].Get();
            // Maps 0 to 2 have stars, so map 3 is the first one not yet won and carries the badge.
            EXPECT_TRUE(next->gameObject()->activeSelf() && next->Badge() == "new");
            int locked = 0;
            for (size_t i = 4; i < hub->listBtnMap.size(); ++i)
                if (ButtonMapUI* b = hub->listBtnMap[i].Get(); b && b->LockShown()) {
                    EXPECT_FALSE(b->gameObject()->activeSelf()) << "a locked map takes no tap";
                    ++locked;
                }
            EXPECT_GE(locked, 1) << "the maps ahead show on the road, locked";
        }
        {
            // The currency bar shows what the player holds.
            engine::Object* barObject = Widget("WorldMap", "Canvas/CurrencyBar");
            // A missing object and a missing component both end as a null bar, so the one ASSERT
            // below covers them.
            auto* bar = barObject ? barObject->GetComponent<CurrencyBar>() : nullptr;
            ASSERT_TRUE(bar);
            const Money& money = BaseUser::Instance().MoneyData();
            // The cast drops a fraction, so the label must be the plain whole number, without
            // separators. Slot 0 is held against the gems and slot 1 against the crystals.
            EXPECT_EQ(bar->Shown(0), std::to_string(static_cast<long long>(money.Gem())));
            EXPECT_EQ(bar->Shown(1), std::to_string(static_cast<long long>(money.Crystal())));
        }
        // The settings with the sound switched off: one empty box, the other switches ticked.
        const std::string settings = WorldMapSettingScene::SCENE_NAME;
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSetting"));
        // Waits for the scene to be active and for the manager to be idle, so that the next press
        // does not fall into a scene change. The same pair of conditions follows the other
        // openings and closings.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(settings) && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press(settings, "Canvas/Panel/BtnSound"));
        rt->RunFrames(30);
        ASSERT_TRUE(d->SaveScreenshot((out / "settings.png").string()));
        // A second press turns the sound on again, so the rest of the road runs with the switch as
        // it was.
        ASSERT_TRUE(Press(settings, "Canvas/Panel/BtnSound"));
        // The language popup fits the window.
        ASSERT_TRUE(Press(settings, "Canvas/Panel/BtnLanguage"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectLanguageScene") && !mgr->IsBusy(); }));
        rt->RunFrames(30);
        ASSERT_TRUE(d->SaveScreenshot((out / "language.png").string()));
        {
            engine::Object* panel = Widget("SelectLanguageScene", "Canvas/Panel");
            ASSERT_TRUE(panel);
            // The bounds are measured from the bottom of the window, which is 720 high as set on
            // the child's command line. A panel 600 high with its foot at 60 ends at 660 and fits;
            // with its foot at 150 it would end at 750 and fail.
            const engine::LocalRect r = engine::ui::RectTransform::Of(panel)->WorldBounds();
            EXPECT_GE(r.y, 0) << "the popup's foot is inside the window";
            EXPECT_LE(r.y + r.h, 720) << "the popup's head is inside the window";
        }
        ASSERT_TRUE(Press("SelectLanguageScene", "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive("SelectLanguageScene") && !mgr->IsBusy(); }));
        // The account popup of the settings, a name typed in.
        ASSERT_TRUE(Press(settings, "Canvas/Panel/BtnAccount"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("AccountScene") && !mgr->IsBusy(); }));
        // Typing the name is optional: if the field is not found, the picture is taken with the
        // field as it stands.
        if (engine::Object* f = Widget("AccountScene", "Canvas/Panel/NameField"))
            if (auto* field = f->GetComponent<engine::ui::InputField>()) field->SetText("ann_player");
        rt->RunFrames(30);
        ASSERT_TRUE(d->SaveScreenshot((out / "account.png").string()));
        ASSERT_TRUE(Press("AccountScene", "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive("AccountScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press(settings, "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(settings) && !mgr->IsBusy(); }));
        // A question popup over the map.
        PopUpUtils::ShowRequirePopup("Spend 50 gems to open the chest?", [](bool) {}, "Chest");
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(SceneNameConstants::REQUIRE_POPUP) && !mgr->IsBusy(); }));
        rt->RunFrames(30);
        ASSERT_TRUE(d->SaveScreenshot((out / "popup.png").string()));
        ASSERT_TRUE(Press(SceneNameConstants::REQUIRE_POPUP, "Canvas/Panel/BtnNo"));
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(SceneNameConstants::REQUIRE_POPUP) && !mgr->IsBusy(); }));
        // The loading overlay.
        mgr->ShowLoading(0.5f, 0, true);
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / "loading_overlay.png").string()));
        // The overlay has to go before the battle, since the wait after Play also asks that no
        // loading is shown.
        mgr->HideLoading(true);
        rt->RunFrames(5);
        // Chooses the map through the controller and not by a tap on its button, so this step does
        // not depend on where the button lies.
        hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        Settle();
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / "heroselect.png").string()));
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
        // The scene becoming active is not enough: the controller must exist and have finished its
        // start-up, and the overlay must be gone. Instance() is tested before startUpDone is read,
        // because it may still be null while the scene loads.
        ASSERT_TRUE(RunUntil([&] {
            return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone &&
                   !mgr->IsBusy() && !mgr->IsShowLoading();
        })) << "Play starts the battle of map 0";
        rt->RunFrames(60);
        ASSERT_TRUE(d->SaveScreenshot((out / "map0_battle.png").string()));
        // A low bar that tells a drawn battle from a blank window, and is asked for with or
        // without the art package.
        EXPECT_GT(Colours(*d), 8) << "the battle is drawn";
        // The hook is reached through a static function, so a step left in it would outlive this
        // test.
        MainMenuScene::DataStep() = nullptr;
        // The painted pictures are asked for just where the package is installed. Without it the
        // 100-colour bars do not apply.
        if (engine::ArtResolver::PackagePresent()) {
            EXPECT_FALSE(engine::ArtResolver::MappedFile("Worldmap/page_0").empty());
            EXPECT_FALSE(engine::ArtResolver::MappedFile("Worldmap/title").empty());
            EXPECT_GT(titleColours, 100) << "the title screen shows its painting";
            EXPECT_GT(mapColours, 100) << "the world map shows its painting";
        }
        // Without this return the child would go on into the parent's branch and start another
        // run.
        return;
    }
    // From here on it is the parent's run. A non-zero status means the shell did not find
    // xvfb-run, and the test is skipped, not failed.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The command runs in a shell, where /proc/self/exe would name another program, so the path is
    // built from this process's own id. It stays valid because system() waits here until the child
    // ends. The child's output goes to child.log, so that it can be quoted on failure.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=MetaWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    // If the log cannot be opened, the text stays empty and the exit code still decides.
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Quotes the last 6000 characters at most: a log of 10000 is cut from 4000 on. The size test
    // is needed because the subtraction is unsigned and would wrap for a shorter log.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    EXPECT_TRUE(fs::exists(shots / "title.png"));
    // These names must match the ones saved in the child's branch; a new picture has to be added
    // in both places.
    const char* const files[] = {"title.png",       "worldmap.png",          "settings.png",     "language.png",
                                 "account.png",     "popup.png",       "loading_overlay.png",   "heroselect.png",   "map0_battle.png"};
    for (const char* f : files) EXPECT_TRUE(fs::exists(shots / f)) << f;
    // Keeping the pictures is an extra: errors from making the folder or copying a file go into ec
    // and do not fail the test. Pictures from an earlier run are overwritten.
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const char* f : files)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace metatest
