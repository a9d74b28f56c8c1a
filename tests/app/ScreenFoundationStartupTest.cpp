// The foundation's shared pieces in the game as main() starts it, headless, walked to the world
// map: the server's result texts read in the data step, the home shield just over the map's
// canvas, the fold-out group's red mark standing for the badges folded under it, and the battle's
// loading screen with one portrait per chosen hero.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "MainMenuController.h"
#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootScene.h"
#include "meta/worldmap/WorldMapController.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"

namespace fs = std::filesystem;

namespace {

// Starts a fresh headless game for each test, walks it to the world map and inspects the live
// objects there. The fixture resets the shared instances and gives every test its own directory.
// StartToWorldMap fills the game and scene manager pointers that the stepping, lookup and press
// helpers use, so it has to run before them. The tests then press widgets by path, or find them by
// name, and step frames until the scenes are idle.
engine::Object* FindByName(engine::Object* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    // Each child is searched with its whole subtree before the next one, so when a name occurs
    // twice the first match in depth-first order wins.
    for (engine::Object* c : o->children())
        if (engine::Object* f = FindByName(c, name)) return f;
    return nullptr;
}

// GoogleTest builds a new fixture object for every test, so the game and the scene manager pointer
// start out null each time.
class ScreenFoundationStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps the tests of this
        // fixture apart.
        dir = fs::temp_directory_path() / ("gw_screen_foundation_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::ui::RegisterComponents();
        // These live as long as the process, so without the resets the next start would meet the
        // records of the test before it.
        Singleton<BaseData>::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
    }
    // Also runs after a fatal assertion, when the game may never have been created, hence the null
    // check. The game is stopped and destroyed before its directory goes, and the error code keeps
    // a failed removal from throwing.
    void TearDown() override {
        if (game) game->Stop();
        game.reset();
        MainMenuController::OnReady() = nullptr;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // With frames at 120, the condition is checked up to 121 times around 120 steps; false means
    // that the frames ran out.
    bool RunUntil(const std::function<bool()>& done, int frames = 1800) {
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            game->runtime->Step();
        }
        return done();
    }
    // Gives up silently after 600 frames, so a test that depends on a scene asserts it separately.
    // The three extra frames let the new state take effect.
    void Settle() {
        RunUntil([&] { return !mgr->IsBusy(); }, 600);
        game->runtime->RunFrames(3);
    }
    engine::Object* Widget(const std::string& scene, const std::string& path) {
        engine::Object* root = mgr->GetRoot(scene);
        return root ? root->FindChild(path) : nullptr;
    }
    // The result tells only whether the button took the press; the frames are run in either case.
    bool Press(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        const bool pressed = b && b->Press();
        Settle();
        return pressed;
    }
    // The stars of maps 0 to 2 are set before ReadyGo is pressed, so the world map is first
    // entered with that progress in place.
    void StartToWorldMap() {
        game = std::make_unique<HeadlessGame>();
        ASSERT_TRUE(game->Start(dir, "screen-foundation-secret"));
        mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        Info& info = BaseUser::Instance().InfoData();
        for (int id = 0; id < 3; ++id) info.Maps[size_t(id)].Star = 3;
        info.AddStackSaveData();
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        Settle();
    }
    // A missing canvas gives -1. The shield test asserts an order above 0 first, because a missing
    // map (-1) together with a shield at 0 would otherwise satisfy "map + 1".
    int MapCanvasOrder() {
        engine::Object* c = Widget("WorldMap", "Canvas");
        auto* canvas = c ? c->GetComponent<engine::ui::Canvas>() : nullptr;
        return canvas ? canvas->sortingOrder() : -1;
    }
    // Any missing link from the root scene to the shield's canvas gives -1, which cannot equal map
    // + 1 once the map's order is above 0.
    static int ShieldOrder() {
        RootScene* root = RootScene::Instance();
        ShieldUI* shield = root ? root->ShieldBg.Get() : nullptr;
        engine::ui::Canvas* c = shield ? shield->ShieldCanvas.Get() : nullptr;
        return c ? c->sortingOrder() : -1;
    }

    fs::path dir;
    std::unique_ptr<HeadlessGame> game;
    // Not owned here; set by StartToWorldMap and used only while the game runs.
    NxSceneManager* mgr = nullptr;
};

TEST_F(ScreenFoundationStartupTest, TheDataStepReadsTheServerMessageTables) {
    // Has to exist before the start, because the counted lines are printed while the data step
    // runs.
    engine::ConsoleCapture capture;
    StartToWorldMap();
    // The text in front of the name matters: "ServerMessageModel" alone is also the end of the
    // gift code model's name, and would match both lines.
    EXPECT_EQ(capture.Count("mesage: ServerMessageModel"), 1);
    EXPECT_EQ(capture.Count("mesage: GiftCodeServerMessageModel"), 1);
    EXPECT_EQ(capture.Count("[ServerMessage] No table"), 0) << "both shipped tables are found";
    ASSERT_NE(DataStorage::Current(), nullptr) << "the game keeps the storage of its data step";
    EXPECT_NE(DataStorage::Current()->GetDataLoader<servermessage::ServerMessageLoader>(), nullptr);
}

