// The cheat panel and the capture tools of developer builds.
#include <filesystem>

#include "battle/core/GameData.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/devtools/cheats/CheatUI.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerPointController.h"
#include "foundation/events/EventManager.h"
#include "battle/interface/devtools/cheats/DevTools.h"
#include "battle/interface/devtools/cheats/ScreenShotMovie.h"
#include "battle/interface/scenes/BattleScene.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/battle/environments/EnvTestKit.h"

namespace {
// The cheat tests build a battle whose HUD carries the panel, call its click handlers directly and
// read the effect from shared state: GameData, the time scale, the tower ring and the towers on
// the spots. The capture tests use the same kind of world without the panel and write into a
// temporary folder of their own, which they remove at the end. Much of that state is global, so
// tests put back the time scale and event handlers they change.
struct CheatWorld {
    CheatWorld() {
        DevTools::Install();
        // Held by pointer so that it is built here, after Install: a plain member would be
        // constructed before this body runs, and its HUD would come up before the tools are
        // installed.
        world = std::make_unique<envtest::EnvWorld>();
        engine::Object* hud = world->h.Runtime()->FindObjectByName("HUD");
        cheat = hud ? hud->GetComponent<CheatUI>() : nullptr;
    }
    std::unique_ptr<envtest::EnvWorld> world;
    CheatUI* cheat = nullptr;
};
} // namespace

TEST(CheatPanelTest, TheHudOfADeveloperBuildCarriesThePanel) {
    CheatWorld w;
    ASSERT_NE(w.cheat, nullptr);
    EXPECT_FALSE(w.cheat->btnCheat->activeSelf()) << "shown only when the build switch IsTest is set";
    EXPECT_FALSE(w.cheat->cheatPanel->activeSelf());
    w.cheat->OnClickCheatBtn();
    EXPECT_TRUE(w.cheat->cheatPanel->activeSelf());
    w.cheat->OnClickCheatBtn();
    EXPECT_FALSE(w.cheat->cheatPanel->activeSelf());
}

TEST(CheatPanelTest, GoldLivesAndSkip) {
    CheatWorld w;
    auto& data = Gameplay::GameData::Instance();
    int gold = data.Gold();
    w.cheat->OnClickGoldBtn();
    EXPECT_EQ(data.Gold(), gold + 2000);

    data.CurrentHealth(3);
    w.cheat->OnClickHpBtn();
    EXPECT_EQ(data.CurrentHealth(), data.TotalHealth);
    // Begins with digits on purpose: a lenient parse would accept it as 12.
    w.cheat->healthInput->SetText("12x");
    int total = data.TotalHealth;
    w.cheat->OnClickHp1000Btn();
    EXPECT_EQ(data.TotalHealth, total) << "not a whole number: nothing changes";
    w.cheat->healthInput->SetText("1000");
    w.cheat->OnClickHp1000Btn();
    // A valid number sets both the maximum and the current health, so the player is full at the
    // new total.
    EXPECT_EQ(data.TotalHealth, 1000);
    EXPECT_EQ(data.CurrentHealth(), 1000);

    // Waves are counted from 0, so this is the last one.
    data.CurrentWave(data.TotalWave - 1);
    w.cheat->OnClickSkipBtn();
    EXPECT_EQ(data.CurrentWave(), data.TotalWave - 1) << "no skip past the last wave";
}

TEST(CheatPanelTest, FastForwardTwiceGivesTheSpeedBack) {
    CheatWorld w;
    // Two starting speeds show that the earlier speed is given back and not simply 1.
    for (float speed : {1.0f, 2.0f}) {
        engine::Time::SetTimeScale(speed);
        w.cheat->OnClickSpeedX10();
        // The button sets a fixed 20 and does not multiply: both 1 and 2 lead to the same value.
        EXPECT_EQ(engine::Time::timeScale(), 20);
        w.cheat->OnClickSpeedX10();
        EXPECT_EQ(engine::Time::timeScale(), speed);
        // The remembered speed is cleared once it is given back, so the next click speeds up
        // again.
        EXPECT_EQ(w.cheat->speedCurrent, 0);
    }
    // The time scale is global and would otherwise carry over into later tests.
    engine::Time::SetTimeScale(1);
}

