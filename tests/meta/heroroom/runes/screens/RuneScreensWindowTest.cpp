// The rune screens drawn in a real X window under Xvfb (a child run of this program), walked to
// from the world map: the rune tab with its bag and slots, the rune menu, each action panel, the
// set pages, and the rune choice popup of a reward. Every picture shown comes from the art package
// where it is installed, no text is a raw text key, and the screenshots are kept (GW_KEEP_SHOTS,
// else shots/ beside the test run).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "data/gifts/SpecialItem.h"
#include "data/items/ItemType.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/runes/screens/RuneListItem.h"
#include "meta/heroroom/runes/screens/RuneSceneContent.h"
#include "meta/heroroom/runes/screens/SelectRuneScene.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

using Data::RuneItem;
// Widget paths under the HeroScene root. The menu prefix extends the tab prefix, so a change in
// the tab's object tree has to be made here once and not at every press.
const std::string kTab = "Canvas/Panel/Contents/RuneSceneContent/RunePanel/";
const std::string kMenu = kTab + "RuneHeroContent/RuneMenuContent/";

class RuneScreensWindowTest : public MetaTest {
public:
    // Gathers what is wrong in a scene as text instead of asserting, so a comparison with an empty
    // vector prints every fault at once. A scene without a root counts as a fault itself, so a
    // screen that never opened cannot pass as faultless.
    std::vector<std::string> Faults(const std::string& scene) {
        std::vector<std::string> faults;
        engine::Object* root = mgr->GetRoot(scene);
        if (!root) return {"no root for " + scene};
        // Matches a whole text made of a lower-case word, one slash and a key: "hero/rune_1" is
        // reported, while "3/5" is not, because digits are not allowed before the slash.
        static const std::regex key("^[a-z_]+/[a-z0-9_']+$");
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) faults.push_back("raw text key " + t->text());
        // Pictures can only be judged where the art package is installed. Images with an empty
        // sprite name are passed over.
        if (engine::ArtResolver::PackagePresent())
            for (auto* i : root->GetComponentsInChildren<engine::ui::Image>(false))
                if (!i->sprite().empty() && engine::ArtResolver::MappedFile(i->sprite()).empty())
                    faults.push_back("no package picture for " + i->sprite());
        return faults;
    }
};

