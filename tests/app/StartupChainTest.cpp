// The real start-up headless, as main() runs it: the first scene, the data step behind the
// loading bar, the saved state (a new player written with the starting currencies), then the
// main menu; a second start on the same data folder finds what the first saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "battle/towers/TowerSkillTables.h"
#include "data/heroes/HeroData.h"
#include "data/hub/DataStorage.h"
#include "data/hub/BaseData.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/UIModule.h"
#include "foundation/core/LockScene.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/StatsUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {

class StartupChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gw_startup_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::ui::RegisterComponents();
    }
    void TearDown() override {
        MainMenuController::OnReady() = nullptr;
        fs::remove_all(dir);
    }

    struct Run {
        int readyFrame = -1;
        int barShownFrames = 0;
        std::vector<int> barProgress;
    };
    // One start: until the main menu is ready (or `frames` run out), then quit as main() does.
    Run Start(const std::function<void()>& whileRunning = {}, int frames = 600) {
        Run r;
        Singleton<BaseData>::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        EXPECT_TRUE(engine::PlayerPrefs::Open(dir.string()));
        engine::ProtectedPrefs::SetSecret("startup-test-secret");
        AppOptions opt = AppOptions::Parse({"--headless", "--data-dir", dir.string()});
        GameApp app(runtime, opt, nlohmann::json::object());
        bool ready = false;
        MainMenuController::OnReady() = [&] { ready = true; };
        EXPECT_TRUE(app.Start());
        for (int f = 0; f < frames && !ready; ++f) {
            runtime.Step();
            if (LoadingBar* bar = LoadingBar::Instance(); bar && bar->IsShowLoading()) {
                ++r.barShownFrames;
                if (r.barProgress.empty() || r.barProgress.back() != bar->progress) r.barProgress.push_back(bar->progress);
            }
            if (ready) r.readyFrame = f;
        }
        if (ready && whileRunning) whileRunning();
        app.Shutdown();
        runtime.NotifyQuit();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        return r;
    }
    fs::path dir;
};

} // namespace

TEST_F(StartupChainTest, NewPlayerStartsThroughTheDataStepAndASecondStartLoadsWhatWasSaved) {
    engine::ConsoleCapture cap;
    int initialGem = -1;
    bool heroOwned = false;
    Run first = Start([&] {
        auto& hub = BaseData::Instance();
        EXPECT_GT(hub.GetNumberFromMap(LocalDataType::Hero), 0);
        EXPECT_GT(hub.GetNumberFromMap(LocalDataType::EnemyNormal), 0);
        EXPECT_GT(hub.GetNumberFromMap(LocalDataType::VipItem), 0);
        ASSERT_NE(LockScene::Instance, nullptr);
        initialGem = static_cast<int>(BaseUser::Instance().MoneyData().gem);
        EXPECT_EQ(initialGem, LockScene::Instance->InitialGem);
        // The hero stats compose from the player's heroes now.
        heroOwned = HeroStatCache::PlayerData().HasHeroItem(0);
        EXPECT_TRUE(StatsUtils::vipRespawnTimeReduce != nullptr);
        EXPECT_NE(RootScene::Instance(), nullptr);
        // The data step read the tower-skill tables the tower templates name.
        DataStorage* storage = DataStorage::Current();
        ASSERT_NE(storage, nullptr);
        EXPECT_GE(storage->skillData.size(), 20u);
        for (const char* table : {"tower_skills/combo_shot", "tower_skills/space_hole", "tower_skills/bleed"}) {
            auto read = TowerSkillTables::Find(table);
            ASSERT_NE(read, nullptr) << table;
            EXPECT_EQ(read->rows().size(), 3u) << table;
            EXPECT_TRUE(read->pricesCached()) << table;
        }
        BaseUser::Instance().MoneyData().gem = 4321;
        BaseUser::Instance().MoneyData().AddStackSaveData();
    });
    ASSERT_GE(first.readyFrame, 0) << "the main menu never became ready";
    EXPECT_TRUE(heroOwned) << "a new player owns the first hero";
    // The bar was shown while the loaders ran and its target climbed step by step.
    EXPECT_GT(first.barShownFrames, 10);
    EXPECT_GT(first.barProgress.size(), 5u);
    EXPECT_TRUE(cap.Contains("new saved records written"));
    EXPECT_FALSE(cap.Contains("[Data] Data step"));

    cap.Clear();
    int gemAgain = -1;
    Run second = Start([&] { gemAgain = static_cast<int>(BaseUser::Instance().MoneyData().gem); });
    ASSERT_GE(second.readyFrame, 0);
    EXPECT_EQ(gemAgain, 4321);
    EXPECT_FALSE(cap.Contains("new saved records written"));
}
