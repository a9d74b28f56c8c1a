// The root scene manager's application-wide reactions: a new VIP level (notice and analytics
// only after the first tutorial; free tournament entries and the tournament told always), a
// restore, and the application pause posted to the dispatcher.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/scenes/SceneNameConstants.h"

namespace {
class RootSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RegisterComponents();
        engine::RuntimeOptions o;
        o.headless = true;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        // The list is reached through a static and outlives a runtime, so it is emptied before the
        // scene loads.
        RootSceneBuilder::ExtraObjects().clear();
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        ASSERT_NE(rt->LoadScene(RootSceneBuilder::SCENE_NAME), nullptr);
        rt->RunFrames(5);
        ASSERT_NE(RootScene::Instance(), nullptr);
    }
    void TearDown() override {
        // The services hold lambdas that capture locals of the finished test body by reference.
        // They are dropped before the runtime goes, so nothing that runs during its destruction
        // can call them.
        RootScene::Services() = {};
        rt.reset();
    }
    std::unique_ptr<engine::Runtime> rt;
};
} // namespace

TEST_F(RootSceneTest, NewVipLevelNoticeOnlyAfterTheFirstTutorial) {
    struct Case {
        bool tutorialDone;
        int vip;
        bool notice;
        bool vip3Logged;
    };
    // The first two rows differ only in the tutorial, the last two only in the level, so each flag
    // is tied to one cause: level 3 is logged, level 2 gets the notice alone.
    const Case cases[] = {{false, 3, false, false}, {true, 3, true, true}, {true, 2, true, false}};
    for (const auto& c : cases) {
        // No row expects -1, so a service that was not called cannot pass for one that was.
        int entries = -1, toldVip = -1, vip3 = 0;
        auto& s = RootScene::Services();
        s.isCompleteFirstTutorial = [&] { return c.tutorialDone; };
        s.currentVip = [&] { return c.vip; };
        // Two entries a day at this level, from the VIP bonus on a base of 0.
        s.vipValueBonus = [](float base, int kind) { return kind == RootScene::VIP_BUFF_TOURNAMENT_ENERGY ? base + 1.6f : base; };
        s.setFreeTournamentEntries = [&](int n) { entries = n; };
        s.tournamentSetVip = [&](int v) { toldVip = v; };
        s.logAchievedVip3 = [&] { ++vip3; };
        EventManager::NewVipChange();
        rt->RunFrames(3);
        EXPECT_EQ(RootScene::Instance()->IsSceneInAnyStack(SceneNameConstants::NOTIFY_REQUIRE_POPUP), c.notice) << c.vip;
        EXPECT_EQ(vip3 > 0, c.vip3Logged);
        // The bonus gives 0 + 1.6 = 1.6 and 2 arrives, so the value is rounded; cutting it off
        // would give 1.
        EXPECT_EQ(entries, 2);
        EXPECT_EQ(toldVip, c.vip);
        if (c.notice) {
            // Closed at once, so the notice the next row looks for has to be a new one.
            RootScene::Instance()->Close(true);
            rt->RunFrames(3);
        }
    }
}

TEST_F(RootSceneTest, PauseIsPostedAndInitRunsTheDataStepThenTheQuests) {
    std::vector<bool> paused;
    auto* d = EventDispatcher::Instance;
    ASSERT_NE(d, nullptr);
    // The payload must hold exactly a bool, as this form of any_cast throws on another type.
    d->RegisterListener(EventID::OnApplicationPause, [&](engine::Component*, const std::any& p) { paused.push_back(std::any_cast<bool>(p)); });
    rt->SetApplicationPause(true);
    rt->SetApplicationPause(false);
    // No frame runs between the two calls and this check, so the event has to arrive inside
    // SetApplicationPause itself.
    EXPECT_EQ(paused, std::vector<bool>({true, false}));

    std::string order;
    RootScene::Services().mainMenuInit = [&] { order += "data,"; };
    RootScene::Services().questInit = [&] { order += "quests"; };
    // The capture has to exist before Init, or the line it looks for would already be written.
    engine::ConsoleCapture cap;
    RootScene::Instance()->Init();
    EXPECT_EQ(order, "data,quests");
    EXPECT_TRUE(cap.Contains("Root scene init"));
}
