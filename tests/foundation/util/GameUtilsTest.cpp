// File helpers that never throw, paging, safe formatting, per-level texts, campaign modes, and
// the rules every download obeys (HTTPS only, a size limit, plain names in the downloads folder).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "foundation/util/GameUtils.h"

namespace fs = std::filesystem;

namespace {
// Gives each test an empty folder under the system's temporary directory. The process id in the
// name keeps test processes that run at the same time out of each other's files.
class GameUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gw_gameutils_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code passed in, these calls report failure through it instead of throwing
        // during teardown. Owner rights come back first, since a folder without write permission
        // cannot be emptied.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        // These settings are static and outlive the fixture; left alone, a later test would use a
        // folder that has just been removed.
        GameUtils::SetDataDir("");
        GameUtils::maxDownloadBytes = GameUtils::DEFAULT_MAX_DOWNLOAD_BYTES;
    }
    std::string P(const std::string& rel) const { return (dir / rel).string(); }
    fs::path dir;
};
} // namespace

TEST_F(GameUtilsTest, SafeFileOperationsAnswerInsteadOfThrowing) {
    engine::ConsoleCapture cap;
    EXPECT_FALSE(GameUtils::SafeWriteAllText("", "x"));
    EXPECT_TRUE(GameUtils::SafeWriteAllText(P("a/b/c.txt"), "hello"));  // folders made
    EXPECT_EQ(GameUtils::SafeReadAllText(P("a/b/c.txt")), "hello");
    EXPECT_TRUE(GameUtils::SafeWriteAllLines(P("lines.txt"), {"one", "two"}));
    EXPECT_EQ(*GameUtils::SafeReadAllLines(P("lines.txt")), std::vector<std::string>({"one", "two"}));
    // A read-only file is written over.
    fs::permissions(P("a/b/c.txt"), fs::perms::owner_read, fs::perm_options::replace);
    // The new text is shorter than the old one, so reading back exactly "hi" also proves that the
    // file was cut and not just written over from the start.
    EXPECT_TRUE(GameUtils::SafeWriteAllBytes(P("a/b/c.txt"), {'h', 'i'}));
    EXPECT_EQ(GameUtils::SafeReadAllText(P("a/b/c.txt")), "hi");
    // Missing things: true for deletes and renames, false for a copy, none for a read, no line.
    cap.Clear();
    EXPECT_TRUE(GameUtils::SafeDeleteFile(P("missing")));
    EXPECT_TRUE(GameUtils::SafeDeleteDir(P("missing_dir")));
    EXPECT_TRUE(GameUtils::SafeRenameFile(P("missing"), P("other")));
    EXPECT_FALSE(fs::exists(P("other")));
    EXPECT_FALSE(GameUtils::SafeCopyFile(P("missing"), P("other")));
    EXPECT_FALSE(GameUtils::SafeReadAllText(P("missing")));
    EXPECT_TRUE(GameUtils::SafeClearDir(""));
    // Counts only the calls since Clear: a missing path is an ordinary answer here and must not
    // fill the log.
    EXPECT_EQ(cap.Lines().size(), 0u);
    // A write into a path under a file fails with the message naming the path.
    EXPECT_FALSE(GameUtils::SafeWriteAllText(P("lines.txt/inside.txt"), "x"));
    EXPECT_TRUE(cap.Contains("SafeWriteAllText failed! path = " + P("lines.txt/inside.txt")));
    // Copy, rename over an existing file, clear a folder.
    EXPECT_TRUE(GameUtils::SafeCopyFile(P("lines.txt"), P("copy/lines.txt")));
    EXPECT_TRUE(GameUtils::SafeRenameFile(P("copy/lines.txt"), P("a/b/c.txt")));
    // The target held "hi" before the rename; two lines now show that the moved file replaced it.
    EXPECT_EQ(GameUtils::SafeReadAllLines(P("a/b/c.txt"))->size(), 2u);
    EXPECT_TRUE(GameUtils::SafeClearDir(P("a")));
    // Clearing removes the contents but keeps the folder itself.
    EXPECT_TRUE(fs::is_directory(P("a")) && fs::is_empty(P("a")));
    // Listing by extension and by pattern.
    GameUtils::SafeWriteAllText(P("list/x.PNG"), "");
    GameUtils::SafeWriteAllText(P("list/sub/y.png"), "");
    GameUtils::SafeWriteAllText(P("list/z.txt"), "");
    const std::vector<std::string> png = {".png"};
    // The filter is written in lower case and still matches x.PNG. With false the search goes into
    // subfolders and also finds sub/y.png; with true it stays in the top folder and finds one
    // file.
    EXPECT_EQ(GameUtils::GetSpecifyFilesInFolder(P("list"), &png, false)->size(), 2u);
    EXPECT_EQ(GameUtils::GetSpecifyFilesInFolder(P("list"), &png, true)->size(), 1u);
    EXPECT_EQ(GameUtils::GetSpecifyFilesInFolder(P("list"), "?.txt")->size(), 1u);
    EXPECT_FALSE(GameUtils::GetAllFilesInFolder(""));
    EXPECT_EQ(GameUtils::GetFileExtension("a/B.PNG"), ".png");
    EXPECT_EQ(GameUtils::GetFileExtension("a/b"), "");
}

