// The rating prompt in the game as main() starts it, headless: the real data step starts its
// counting, and the three answers the player gives (the post-battle popup's "never ask", the
// widget prompt's "not now" and "rate") are saved in the live-event record and found again by
// the next start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppOptions.h"
#include "HeadlessGame.h"
#include "MainMenuController.h"
#include "battle/game/RewardGamePlayData.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "meta/quests/features/RatingService.h"
#include "state/framework/AutoSaveData.h"
#include "state/records/EventData.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {

class RatingStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gw_rating_startup_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::ui::RegisterComponents();
    }
    void TearDown() override {
        MainMenuController::OnReady() = nullptr;
        RatingService::Reset();
        fs::remove_all(dir);
    }

    // One run of the game, as a new process would start it, until the main menu is ready.
    void Run(const std::function<void(engine::Runtime&, NxSceneManager&)>& play) {
        Singleton<BaseData>::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        RatingService::Reset();
        HeadlessGame game;
        ASSERT_TRUE(game.Start(dir, "rating-startup-secret"));
        engine::Runtime& runtime = *game.runtime;
        runtime.RunFrames(3);
        NxSceneManager* mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        play(runtime, *mgr);
        runtime.RunFor(1);  // the save queue writes what was answered
        game.Stop();
    }

    static void Settle(engine::Runtime& runtime, NxSceneManager& mgr) {
        for (int f = 0; f < 600 && mgr.IsBusy(); ++f) runtime.Step();
        runtime.RunFrames(3);
    }
    static bool Press(engine::Runtime& runtime, NxSceneManager& mgr, const std::string& scene, const std::string& path) {
        engine::Object* root = mgr.GetRoot(scene);
        engine::Object* o = root ? root->FindChild(path) : nullptr;
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        const bool pressed = b && b->Press();
        Settle(runtime, mgr);
        return pressed;
    }
    // The saved live-event record as the next start reads it.
    static nlohmann::json SavedEventRecord() {
        return nlohmann::json::parse(engine::ProtectedPrefs::GetString("game_event_data"), nullptr, false);
    }

    fs::path dir;
};

} // namespace

TEST_F(RatingStartupTest, TheDataStepStartsTheCountsAndTheAnswersSurviveARestart) {
    Run([&](engine::Runtime& runtime, NxSceneManager& mgr) {
        RatingService& rating = RatingService::Instance();
        ASSERT_TRUE(LockScene::Instance);
        EXPECT_EQ(rating.NUMBER_LEVEL_HERO, LockScene::Instance->LimitMaxLevelHero) << "the build's limits are read";
        EXPECT_EQ(rating.NUMBER_LEVEL_RUNE_ENHANCE, LockScene::Instance->LimitMaxEnhanceRune);
        // Four campaign victories in a row, as the battle's end posts them.
        for (int i = 0; i < 4; ++i) {
            auto won = std::make_shared<RewardGamePlayData>();
            won->isVictory = true;
            EventDispatcherExtension::PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::FINISH_CAMPAIGN, won);
        }
        EXPECT_EQ(rating.victoryCount, 4) << "the service listens from the start-up on";
        ASSERT_TRUE(rating.CheckShowPopup(RatingType::VICTORY));

        // The widget prompt: "not now" puts every prompt off by a day.
        ASSERT_TRUE(RatingPopupScene::ShowIfDue(RatingType::VICTORY));
        Settle(runtime, mgr);
        ASSERT_TRUE(mgr.IsSceneActive(RatingPopupScene::SCENE_NAME));
        ASSERT_TRUE(Press(runtime, mgr, RatingPopupScene::SCENE_NAME, "Canvas/Panel/BtnNo"));
        EXPECT_FALSE(mgr.IsSceneActive(RatingPopupScene::SCENE_NAME));
        EXPECT_FALSE(RatingService::IsCanRate());

        // The post-battle popup: "no" means never again.
        mgr.PopUp(RateGameScene::SCENE_NAME);
        Settle(runtime, mgr);
        ASSERT_TRUE(mgr.IsSceneActive(RateGameScene::SCENE_NAME));
        ASSERT_TRUE(Press(runtime, mgr, RateGameScene::SCENE_NAME, "Canvas/Panel/BtnNo"));
        EXPECT_TRUE(RatingService::DisableShowRating());
        runtime.RunFor(1);
        EXPECT_EQ(SavedEventRecord().value("132", 0), 1) << "saved at once: " << SavedEventRecord().dump();
    });
    const int64_t later = TimeManager::Instance().NowInSeconds() + 86000;
    Run([&](engine::Runtime& runtime, NxSceneManager& mgr) {
        const nlohmann::json saved = SavedEventRecord();
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved.value("132", 0), 1) << saved.dump();
        EXPECT_GE(saved.value("3", int64_t(0)), later) << saved.dump();
        EXPECT_TRUE(RatingService::DisableShowRating()) << "the restart does not ask again";
        EXPECT_FALSE(RatingService::IsCanRate());
        mgr.PopUp(RateGameScene::SCENE_NAME);
        Settle(runtime, mgr);
        EXPECT_FALSE(mgr.IsSceneActive(RateGameScene::SCENE_NAME)) << "the post-battle popup closes itself at once";
        // A rating given through the widget is kept too.
        std::vector<std::string> opened;
        engine::platform::UrlOpener::SetHandler([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        RatingController* widget = engine::Object::Create("RatingWidget")->AddComponent<RatingController>();
        widget->OnClickBtnYes();
        engine::platform::UrlOpener::SetHandler(nullptr);
        EXPECT_EQ(opened.size(), 1u) << "the store page opens";
    });
    Run([&](engine::Runtime&, NxSceneManager&) {
        EXPECT_EQ(SavedEventRecord().value("2", 0), 1) << SavedEventRecord().dump();
        EXPECT_EQ(BaseUser::Instance().EventData().ratingCount, 1);
        EXPECT_FALSE(RatingService::IsCanRate());
    });
}
