// A campaign link reaches the screen it names, in the game as main() starts it: the attribution
// SDK hands its data to the callback object made at start-up, the target waits while the title
// shows, and the world map opens it once. Conversion data of a first launch, and a desktop start
// opened by a link (the --deep-link option), each naming a shop tab.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "gameserver/GameServer.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/title/MainMenuScene.h"
#include "server/analytics/DeepLinkManager.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

namespace {

namespace fs = std::filesystem;

// Each row fills one of conversionData and option and leaves the other empty, so a pass shows that
// this one route carried the target.
struct LinkCase {
    const char* name;
    std::string conversionData;  // delivered on the title screen; empty: none
    std::string option;          // --deep-link value; empty: none
    int tab;                     // the shop tab that opens
};

// Both rows run in one process, one after the other, so each pass has to clear the process-wide
// state and the folder that the previous one used.
TEST(DeepLinkStartupTest, ALinkNamingAShopTabOpensItOnceTheWorldMapShows) {
    const LinkCase cases[] = {
        {"first launch conversion data", R"({"is_first_launch": true, "af_dp": "gatewatch://open/barrel_of_crystals"})", "", 1},
        {"opened by a link", "", "chest_of_gems", 0},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("gw_deeplink_" + std::to_string(getpid()));
        // The folder name holds only the process id, so both rows share it. A failed ASSERT also
        // returns before the removal at the end, so leftovers are cleared here too.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::ui::RegisterComponents();
        Singleton<BaseData>::Reset();
        // The stars and tutorial flags given to the player further down would otherwise still be
        // set when the second row starts.
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        // No value and an empty string mean different things here: nullopt is the state before any
        // link, "" is what the last check expects once the target has been used.
        DeepLink::DeepLinkManager::Instance().SetCurrTarget(std::nullopt);
        {
            // This inner block bounds the lifetimes: at its end the app goes first, then the
            // runtime, then the server, all before the folder is deleted.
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
            engine::ProtectedPrefs::SetSecret("deep-link-startup-secret");
            std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--server", server.BaseUrl()};
            // The first row passes no --deep-link at all, rather than one with an empty value.
            if (!c.option.empty()) args.insert(args.end(), {"--deep-link", c.option});
            GameApp app(runtime, AppOptions::Parse(args), nlohmann::json::object());
            bool ready = false;
            // Set before Start so that a signal given during start-up is not missed.
            MainMenuController::OnReady() = [&] { ready = true; };
            ASSERT_TRUE(app.Start());
            auto& http = engine::net::HttpClient::Instance();
            // Tests the condition before each frame and once more after the last, so 1800 frames
            // give up to 1801 tests. HTTP is polled before each step, so replies that have arrived
            // can be seen by that frame.
            auto runUntil = [&](const std::function<bool()>& done, int frames = 1800) {
                for (int f = 0; f < frames; ++f) {
                    if (done()) return true;
                    http.PollUntilIdle(30);
                    runtime.Step();
                }
                return done();
            };
            ASSERT_TRUE(runUntil([&] { return ready; }));
            NxSceneManager* mgr = NxSceneManager::Instance();
            ASSERT_TRUE(mgr);
            ASSERT_TRUE(runUntil([&] {
                auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
                return title && title->readyGo.Get() && title->readyGo->activeSelf();
            }));
            // A player past the first maps and the tutorials.
            for (int m = 0; m < 4; ++m) BaseUser::Instance().InfoData().Maps[size_t(m)].Star = 3;
            // These marks go in while the title still shows, before the button press below, so the
            // world map is entered with them in place.
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            BaseUser::Instance().TutorialData().completeTournament = 1;
            engine::PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
            ASSERT_TRUE(ZQAnalytics::Instance);
            // The second row delivers nothing here, so its target must already be waiting from the
            // command line.
            if (!c.conversionData.empty())
                ZQAnalytics::Instance->Uploader().Deliver("didReceiveConversionData", c.conversionData);
            EXPECT_FALSE(mgr->IsSceneInAnyStack("ShopScene")) << "the title shows: the target waits";
            ASSERT_TRUE(DeepLink::DeepLinkManager::Instance().CurrTarget().has_value());
            engine::Object* ready_go = mgr->GetRoot("MainMenu")->FindChild("Canvas/ReadyGo");
            // The && stops at a missing object, and a press that the button refuses fails the test
            // as well.
            ASSERT_TRUE(ready_go && ready_go->GetComponent<engine::ui::Button>()->Press());
            // Nothing is pressed on the world map, so the shop can only come up through the
            // waiting target.
            ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("ShopScene") && !mgr->IsBusy(); }))
                << "the world map opens the link's screen";
            auto* shop = dynamic_cast<ShopScene*>(mgr->GetController("ShopScene"));
            // Guards the index below: tab 1 needs a list of at least two entries.
            ASSERT_TRUE(shop && size_t(c.tab) < shop->listContent.size());
            runtime.RunFrames(5);
            EXPECT_TRUE(shop->listContent[size_t(c.tab)]->gameObject()->activeInHierarchy()) << "the named tab shows";
            // The "?" stands in for a missing value, so a target reset to nullopt fails here and
            // only an empty string passes.
            EXPECT_EQ(DeepLink::DeepLinkManager::Instance().CurrTarget().value_or("?"), "") << "opened once";
            // The callback holds a reference to the local ready, so it is dropped before that
            // variable goes out of scope.
            MainMenuController::OnReady() = nullptr;
            // The app shuts down before the preference store closes, so anything it saves on the
            // way out still finds the store open.
            app.Shutdown();
            engine::PlayerPrefs::Close();
        }
        fs::remove_all(dir);
    }
}

} // namespace