// The auto-build works the ring on every free spot: build, two levels through button 4, the branch
// button, three levels of each skill; each confirmation reaches the ring as a player's would, so
// the battle pays for every tower, level and skill.
TEST(CheatPanelTest, AutoBuildWorksTheRingOnEveryFreeSpotAndPaysForIt) {
    CheatWorld w;
    using A = TowerOption::ACTION;
    std::vector<std::pair<int, int>> confirmed;
    // Keeps the button id and the action as a number, in the order in which the ring confirms
    // them.
    auto record = TowerButton::TowerButtonEvent::Handler([&](TowerButton* b, A a) { confirmed.emplace_back(b->id, int(a)); });
    TowerButton::OnConfirmed.Add(record);
    int paid = 0;
    auto upgradeSkill = EventManager::TowerSkillEvent::Handler([&](BaseSkill* skill, int level) {
        // Adds up the skill prices alone; what towers and levels cost is not counted here.
        if (skill) paid += skill->GetPrice(level);
    });
    EventManager::UpgradeSkill.Add(upgradeSkill);
    auto& data = Gameplay::GameData::Instance();
    // Enough gold that no purchase on any spot is refused for want of it.
    data.Gold(1000000);

    // One empty input is enough to stop the build, although the other one holds a valid branch.
    w.cheat->towerIdInput->SetText("");
    w.cheat->branchIdInput->SetText("2");
    w.cheat->OnClickAutoBuild();
    EXPECT_TRUE(confirmed.empty()) << "empty inputs do nothing";
    EXPECT_EQ(data.Gold(), 1000000);

    w.cheat->towerIdInput->SetText("2");
    w.cheat->OnClickAutoBuild();
    // Both events outlive this test while the handlers write to its locals, so they are removed as
    // soon as the build is done. Up to here only EXPECT is used: a failing ASSERT would return and
    // leave them registered.
    TowerButton::OnConfirmed.Remove(record);
    EventManager::UpgradeSkill.Remove(upgradeSkill);
    const auto& spots = w.world->h.Spots();
    ASSERT_GT(spots.size(), 0u);
    // One spot's work as (button, action): build tower 2, button 4 twice for two levels, button 6
    // for branch 2, then three levels of skill 0 and three of skill 1.
    const std::vector<std::pair<int, int>> one = {{2, 0}, {4, 1}, {4, 1}, {6, 1}, {0, 4}, {0, 4},
                                                  {0, 4}, {1, 4}, {1, 4}, {1, 4}};
    // Guards the copy of the first ten entries below, which would run past the end of a shorter
    // list.
    ASSERT_GE(confirmed.size(), one.size());
    const std::vector<std::pair<int, int>> first(confirmed.begin(), confirmed.begin() + 10);
    EXPECT_EQ(first, one);
    EXPECT_EQ(confirmed.size(), spots.size() * 10);
    for (TowerPointController* spot : spots) {
        BaseTower* t = spot->myTower;
        ASSERT_TRUE(t) << "every free spot has its tower";
        EXPECT_EQ(t->id, 2);
        // Two levels through button 4 and one through the branch button, counted from 0.
        EXPECT_EQ(t->level, 3);
        EXPECT_EQ(t->branch, 2) << "the branch of button 6";
        for (const Skills& s : t->mySkills) EXPECT_EQ(s.level, BaseSkill::MAX_LEVEL - 1) << "three levels of each skill";
    }
    EXPECT_GT(paid, 0);
    // An upper limit and not an exact sum, because towers and their levels were paid for as well.
    EXPECT_LE(data.Gold(), 1000000 - paid) << "the skills were paid for";
    EXPECT_FALSE(TowerOption::Instance()->IsOpen()) << "the ring is closed at the end";
}

TEST(CaptureToolTest, FolderNumberingAndUnblending) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("gw_capture_" + std::to_string(::getpid()));
    fs::create_directories(root / "a" / "b");
    fs::create_directories(root / "ScreenshotFolder");
    // With the plain name and (1) taken, the next free number is 2.
    fs::create_directories(root / "ScreenshotFolder (1)");
    envtest::EnvWorld w;
    auto* shot = engine::Object::Create("capture")->AddComponent<ScreenShotMovie>();
    // The capture folder is looked for two levels above the data directory, so a/b leads back to
    // root, where the taken names are.
    ScreenShotMovie::dataDirectory = (root / "a" / "b").string();
    shot->CreateFolder(false);
    EXPECT_EQ(fs::path(shot->realFolder).filename(), "ScreenshotFolder (2)");
    EXPECT_TRUE(fs::is_directory(shot->realFolder));

    // Only red decides: green and blue differ here (0.2 and 0.1 against 0.9), yet the alpha stays
    // 1.
    engine::Color same = ScreenShotMovie::Unblend({0.4f, 0.2f, 0.1f, 1}, {0.4f, 0.9f, 0.9f, 1});
    EXPECT_EQ(same, (engine::Color{0.4f, 0.2f, 0.1f, 1})) << "equal reds: alpha 1, the left colour";
    // The reds differ by the full 1, which leaves alpha 0, and the colour must come out as plain
    // zeros.
    engine::Color gone = ScreenShotMovie::Unblend({0, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_EQ(gone, (engine::Color{0, 0, 0, 0})) << "right red above the left by 1: transparent";
    fs::remove_all(root);
}

TEST(CaptureToolTest, StartingACaptureFixesTheGameTimeOfEveryFrameToTheCaptureRate) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("gw_capture_rate_" + std::to_string(::getpid()));
    fs::create_directories(root / "a" / "b");
    envtest::EnvWorld w;
    auto* shot = engine::Object::Create("capture")->AddComponent<ScreenShotMovie>();
    ScreenShotMovie::dataDirectory = (root / "a" / "b").string();
    shot->framesToCapture = 0; // the time step is under test, not the files
    shot->StartCapture();
    EXPECT_FALSE(shot->isRunning) << "without isCaptureAnimation nothing starts";
    // 0 means that no capture rate is set, so the refused start must not have touched the clock.
    EXPECT_EQ(engine::Time::captureFrameRate(), 0);

    shot->isCaptureAnimation = true;
    shot->frameRate = 25;
    shot->StartCapture();
    EXPECT_TRUE(shot->isRunning);
    double before = engine::Time::time();
    double realBefore = engine::Time::realtimeSinceStartup();
    // 10 frames at a capture rate of 25 are 0.4 s of game time, while the real clock moves on by
    // only 10 / 60, about 0.167 s.
    w.h.Runtime()->RunFrames(10);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 25);
    EXPECT_NEAR(engine::Time::time() - before, 10.0 / 25, 1e-9) << "a capture frame is 1/25 s of game time";
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - realBefore, 10.0 / 60, 1e-9) << "real time stays the frames' own";
    fs::remove_all(root);
}
