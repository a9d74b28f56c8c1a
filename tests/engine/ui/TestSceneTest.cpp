/*
 * Loads the demonstration scene beside the fixture's own objects, runs a few frames, then clicks
 * the button, looks at the list and saves a picture, so that one test covers building, input,
 * layout and drawing.
 */
#include "UiFixture.h"

#include <filesystem>

#include "engine/render/Graphics.h"
#include "engine/ui/RecyclingListView.h"
#include "tests/engine/ui/TestScene.h"

using namespace engine;
using namespace engine::ui;

TEST_F(UiTest, EngineTestSceneRunsAndItsButtonWorks) {
    // Needs the runtime made in SetUp, and must come before the load, which finds the scene by
    // name.
    RegisterTestScene();
    ASSERT_TRUE(rt->LoadScene(kTestSceneName, LoadSceneMode::Additive));
    rt->RunFrames(3);
    Object* press = FindByPath("EngineTestScene/Canvas/Press");
    ASSERT_NE(press, nullptr);
    auto* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_TRUE(es->ClickObject(press));
    EXPECT_EQ(press->FindChild("Label")->GetComponent<Text>()->text(), "Pressed 1");
    auto* list = FindByPath("EngineTestScene/Canvas/List")->GetComponent<RecyclingListView>();
    EXPECT_FALSE(list->VisibleIndices().empty());
    std::string file = (std::filesystem::temp_directory_path() / "gw_test_scene.png").string();
    EXPECT_TRUE(Graphics::SaveScreenshot(file));
}
