// The world map and a battle drawn in Japanese and in Thai in a real X window under Xvfb (a child
// run of this program per language): no character is drawn as the missing-glyph box, because the
// text renderer takes what DejaVu lacks from the fallback faces. Each screen is kept as a
// screenshot (copied to $GW_KEEP_SHOTS when it is set). Skipped when a language's face is not
// installed (fonts-droid-fallback for Japanese, fonts-tlwg-loma-ttf for Thai).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/game/GameController.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/render/Font.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizePackage.h"
#include "meta/worldmap/WorldMapController.h"
#include "state/user/TutorialData.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using screentest::Colours;

struct Script {
    const char* code;
    Language::LanguageType language;
    const char* face;  // the fallback face the language needs
};
const Script kScripts[] = {
    {"ja", Language::LanguageType::ja, "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
    {"th", Language::LanguageType::th, "/usr/share/fonts/truetype/tlwg/Loma.ttf"},
};

// The world map's own buttons in each script, used where the shipped table has no text for them
// yet, so that the screens show the script even before its table is complete.
const std::map<std::string, LocalizePackage::Terms> kScreenTerms{
    {"ja",
     {{"worldmap/hero", "ヒーロー"}, {"worldmap/upgrade", "強化"}, {"worldmap/shop", "ショップ"},
      {"worldmap/quest", "クエスト"}, {"worldmap/encyclopedia", "図鑑"}, {"worldmap/event", "イベント"},
      {"worldmap/setting", "設定"}, {"worldmap/daily_gift", "デイリーギフト"}, {"worldmap/crystal_mine", "クリスタル鉱山"},
      {"worldmap/start_here", "ここから開始"}, {"button/play", "プレイ"}}},
    {"th",
     {{"worldmap/hero", "ฮีโร่"}, {"worldmap/upgrade", "อัปเกรด"}, {"worldmap/shop", "ร้านค้า"},
      {"worldmap/quest", "ภารกิจ"}, {"worldmap/encyclopedia", "สารานุกรม"}, {"worldmap/event", "กิจกรรม"},
      {"worldmap/setting", "ตั้งค่า"}, {"worldmap/daily_gift", "ของขวัญรายวัน"}, {"worldmap/crystal_mine", "เหมืองคริสตัล"},
      {"worldmap/start_here", "เริ่มที่นี่"}, {"button/play", "เล่น"}}},
};

class LanguageWindowTest : public MetaTest {};

TEST_F(LanguageWindowTest, WorldMapAndBattleInJapaneseAndThaiDrawNoBoxes) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        const std::string code = std::getenv("GW_LANGUAGE") ? std::getenv("GW_LANGUAGE") : "";
        const Script* script = nullptr;
        for (const Script& s : kScripts)
            if (code == s.code) script = &s;
        ASSERT_TRUE(script) << "GW_LANGUAGE names no language of this test";
        long long boxesBefore = 0;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                GamePlayScene::Register();
                {
                    LocalizePackage::Terms terms = LocalizePackage::TermsOf(code);
                    for (const auto& [key, text] : kScreenTerms.at(code)) terms.emplace(key, text);
                    LocalizePackage::SetTerms(code, terms);
                }
            },
            .player = [&] {
                LanguageSettings::SetLanguage(script->language);
            },
            .atTitle = [&](engine::Display*) {
                ASSERT_EQ(LocalizePackage::CurrentLanguageCode(), code);
                boxesBefore = engine::Fonts::BoxesDrawn();
            },
        });
        ASSERT_TRUE(d);
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / ("worldmap_" + code + ".png")).string()));
        EXPECT_EQ(engine::Fonts::BoxesDrawn(), boxesBefore) << "the world map draws no box";
        auto* hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        Settle();
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / ("heroselect_" + code + ".png")).string()));
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
        ASSERT_TRUE(RunUntil([&] {
            return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone &&
                   !mgr->IsBusy() && !mgr->IsShowLoading();
        })) << "Play starts the battle of map 0";
        rt->RunFrames(60);
        ASSERT_TRUE(d->SaveScreenshot((out / ("battle_" + code + ".png")).string()));
        EXPECT_GT(Colours(*d), 8) << "the battle is drawn";
        EXPECT_EQ(engine::Fonts::BoxesDrawn(), boxesBefore) << "the hero selection and the battle draw no box";
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    int ran = 0;
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.code);
        if (!fs::exists(script.face)) continue;
        ++ran;
        const fs::path shots = dir_ / ("shots_" + std::string(script.code));
        fs::create_directories(shots);
        const screentest::ChildRun run = screentest::RunWindowedChild(
            "LanguageWindowTest.*", shots, ran, std::string("GW_LANGUAGE=") + script.code, 6000);
        EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
        const std::vector<std::string> files = {"worldmap_" + std::string(script.code) + ".png",
                                                "heroselect_" + std::string(script.code) + ".png",
                                                "battle_" + std::string(script.code) + ".png"};
        for (const std::string& f : files) EXPECT_TRUE(fs::exists(shots / f)) << f;
        screentest::KeepShots(shots, files);
    }
    if (ran == 0) GTEST_SKIP() << "neither fonts-droid-fallback nor fonts-tlwg-loma-ttf is installed";
}

} // namespace
} // namespace metatest