TEST_F(RuneScreensWindowTest, RuneScreensUnderXvfb) {
    // The same test body runs in two processes. With both variables set it is the child that
    // drives the window; otherwise it falls through to the parent part at the end, which starts
    // that child.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
            },
        });
        ASSERT_TRUE(d);
        Settle();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));

        // A player with a few runes of several kinds and stars, one of them worn.
        RuneData& bag = BaseUser::Instance().Accessories().RuneData();
        // Entries 1 to 3 share their first two numbers and differ only in the last (0, 2, 0); they
        // are the alike runes merged further down. The second constructor argument is 1 for every
        // rune.
        const int kinds[][3] = {{0, 3, 5}, {3, 1, 0}, {3, 1, 2}, {3, 1, 0}, {5, 2, 1}, {7, 0, 0}, {9, 4, 12}, {11, 2, 3}, {2, 0, 0}};
        std::vector<RuneItem*> runes;
        // The returned pointers are kept because cells are later found by pointer identity. After
        // the merge only runes[5], which is not one of the alike three, is looked up again.
        for (const auto& k : kinds) runes.push_back(bag.AddRune(RuneItem(k[0], 1, k[1], k[2])));
        bag.EquipRune(runes[0], 0, 0);
        bag.EquipRune(runes[4], 0, 3);
        BaseUser::Instance().MoneyData().SetCrystal(60000);
        BaseUser::Instance().MoneyData().SetGem(3000);

        // Six frames run first so that the effect of the last press is drawn. The assert returns
        // from this lambda only, so a failed save marks the test as failed but the walk goes on.
        auto shot = [&](const std::string& name) {
            rt->RunFrames(6);
            ASSERT_TRUE(d->SaveScreenshot((out / (name + ".png")).string()));
        };
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
        ASSERT_TRUE(Top("HeroScene"));
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab" + std::to_string(HeroScene::RUNE_TAB)));
        shot("rune_tab");
        // Counted now, while the rune tab is on screen, and judged at the end of the walk.
        const int tabColours = screentest::Colours(*d);
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "rune tab";

        auto* tab = Ctrl<HeroScene>("HeroScene")->runeSceneContent();
        // Turns a rune into the path of its list cell, five cells to a row: index 7 gives
        // Row1/Cell2. The list is read afresh on each call, since wearing or merging runes may
        // move the others. A rune that is not listed yields the index just past the last one.
        auto cellOf = [&](const RuneItem* r) {
            const auto& list = tab->runeContent->listData;
            const int i = int(std::find(list.begin(), list.end(), r) - list.begin());
            return kTab + "RuneListItem/List/Content/Row" + std::to_string(i / 5) + "/Cell" + std::to_string(i % 5);
        };
        // The menu on a bag rune, then on a worn rune after putting one on (with its notice).
        ASSERT_TRUE(Press("HeroScene", cellOf(runes[1])));
        shot("rune_menu");
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "menu";
        ASSERT_TRUE(Press("HeroScene", cellOf(runes[7])));
        ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn4"));
        // Two frames rather than the six of shot(), to catch the notice early; the 70 frames
        // afterwards give it time to go before the next press.
        rt->RunFrames(2);
        ASSERT_TRUE(d->SaveScreenshot((out / "rune_equip_notice.png").string()));
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "notice";
        rt->RunFrames(70);

        // The three action panels beside the slots.
        ASSERT_TRUE(Press("HeroScene", cellOf(runes[1])));
        ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn1"));
        shot("rune_compose");
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "compose";
        // The merge of the three alike runes: its clip with its particles over the panel.
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneComposeContent/BtnCompose"));
        // Stops part way through the clip, so the picture has to be taken directly and not after
        // the extra frames of shot(). The later 90 frames let the clip run out before the panel is
        // closed.
        rt->RunFrames(12);
        ASSERT_TRUE(d->SaveScreenshot((out / "rune_compose_particles.png").string()));
        if (engine::Object* dot = Widget("HeroScene", kTab + "RuneComposeContent/Particles/Dot0")) EXPECT_TRUE(dot->activeInHierarchy());
        else ADD_FAILURE() << "no merge particles";
        rt->RunFrames(90);
        shot("rune_compose_after");
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneComposeContent/BtnExit"));
        // No cell is pressed in between: this relies on the rune menu still being there once the
        // compose panel is closed.
        ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn2"));
        shot("rune_enhance");
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "enhance";
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnEnhance"));
        // The outcome's clip over the rune, drawn from the package's frames, before the result.
        rt->RunFrames(18);
        ASSERT_TRUE(d->SaveScreenshot((out / "rune_enhance_outcome.png").string()));
        if (engine::Object* dot = Widget("HeroScene", kTab + "RuneEnhanceContent/Particles/Dot0")) EXPECT_TRUE(dot->activeInHierarchy());
        else ADD_FAILURE() << "no outcome particles";
        if (engine::Object* fx = Widget("HeroScene", kTab + "RuneEnhanceContent/SkeletonAnimation")) {
            auto* img = fx->GetComponent<engine::ui::Image>();
            // Must stop here on null, since the next lines dereference the image.
            ASSERT_TRUE(img);
            EXPECT_TRUE(img->enabled());
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: any frame whose name begins with "RuneFx/enhance_" passes, whichever frame is
            // showing.
            EXPECT_EQ(img->sprite().rfind("RuneFx/enhance_", 0), 0u) << img->sprite();
        } else {
            ADD_FAILURE() << "no outcome animation";
        }
        rt->RunFrames(90);
        shot("rune_enhance_after");
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneEnhanceContent/BtnExit"));
        ASSERT_TRUE(Press("HeroScene", cellOf(runes[5])));
        ASSERT_TRUE(Press("HeroScene", kMenu + "ActionPanel/Btn3"));
        // Only the selection is exercised. The panel is left through its exit button, so no sale
        // is confirmed.
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneSellRunesContent/BtnAutoSelect"));
        shot("rune_sell");
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "sell";
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneSellRunesContent/BtnExit"));

        // Set pages: buy page 3, then show page 2.
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneSets/Set2/Unlock"));
        ASSERT_TRUE(mgr->IsSceneActive("RequireBuyItemScene"));
        rt->RunFrames(6);
        ASSERT_TRUE(d->SaveScreenshot((out / "rune_page_buy.png").string()));
        ASSERT_TRUE(Press("RequireBuyItemScene", "Canvas/Panel/BtnYes"));
        ASSERT_TRUE(Press("HeroScene", kTab + "RuneSets/Set1"));
        shot("rune_pages");
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "pages";

        // The rune choice of a reward.
        RewardUtils::CheckGifts({LocalData::GiftItem(int(SpecialItemType::SelectedRune5Star), 3, ItemType::SpecialItem)},
                                [](bool, const LocalData::GiftList&) {});
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
        // Offer3 twice and Offer8 once make the three picks the gift allows, which also covers
        // taking the same rune more than once.
        ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/Offers/Offer3"));
        ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/Offers/Offer3"));
        ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/Offers/Offer8"));
        shot("rune_choice");
        EXPECT_EQ(Faults(SelectedRuneScene::SCENE_NAME), std::vector<std::string>{}) << "choice";
        ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/BtnClaim"));
        Settle();
        // A choice larger than that popup's slots: the simple choice, three runes ticked.
        RewardUtils::CheckGifts({LocalData::GiftItem(int(SpecialItemType::SelectedRune4Star), SelectedRuneScene::SLOT_CELLS + 2,
                                                     ItemType::SpecialItem)},
                                [](bool, const LocalData::GiftList&) {});
        // The amount was SLOT_CELLS + 2, so it stays above the slot count, and leads to the simple
        // choice, even if that constant changes.
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive(SelectRuneScene::SCENE_NAME));
        for (int i : {0, 4, 9}) ASSERT_TRUE(Press(SelectRuneScene::SCENE_NAME, "Canvas/Panel/Layout/Rune" + std::to_string(i)));
        shot("rune_choice_simple");
        EXPECT_EQ(Faults(SelectRuneScene::SCENE_NAME), std::vector<std::string>{}) << "simple choice";
        ASSERT_TRUE(Press(SelectRuneScene::SCENE_NAME, "Canvas/Panel/Layout/Rune4/BtnDescription"));
        Settle();
        shot("rune_choice_description");
        if (engine::ArtResolver::PackagePresent()) {
            EXPECT_GT(tabColours, 100) << "the rune tab shows its pictures";
        }
        // Keeps the child out of the parent part below, where it would start another windowed run
        // of itself.
        return;
    }
    // A machine without the tool skips the test instead of failing it.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The program is named by this process's own id because /proc/self/exe would mean whichever
    // process opens it, here env. The id stays valid since the parent waits for the command. The
    // filter limits the child to this suite, the dummy driver removes the need for a sound device,
    // and leak detection is off so that leak reports cannot change the exit code.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=RuneScreensWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    // If the log cannot be opened the text stays empty and the exit code is still checked.
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Shows at most the last 8000 characters, where the failure is likeliest to be: a log of 20000
    // is cut from 12000, a shorter one is shown whole.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    // These are expectations and not asserts, so a failed child still gets its pictures copied
    // below.
    for (const char* name : {"rune_tab", "rune_menu", "rune_compose", "rune_enhance", "rune_sell", "rune_pages", "rune_choice",
                             "rune_compose_particles", "rune_choice_simple"}) {
        EXPECT_TRUE(fs::exists(shots / (std::string(name) + ".png"))) << name;
    }
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "runes";
    // Failures to create the folder or copy a picture go into this code and are ignored, so an
    // unwritable place does not fail the test. Pictures of an earlier run are overwritten, and the
    // log is left behind.
    std::error_code ec;
    fs::create_directories(keep, ec);
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().extension() == ".png") fs::copy_file(entry.path(), keep / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
}

} // namespace
} // namespace metatest
