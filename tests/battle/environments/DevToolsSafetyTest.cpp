// A build without the developer option has no cheat panel or capture tool, and nothing opens one.
#include <nlohmann/json.hpp>

#include "battle/interface/scenes/BattleScene.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "tests/battle/environments/EnvTestKit.h"

#ifndef GW_DEVTOOLS
TEST(DeveloperToolsSafetyTest, ABuildWithoutTheOptionHasNoWayToOpenThem) {
    envtest::EnvWorld w;
    for (const char* type : {"CheatUI", "ScreenShotMovie", "Test", "TestCompression"})
        EXPECT_FALSE(engine::ComponentRegistry::Has(type)) << type << " exists in this build";
    EXPECT_FALSE(BattleScene::extendHud) << "nothing adds to the battle HUD";
    engine::Object* hud = w.h.Runtime()->FindObjectByName("HUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->FindDescendant("btnCheat"), nullptr);
    EXPECT_EQ(hud->FindDescendant("cheatPanel"), nullptr);
    // And the shipped settings are those of a release build.
    auto text = engine::Resources::LoadText("settings/lock_scene");
    ASSERT_TRUE(text);
    auto j = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_FALSE(j.value("IsTest", false));
    EXPECT_FALSE(j.value("IsShowAnalyticsPopup", false));
}
#endif