TEST_F(GameUtilsTest, PagingFormattingDetailsAndModes) {
    const std::vector<int> v = {1, 2, 3, 4, 5, 6, 7};
    struct Case {
        int group;
        std::optional<int> max;
        std::vector<size_t> sizes;
    };
    // The optional limit counts items, not groups, and is rounded up to whole groups: a limit of 4
    // with groups of 3 gives two full groups, six items. Without a limit the last group takes what
    // is left, and a group size of 0 gives no groups at all.
    const Case cases[] = {{3, std::nullopt, {3, 3, 1}}, {3, 3, {3}}, {3, 4, {3, 3}}, {7, std::nullopt, {7}}, {9, std::nullopt, {7}}, {0, std::nullopt, {}}};
    for (const auto& c : cases) {
        auto groups = GlobalFunction::SplitList(v, c.group, c.max);
        std::vector<size_t> sizes;
        for (auto& g : groups) sizes.push_back(g.size());
        EXPECT_EQ(sizes, c.sizes) << c.group;
    }
    engine::ConsoleCapture cap;
    // One missing argument spoils the whole text: even {0}, which has a value, stays as written.
    EXPECT_EQ(GlobalFunction::Format("{0} of {1}", {3}), "{0} of {1}");
    EXPECT_TRUE(cap.Contains("[String] Format string error:{0} of {1}"));
    EXPECT_EQ(GlobalFunction::Format("{0}", {3}), "3");

    // The first argument picks a row counting from 0, the second a level counting from 1. Row 1 at
    // level 2 therefore highlights 20. A row of equal values shrinks to one number, a level past
    // the end highlights nothing, and a missing row gives an empty text.
    const std::vector<std::vector<float>> args = {{5, 5, 5}, {10, 20, 30}, {1, 2, 3}, {0.15f, 2.5f, 3}};
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(0, 2, &args), "5");
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(1, 2, &args), "10/<color=red>20</color>/30");
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(2, 4, &args), "1/2/3");
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(3, 1, &args), "<color=red>0.15</color>/2.5/3");
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(9, 1, &args), "");
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(0, 1, nullptr), "");

    for (int mode : {0, 5}) EXPECT_TRUE(GameStatic::IsCampaignMode(mode));
    for (int mode : {1, 3, 6}) EXPECT_FALSE(GameStatic::IsCampaignMode(mode));

    // The network check is a replaceable static function, so it is saved here and put back at the
    // end for the tests that follow.
    auto saved = GlobalFunction::reachability;
    GlobalFunction::reachability = [] { return false; };
    EXPECT_FALSE(GlobalFunction::IsConnect(false));
    GlobalFunction::reachability = [] { return true; };
    EXPECT_TRUE(GlobalFunction::IsConnect(true));
    GlobalFunction::reachability = saved;
}

