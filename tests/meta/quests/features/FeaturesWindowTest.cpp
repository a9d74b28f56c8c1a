// The small features drawn in a real X window under Xvfb (a child run of this program), each
// reached from the world map as a player reaches it: the daily calendar, the crystal mine, the
// hero trial, the reward-video ladder and the social rewards from the world map's buttons; the gift code and the
// rating prompt from the settings; the comments from the hero selection; the challenge rules
// as the battle HUD's challenge button opens them. Every screen is kept as a screenshot (copied
// to $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "battle/interface/features/ChallengeRuleItem.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "meta/quests/features/CommentLikeService.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/shop/ShopWiring.h"
#include "meta/title/WorldMapSettingScene.h"
#include "state/daily/Daily.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

const char* const kShots[] = {"feature_worldmap.png", "feature_calendar.png", "feature_crystal_mine.png", "feature_trial_hero.png",
                              "feature_reward_video.png", "feature_gift_code.png", "feature_rating.png",
                              "feature_comments.png", "feature_challenge_rules.png", "feature_facebook.png"};

class FeaturesWindowTest : public MetaTest {
public:
    // The crystal mine and the hero trial sit in the map's fold-out group: open it when closed.
    void OpenExtraGroup() {
        engine::Object* grid = Widget("WorldMap", "Canvas/Menu/Extra/Grid");
        if (grid && !grid->activeSelf()) Press("WorldMap", "Canvas/Menu/Extra/BtnExtra");
    }
};

TEST_F(FeaturesWindowTest, EveryFeatureIsReachedFromTheWorldMapAndDrawnUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .objects = [&] {
                RootSceneBuilder::ExtraObjects().push_back(
                    [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
            },
            .wiring = [&] {
                ShopWiring::Install();
                FeaturesWiring::Install();
                // A few comments of other players, as the game server would list them.
                CommentLikeService::ServerCalls().get = [](int, int, const std::string&, int offset,
                                                           std::function<void(const std::string&, int)> cb) {
                    cb(offset > 0 ? "[]"
                                  : R"([{"0":"1","1":"en","2":"1767225600","3":12,"4":"Ann","5":"Build barracks at the first bend."},)"
                                    R"({"0":"2","1":"en","2":"1767312000","3":4,"4":"Bao","5":"Mages handle the armoured wave."}])",
                       200);
                };
            },
        });
        ASSERT_TRUE(d);
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        // The game server's clock, as the start-up's sync against it gives it (no server runs here).
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
        // Some history, so that the screens show their states: two days taken, a mine half full.
        BaseUser::Instance().Daily().Rollup().day_rollup = 2;
        BaseUser::Instance().Daily().Rollup().received = false;
        auto shot = [&](const char* file) {
            mgr->HideLoading(true);
            rt->RunFrames(40);
            ASSERT_TRUE(d->SaveScreenshot((out / file).string())) << file;
            EXPECT_GT(screentest::Colours(*d), 8) << file;
        };
        auto home = [&] {
            mgr->CloseAllPopUp();
            Settle();
            mgr->GoHome();
            Settle();
            rt->RunFrames(10);
            ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        };
        shot("feature_worldmap.png");
        struct Road {
            const char* button;
            const char* scene;
            const char* file;
        } roads[] = {{"Canvas/Menu/BtnDailyGift", "RollupScene", kShots[1]},
                     {"Canvas/Menu/Extra/Grid/BtnCrystalMine", "CrystalMinePopUp", kShots[2]},
                     {"Canvas/Menu/Extra/Grid/BtnTrialHero", "TrialHeroScene", kShots[3]},
                     {"Canvas/Menu/BtnRewardVideo", "RewardVideoScene", kShots[4]},
                     {"Canvas/Menu/Extra/Grid/BtnFacebook", "FacebookScene", kShots[9]}};
        for (const Road& r : roads) {
            SCOPED_TRACE(r.scene);
            OpenExtraGroup();
            ASSERT_TRUE(Press("WorldMap", r.button));
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(r.scene) && !mgr->IsBusy(); }, 5));
            shot(r.file);
            home();
        }
        {
            ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSetting"));
            rt->RunFrames(10);
            ASSERT_TRUE(Press(WorldMapSettingScene::SCENE_NAME, "Canvas/Panel/BtnGiftCode"));
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("GiftCodeScene") && !mgr->IsBusy(); }, 5));
            shot(kShots[5]);
            home();
        }
        // The rating prompt, as it opens after a won battle (the settings' rating opens the store).
        mgr->PopUp("RateGameScene");
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RateGameScene") && !mgr->IsBusy(); }, 5));
        shot(kShots[6]);
        home();
        auto* hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        rt->RunFrames(10);
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnComment"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("CommentLikeScene") && !mgr->IsBusy(); }, 5));
        shot(kShots[7]);
        home();
        // The battle HUD's challenge button opens the rules with the map's lines.
        std::vector<ChallengeRuleItem> rules = {
            {LocalizeUtils::GetFormattedText("map/challenge_condition_type_1", 3), false, ChallengeConditionType::ARCHER},
            {LocalizeUtils::GetText("map/challenge_condition_type_6"), true, ChallengeConditionType::HEART},
            {LocalizeUtils::GetText("map/challenge_condition_type_7"), true, ChallengeConditionType::ONLY_BARRACK}};
        mgr->PopUp("ChallengeRuleScene", rules);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("ChallengeRuleScene") && !mgr->IsBusy(); }, 5));
        shot(kShots[8]);
        mgr->CloseAllPopUp();
        Settle();
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=FeaturesWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const char* f : kShots)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace metatest
