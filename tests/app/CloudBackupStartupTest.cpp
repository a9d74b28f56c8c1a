// Automatic cloud backups in the game as main() starts it, headless, against a game server of the
// test: the end of a campaign battle and a claimed rune chest upload the whole saved state, ten
// seconds of game time apart at least; the manual backup counts in the player's daily record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "battle/core/StartGameData.h"
#include "battle/game/RewardGamePlayData.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/UIModule.h"
#include "gameserver/GameServer.h"
#include "server/http/core/ServerSession.h"
#include "server/http/core/StringCompressor.h"
#include "server/http/services/BackupController.h"
#include "server/http/services/BackupRestoreFlow.h"
#include "server/http/services/PlayerService.h"
#include "state/daily/Daily.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/runes/RuneItem.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

TEST(CloudBackupStartupTest, AutomaticBackupsGoAtTheirMomentsAndManualOnesCountInTheDay) {
    const fs::path dir = fs::temp_directory_path() / ("gw_cloud_backup_startup_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::ui::RegisterComponents();
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    {
        std::string error;
        gameserver::ServerSettings settings;
        gameserver::ServerContent content;
        ASSERT_TRUE(settings.Load(gameserver::DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
        auto storage = gameserver::OpenStorage((dir / "server.sqlite").string(), error);
        ASSERT_TRUE(storage) << error;
        gameserver::GameServer server(settings, content, std::move(storage), gameserver::ServerOptions{});
        ASSERT_TRUE(server.Start());

        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data").string()));
        engine::ProtectedPrefs::SetSecret("cloud-backup-startup-secret");
        GameApp app(runtime, AppOptions::Parse({"--headless", "--data-dir", (dir / "data").string(), "--server", server.BaseUrl()}),
                    nlohmann::json::object());
        bool ready = false;
        MainMenuController::OnReady() = [&] { ready = true; };
        ASSERT_TRUE(app.Start());
        // The server answers on its own threads, in wall-clock time: each frame first waits for the
        // requests in flight, so a loaded machine costs waiting, never game time (the backup
        // window below is counted in game seconds).
        auto& http = engine::net::HttpClient::Instance();
        auto runUntil = [&](const std::function<bool()>& done, int frames = 1800) {
            for (int f = 0; f < frames; ++f) {
                if (done()) return true;
                http.PollUntilIdle(30);
                runtime.Step();
            }
            return done();
        };
        ASSERT_TRUE(runUntil([&] { return ready; }));
        // The player's account on the server, as the backup screen asks for it.
        bool signedIn = false;
        PlayerService::Instance().CheckShowPopupLogin([&](bool ok) { signedIn = ok; }, true);
        ASSERT_TRUE(runUntil([&] { return signedIn && ServerSession::IsSignedIn(); }));
        auto idle = [&] { return http.PollUntilIdle(60); };
        ASSERT_TRUE(idle());
        // What the server holds for this account, expanded.
        auto stored = [&]() -> std::string {
            auto me = server.Storage().FindPlayer(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
            if (!me) return {};
            auto body = server.Storage().LoadBackup(me->id);
            if (!body) return {};
            return CompressString::StringCompressor::DecompressString(*body).value_or("");
        };
        BaseUser& user = BaseUser::Instance();
        Info& info = user.InfoData();
        ASSERT_GE(info.Maps.size(), 5u);
        for (int m = 0; m < 4; ++m) info.Maps[size_t(m)].Star = 3; // backups start with the fourth map
        runtime.RunFor(11); // past the first window of the run

        // A won campaign battle on map 4.
        user.MoneyData().gem = 101;
        Gameplay::StartGameData::selectedMapId = 4;
        Gameplay::StartGameData::selectedMode = Data::GameMode::CAMPAIGN;
        Gameplay::StartGameData::selectedDifficulty = Data::DifficultyType::NORMAL;
        RewardGamePlayData result;
        result.isVictory = true;
        result.numberStar = 2;
        result.mapId = 4;
        GamePlayUtils::SetData(&result);
        const std::string afterBattle = user.GetDataCloud();
        ASSERT_TRUE(idle());
        EXPECT_EQ(stored(), afterBattle) << "the end of the battle uploaded the state";

        // A rune chest claimed four seconds later waits for the window; eleven seconds later it goes.
        runtime.RunFor(4);
        user.MoneyData().gem = 102;
        user.ShopData().SetOpenRuneReward({Data::RuneItem(0, 1, 1, 0)});
        user.ShopData().ClaimOpenRuneChestReward();
        ASSERT_TRUE(idle());
        EXPECT_EQ(stored(), afterBattle) << "a second occasion inside ten seconds uploads nothing";
        runtime.RunFor(11);
        user.MoneyData().gem = 103;
        user.ShopData().SetOpenRuneReward({Data::RuneItem(1, 1, 1, 0)});
        user.ShopData().ClaimOpenRuneChestReward();
        const std::string afterChest = user.GetDataCloud();
        ASSERT_TRUE(idle());
        EXPECT_EQ(stored(), afterChest);
        EXPECT_EQ(user.Daily().BackupRestore().number_backup, 0) << "automatic backups use none of the day's backups";

        // The manual backup of the backup screen counts in the daily record, which is queued.
        BackupRestoreUi& ui = BackupRestoreUi::Current();
        std::vector<std::string> notices;
        ui.notice = [&](const std::string& t) { notices.push_back(t); };
        ui.question = [](const std::string&, std::function<void(bool)> answer) { answer(true); };
        int finished = 0;
        AutoSaveData::ClearStack();
        BackupController::Instance().Backup([&] { ++finished; });
        ASSERT_TRUE(idle());
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(user.Daily().BackupRestore().number_backup, 1);
        EXPECT_EQ(BackupRestoreCounters::Current().number_backup(), 1);
        EXPECT_GT(AutoSaveData::QueuedCount(), 0u) << "the daily record waits to be saved";
        EXPECT_FALSE(engine::PlayerPrefs::GetString("time_backup", "").empty());
        BackupRestoreUi::UseDefaults();

        app.Shutdown();
        runtime.NotifyQuit();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    }
    MainMenuController::OnReady() = nullptr;
    BackupRestoreCounters::Use(nullptr);
    fs::remove_all(dir);
}
