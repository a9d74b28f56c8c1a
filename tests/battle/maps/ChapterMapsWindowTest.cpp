// One map of every chapter drawn in a real X window under Xvfb (a child run of this program): its
// ground, roads, build spots, scenery and creatures with the first wave on the road. Where the
// art package is installed the pictures are its paintings, not the generated stand-ins.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "tests/battle/interface/InterfaceFixture.h"
#include "tests/support/ScreenColours.h"

namespace interfacetest {
namespace {

namespace fs = std::filesystem;

// The middle map of each of the eight chapters, and the maps whose roads were laid last (each on
// its chapter's ground, none a copy of another map).
constexpr int kChapterMaps[] = {2, 7, 12, 17, 22, 27, 32, 37, 21, 23, 28, 31, 38};

std::string ShotName(int map) { return "chapter_" + std::to_string(map / 5 + 1) + "_map_" + std::to_string(map) + ".png"; }

class ChapterMapsWindowTest : public InterfaceTest {};

TEST_F(ChapterMapsWindowTest, OneMapOfEveryChapterUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        for (int map : kChapterMaps) {
            SCOPED_TRACE("map " + std::to_string(map));
            BattleSetup s;
            s.mapId = map;
            s.heroes = {0, 2};
            Open(s, false);
            ASSERT_TRUE(display);
            rt->RunFrames(5);
            ASSERT_NO_FATAL_FAILURE(ResumeIfPaused());
            auto* buttons = StartButtonManager::Instance();
            ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
            buttons->ShownButtons().front()->OnPressed();
            rt->Step();
            buttons->ShownButtons().front()->OnPressed();
            rt->RunFrames(240);
            display->Present();
            ASSERT_TRUE(display->SaveScreenshot((out / ShotName(map)).string()));
            auto* field = GameController::Instance() ? GameController::Instance()->mapObject : nullptr;
            ASSERT_TRUE(field);
            engine::Object* scenery = field->FindChild("Environment");
            ASSERT_TRUE(scenery);
            EXPECT_GE(scenery->childCount(), 4) << "the map places its scenery and creatures";
            if (engine::ArtResolver::PackagePresent()) {
                EXPECT_GT(screentest::Colours(*display), 150) << "the map shows the package's painted pictures";
            }
            Close();
        }
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = fs::temp_directory_path() / ("gw_chapter_maps_" + std::to_string(::getpid()));
    fs::create_directories(shots);
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=ChapterMapsWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (int map : kChapterMaps) {
        EXPECT_TRUE(fs::exists(shots / ShotName(map))) << ShotName(map);
        if (const char* keep = std::getenv("GW_KEEP_SHOTS"); keep && fs::exists(shots / ShotName(map)))
            fs::copy_file(shots / ShotName(map), fs::path(keep) / ShotName(map), fs::copy_options::overwrite_existing);
    }
    fs::remove_all(shots);
}

} // namespace
} // namespace interfacetest