TEST_F(ScreenFoundationStartupTest, TheHomeShieldSitsJustOverTheWorldMap) {
    StartToWorldMap();
    const int map = MapCanvasOrder();
    ASSERT_GT(map, 0);
    EXPECT_EQ(ShieldOrder(), map + 1);
    // Away to the hero room and back: the map is enabled again and puts the shield back.
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("HeroScene") && !mgr->IsBusy(); }));
    mgr->GoHome();
    Settle();
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
    // The map's order is read again, since only the distance of one between the two is fixed, not
    // the numbers themselves.
    EXPECT_EQ(ShieldOrder(), MapCanvasOrder() + 1);
}

TEST_F(ScreenFoundationStartupTest, TheFoldOutToggleMarksTheBadgesFoldedUnderIt) {
    StartToWorldMap();
    engine::Object* toggle = Widget("WorldMap", "Canvas/Menu/Extra/BtnExtra");
    ASSERT_TRUE(toggle);
    auto* group = toggle->GetComponent<ManagerBadgeInChildren>();
    ASSERT_TRUE(group) << "the toggle carries the group marker";
    engine::Object* mark = group->go.Get();
    ASSERT_TRUE(mark);
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    ASSERT_TRUE(center);
    struct Post {
        BadgeType type;
        int count;
        bool shown;
        const char* what;
    };
    // The rows build on each other, because the mark keeps its state between posts. The mine's 1
    // shows it and the quest's 0 leaves it alone; the trial's 0 hides it although the mine last
    // posted 1. The trial's 2 shows it again, and the mine's 0 hides it although the trial still
    // stands at 2. So the mark follows the latest post within the group, not a sum.
    const Post posts[] = {
        {BadgeType::CrystalMine, 1, true, "the crystal mine is full"},
        {BadgeType::Quest, 0, true, "a badge outside the group changes nothing"},
        {BadgeType::TrialHero, 0, false, "the last post of either kind decides"},
        {BadgeType::TrialHero, 2, true, "a hero trial waits"},
        {BadgeType::CrystalMine, 0, false, "the mine emptied"},
    };
    for (const Post& p : posts) {
        // No frame is run between the post and the check, so the mark has to change during the
        // call itself.
        center->PostNotificationBadge(p.type, p.count);
        EXPECT_EQ(mark->activeSelf(), p.shown) << p.what;
    }
}

TEST_F(ScreenFoundationStartupTest, TheBattleLoadingScreenShowsEachChosenHero) {
    StartToWorldMap();
    auto* hub = dynamic_cast<WorldMapController*>(mgr->GetController("WorldMap"));
    ASSERT_TRUE(hub);
    Info& info = BaseUser::Instance().InfoData();
    // Two owned heroes in the campaign's first and third slots.
    for (int id : {0, 3}) info.GetHeroItem(id)->SetUnlock(true);
    info.AddStackSaveData();
    Setting& setting = BaseUser::Instance().SettingData();
    setting.SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0, 0);
    // Slot 1 is not set here, and the list expected below, {0, 3}, holds no gap for it.
    setting.SetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT2, 3);
    hub->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
    engine::Object* play = FindByName(mgr->GetRoot("SelectHeroScene"), "BtnPlay");
    auto* button = play ? play->GetComponent<engine::ui::Button>() : nullptr;
    // Pressed directly and not through the helper, whose wait for an idle scene manager could run
    // on past the loading screen this test has to catch.
    ASSERT_TRUE(button && button->Press());
    LoadingBar* bar = LoadingBar::Instance();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(RunUntil([&] { return bar->IsShowLoading(); }, 120)) << "the battle's loading screen shows";
    const std::vector<int> heroes = Gameplay::StartGameData::selectedHeroes;
    ASSERT_EQ(heroes, (std::vector<int>{0, 3}));
    engine::Object* row = bar->layoutHeroGo.Get();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name(), "LayoutHero");
    std::vector<LoadingHeroItemUI*> shown;
    // Children that are hidden or carry no hero item are passed over. The order of the row is
    // kept, because item i is compared with chosen hero i below.
    for (engine::Object* child : row->children())
        if (auto* item = child->GetComponent<LoadingHeroItemUI>(); item && child->activeSelf()) shown.push_back(item);
    ASSERT_EQ(shown.size(), heroes.size()) << "one item per chosen hero";
    for (size_t i = 0; i < heroes.size(); ++i) {
        const Data::HeroItem* hero = info.GetHeroItem(heroes[i]);
        ASSERT_TRUE(hero);
        ASSERT_TRUE(shown[i]->lbLevel.Get());
        EXPECT_EQ(shown[i]->lbLevel->text(), std::to_string(hero->Level)) << "hero " << heroes[i];
        ASSERT_TRUE(shown[i]->imgHero.Get());
        EXPECT_FALSE(shown[i]->imgHero->sprite().empty()) << "the hero's large portrait";
    }
    EXPECT_TRUE(bar->layoutHeroBg->enabled()) << "the box behind the heroes is drawn";
}

} // namespace
