// The hero row before a battle, walked to from the world map's first map with every hero owned:
// the row at its start, then scrolled by its right arrow to its end, where the last hero goes
// into a slot. No text is a raw text key, every picture has a package file where the package is
// installed, and the screenshots are kept (GW_KEEP_SHOTS).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

constexpr const char* kMap0 = "Canvas/Scroll/Content/Page0/Maps/Map0";
const std::vector<std::string> kShots = {"select_hero_row.png", "select_hero_row_end.png"};

class HeroListWindowTest : public MetaTest {
public:
    // Texts that are raw keys, and pictures without a file of the art package.
    std::vector<std::string> RawKeys(const std::string& scene) {
        std::vector<std::string> raw;
        engine::Object* root = mgr->GetRoot(scene);
        if (!root) return {"no root for " + scene};
        static const std::regex key("^[a-z_]+/[a-z0-9_']+$");
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) raw.push_back(t->text());
        // Where the art package is installed, every picture shown is one of its files.
        if (engine::ArtResolver::PackagePresent())
            for (auto* i : root->GetComponentsInChildren<engine::ui::Image>(false))
                if (!i->sprite().empty() && engine::ArtResolver::MappedFile(i->sprite()).empty())
                    raw.push_back("no package picture for " + i->sprite());
        return raw;
    }
    // The windowed child's game on the world map (a returning player); null outside the child.
    std::unique_ptr<engine::Display> StartWindowed() {
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        NxApplication::Clear();
        BaseUser::ResetInstance();
        engine::RuntimeOptions o;
        o.headless = false;
        o.fixedFrames = true;  // the same frames on a busy machine as on an idle one
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        std::unique_ptr<engine::Display> d = engine::Display::Open(*rt, {1280, 720, "gatewatch", false, false, true});
        if (!d) return nullptr;
        StateServices::UseGameServices();
        RootSceneBuilder::ExtraObjects().clear();
        MetaScenes::Register();
        NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        if (!rt->LoadScene(RootSceneBuilder::SCENE_NAME)) return nullptr;
        rt->Step();
        mgr = NxSceneManager::Instance();
        ToWorldMap();
        MainMenuScene::DataStep() = nullptr;
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        return d;
    }
    void Shot(engine::Display& d, const fs::path& out, const std::string& file, const std::string& scene) {
        rt->RunFrames(20);
        ASSERT_TRUE(d.SaveScreenshot((out / file).string())) << file;
        EXPECT_EQ(RawKeys(scene), std::vector<std::string>{}) << file;
    }
};

TEST_F(HeroListWindowTest, TheHeroRowScrollsToItsEndUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = std::getenv("GW_SHOT_DIR");
        std::unique_ptr<engine::Display> d = StartWindowed();
        ASSERT_TRUE(d);
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        for (auto& h : BaseUser::Instance().InfoData().Heroes) h.SetUnlock(true);
        ASSERT_TRUE(Press("WorldMap", kMap0));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        auto* pick = Ctrl<SelectHeroScene>("SelectHeroScene");
        ASSERT_TRUE(pick && pick->baseScrollView.Get());
        for (int s = 0; s < SelectHeroScene::SLOT_COUNT; ++s)
            if (pick->slotHero[s] >= 0) ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Slot" + std::to_string(s)));
        Shot(*d, out, "select_hero_row.png", "SelectHeroScene");
        EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 0.0f, 0.01f);
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnScrollRight"));
        rt->RunFrames(30);
        EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 1.0f, 0.01f);
        const int last = pick->listHeroData.back();
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(last)));
        EXPECT_EQ(pick->slotHero[0], last);
        Shot(*d, out, "select_hero_row_end.png", "SelectHeroScene");
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("HeroListWindowTest.*", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const auto& shot : kShots) EXPECT_TRUE(fs::exists(shots / shot)) << shot;
    screentest::KeepShots(shots, kShots);
}

}  // namespace
}  // namespace metatest
