/*
 * Checks how resources become objects, how scenes replace one another and how the frame time
 * advances. The resource tests share a fixture that points Resources at the test fixtures and
 * registers TestSpeed by name, so that a template can ask for that component. The scene and time
 * tests make their own Runtime and drive it with Step or RunFrames, reading results from the
 * runtime and from Time. Tests that provoke log lines capture them with ConsoleCapture and turn
 * off the echo to stderr meanwhile.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct TestSpeed : Component {
    float speed = 0;
    // Records the order of two calls: it becomes true only if ReadFields had stored a positive
    // speed by the time Awake ran.
    bool awokeWithSpeed = false;
    // A missing "speed" gives 0, but a value that cannot convert to a number makes the json
    // library throw.
    void ReadFields(const nlohmann::json& j) override { speed = j.value("speed", 0.0f); }
    void Awake() override { awokeWithSpeed = speed > 0; }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(GW_TEST_DIR) + "/fixtures");
        // Runs before each test of the fixture and is not undone in TearDown, so registering the
        // same name again has to be accepted.
        ComponentRegistry::Register<TestSpeed>("TestSpeed");
    }
    // The root is global, so it is put back for later tests. The rt member is still alive here, as
    // members are destroyed after TearDown.
    void TearDown() override { Resources::SetRoot(GW_ASSETS_DIR); }
    Runtime rt;
};
} // namespace

TEST_F(ResourcesTest, InstantiateTemplateUnderParent) {
    ConsoleCapture cap;
    Console::SetEchoToStderr(false);
    auto* parent = Object::Create("pool");
    // An offset parent separates the two positions checked below: the instance stays at local 0
    // while its world x becomes 5.
    parent->SetLocalPosition({5, 5, 0});
    Object* b = Resources::Instantiate("Bullets/bullet_3", parent);
    Console::SetEchoToStderr(true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "bullet_3");
    EXPECT_EQ(b->tag(), "Bullet");
    EXPECT_EQ(b->layer(), 9);
    EXPECT_EQ(b->parent(), parent);
    EXPECT_EQ(b->localPosition(), Vec3(0, 0, 0));
    EXPECT_NEAR(b->position().x, 5, 1e-5);
    auto* sp = b->GetComponent<TestSpeed>();
    ASSERT_NE(sp, nullptr);
    EXPECT_FLOAT_EQ(sp->speed, 6.5f);
    EXPECT_TRUE(sp->awokeWithSpeed); // fields are in place before Awake
    EXPECT_EQ(sp->TypeName(), "TestSpeed");
    // A component type that is not registered is logged by name, and the rest of the object is
    // still built.
    EXPECT_TRUE(cap.Contains("NoSuchType"));
    Object* shadow = b->FindChild("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_FALSE(shadow->GetComponent<TestSpeed>()->awokeWithSpeed); // inactive: not awoken yet
    EXPECT_EQ(b->templatePath(), "Bullets/bullet_3");
    // Two instances are independent trees.
    Object* b2 = Resources::Instantiate("Bullets/bullet_3");
    ASSERT_NE(b2, nullptr);
    EXPECT_NE(b2->instanceId(), b->instanceId());
}

TEST_F(ResourcesTest, ATemplateMadeInCodeStandsInForTheFileUntilRemoved) {
    ConsoleCapture cap;
    Console::SetEchoToStderr(false);
    // Uses the path of an existing fixture file, so the name of the instance tells which of the
    // two sources was used.
    Resources::AddTemplate("Bullets/bullet_3",
                           *ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name":"stand_in"})"), "stand_in"));
    Resources::ClearCache();  // code templates outlive the file cache
    Object* a = Resources::Instantiate("Bullets/bullet_3");
    Resources::RemoveTemplate("Bullets/bullet_3");
    // With the code template gone, the same path leads to the file again, including its component
    // and the speed of 6.5.
    Object* b = Resources::Instantiate("Bullets/bullet_3");
    Resources::RemoveTemplate("Bullets/none");  // nothing held: nothing happens
    Console::SetEchoToStderr(true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "stand_in");
    EXPECT_EQ(b->name(), "bullet_3") << "the file is read again";
    ASSERT_NE(b->GetComponent<TestSpeed>(), nullptr);
    EXPECT_FLOAT_EQ(b->GetComponent<TestSpeed>()->speed, 6.5f);
}

TEST_F(ResourcesTest, MissingAndBrokenPathsYieldNothingWithOneLine) {
    ConsoleCapture cap;
    Console::SetEchoToStderr(false);
    EXPECT_EQ(Resources::Instantiate("Effects/effect_404"), nullptr);
    // Asked for twice on purpose: the count of 1 below shows that a repeated miss is not logged
    // again.
    EXPECT_EQ(Resources::Instantiate("Effects/effect_404"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Broken/bad"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Broken/wrong_type"), nullptr); // a member of the wrong type
    EXPECT_FALSE(Resources::LoadText("Data/missing").has_value());
    EXPECT_FALSE(Resources::LoadText("../outside").has_value());
    Console::SetEchoToStderr(true);
    EXPECT_EQ(cap.Count("effect_404"), 1);
    EXPECT_TRUE(cap.Contains("Broken/bad"));
    EXPECT_TRUE(cap.Contains("Broken/wrong_type"));
    EXPECT_TRUE(cap.Contains("[Resources] "));
}

TEST_F(ResourcesTest, TextAssetsAndSprites) {
    auto t = Resources::LoadText("Data/table");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, "id,name\n1,a\n");
    Resources::AddText("Data/inline", "x");
    EXPECT_EQ(*Resources::LoadText("Data/inline"), "x");
    // Unlike a template or a text, a missing sprite is not null, so the empty file name is what
    // marks the placeholder.
    auto s = Resources::LoadSprite("Heroes/none");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->file.empty()); // placeholder
}

namespace {
struct RootMarker : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
} // namespace

TEST(SceneTest, LoadReplacingAdditiveAsyncAndUnload) {
    Runtime rt;
    std::vector<std::string> loaded;
    rt.AddSceneLoadedListener([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    // The builder ignores its Scene argument: objects created while it runs land in the scene
    // being loaded, which is why FindRoot finds "Title" there.
    rt.RegisterScene("Title", [](Scene&) { Object::Create("Title")->AddComponent<RootMarker>(); });
    rt.RegisterScene("Popup", [](Scene&) { Object::Create("Popup"); });

    Scene* title = rt.LoadScene("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->FindRoot("Title"), nullptr);
    Object* keeper = Object::Create("keeper");
    keeper->DontDestroyOnLoad();
    // A Ref can be tested after the object may have gone, which the raw pointer cannot.
    Ref<Object> rk(keeper);

    rt.LoadScene("Popup", LoadSceneMode::Additive);
    EXPECT_EQ(rt.loadedScenes().size(), 2u);
    EXPECT_NE(rt.FindObjectByName("Title"), nullptr);

    // Only queues the load: until the next step the operation is not done and the old scenes stay.
    // "Title" is already loaded, yet it is built anew, giving the third entry in the listener's
    // list.
    auto op = rt.LoadSceneAsync("Title", LoadSceneMode::Single);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(rt.FindObjectByName("Popup"), nullptr);
    rt.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(rt.FindObjectByName("Popup"), nullptr);
    EXPECT_TRUE(rk); // survived
    EXPECT_EQ(rt.loadedScenes().size(), 1u);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Title", "Popup", "Title"}));

    EXPECT_TRUE(rt.UnloadScene("Title"));
    EXPECT_EQ(rt.FindObjectByName("Title"), nullptr);

    ConsoleCapture cap;
    Console::SetEchoToStderr(false);
    EXPECT_EQ(rt.LoadScene("Nowhere"), nullptr);
    // An unknown name still returns an operation, already done but not succeeded, so a caller
    // waiting on it does not hang.
    auto bad = rt.LoadSceneAsync("Nowhere");
    Console::SetEchoToStderr(true);
    EXPECT_TRUE(bad->isDone());
    EXPECT_FALSE(bad->succeeded());
    // Each failed scene load is logged, whereas a missing template is logged once.
    EXPECT_EQ(cap.Count("Nowhere"), 2);
}

TEST(TimeTest, HeadlessFramesAreFixedAndScaled) {
    Runtime rt;
    rt.RunFrames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(0);
    // At scale 0 game time stays at 1.0 s and deltaTime is 0, while real time goes on to 2.0 s.
    rt.RunFrames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
    Time::SetTimeScale(2);
    rt.Step();
    EXPECT_NEAR(Time::deltaTime(), 2.0 / 60, 1e-6);
}

namespace {
// Notes the frame count that the frame time shows during its own Update.
struct FrameNoter : Component {
    std::vector<int64_t> seen;
    void Update() override { seen.push_back(Time::frameCount()); }
};
} // namespace

// The frame time is the current runtime's: a runtime made inside another (a test's own, a tool's)
// shows its own clock while it lives, a frame of the outer one shows the outer clock, and the
// outer one is back once the inner one is gone.
TEST(TimeTest, FrameTimeIsTheCurrentRuntimes) {
    Runtime outer;
    // Created while outer is current, so it belongs to outer and is updated only by outer's
    // frames.
    auto* noter = Object::Create("noter")->AddComponent<FrameNoter>();
    outer.RunFrames(3);
    {
        Runtime inner;
        EXPECT_EQ(Runtime::Current(), &inner);
        EXPECT_EQ(Time::frameCount(), 0);
        inner.RunFrames(5);
        EXPECT_EQ(Time::frameCount(), 5);
        Time::SetTimeScale(0.5f);
        // Steps outer while inner is current. The noter must see outer's fourth frame, and
        // afterwards Time must show inner's 5 frames and scale again.
        outer.Step();
        EXPECT_EQ(noter->seen.back(), 4);
        EXPECT_EQ(Time::frameCount(), 5);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    }
    EXPECT_EQ(Runtime::Current(), &outer);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // All four outer frames ran at scale 1. Had inner's scale of 0.5 leaked into the last one,
    // this would be 3.5 / 60.
    EXPECT_NEAR(Time::time(), 4.0 / 60, 1e-9);
}

// A windowed runtime follows the wall clock, so a slow frame plays more of the game; with fixed
// frames it plays exactly one step per frame, however long the machine took for it.
TEST(TimeTest, WindowedFramesFollowTheClockUnlessFixed) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed frames" : "wall clock");
        RuntimeOptions o;
        // Not headless in either pass, so fixedFrames is the only difference between them.
        o.headless = false;
        o.fixedFrames = fixed;
        Runtime rt(o);
        rt.Step();
        // Sleeps between two steps so that the second one covers the pause. 60 ms is above the
        // 0.05 s bound, which has no upper partner because a sleep may run long.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        rt.Step();
        if (fixed)
            EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
        else
            EXPECT_GT(Time::deltaTime(), 0.05);
    }
}

// A long headless run (an hour of battle, a balance proof) keeps exact totals.
TEST(TimeTest, LongHeadlessRunsKeepExactTotals) {
    Runtime rt;
    const int kFrames = 216000; // one hour at 60 frames a second
    rt.RunFrames(kFrames / 2);
    Time::SetTimeScale(2);
    // The first half adds 1800 s of game time and the second, at scale 2, adds 3600 s: 5400 s in
    // all against 3600 s of real time.
    rt.RunFrames(kFrames / 2);
    // The tolerance rules out totals kept in a float, whose neighbouring values near 3600 are
    // about 0.00024 apart.
    EXPECT_NEAR(Time::unscaledTime(), 3600.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3600.0, 1e-6);
    EXPECT_NEAR(Time::time(), 5400.0, 1e-6);
}