TEST_F(GameUtilsTest, DownloadsTakeOnlyHttpsAndLandAsPlainFilesInTheDownloadsFolder) {
    GameUtils::SetDataDir(dir.string());
    EXPECT_EQ(GameUtils::DownloadDir(), (dir / "downloads").string());
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {{"https://example.org/a.png", true}, {"http://example.org/a.png", false},
                          {"file:///etc/passwd", false},       {"ftp://example.org/x", false},
                          {"https:///nohost", false},          {"https://exa mple.org/", false},
                          {"HTTPS://example.org/", false}};
    // CheckDownloadUrl returns the reason for a refusal, so an empty text means accepted. The
    // scheme is compared as written, which is why HTTPS in capitals is refused.
    for (const auto& c : cases) EXPECT_EQ(GameUtils::CheckDownloadUrl(c.url).empty(), c.allowed) << c.url;
    // Only the part after the last slash is kept. Spaces and semicolons turn into underscores, and
    // leading dots are dropped, so ".." leaves nothing and callers must expect an empty name.
    EXPECT_EQ(GameUtils::SafeFileName("../../etc/passwd"), "passwd");
    EXPECT_EQ(GameUtils::SafeFileName("a b;rm -rf.png"), "a_b_rm_-rf.png");
    EXPECT_EQ(GameUtils::SafeFileName(".."), "");
    EXPECT_EQ(GameUtils::SafeFileName(".hidden"), "hidden");

    // A refused address fails through the callback without touching the network.
    engine::Runtime rt;
    std::string error;
    bool ok = false;
    auto* o = engine::Object::Create("Downloader");
    // A routine is started on a component, so an empty one is enough to carry the download.
    struct Holder : engine::Component {};
    auto* h = o->AddComponent<Holder>();
    h->StartRoutine(GameUtils::IDownloadFile("http://example.org/x", [&](const std::vector<uint8_t>&) { ok = true; },
                                             [&](const std::string& e) { error = e; }));
    // The routine advances with the frames, and the refusal has to reach the error callback within
    // these two.
    rt.RunFrames(2);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("only https://"), std::string::npos) << error;
    EXPECT_NE(GameUtils::Fetch("file:///etc/hostname").error, "");
    EXPECT_FALSE(GameUtils::LoadAssetBundle2("http://example.org/bundle"));
    // The refused bundle must not leave even its folder behind.
    EXPECT_FALSE(fs::exists(dir / "downloads" / "bundles"));
}

namespace {
// Has no behaviour of its own; the tests only need a component type that can be looked up.
class Marker : public engine::Component {};
} // namespace

// Copies of a template land under their parent with an identity local pose, whatever the
// template's own pose; the copy's component comes back typed, and a search over a list of objects
// finds the first one that carries the component (in itself or an active child).
TEST(SceneObjectUtilsTest, TypedCopiesAndTheFirstComponentOfAList) {
    engine::Runtime rt;
    // Templates name their components by text, so this name must match the one in the component
    // list below.
    engine::ComponentRegistry::Register<Marker>("SceneObjectUtilsTestMarker");
    engine::ObjectTemplate t;
    t.name = "Item";
    t.position = {5, 6, 0};
    t.rotation = 30;
    t.scale = {2, 3};
    t.components.push_back({"SceneObjectUtilsTestMarker", nlohmann::json::object()});
    engine::Object* parent = engine::Object::Create("Parent");
    // The parent gets a pose of its own so that the checks can tell an identity local pose from a
    // preserved world pose, which would need a local scale of 0.25.
    parent->SetLocalScale({4, 4});
    parent->SetLocalRotation(45);
    Marker* m = SceneObjectUtils::AddChildren<Marker>(&t, parent);
    ASSERT_NE(m, nullptr);
    engine::Object* copy = m->gameObject();
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FLOAT_EQ(copy->localScale().x, 1);
    EXPECT_FLOAT_EQ(copy->localScale().y, 1);
    EXPECT_FLOAT_EQ(copy->localRotation(), 0);
    EXPECT_FLOAT_EQ(copy->localPosition().x, 0);
    engine::ObjectTemplate plain;
    plain.name = "Plain";
    EXPECT_EQ(SceneObjectUtils::AddChildren<Marker>(&plain, parent), nullptr) << "a copy without the component";
    EXPECT_EQ(SceneObjectUtils::AddChildren<Marker>(nullptr, parent), nullptr);

    engine::Object* empty = engine::Object::Create("Empty");
    engine::Object* holder = engine::Object::Create("Holder");
    engine::Object* hidden = engine::Object::Create("Hidden", holder);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    engine::Object* shown = engine::Object::Create("Shown", holder);
    Marker* second = shown->AddComponent<Marker>();
    // The order matters. The first object has no marker, the null entry must be skipped, and the
    // holder's first child is inactive. The parent also has a child with a marker, from the copy
    // made above, so getting the holder's one proves that the earliest match wins.
    const std::vector<engine::Object*> objects = {empty, nullptr, holder, parent};
    EXPECT_EQ(SceneObjectUtils::GetComponentFromObjects<Marker>(&objects), second) << "an inactive child is passed over";
    const std::vector<engine::Object*> none = {empty};
    EXPECT_EQ(SceneObjectUtils::GetComponentFromObjects<Marker>(&none), nullptr);
    EXPECT_EQ(SceneObjectUtils::GetComponentFromObjects<Marker>(nullptr), nullptr);
}
