#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Console.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/ArtTable.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr uint32_t kMagenta = 0xEC008C; // the reference shade of the team colour
constexpr uint32_t kDark = 0x7B0045;
constexpr uint32_t kLight = 0xF6ADCD;

void Write(const fs::path& f, const std::string& text) {
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << text;
}

SDL_Surface* Strip(std::initializer_list<uint32_t> rgbs) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(rgbs.size()), 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    int i = 0;
    for (uint32_t c : rgbs) px[i++] = 0xFF000000u | c;
    return s;
}

uint32_t Rgb(const Texture& t, int x) {
    Color c = t.PixelAt(x, 0);
    auto b = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}
} // namespace

// The art tables and a stand-in package (a folder with a few generated pictures) below the
// fixture's resource root.
class ArtTest : public RenderTest {
protected:
    void SetUp() override {
        ::unsetenv("GW_ART_DIR");
        RenderTest::SetUp();
        pkg = dir / "package";
    }
    void TearDown() override {
        ::unsetenv("GW_ART_DIR");
        RenderTest::TearDown();
    }
    void Settings(const fs::path& dataDir) {
        Write(dir / "settings" / "art.json",
              R"({ "dataDir": ")" + dataDir.string() + R"(", "imageFolders": ["images", "more"],
                   "teamColor": { "source": ["EC008C", "7B0045", "F6ADCD"], "reference": "EC008C" },
                   "sides": { "player": "0000FF", "enemy": "FF0000" } })");
    }
    // A picture at `name` below the package folder.
    void Picture(const std::string& name, std::initializer_list<uint32_t> rgbs) {
        fs::create_directories((pkg / name).parent_path());
        SDL_Surface* s = Strip(rgbs);
        IMG_SavePNG(s, (pkg / name).string().c_str());
        SDL_FreeSurface(s);
    }
    fs::path pkg;
};

