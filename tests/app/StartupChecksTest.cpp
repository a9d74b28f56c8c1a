/*
 * Exercises the checks made before the game starts: whether the assets folder is usable, whether a
 * display is set and whether sound is likely to work. The display and sound checks get their
 * environment from a map instead of the real process, and the files they look for are built in a
 * temporary folder that is made new for each test. The results therefore do not depend on the
 * desktop or sound card of the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "StartupChecks.h"

namespace fs = std::filesystem;

namespace {
// The map is captured by value, so the lookup stays valid after the caller's temporary is gone. An
// absent name gives nullopt, which is distinct from a variable set to an empty string.
StartupChecks::EnvLookup Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

class StartupChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gw_checks_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
} // namespace

TEST_F(StartupChecksTest, AssetsFolderMustBeTheGames) {
    EXPECT_NE(StartupChecks::CheckAssetsFolder(""), "");
    std::string missing = StartupChecks::CheckAssetsFolder((dir / "nowhere").string());
    EXPECT_NE(missing.find((dir / "nowhere").string()), std::string::npos) << missing;
    fs::create_directories(dir / "tables");
    // An empty result means the folder passed. With tables present, the message has to name texts/
    // and leave tables/ out.
    std::string partial = StartupChecks::CheckAssetsFolder(dir.string());
    EXPECT_NE(partial.find("texts/"), std::string::npos) << partial;
    EXPECT_EQ(partial.find("tables/"), std::string::npos) << partial;
    fs::create_directories(dir / "texts");
    fs::create_directories(dir / "settings");
    EXPECT_EQ(StartupChecks::CheckAssetsFolder(dir.string()), "");
    // The shipped folder passes.
    EXPECT_EQ(StartupChecks::CheckAssetsFolder(GW_TEST_DIR "/../../assets"), "");
}

TEST_F(StartupChecksTest, DisplayFoundOnlyWhereOneIsSet) {
    struct Case {
        std::map<std::string, std::string> env;
        bool available;
        std::string driver;
    };
    // The x11 driver is preferred when DISPLAY stands alone. Adding WAYLAND_DISPLAY, or naming a
    // driver in SDL_VIDEODRIVER, leaves the preference empty.
    const Case cases[] = {
        {{}, false, ""},
        {{{"DISPLAY", ":0"}}, true, "x11"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true, ""},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, true, ""},
        {{{"SDL_VIDEODRIVER", "dummy"}}, true, ""},
    };
    for (const auto& c : cases) {
        auto r = StartupChecks::CheckDisplay(Env(c.env));
        EXPECT_EQ(r.available, c.available) << c.env.size();
        EXPECT_EQ(r.preferDriver, c.driver);
        if (!c.available) {
            EXPECT_NE(r.reason.find("no display"), std::string::npos);
        }
    }
}

TEST_F(StartupChecksTest, SoundDeviceFromServerSocketOrPlaybackDevice) {
    fs::path snd = dir / "snd";
    fs::create_directories(snd);
    std::ofstream(snd / "controlC0").put('x');
    std::ofstream(snd / "pcmC0D0c").put('x'); // capture only
    EXPECT_FALSE(StartupChecks::SoundDeviceLikely(Env({}), snd.string()));
    EXPECT_FALSE(StartupChecks::SoundDeviceLikely(Env({}), (dir / "none").string()));
    EXPECT_TRUE(StartupChecks::SoundDeviceLikely(Env({{"SDL_AUDIODRIVER", "dummy"}}), snd.string()));
    fs::create_directories(dir / "run" / "pulse");
    std::ofstream(dir / "run" / "pulse" / "native").put('x');
    EXPECT_TRUE(StartupChecks::SoundDeviceLikely(Env({{"XDG_RUNTIME_DIR", (dir / "run").string()}}), snd.string()));
    // The trailing p marks a playback device in ALSA's naming, where c is capture. This one file
    // turns the first refusal above into a yes with the same empty environment.
    std::ofstream(snd / "pcmC0D0p").put('x');
    EXPECT_TRUE(StartupChecks::SoundDeviceLikely(Env({}), snd.string()));
}
