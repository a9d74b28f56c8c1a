// The shop and the VIP screen drawn in a real X window under Xvfb (a child run of this program),
// walked to from the world map: each of the shop's tabs, a rune summon's result, the VIP screen
// and its two offers. Every picture comes from the art package where it is installed (no
// generated stand-in where the package has a picture), no text is a raw text key, and the
// screenshots are kept (GW_KEEP_SHOTS, else shots/shop beside the test run).
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/store/ContentRune.h"
#include "meta/shop/store/PurpleTowerUI.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/vip/Offers.h"
#include "meta/shop/vip/VipScene.h"
#include "tests/meta/shop/store/ShopFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

// Runs one test in two processes: the parent starts this same binary again under a virtual X
// server, and the child, told apart by two environment variables, opens the window and walks the
// screens. Each stop goes through Shot, which saves a picture, checks the scene's texts and
// sprites, and records a colour count that is compared once the walk ends. BootWindowed has to
// come first, since the other helpers read the display and output directory it sets. The parent
// then judges the child by its exit code and by the picture files it left, and copies those files
// out.
class ShopWindowTest : public ShopTest {
public:
    // Gathers the faults in a list instead of asserting on each, so that the comparison in Shot
    // prints them all at once. A missing root is itself a fault, so a scene that is not loaded
    // cannot pass as one with nothing wrong.
    std::vector<std::string> Faults(const std::string& scene) {
        std::vector<std::string> faults;
        engine::Object* root = mgr->GetRoot(scene);
        if (!root) return {"no root for " + scene};
        // Matches a whole text of lower-case words, one slash and no spaces, such as
        // "news_feed/news_feed". A counter such as "3/5" does not match, because digits are not
        // accepted before the slash.
        static const std::regex key("^[a-z_]+/[a-z0-9_'\\-]+$");
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) faults.push_back("raw text key " + t->text());
        // Without the package there is no mapped file to expect, so only the text check applies
        // then. An image with an empty sprite name is passed over, as it asks for no picture.
        if (engine::ArtResolver::PackagePresent())
            for (auto* i : root->GetComponentsInChildren<engine::ui::Image>(false))
                if (!i->sprite().empty() && engine::ArtResolver::MappedFile(i->sprite()).empty())
                    faults.push_back("no package picture for " + i->sprite());
        return faults;
    }
    void BootWindowed(const fs::path& out) {
        display = OpenWindow({
            .objects = [&] {
                ShopWiring::Install();
            },
            .wiring = [&] {
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
            },
        });
        // Checked before anything else because Shot, Frame and DrawnSize dereference the display
        // without a test of their own.
        ASSERT_TRUE(display);
        Settle();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
        outDir = out;
    }
    // The name serves as file name and as key in the colour map, so it must be unique within a
    // run: a second use would overwrite both the picture and the count.
    void Shot(const std::string& scene, const std::string& name) {
        // Eight frames let the last press or scene change reach the screen before it is captured.
        // The picture is saved ahead of the fault check, so a scene that fails the check still
        // leaves its screenshot to look at.
        rt->RunFrames(8);
        ASSERT_TRUE(display->SaveScreenshot((outDir / (name + ".png")).string()));
        EXPECT_EQ(Faults(scene), std::vector<std::string>{}) << name;
        colours[name] = screentest::Colours(*display);
    }
    // The item views and bundles as a player meets them: the sale tab with the two-hero bundle,
    // the all-heroes bundle's gift popup, a battle item pack's confirmation and gift, the
    // ancient-coin shop's explanation and the rune chest opening.
    void WalkItemViewsAndBundles() {
        // Stays in place for every purchase of this walk and is set back to null at the end, after
        // the shop has been closed.
        Shop::Store::Set(std::make_shared<PayingStore>());
        auto& info = BaseUser::Instance().InfoData();
        // Bounded by the size of the map list as well as by 20, so a shorter list is filled
        // completely and not overrun.
        for (int m = 0; m < 20 && m < int(info.Maps.size()); ++m) info.Maps[size_t(m)].Star = 3;
        BaseUser::Instance().ShopData().numberBuySalebundleChampion = 1;
        Money& money = BaseUser::Instance().MoneyData();
        money.SetGem(20000);
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnShop"));
        ASSERT_TRUE(RunUntil([&] { return Top(ShopScene::SCENE_NAME); }));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab4"));
        Shot(ShopScene::SCENE_NAME, "sale_bundles");
        const ShopRows list = ShopScene::SaleBundleList();
        // Cells are named by their position in the list, not by the bundle's id: if id 11 stands
        // at index 4, the button to press is under Cell4. The -1 survives when no row has that id,
        // and the assertion then stops the walk before a path is built from it.
        int position = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->Id() == 11) position = int(i);
        ASSERT_GE(position, 0);
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content4/ContentGo/Cell" + std::to_string(position) + "/BuyBtn"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }, 3));
        Shot("RewardGiftPopupScene", "gift_all_heroes");
        NoUnknownIcons("RewardGiftPopupScene");
        CloseTopPopup();
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab3"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content3/ContentGo/Cell1/BtnBuy"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequireBuyItemScene"); }, 3));
        Shot("RequireBuyItemScene", "power_confirm");
        ASSERT_TRUE(Press("RequireBuyItemScene", "Canvas/Panel/BtnYes"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene"); }, 3));
        Shot("RewardGiftPopupScene", "power_gift");
        NoUnknownIcons("RewardGiftPopupScene");
        CloseTopPopup();
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab5"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content5/BtnDescription"));
        // Any popup satisfies this wait, and the scene's name is then taken from the top of the
        // stack. It therefore relies on the gift popup before it having been closed, or the wait
        // would end at once on the wrong scene.
        ASSERT_TRUE(RunUntil([&] { return !mgr->PopUpStack().empty(); }, 3));
        Shot(mgr->PopUpStack().back(), "ancient_description");
        CloseTopPopup();
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab2"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/ContentGo/Cell1/BtnOpen"));
        // Captured directly and not through Shot, because the chest is meant to be seen partway
        // through its opening. This picture gets no fault check and no entry in the colour map.
        rt->RunFrames(12);
        ASSERT_TRUE(display->SaveScreenshot((outDir / "rune_chest_opening.png").string()));
        // Index 2 of the content list belongs to Tab2 and Content2 in the widget paths. The cast
        // gives null if another kind of content stands there, so it is checked before the wait
        // below reads through it.
        auto* rune = dynamic_cast<ContentRune*>(Shop()->listContent[2].Get());
        ASSERT_NE(rune, nullptr);
        ASSERT_TRUE(RunUntil([&] { return rune->_claimPopupOptions->activeSelf(); }, 4));
        Shot(ShopScene::SCENE_NAME, "rune_chest_open");
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/Shield/Options/BtnClaim"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));
        Shop::Store::Set(nullptr);
    }
    // With the art package every item view shows a picture of its own, not the unknown icon.
    void NoUnknownIcons(const std::string& scene) {
        // The package holds the pictures being compared, so without it there is nothing to tell
        // apart and the check ends early.
        if (!engine::ArtResolver::PackagePresent()) return;
        engine::Object* root = mgr->GetRoot(scene);
        ASSERT_NE(root, nullptr);
        for (auto* cell : root->GetComponentsInChildren<ItemTypeBaseItemUI>(false))
            EXPECT_NE(cell->img->sprite(), PathUtils::GuideUnknown()) << scene;
    }
    // The frame's pixels, row by row from the top.
    std::vector<Uint32> Frame(int& w, int& h) {
        // An empty vector with width and height both zero is the answer when there is no surface
        // or the conversion fails. The display keeps its own surface; only the converted copy is
        // freed here.
        std::vector<Uint32> out;
        w = h = 0;
        SDL_Surface* s = display->backend().surface();
        // Conversion fixes the layout at four bytes a pixel, red first, whatever format the window
        // uses. The row copy and the channel shifts in Apart both depend on that.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (!rgba) return out;
        w = rgba->w;
        h = rgba->h;
        out.resize(size_t(w) * size_t(h));
        // Copied row by row because a surface's pitch may be larger than its visible width. At
        // 1280 pixels a row holds 5120 bytes of picture, and any padding after them must not land
        // in the packed vector.
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[size_t(y) * size_t(w)], static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, size_t(w) * 4);
        SDL_FreeSurface(rgba);
        return out;
    }
    // Two pixels a player tells apart (the faint haze some pictures carry around what they show
    // is not counted).
    static bool Apart(Uint32 a, Uint32 b) {
        // Takes the largest difference among the three colour channels and leaves alpha out. Red
        // 100 against red 140 differs by exactly 40 and still counts as the same; 141 is the first
        // value that counts as apart. The channels become int before the subtraction, since
        // unsigned values would wrap.
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        return most > 40;
    }
    // The size in pixels of what `image` draws: the box of the pixels within `half` of its middle
    // that change when it is hidden.
    engine::Vec2 DrawnSize(engine::ui::Image* image, int half = 40) {
        const engine::LocalRect r = image->rectTransform()->WorldBounds();
        engine::ui::Canvas* canvas = image->canvas();
        const engine::Vec2 mid = canvas ? canvas->ToScreen({r.x + r.w / 2, r.y + r.h / 2}) : engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
        int w = 0, h = 0;
        // A frame has to run and be presented after each change of state, or both captures would
        // hold the same pixels and the size would come out as zero.
        rt->RunFrames(1);
        display->Present();
        const std::vector<Uint32> shown = Frame(w, h);
        image->SetEnabled(false);
        rt->RunFrames(1);
        display->Present();
        const std::vector<Uint32> hidden = Frame(w, h);
        image->SetEnabled(true);
        // Starts as an inside-out box, so the first changed pixel sets all four sides. If none
        // changes, x1 stays at -1, below x0, and the answer is 0 by 0.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        // The screen point counts upwards from the bottom while the frame's rows count down from
        // the top: in a frame 720 high, a middle at 700 lies in row 19.
        const int cx = int(mid.x), cy = h - 1 - int(mid.y); // rows run from the top
        for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x)
                if (Apart(shown[size_t(y) * size_t(w) + size_t(x)], hidden[size_t(y) * size_t(w) + size_t(x)])) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // Both ends of the box belong to the picture, hence the added one: changed columns 10 to
        // 41 make a width of 32.
        return x1 < x0 ? engine::Vec2{0, 0} : engine::Vec2{float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
    // Null until BootWindowed has run, so it stays null in the parent process.
    std::unique_ptr<engine::Display> display;
    fs::path outDir;
    // Holds one count per picture taken by Shot, kept so that the threshold can be applied to all
    // of them after the walk.
    std::map<std::string, int> colours;
};