TEST(ArtTableTest, RowsAreReadAndBadRowsSkippedWithALine) {
    ConsoleCapture log;
    std::map<std::string, art::ArtRow> rows;
    art::ReadTable("path,side,files\n"
                   "# a comment\n"
                   "\n"
                   "Enemies/enemy_0,enemy,units/grunt.png\n"
                   "Enemies/enemy_0/attack,enemy,units/grunt-attack-{1..3}.png;units/grunt.png\n"
                   "SpentsIcons/gem,, items/gem.png \n"
                   "too/few,units/a.png\n"
                   "too/many,,a.png,b.png\n"
                   ",,units/a.png\n"
                   "no/files,,\n"
                   "up/out,,../../etc/passwd\n"
                   "abs/file,,/etc/passwd\n"
                   "bad/range,,x-{3..1}.png\n"
                   "Enemies/enemy_0,,units/other.png\n",
                   "art/test.csv", rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["Enemies/enemy_0"].side, "enemy");
    EXPECT_EQ(rows["Enemies/enemy_0"].files, std::vector<std::string>{"units/grunt.png"}); // the first row kept
    EXPECT_EQ(rows["Enemies/enemy_0/attack"].files,
              (std::vector<std::string>{"units/grunt-attack-1.png", "units/grunt-attack-2.png", "units/grunt-attack-3.png",
                                        "units/grunt.png"}));
    EXPECT_EQ(rows["SpentsIcons/gem"].files, std::vector<std::string>{"items/gem.png"});
    EXPECT_EQ(rows["SpentsIcons/gem"].side, "");
    // One tagged line per bad row, naming the table and line.
    EXPECT_EQ(log.Count("[Art] art/test.csv:"), 8);
    EXPECT_TRUE(log.Contains("art/test.csv:7:"));
    EXPECT_TRUE(log.Contains("art/test.csv:14:"));

    struct Case { const char* path; const char* row; int frame; };
    const Case cases[] = {
        {"Enemies/enemy_0", "Enemies/enemy_0", 0},
        {"Enemies/enemy_0/attack", "Enemies/enemy_0/attack", 0},
        {"Enemies/enemy_0/attack_0", "Enemies/enemy_0/attack", 0},
        {"Enemies/enemy_0/attack_3", "Enemies/enemy_0/attack", 3},
        {"Enemies/enemy_0/attack_4", nullptr, 0}, // past the last frame
        {"Enemies/enemy_0/attack_x", nullptr, 0},
        {"Enemies/enemy", nullptr, 0},
    };
    for (auto& c : cases) {
        int frame = -1;
        const art::ArtRow* r = art::FindRow(rows, c.path, frame);
        if (!c.row) {
            EXPECT_EQ(r, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.path;
        EXPECT_EQ(r->path, c.row) << c.path;
        EXPECT_EQ(frame, c.frame) << c.path;
    }
}

TEST_F(ArtTest, RecolourReplacesOnlyTheTeamColourRange) {
    SDL_Surface* s = Strip({kMagenta, kDark, kLight, 0x00FF00, 0xEC008D});
    static_cast<uint32_t*>(s->pixels)[0] = 0x80000000u | kMagenta; // half transparent
    ArtResolver::Recolour(s, {kMagenta, kDark, kLight}, kMagenta, 0x0000FF);
    auto t = Texture::FromSurface(s);
    ASSERT_TRUE(t);
    EXPECT_EQ(Rgb(*t, 0), 0x0000FFu);          // the reference becomes the side colour
    EXPECT_NEAR(t->PixelAt(0, 0).a, 0.5f, 0.01f); // alpha kept
    uint32_t dark = Rgb(*t, 1), light = Rgb(*t, 2);
    EXPECT_EQ(dark >> 8, 0u);                  // darker shade: still pure blue, dimmer
    EXPECT_LT(dark & 255, 255u);
    EXPECT_GT(dark & 255, 80u);
    EXPECT_EQ(light & 255, 255u);              // lighter shade: towards white
    EXPECT_GT((light >> 16) & 255, 100u);
    EXPECT_EQ(Rgb(*t, 3), 0x00FF00u);          // other colours are left alone,
    EXPECT_EQ(Rgb(*t, 4), 0xEC008Du);          // even one step away from the range
}

TEST_F(ArtTest, MappedPathsDrawThePackagePictureRecolouredBySide) {
    Picture("images/units/grunt.png", {kMagenta, 0x112233});
    Picture("images/units/grunt-attack-1.png", {0x445566});
    Picture("more/icon.png", {kMagenta}); // the second image folder
    Settings(pkg);
    Write(dir / "art" / "units.csv", "path,side,files\n"
                                     "Enemies/enemy_0,enemy,units/grunt.png\n"
                                     "Heros/hero_0_0,player,units/grunt.png\n"
                                     "Enemies/enemy_0/attack,enemy,units/grunt-attack-1.png;units/grunt.png\n"
                                     "SpentsIcons/gem,,icon.png\n"
                                     "red,enemy,units/grunt.png\n");
    Write(dir / "art" / "sounds.csv", "path,side,files\nEnemies/enemy_9,,units/grunt.png\n"); // clips only
    TextureCache::Clear();

    auto enemy = TextureCache::ForSprite("Enemies/enemy_0");
    ASSERT_FALSE(enemy->placeholder());
    EXPECT_EQ(enemy->width(), 2);
    EXPECT_EQ(Rgb(*enemy, 0), 0xFF0000u);
    EXPECT_EQ(Rgb(*enemy, 1), 0x112233u);
    EXPECT_EQ(Rgb(*TextureCache::ForSprite("Heros/hero_0_0"), 0), 0x0000FFu); // same file, other side
    EXPECT_EQ(Rgb(*TextureCache::ForSprite("SpentsIcons/gem"), 0), kMagenta);  // no side: as drawn
    EXPECT_EQ(Rgb(*TextureCache::ForSprite("Enemies/enemy_0/attack_0"), 0), 0x445566u);
    EXPECT_EQ(Rgb(*TextureCache::ForSprite("Enemies/enemy_0/attack_1"), 0), 0xFF0000u);
    EXPECT_EQ(ArtResolver::FrameCount("Enemies/enemy_0/attack"), 2);
    EXPECT_EQ(ArtResolver::FrameCount("Enemies/enemy_7"), 0);
    EXPECT_EQ(ArtResolver::MappedFile("Enemies/enemy_0/attack_1"), (pkg / "images" / "units/grunt.png").string());
    // Our own image still wins, and clip tables do not map sprites.
    EXPECT_EQ(Rgb(*TextureCache::ForSprite("red"), 0), 0xFF0000u);
    EXPECT_EQ(TextureCache::ForSprite("red")->width(), 10);
    EXPECT_TRUE(TextureCache::ForSprite("Enemies/enemy_9")->placeholder());

    // A sprite renderer by path draws it with no change to the caller.
    auto* s = Sprite("Enemies/enemy_0", {0, 0, 0}, {0, 0});
    EXPECT_FALSE(s->texture()->placeholder());
}

// The pictures of a table named in "facingRight" are mirrored when loaded (a battle sprite faces
// left until its renderer mirrors it); other tables' pictures, even of the same file, are not.
TEST_F(ArtTest, TablesFacingRightAreMirroredWhenLoaded) {
    Picture("images/units/grunt.png", {0x112233, 0x445566, 0x778899});
    Write(dir / "settings" / "art.json",
          R"({ "dataDir": ")" + pkg.string() + R"(", "imageFolders": ["images"], "facingRight": ["units"] })");
    Write(dir / "art" / "units.csv", "path,side,files\nEnemies/enemy_0,,units/grunt.png\n");
    Write(dir / "art" / "icons.csv", "path,side,files\nIcons/grunt,,units/grunt.png\n");
    TextureCache::Clear();
    auto unit = TextureCache::ForSprite("Enemies/enemy_0");
    ASSERT_FALSE(unit->placeholder());
    EXPECT_EQ(Rgb(*unit, 0), 0x778899u);
    EXPECT_EQ(Rgb(*unit, 1), 0x445566u);
    EXPECT_EQ(Rgb(*unit, 2), 0x112233u);
    auto icon = TextureCache::ForSprite("Icons/grunt");
    EXPECT_EQ(Rgb(*icon, 0), 0x112233u) << "a table not named keeps the picture as drawn";
}

// Installed, the resource store names the mapped package file, so that callers which only
// check that a sprite has a file (the icon look-ups of the static data) take the mapped picture.
TEST_F(ArtTest, InstalledLocatorGivesMappedSpritesTheirPackageFile) {
    Picture("images/units/grunt.png", {kMagenta});
    Settings(pkg);
    Write(dir / "art" / "units.csv", "path,side,files\nEnemies/enemy_0,enemy,units/grunt.png\n");
    EXPECT_TRUE(Resources::LoadSprite("Enemies/enemy_0")->file.empty()); // not installed yet
    ArtResolver::Install();
    EXPECT_EQ(Resources::LoadSprite("Enemies/enemy_0")->file, (pkg / "images" / "units/grunt.png").string());
    EXPECT_TRUE(Resources::LoadSprite("Enemies/enemy_1")->file.empty()); // unmapped: still none
    EXPECT_EQ(Resources::LoadSprite("red")->file, (dir / "images" / "red.png").string()); // our own wins
    TextureCache::Clear();
    auto t = TextureCache::ForSprite("Enemies/enemy_0");
    ASSERT_FALSE(t->placeholder());
    EXPECT_EQ(Rgb(*t, 0), 0xFF0000u); // still recoloured by its side
    Resources::SetSpriteLocator({});
}

TEST_F(ArtTest, AbsentPackageOrFileFallsBackToThePlaceholderWithOneLine) {
    Settings(dir / "no_such_package");
    Write(dir / "art" / "units.csv", "path,side,files\n"
                                     "Enemies/enemy_0,enemy,units/grunt.png\n"
                                     "Enemies/enemy_0/walk,enemy,units/grunt-{1..4}.png\n");
    TextureCache::Clear();
    {
        ConsoleCapture log;
        for (const char* p : {"Enemies/enemy_0", "Enemies/enemy_0/walk_0", "Enemies/enemy_0/walk_1", "Enemies/enemy_0/walk_3"}) {
            auto t = TextureCache::ForSprite(p);
            ASSERT_TRUE(t);
            EXPECT_TRUE(t->placeholder()) << p;
            EXPECT_EQ(t->width(), 100);
        }
        EXPECT_EQ(log.Count("[Art] "), 1);
        EXPECT_TRUE(log.Contains("not installed"));
        EXPECT_FALSE(ArtResolver::PackagePresent());
    }

    // The package is there but one mapped file is not: one line for that row, not per frame.
    Picture("images/units/grunt.png", {kMagenta});
    Settings(pkg);
    TextureCache::Clear();
    ConsoleCapture log;
    EXPECT_FALSE(TextureCache::ForSprite("Enemies/enemy_0")->placeholder());
    for (const char* p : {"Enemies/enemy_0/walk_0", "Enemies/enemy_0/walk_1", "Enemies/enemy_0/walk_2"})
        EXPECT_TRUE(TextureCache::ForSprite(p)->placeholder()) << p;
    EXPECT_EQ(log.Count("[Art] art/units.csv:3: \"units/grunt-1.png\""), 1);
    // A frame past the row's last: one line for the row.
    TextureCache::ForSprite("Enemies/enemy_0/walk_4");
    TextureCache::ForSprite("Enemies/enemy_0/walk_5");
    EXPECT_EQ(log.Count("[Art] \"Enemies/enemy_0/walk\" has 4 frames"), 1);
    // A path that no row maps: one line for the path.
    TextureCache::ForSprite("Enemies/enemy_5");
    TextureCache::ForSprite("Enemies/enemy_5");
    EXPECT_EQ(log.Count("[Art] No art mapped for \"Enemies/enemy_5\""), 1);
    EXPECT_EQ(log.Count("[Art] "), 3);
}

TEST_F(ArtTest, EnvironmentOverridesTheDataFolder) {
    Picture("images/units/grunt.png", {0x336699});
    Settings(dir / "no_such_package");
    Write(dir / "art" / "units.csv", "path,side,files\nEnemies/enemy_0,,units/grunt.png\n");
    TextureCache::Clear();
    EXPECT_TRUE(TextureCache::ForSprite("Enemies/enemy_0")->placeholder());
    ::setenv("GW_ART_DIR", pkg.string().c_str(), 1);
    TextureCache::Clear();
    EXPECT_EQ(ArtResolver::DataDir(), pkg.string());
    EXPECT_EQ(Rgb(*TextureCache::ForSprite("Enemies/enemy_0"), 0), 0x336699u);
}

// Runs only where the art package is installed: every row of the shipped tables names a file
// that the package has and that loads.
TEST(ShippedArtTest, EveryMappedFileExistsInTheInstalledPackage) {
    Resources::SetRoot(GW_ASSETS_DIR);
    art::ArtSettings s = art::LoadSettings();
    if (!art::PackagePresent(s.dataDir)) GTEST_SKIP() << "art package not installed at " << s.dataDir;
    struct Kind { const char* table; const std::vector<std::string>* folders; };
    const Kind kinds[] = {{"", &s.imageFolders}, {"sounds", &s.soundFolders}, {"music", &s.musicFolders}};
    size_t total = 0;
    for (auto& k : kinds) {
        // Music ships in a package of its own: without it there is nothing to check for its rows.
        bool folderPresent = false;
        for (auto& f : *k.folders) folderPresent |= std::filesystem::is_directory(std::filesystem::path(s.dataDir) / f);
        if (std::string(k.table) == "music" && !folderPresent) continue;
        ConsoleCapture log;
        auto rows = art::LoadTables(k.table);
        EXPECT_EQ(log.Count("[Art] "), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_FALSE(rows.empty()) << k.table;
        for (auto& [path, row] : rows) {
            if (!row.side.empty()) {
                EXPECT_TRUE(s.sides.count(row.side)) << row.source << ": side " << row.side;
            }
            for (auto& f : row.files) {
                std::string file = art::Locate(s.dataDir, *k.folders, f);
                EXPECT_FALSE(file.empty()) << row.source << ": " << f;
                ++total;
                if (file.empty() || *k.table != '\0') continue;
                SDL_Surface* img = IMG_Load(file.c_str());
                EXPECT_NE(img, nullptr) << row.source << ": " << file;
                if (img) SDL_FreeSurface(img);
            }
        }
    }
    EXPECT_GT(total, 500u);
}
