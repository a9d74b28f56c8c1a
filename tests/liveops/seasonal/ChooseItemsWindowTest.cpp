// The choose-items popup drawn in a real X window under Xvfb (a child run of this program), walked
// to as a player reaches it: from the world map into the Lunar New Year event while it runs, on
// its wheel tab the milestone whose reward is picked, and there "SelectedItemScene" with its
// offer cells, its slot and its claim button; a pick fills the slot and the claim takes it.
// Screenshots are kept (GW_KEEP_SHOTS, else shots/choose_items beside the test run).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/render/Display.h"
#include "engine/ui/Selectable.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/seasonal/newyear/WheelNewYearController.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/user/TutorialData.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace seasonaltest {
namespace {

namespace fs = std::filesystem;

const char* const kShots[] = {"choose_items_event.png", "choose_items_popup.png", "choose_items_picked.png"};

// The path of `o` below the scene's root.
std::string PathBelow(engine::Object* root, engine::Object* o) {
    std::string path;
    for (; o && o != root; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

class ChooseItemsWindowTest : public SeasonalTest {};

TEST_F(ChooseItemsWindowTest, TheChoicePopupIsReachedFromTheWorldMapUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                reply = eventstest::Reply(Schedule(38, kT0));
                SetClock(kT0);
            },
            .wiring = [&] {
                ShopWiring::Install();
                EventsWiring::Install();
                SeasonalWiring::Install();
                QuestManager::Reset();
            },
            .player = [&] {
                auto& maps = BaseUser::Instance().InfoData().Maps;
                for (size_t i = 0; i < maps.size() && i < 6; ++i) maps[i].Star = 3;
            },
        });
        ASSERT_TRUE(d);
        WorldMapEvents::updateBadges();
        for (int i = 0; i < 5 && !Top("WorldMap"); ++i) {
            mgr->GoHome();
            Settle();
        }
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnNewYear"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("NewYearEventScene") && !mgr->IsBusy(); }));
        for (int k = 0; k < 3 && !mgr->PopUpStack().empty(); ++k) {
            mgr->Close();
            Settle();
        }
        // The wheel's tab: the one whose contents hold the wheel's milestones.
        engine::Object* root = mgr->GetRoot("NewYearEventScene");
        ASSERT_TRUE(root);
        WheelGiftItemUI* pick = nullptr;
        for (int tab = 0; tab < 5 && !pick; ++tab) {
            const std::string t = "Canvas/Panel/Tabs/Tab" + std::to_string(tab);
            if (!Widget("NewYearEventScene", t) || !Widget("NewYearEventScene", t)->activeSelf()) continue;
            ASSERT_TRUE(Press("NewYearEventScene", t));
            for (auto* cell : root->GetComponentsInChildren<WheelGiftItemUI>(false))
                if (cell->Data && NewYear::IsSelectableMilestone(*cell->Data) && cell->gameObject()->activeInHierarchy()) pick = cell;
        }
        ASSERT_TRUE(pick) << "the wheel shows the milestone whose reward is picked";
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / kShots[0]).string()));
        ASSERT_TRUE(Press("NewYearEventScene", PathBelow(root, pick->giftBtn->gameObject())));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectedItemScene") && !mgr->IsBusy(); }));
        auto* choice = dynamic_cast<SelectedItemScene*>(mgr->GetController("SelectedItemScene"));
        ASSERT_TRUE(choice);
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / kShots[1]).string()));
        EXPECT_GT(screentest::Colours(*d), 8);
        // The offer's cells and the slots are the game's item cells, and the claim waits for a pick.
        ASSERT_FALSE(choice->itemsUI.empty());
        ASSERT_FALSE(choice->selectItemsUI.empty());
        for (auto& c : choice->itemsUI) EXPECT_TRUE(c.Get()) << "an offer cell is a SelectItemUI";
        ASSERT_TRUE(choice->buttonUI);
        EXPECT_FALSE(choice->buttonUI->btn->interactable()) << "nothing picked yet";
        engine::Object* sceneRoot = mgr->GetRoot("SelectedItemScene");
        ASSERT_TRUE(Press("SelectedItemScene", PathBelow(sceneRoot, choice->itemsUI.front()->gameObject())));
        rt->RunFrames(20);
        EXPECT_EQ(choice->itemsSelected.size(), 1u) << "the tap put the item into the slot";
        EXPECT_TRUE(choice->buttonUI->btn->interactable());
        ASSERT_TRUE(d->SaveScreenshot((out / kShots[2]).string()));
        rt->RunFrames(10);  // past the buttons' double-tap guard
        ASSERT_TRUE(Press("SelectedItemScene", PathBelow(sceneRoot, choice->buttonUI->gameObject())));
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive("SelectedItemScene") && !mgr->IsBusy(); }));
        EXPECT_EQ(NewYear::Record().WheelData().itemsBonusSelected.size(), 1u) << "the claim keeps the pick";
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=ChooseItemsWindowTest.* > " +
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
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "choose_items";
    std::error_code ec;
    fs::create_directories(keep, ec);
    for (const char* f : kShots)
        if (fs::exists(shots / f)) fs::copy_file(shots / f, keep / f, fs::copy_options::overwrite_existing, ec);
}

} // namespace
} // namespace seasonaltest
