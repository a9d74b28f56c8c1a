// The way into a battle, under Xvfb (a child run of this program): a player with three maps
// won finds the beginner pack's countdown on the world map, puts two heroes in the campaign's
// slots, plays map 2 and meets the battle's loading screen with one portrait and level per
// chosen hero. Each screen is kept as a screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "battle/core/StartGameData.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "meta/shop/store/Store.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/daily/Daily.h"
#include "state/shop/ShopData.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"
#include "tests/app/GameWindow.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;
using gamewindow::GameWindow;

namespace {

fs::path Dir() { return fs::temp_directory_path() / ("gw_battle_loading_" + std::to_string(getppid())); }

const char* const kShots[] = {"battle_loading_worldmap_offers.png", "battle_loading_heroes.png"};

// A store that can sell, as a phone's store can: the timed offers wait for one.
class SellingStore : public Shop::IStore {
public:
    std::string Name() const override { return "selling"; }
    void Purchase(const std::string&, Shop::PurchaseCallback done) override { done(false, {}); }
};

void WalkIntoBattle(GameWindow& g) {
    Shop::Store::Set(std::make_shared<SellingStore>());
    Info& info = BaseUser::Instance().InfoData();
    for (int m = 0; m < 3; ++m) info.Maps[size_t(m)].Star = 3;
    BaseUser::Instance().TutorialData().skipMap0 = 1;
    for (int id : {0, 2}) info.GetHeroItem(id)->SetUnlock(true);
    info.AddStackSaveData();
    // Today's calendar and the events' first showings were offered earlier in this run.
    BaseUser::Instance().Daily().Rollup().SetFirstOpened(true);
    SevenDay::SignIn().SetShowWorldmap(true);
    BattleOrder::Exchange().SetFirstOpenWorldmap();
    ASSERT_TRUE(g.RunUntil([] { return TimeManager::Instance().IsSyncedTimeWithServer(); }))
        << "the game server's region reply syncs the clock";
    ASSERT_TRUE(g.ToWorldMap());
    g.Settle();

    // Map index 1 won: the beginner pack's three-day window has started.
    engine::Object* pack = g.Widget("WorldMap", "BtnBeginnerPack");
    ASSERT_TRUE(pack && pack->activeInHierarchy())
        << "the beginner pack shows on the world map; window end " << BaseUser::Instance().ShopData().TimeOpenBeginPack
        << ", store " << Shop::Store::Current().Name() << ", found " << (pack != nullptr);
    auto* button = pack->GetComponent<SalebundleButtonUI>();
    ASSERT_TRUE(button && button->timeRemainUI.Get());
    EXPECT_GT(button->timeRemainUI->timeRemain, 0);
    g.Shot(kShots[0]);

    Setting& setting = BaseUser::Instance().SettingData();
    setting.SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0, 0);
    setting.SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT2, 2);
    auto* hub = dynamic_cast<WorldMapController*>(g.mgr->GetController("WorldMap"));
    ASSERT_TRUE(hub);
    hub->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    ASSERT_TRUE(g.Shown("SelectHeroScene"));
    g.runtime->RunFrames(30);
    engine::Object* play = g.Widget("SelectHeroScene", "BtnPlay");
    auto* playButton = play ? play->GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_TRUE(playButton && playButton->Press());
    LoadingBar* bar = LoadingBar::Instance();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(g.RunUntil([&] { return bar->IsShowLoading(); }, 300)) << "the battle's loading screen shows";
    ASSERT_EQ(Gameplay::StartGameData::selectedHeroes, (std::vector<int>{0, 2}));
    engine::Object* row = bar->layoutHeroGo.Get();
    ASSERT_TRUE(row);
    int shown = 0;
    for (engine::Object* child : row->children())
        if (auto* item = child->GetComponent<LoadingHeroItemUI>(); item && child->activeSelf()) {
            ++shown;
            EXPECT_FALSE(item->imgHero->sprite().empty());
            EXPECT_FALSE(item->lbLevel->text().empty());
        }
    EXPECT_EQ(shown, 2) << "one portrait per chosen hero";
    // The fade of the box behind the heroes, then the screen as the player sees it.
    g.runtime->RunFrames(20);
    g.shots.push_back(kShots[1]);
    EXPECT_TRUE(g.display->SaveScreenshot((fs::path(std::getenv("GW_SHOT_DIR")) / kShots[1]).string()));
}

} // namespace

TEST(BattleLoadingWindowTest, TheWayIntoABattleShowsTheOffersAndTheChosenHeroesUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        GameWindow g;
        ASSERT_TRUE(g.Start(dir));
        WalkIntoBattle(g);
        Shop::Store::Set(nullptr);
        g.Stop();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const screentest::ChildRun run = screentest::RunWindowedChild("BattleLoadingWindowTest.*", dir, 0);
    ASSERT_EQ(run.rc, 0) << "the walk failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(dir / f)) << f;
    screentest::KeepShots(dir, {std::begin(kShots), std::end(kShots)});
    fs::remove_all(dir);
}
