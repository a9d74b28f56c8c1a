/*
 * Checks how a clip path becomes sound: through a row of the clip tables to a file of the art
 * package, or to a short generated tone when the row, the file or the package is absent. The
 * fixture writes a small package, its tables and its settings into a temporary directory, and its
 * tests choose the package directory through Settings before they load clips. The streaming test
 * reopens audio on a device, and the last test reads the installed package instead of the
 * fixture's.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtTable.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void Write(const fs::path& f, const std::string& text) {
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << text;
}

// A mono 16-bit 8 kHz WAV of `seconds` of silence.
void Wav(const fs::path& f, float seconds) {
    fs::create_directories(f.parent_path());
    // Half a second gives 4000 samples and so 8000 data bytes.
    uint32_t rate = 8000, n = static_cast<uint32_t>(seconds * rate), data = n * 2;
    std::ofstream o(f, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + data);
    o << "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, 8000 samples and 16000 bytes a second, 2
    // bytes a sample frame, 16 bits.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    o << "data";
    u32(data);
    std::string zeros(data, '\0');
    o.write(zeros.data(), data);
}
} // namespace

// Headless: clips of the art package are found through the clip tables, silently.
class ArtClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("GW_ART_DIR");
        // Process id and test name keep tests that run at the same time out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("gw_artclips_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        pkg = dir / "package";
        Write(dir / "art" / "sounds.csv", "path,side,files\n"
                                          "towers/build,,build.wav\n"
                                          "towers/missing,,nothing-here.wav\n"
                                          "bad row\n");
        Wav(pkg / "sounds" / "build.wav", 0.5f);
        Wav(pkg / "music" / "theme.wav", 2.0f);
        Wav(pkg / "music" / "other.wav", 2.0f);
        Write(dir / "art" / "music.csv", "path,side,files\nmusic/menu_theme,,theme.wav\nmusic/map_0,,other.wav\n");
        // An earlier test may have left audio open, so it is closed before the headless start; the
        // clip cache is emptied below for the same reason.
        AudioSystem::Shutdown();
        RuntimeOptions opt;
        opt.assetsDir = dir.string();
        rt = std::make_unique<Runtime>(opt);
        AudioSystem::Init(true);
        AudioClip::ClearCache();
    }
    // Reopens the audio system on the test environment's dummy device; false without one.
    bool Audible() {
        AudioSystem::Shutdown();
        return AudioSystem::Init(false);
    }
    void TearDown() override {
        // The sources go with the runtime while the audio system is still up.
        rt.reset();
        AudioSystem::Shutdown();
        AudioClip::ClearCache();
        std::error_code ec;
        // Given an error code, remove_all reports a failure there instead of throwing out of the
        // teardown.
        fs::remove_all(dir, ec);
    }
    void Settings(const fs::path& dataDir) {
        // The path goes into the JSON as it is, so it must hold no character that JSON would
        // escape.
        Write(dir / "settings" / "art.json", R"({ "dataDir": ")" + dataDir.string() +
                                                 R"(", "soundFolders": ["sounds"], "musicFolders": ["music"] })");
        // Clips resolved under the former settings must not be served again.
        AudioClip::ClearCache();
    }
    fs::path dir, pkg;
    std::unique_ptr<Runtime> rt;
};

TEST_F(ArtClipsTest, MappedClipsAndTracksComeFromThePackage) {
    Settings(pkg);
    ConsoleCapture log;
    auto build = AudioClip::Load("towers/build");
    ASSERT_TRUE(build);
    EXPECT_FALSE(build->generated());
    // The file's 0.5 s also tells it from a tone, which stays under 0.4 s.
    EXPECT_NEAR(build->length(), 0.5f, 0.01f);
    auto theme = AudioClip::Load("music/menu_theme");
    EXPECT_FALSE(theme->generated());
    EXPECT_NEAR(theme->length(), 2.0f, 0.01f);
    EXPECT_TRUE(AudioClip::Load("towers/sell")->generated()); // unmapped: its tone
    // A row whose file is missing plays its tone, with one line.
    EXPECT_TRUE(AudioClip::Load("towers/missing")->generated());
    // The second load must not log again, as the count of 1 below shows.
    EXPECT_TRUE(AudioClip::Load("towers/missing")->generated());
    EXPECT_EQ(log.Count("\"nothing-here.wav\" for \"towers/missing\""), 1);
    EXPECT_EQ(log.Count("[Art] art/sounds.csv:4:"), 1); // the bad row
}

TEST_F(ArtClipsTest, AbsentPackagePlaysTonesWithOneLine) {
    Settings(dir / "no_such_package");
    ConsoleCapture log;
    for (const char* p : {"towers/build", "music/menu_theme", "towers/missing"}) {
        auto c = AudioClip::Load(p);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->generated()) << p;
        EXPECT_LT(c->length(), 0.4f);
    }
    // Three loads share a single line: the absence belongs to the package, not to each clip.
    EXPECT_EQ(log.Count("not installed"), 1);
    // A source plays it in silence as before.
    auto* src = Object::Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip("towers/build");
    src->Play();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(ArtClipsTest, MusicTracksStreamOnTheOneMusicStream) {
    Settings(pkg);
    if (!Audible()) GTEST_SKIP() << "no audio device";
    auto theme = AudioClip::Load("music/menu_theme");
    ASSERT_TRUE(theme && theme->music());
    EXPECT_EQ(theme->chunk(), nullptr); // not decoded whole
    EXPECT_NEAR(theme->length(), 2.0f, 0.05f);
    EXPECT_EQ(AudioClip::Load("towers/build")->music(), nullptr); // a sound stays a chunk
    EXPECT_NE(AudioClip::Load("towers/build")->chunk(), nullptr);

    auto* menu = Object::Create("BGM")->AddComponent<AudioSource>();
    auto* map = Object::Create("MapMusic")->AddComponent<AudioSource>();
    menu->SetClip("music/menu_theme");
    // Looping keeps the 2 s track from ending by itself, so a later false from isPlaying has to
    // come from the takeover.
    menu->SetLoop(true);
    menu->Play();
    EXPECT_TRUE(menu->isPlaying());
    map->SetClip("music/map_0");
    map->Play(); // takes the stream over
    EXPECT_TRUE(map->isPlaying());
    EXPECT_FALSE(menu->isPlaying());
    menu->Stop(); // no longer its stream: the map's music goes on
    EXPECT_TRUE(map->isPlaying());
    map->Stop();
    EXPECT_FALSE(map->isPlaying());
}

// Runs only where the art package is installed: every clip row of the shipped tables plays the
// package's file, not a tone.
TEST(ShippedArtClipsTest, EveryMappedClipLoadsFromTheInstalledPackage) {
    ::unsetenv("GW_ART_DIR");
    RuntimeOptions opt;
    opt.assetsDir = GW_ASSETS_DIR;
    auto rt = std::make_unique<Runtime>(opt);
    Resources::SetRoot(GW_ASSETS_DIR);
    art::ArtSettings s = art::LoadSettings();
    if (!art::PackagePresent(s.dataDir)) GTEST_SKIP() << "art package not installed at " << s.dataDir;
    AudioSystem::Shutdown();
    bool audible = AudioSystem::Init(false);
    AudioClip::ClearCache();
    size_t n = 0;
    for (const char* table : {"sounds", "music"})
        for (auto& [path, row] : art::LoadTables(table)) {
            auto clip = AudioClip::Load(path);
            ASSERT_TRUE(clip) << path;
            EXPECT_FALSE(clip->generated()) << row.source << ": " << path;
            if (!audible) continue;
            EXPECT_TRUE(clip->chunk() || clip->music()) << path;
            // Holds in both directions: rows of the music table must stream, and rows of the
            // sounds table must not.
            EXPECT_EQ(clip->music() != nullptr, std::string(table) == "music") << path;
            ++n;
        }
    EXPECT_GT(n, 50u);
    AudioClip::ClearCache();
    AudioSystem::Shutdown();
}