TEST_F(ShopWindowTest, EveryTabAndTheVipScreenUnderXvfb) {
    // Both variables are required to act as the child. This branch must also end in its own
    // return, or the child would go on to launch another run of itself.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        BootWindowed(shots);
        // A player with some of everything: the hero deals on offer, coins and stars to spend.
        auto& info = BaseUser::Instance().InfoData();
        info.Maps[0].Star = 3;
        info.Maps[2].Star = 3;
        Money& money = BaseUser::Instance().MoneyData();
        money.AddAncientCoin(600);
        money.SetHellStar(16);
        money.SetVipPoint(150);
        money.SetGem(3000);
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnShop"));
        ASSERT_TRUE(RunUntil([&] { return Top(ShopScene::SCENE_NAME); }));
        for (int tab = 0; tab < ShopScene::TAB_COUNT; ++tab) {
            ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(tab)));
            Shot(ShopScene::SCENE_NAME, "shop_tab" + std::to_string(tab));
        }
        // The currency bar's gem and crystal are drawn as large as the world map's bar draws them:
        // what the picture shows fills most of the bar's height, not a ball in a wide clear frame.
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab0"));
        rt->RunFrames(8);
        if (engine::ArtResolver::PackagePresent())
            for (const char* icon : {"Canvas/Panel/Bars/BarGem/Gem/Icon", "Canvas/Panel/Bars/BarGem/Crystal/Icon"}) {
                engine::Object* o = Widget(ShopScene::SCENE_NAME, icon);
                ASSERT_TRUE(o && o->activeInHierarchy()) << icon;
                // DrawnSize looks at most 40 pixels to each side of the middle, so it can report
                // up to 80. That leaves room for an oversized icon to be seen as over 44, and an
                // icon that draws nothing reports 0 and fails the lower bound.
                const engine::Vec2 drawn = DrawnSize(o->GetComponent<engine::ui::Image>());
                EXPECT_GE(std::max(drawn.x, drawn.y), 30) << icon << " drawn " << drawn.x << "x" << drawn.y;
                EXPECT_LE(std::max(drawn.x, drawn.y), 44) << icon << " drawn " << drawn.x << "x" << drawn.y;
            }
        // A summon's result on the rune tab, then its claim.
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab2"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/ContentGo/Cell1/BtnOpen"));
        auto* runeTab = dynamic_cast<ContentRune*>(Shop()->listContent[2].Get());
        ASSERT_NE(runeTab, nullptr);
        ASSERT_TRUE(RunUntil([&] { return runeTab->_claimPopupOptions->activeSelf(); }, 4)) << "the chest opens, then the choices";
        Shot(ShopScene::SCENE_NAME, "shop_rune_result");
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/Shield/Options/BtnClaim"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/BtnDropRate"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(RuneDropRateScene::SCENE_NAME); }, 3));
        Shot(RuneDropRateScene::SCENE_NAME, "rune_drop_rates");
        CloseTopPopup();
        // A purple tower's description.
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab6"));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content6/ContentGo/Card0/BtnDescription"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(NotifyUnlockTowerPurpleScene::SCENE_NAME); }, 3));
        Shot(NotifyUnlockTowerPurpleScene::SCENE_NAME, "purple_tower_details");
        CloseTopPopup();
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));
        // The VIP screen and its offers.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnVip"));
        ASSERT_TRUE(RunUntil([&] { return Top(VipScene::SCENE_NAME); }));
        Shot(VipScene::SCENE_NAME, "vip");
        ASSERT_TRUE(Press(VipScene::SCENE_NAME, "Canvas/Panel/BtnFirstIAP"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(FirstIAPPopupScene::SCENE_NAME); }, 3));
        Shot(FirstIAPPopupScene::SCENE_NAME, "first_purchase");
        CloseTopPopup();
        ASSERT_TRUE(Press(VipScene::SCENE_NAME, "Canvas/Panel/BtnInvest"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(RequireBuyInvestScene::SCENE_NAME); }, 3));
        Shot(RequireBuyInvestScene::SCENE_NAME, "invest");
        ASSERT_TRUE(Press(RequireBuyInvestScene::SCENE_NAME, "Canvas/Panel/BtnShowList"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(InvestScene::SCENE_NAME); }, 3));
        Shot(InvestScene::SCENE_NAME, "invest_days");
        // Two closes for two popups: the list of days was opened from the invest offer, and both
        // have to go before the VIP screen's own close button is pressed.
        CloseTopPopup();
        CloseTopPopup();
        ASSERT_TRUE(Press(VipScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));
        // Comes last because it raises the gems to 20000 and gives more maps their stars, which
        // would change what the earlier pictures show. It starts by pressing a world map button,
        // hence the wait just above.
        WalkItemViewsAndBundles();
        if (engine::ArtResolver::PackagePresent()) {
            for (const auto& [name, n] : colours) EXPECT_GT(n, 60) << name << " shows its pictures";
        }
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    // The directory must exist before the command runs, because the shell opens child.log in it
    // before it starts the program.
    fs::create_directories(shots);
    // The parent's process id is written out because "/proc/self" would name whichever process
    // reads it, not this test. The link stays valid since the parent waits in std::system for the
    // child to finish. Leak detection is off in the child, so a leak report cannot change the exit
    // code.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=ShopWindowTest.* > " + (shots / "child.log").string() +
                      " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Only the last 8000 bytes are printed: a log of 20000 is shown from byte 12000, a shorter one
    // whole.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    // A sample from the beginning to the end of the walk. It catches a child that exits with zero
    // without having drawn anything. These are EXPECT checks, so the pictures are still copied out
    // after a failure.
    for (const char* name : {"shop_tab0.png", "shop_tab6.png", "vip.png", "gift_all_heroes.png", "rune_chest_open.png"}) EXPECT_TRUE(fs::exists(shots / name)) << name;
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "shop";
    // The error code overloads keep a failed copy from throwing, and the code is not examined, so
    // an unwritable target does not change the test's result.
    std::error_code ec;
    fs::create_directories(keep, ec);
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().extension() == ".png") fs::copy_file(entry.path(), keep / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
}

} // namespace
} // namespace metatest
