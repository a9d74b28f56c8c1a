// The game's main loop through the real scene manager and widgets: the title screen's chain to
// the world map, a map picked, the hero selection, a battle played by the battle harness and its
// result handed back, the star upgrades and the settings.
#include "server/analytics/ZQAnalytics.h"
#include "state/records/AnalyticsData.h"
#include "tests/meta/MetaFixture.h"

#include "../battle/harness/BattleHarness.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "data/hub/BaseData.h"
#include "data/items/PowerUpItemData.h"
#include "server/analytics/DeepLinkManager.h"
#include "data/towers/TowerData.h"
#include "data/upgrades/UpgradeItemData.h"
#include "foundation/popups/SelectLanguageScene.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Time.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/upgrades/UpgradeScene.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/title/WorldMapSettingScene.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/AnalyticsData.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"

namespace metatest {
namespace {

using Gameplay::StartGameData;

// Button paths are built as this prefix plus "Map" and the id, so map 1 on the first page is
// "Canvas/Scroll/Content/Page0/Maps/Map1".
constexpr const char* kMaps = "Canvas/Scroll/Content/Page0/Maps/";

// Adds the map hub's shortcuts to the meta fixture. The tests share a counter,
// `GamePlayStandIn::opened`: a new player's arrival on the world map already raises it to 1, so a
// battle that a test starts itself is awaited as 2.
class MainLoopTest : public MetaTest {
public:
    // Looked up anew on each call instead of being kept, so a test that leaves the world map and
    // returns does not hold on to an earlier controller.
    WorldMapController* Hub() { return Ctrl<WorldMapController>("WorldMap"); }
    // Gives null when there is no hub or `id` lies past the end of the list, and a list entry may
    // itself be empty. `id` must be zero or more, since only the upper bound is compared.
    ButtonMapUI* MapButton(int id) {
        auto* hub = Hub();
        return hub && id < int(hub->listBtnMap.size()) ? hub->listBtnMap[size_t(id)].Get() : nullptr;
    }
    // A player past the first battle, on the world map.
    void ArriveAsReturningPlayer() {
        // The helper returns void because the ASSERT macros leave the function they stand in. A
        // failure here therefore ends the helper, while the calling test carries on with its next
        // statement.
        Boot();
        ToWorldMap();
        // The first battle was started by itself; back to the world map with it won.
        ASSERT_EQ(GamePlayStandIn::opened, 1);
        // Has to come before the return to the hub: a new player who arrives there is started into
        // the first battle, which would raise `opened` again and upset the tests that expect 1.
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        // Redraws the map buttons from the player's record. Tests that write stars straight into
        // the record call it again for the same reason.
        Hub()->SetMapUI();
    }
};

// Follows the whole unattended path, with no button pressed: the title runs its data step, the
// world map opens and launches the battle, and the launch leaves its choices in `StartGameData`,
// where they are read afterwards.
TEST_F(MainLoopTest, NewPlayerChainEndsOnTheWorldMapWhichStartsTheFirstBattle) {
    Boot();
    int dataSteps = 0;
    bool worldMapShown = false;
    // The flag is sampled inside the callback, at the moment the battle opens, so it proves that
    // the player was already marked as having played by then and not merely by the end of the
    // test.
    GamePlayStandIn::onOpen = [&] { worldMapShown = BaseUser::Instance().AnalyticData().CheckPlayedGame(); };
    // The condition also copies `dataSteps` out on each poll, because the title's controller may
    // be gone once the chain has moved on. The last value seen is the one compared with 1, meaning
    // the data step ran exactly once.
    ASSERT_TRUE(RunUntil([&] {
        if (auto* title = Ctrl<MainMenuScene>("MainMenu")) dataSteps = title->dataSteps;
        return GamePlayStandIn::opened > 0;
    })) << "a new player is started into the first battle by itself";
    EXPECT_EQ(dataSteps, 1);
    EXPECT_TRUE(worldMapShown);
    // The first battle: map 0, normal, the two fixed heroes, from the world map's launch.
    EXPECT_EQ(StartGameData::selectedMapId, 0);
    EXPECT_EQ(StartGameData::selectedDifficulty, Data::DifficultyType::NORMAL);
    EXPECT_EQ(StartGameData::selectedHeroes, (std::vector<int>{0, 2}));
    EXPECT_EQ(StartGameData::numberItem, 1000);
    // The default of -1 tells a key that was not written apart from map 0, whose id is itself 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WorldMapController::LASTEST_MAP_STARTED, -1), 0);
}

TEST_F(MainLoopTest, AtTheStartOnlyMapZeroIsOpen) {
    // A new player who skipped the first battle stays on the world map.
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        // The normal data step runs first and the flag is set on top of its result. `done` comes
        // last, so whatever follows in the chain already sees the first battle as skipped.
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        done();
    };
    Boot();
    ToWorldMap();
    // The hook is static and would outlast this test. It is emptied before the first assertion, so
    // a failure below cannot leave it in place for the tests that follow.
    MainMenuScene::DataStep() = nullptr;
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    EXPECT_EQ(GamePlayStandIn::opened, 0);
    auto* hub = Hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_GE(hub->listBtnMap.size(), 2u);
    // The ids are collected and compared as a list, so a failure prints which maps were showing
    // and not only how many.
    std::vector<int> shown;
    for (auto& b : hub->listBtnMap)
        if (b.Get() && b->gameObject()->activeSelf()) shown.push_back(b->id);
    EXPECT_EQ(shown, (std::vector<int>{0})) << "map 0 open, every other map locked";
    EXPECT_EQ(MapButton(0)->Badge(), "new");
    EXPECT_EQ(MapButton(0)->ShownStars(), 0);
    EXPECT_TRUE(Widget("WorldMap", std::string(kMaps) + "Map0/StartHere")->activeSelf());
    // A locked map's request is refused by the hero selection's opener as well as hidden.
    hub->SelectMap(int(BaseUser::Instance().InfoData().Maps.size()), Data::GameMode::CAMPAIGN,
                   Data::DifficultyType::NORMAL);
    // The id asked for is the number of map records, one past the last valid index: with a single
    // record, map 0, the request is for map 1. Scenes open over several frames, so both stacks are
    // looked at only after settling.
    Settle();
    EXPECT_FALSE(mgr->IsSceneInAnyStack("SelectHeroScene"));
    EXPECT_TRUE(mgr->IsSceneInAnyStack("NotifyRequirePopupScene"));
}

// Joins the two halves of the loop: a scripted battle gives a real result, which is handed to the
// player state through `GamePlayUtils`. The hub must then show the stars and open the next map,
// and that map is launched in turn.
TEST_F(MainLoopTest, WinningMapZeroUnlocksMapOneAndShowsItsStarsOnReturn) {
    // The battle, played by the harness in a runtime of its own.
    battletest::BattleResult won;
    {
        // The harness lives only inside this block, so it is destroyed before the meta game boots.
        // `won` is declared outside because it is all that is carried over.
        battletest::BattleOptions o;
        o.mapId = 0;
        // A fixed seed keeps the scripted battle the same from run to run. A change to the seed or
        // to the order of the script can change the outcome that the assertions below depend on.
        o.seed = 1;
        battletest::BattleHarness h(o);
        battletest::ScriptedPlayer p;
        p.Build(0, 2).Build(0, 3).Build(2, 4).CallWave().Build(0, 5).Build(2, 1).Build(0, 6).Upgrade(2).Upgrade(3)
            .Upgrade(4).Build(0, 0).Upgrade(5).Upgrade(6).Upgrade(2).Upgrade(3).Upgrade(4).Build(2, 7).Build(0, 8);
        won = h.Run(p);
    }
    ASSERT_TRUE(won.victory);
    // Only a lower bound is asked for. The later checks compare with `won.stars` instead of a
    // literal, so a change in battle balance that costs a star does not break them.
    ASSERT_GE(won.stars, 1);
    // The battle ran in a runtime of its own, so the fixture's store is made the current one again
    // before `Boot` reads the player's data from it.
    engine::PlayerPrefs::SetCurrent(store_.get());

    Boot();
    ToWorldMap();
    ASSERT_EQ(GamePlayStandIn::opened, 1);
    // The result screen's "continue": the result goes into the player state and back to the hub.
    RewardGamePlayData result;
    result.isVictory = won.victory;
    result.numberStar = won.stars;
    result.gem = won.gems;
    // `result` is a local passed by address, so it has to stay alive through both calls.
    GamePlayUtils::SetData(&result);
    GamePlayUtils::SaveDataEndGame(PopupCallbackType::Continue, &result, true);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    EXPECT_EQ(GamePlayStandIn::opened, 1) << "no second first battle";
    EXPECT_EQ(MapButton(0)->ShownStars(), won.stars);
    EXPECT_EQ(MapButton(0)->Badge(), "info");
    ASSERT_TRUE(MapButton(1)->gameObject()->activeSelf());
    EXPECT_EQ(MapButton(1)->Badge(), "new");
    EXPECT_EQ(MapButton(1)->lastTrigger, "new");
    EXPECT_FALSE(MapButton(2)->gameObject()->activeSelf());
    // The hub stays on the map just played, although map 1 has opened.
    EXPECT_EQ(Hub()->idMapCurrent, 0);
    // The total equals this one battle's stars because no other map has been played.
    EXPECT_EQ(BaseUser::Instance().MoneyData().Star(), won.stars);

    // Map 1 is playable now: its button opens the hero selection for map 1.
    ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map1"));
    EXPECT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    EXPECT_EQ(StartGameData::selectedMapId, 1);
    // The analytics facade beside the scene manager, as the game's root scene holds it: the start
    // is counted in the analytics record.
    if (!ZQAnalytics::Instance) engine::Object::Create("Analytics", mgr->gameObject())->AddComponent<ZQAnalytics>();
    // Read after the facade exists and before Play is pressed, so the difference of one below
    // comes from this launch alone.
    const int64_t starts = BaseUser::Instance().AnalyticData().StartMapCount;
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    // The count goes from 1, the automatic first battle, to 2. The launch takes some time, hence
    // the wait with a limit.
    EXPECT_TRUE(RunUntil([&] { return GamePlayStandIn::opened == 2; }, 5));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WorldMapController::LASTEST_MAP_STARTED, -1), 1);
    EXPECT_EQ(BaseUser::Instance().AnalyticData().StartMapCount, starts + 1) << "the map start is reported";
}

// Each difficulty holds three stars. With 2 the map still offers normal, and 3 fills the frame and
// opens nightmare. With 5 nightmare is only partly done, so the frame is not full, and 6 fills it
// again and opens the challenge, which is then preselected.
TEST_F(MainLoopTest, DifficultyOfAMapFollowsItsStars) {
    ArriveAsReturningPlayer();
    struct Case {
        int stars;
        Data::DifficultyType difficulty;
        Data::GameMode mode;
        bool nightmareLocked, challengeLocked;
        int frameFull;  // the button's frame shows full stars
    } cases[] = {
        {2, Data::DifficultyType::NORMAL, Data::GameMode::CAMPAIGN, true, true, 0},
        {3, Data::DifficultyType::NIGHTMARE, Data::GameMode::CAMPAIGN, false, true, 1},
        {5, Data::DifficultyType::NIGHTMARE, Data::GameMode::CAMPAIGN, false, true, 0},
        {6, Data::DifficultyType::HELL, Data::GameMode::CHALLENGE, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        BaseUser::Instance().InfoData().Maps[0].Star = c.stars;
        // The stars were written straight into the record, past the game's own result path, so the
        // buttons have to be redrawn before the frame is checked or the map is pressed.
        Hub()->SetMapUI();
        EXPECT_EQ(MapButton(0)->FrameFull(), c.frameFull == 1);
        ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
        auto* pick = Ctrl<SelectHeroScene>("SelectHeroScene");
        ASSERT_TRUE(pick && mgr->IsSceneActive("SelectHeroScene"));
        EXPECT_EQ(StartGameData::selectedDifficulty, c.difficulty);
        EXPECT_EQ(StartGameData::selectedMode, c.mode);
        EXPECT_EQ(pick->difficultyType, c.difficulty);
        // The index matches the mode buttons: 1 is nightmare and 2 is the challenge.
        EXPECT_EQ(pick->IsModeLocked(1), c.nightmareLocked);
        EXPECT_EQ(pick->IsModeLocked(2), c.challengeLocked);
        // A locked difficulty is refused and changes nothing.
        if (c.nightmareLocked) {
            // The result of the press is left unchecked on purpose. What matters is that the
            // difficulty stays as it was, whether or not the button accepted the press.
            Press("SelectHeroScene", "Canvas/Panel/Mode1");
            EXPECT_EQ(pick->difficultyType, c.difficulty);
        }
        // Each case must start from the bare world map, since the next one opens the selection
        // again through the map's button.
        mgr->CloseAllPopUp();
        Settle();
    }
    EXPECT_EQ(GamePlayStandIn::opened, 1) << "closing the selection starts no battle";
}

// Checks one choice in three places: the slots on the screen, the list the battle receives and the
// saved setting. They treat an empty slot differently, so a gap is made in the middle on purpose.
TEST_F(MainLoopTest, HeroSelectionWritesTheChosenHeroesIntoTheBattleSelection) {
    ArriveAsReturningPlayer();
    Info& info = BaseUser::Instance().InfoData();
    // Unlocked before the selection opens, so the list is built with heroes 0, 2 and 3 at its
    // head.
    info.GetHeroItem(2)->SetUnlock(true);
    info.GetHeroItem(3)->SetUnlock(true);
    ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    auto* pick = Ctrl<SelectHeroScene>("SelectHeroScene");
    // Hero 1 is never offered; locked heroes are offered after the unlocked ones.
    EXPECT_EQ(pick->HeroCell(1), nullptr);
    ASSERT_GE(pick->listHeroData.size(), 3u);
    EXPECT_EQ(pick->listHeroData[0], 0);
    EXPECT_EQ(pick->listHeroData[1], 2);
    EXPECT_EQ(pick->listHeroData[2], 3);
    // Three taps, then one slot emptied again: heroes 3 and 2 stay, in slot order 2, 3.
    for (const char* hero : {"Hero_3", "Hero_0", "Hero_2"})
        ASSERT_TRUE(Press("SelectHeroScene", std::string("Canvas/Panel/Heroes/Content/") + hero));
    // Slots fill in the order of the taps, not by hero id: 3, 0 and 2 land in slots 0, 1 and 2.
    // Emptying slot 1 leaves 3, -1, 2, and the battle then gets {3, 2}.
    EXPECT_EQ(pick->slotHero[0], 3);
    EXPECT_EQ(pick->slotHero[1], 0);
    EXPECT_EQ(pick->slotHero[2], 2);
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/Slot1"));
    // An empty slot holds -1, because 0 is a real hero's id.
    EXPECT_EQ(pick->slotHero[1], -1);
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return GamePlayStandIn::opened == 2; }, 5));
    EXPECT_EQ(StartGameData::selectedHeroes, (std::vector<int>{3, 2}));
    EXPECT_EQ(StartGameData::selectedMapId, 0);
    Setting& setting = BaseUser::Instance().SettingData();
    // The saved setting keeps the gap that the battle's list drops. It is stored per game mode and
    // per slot.
    EXPECT_EQ(setting.GetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT0), 3);
    EXPECT_EQ(setting.GetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT1), -1);
    EXPECT_EQ(setting.GetSlotHeroId(Data::GameMode::CAMPAIGN, Data::SlotType::SLOT2), 2);
    // The next opening restores the saved slots, without the gap.
    mgr->GoHome();
    Settle();
    ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
    // The selection was closed and opened again, so its controller is fetched afresh and the
    // earlier pointer is not reused.
    pick = Ctrl<SelectHeroScene>("SelectHeroScene");
    ASSERT_NE(pick, nullptr);
    // The saved 3, -1, 2 comes back as 3, 2, -1: the heroes move up and the empty slot goes to the
    // end.
    EXPECT_EQ(pick->slotHero[0], 3);
    EXPECT_EQ(pick->slotHero[1], 2);
    EXPECT_EQ(pick->slotHero[2], -1);
}

TEST_F(MainLoopTest, HeroSelectionCommentsOpenTheMapsCommentsWithoutTheFacebookApplication) {
    ArriveAsReturningPlayer();
    ASSERT_TRUE(Press("WorldMap", std::string(kMaps) + "Map0"));
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnComment"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("CommentLikeScene"); }, 5));
    // The back of the popup stack is the topmost popup, so the comments lie above whatever else is
    // open.
    EXPECT_EQ(mgr->PopUpStack().back(), "CommentLikeScene");
}

TEST_F(MainLoopTest, AStarUpgradeBoughtOnTheUpgradeScreenChangesTheNextBattlesTowers) {
    ArriveAsReturningPlayer();
    Money& money = BaseUser::Instance().MoneyData();
    BaseUser::Instance().InfoData().Maps[0].Star = 3;
    // `Star` was set directly in the record, and the spendable balance is kept by `Money`, so it
    // must be recomputed before it reads 3.
    money.RefreshData();
    const int before = money.StarUpgrade();
    ASSERT_EQ(before, 3);
    // The manager is a singleton whose counter may already have moved, so the test compares
    // against this starting value and not against a fixed number.
    const int applies = UpgradeManager::Instance().applyCount;

    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnUpgrade"));
    auto* screen = Ctrl<UpgradeScene>("UpgradeScene");
    ASSERT_TRUE(screen && mgr->IsSceneActive("UpgradeScene"));
    const int cost = screen->CostOf(0, 0);
    // The bounds keep the purchase meaningful: a free item would not show that stars are spent,
    // and one dearer than the balance could not be bought.
    ASSERT_GE(cost, 1);
    ASSERT_LE(cost, before);
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/TowerPanel/Item_0_0"));
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnUpgrade"));
    EXPECT_EQ(BaseUser::Instance().InfoData().GetTowerUpgradeLevel(Data::UpgradeType::Archer), 1);
    EXPECT_EQ(money.StarUpgrade(), before - cost);
    // The label reads what is left over what was earned. With a cost of 1 it would show "2 / 3".
    EXPECT_EQ(screen->totalStarLb->text(), std::to_string(before - cost) + " / 3");
    // A second item of the kind is not bought past the stars held.
    if (screen->CostOf(0, 1) > money.StarUpgrade()) {
        // Runs only when the second item costs more than what is left. The presses are not
        // asserted, since a refusal may happen at either button; the level staying at 1 is the
        // proof.
        Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/TowerPanel/Item_0_1");
        Press("UpgradeScene", "Canvas/Panel/BtnUpgrade");
        EXPECT_EQ(BaseUser::Instance().InfoData().GetTowerUpgradeLevel(Data::UpgradeType::Archer), 1);
        EXPECT_GE(money.StarUpgrade(), 0);
    }
    // Leaving the screen applies the trees once.
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnClose"));
    // Buying alone does not count as an apply. The rise of exactly one shows that the purchase and
    // any refused attempt lead to a single pass on closing.
    EXPECT_EQ(UpgradeManager::Instance().applyCount, applies + 1);
    // The archer records the battle reads its towers from now deal more with the bought level.
    auto& hub = BaseData::Instance();
    auto archer = hub.GetLocalData<ArcherTowerData>(LocalDataType::Archer, 0);
    ASSERT_TRUE(archer);
    // Read through the data hub and not from the player's record, so it also shows that the bought
    // level has reached the side the battle reads.
    const int level = hub.PlayerUpgradeLevels().GetTowerUpgradeLevel(UpgradeType::Archer);
    EXPECT_EQ(level, 1);
    // The two calls differ only in the upgrade level, so the gain comes from the upgrade alone.
    EXPECT_GT(archer->GetTotalMaxRangeDamage(0, level, 0), archer->GetTotalMaxRangeDamage(0, 0, 0));

    // Reset gives every star back.
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnUpgrade"));
    ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnReset"));
    EXPECT_EQ(money.StarUpgrade(), 3);
    EXPECT_EQ(BaseUser::Instance().InfoData().GetTowerUpgradeLevel(Data::UpgradeType::Archer), 0);
}

// A gold-star step bought for a battle item changes that item's record, the one the battle's
// item bag hands the item; leaving the screen again never applies a bought step twice.
TEST_F(MainLoopTest, AGoldStarPowerUpBoughtOnTheUpgradeScreenChangesTheBattleItem) {
    // A lambda and not a stored pointer, so each check reads the record as it stands after the
    // latest apply.
    ArriveAsReturningPlayer();
    auto meteor = [] { return BaseData::Instance().GetLocalData<MeteorItemData>(LocalDataType::Item, 0); };
    ASSERT_TRUE(meteor());
    // Copied out as plain numbers before anything is bought, since the upgrades change these very
    // fields.
    const float resistance = meteor()->IgnoreResistance, cooldown = meteor()->Cooldown;
    Money& money = BaseUser::Instance().MoneyData();
    BaseUser::Instance().InfoData().Maps[0].Star = 6;  // three stars of the nightmare difficulty
    money.RefreshData();
    // Nightmare stars form a balance separate from the ordinary upgrade stars, and the power-ups
    // need this one.
    ASSERT_GE(money.NightmareStarUpgrade(), 3);
    money.SetCrystal(5000);
    // Each step opens and closes the screen by itself, because closing is what applies the
    // upgrades. The second call thus applies again with step 0 already in force. An ASSERT inside
    // leaves only the lambda, so the level is asserted after each call as well.
    auto buy = [&](int step) {
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnUpgrade"));
        ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/Tab1"));
        ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/PowerUpPanel/Item_0_" + std::to_string(step)));
        // The item is unlocked once, with its first step. The later step goes straight to the
        // purchase.
        if (step == 0) {
            ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnUnlock"));
        }
        ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnUpgrade"));
        ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/BtnClose"));
    };
    buy(0);
    ASSERT_EQ(BaseUser::Instance().InfoData().PowerUpUpgrades[0].Level, 1);
    EXPECT_NEAR(meteor()->IgnoreResistance, resistance + 0.10f, 1e-5f) << "the first step: resistance ignored";
    EXPECT_FLOAT_EQ(meteor()->Cooldown, cooldown);
    buy(1);
    ASSERT_EQ(BaseUser::Instance().InfoData().PowerUpUpgrades[0].Level, 2);
    // After two passes the gain is still 0.10 over the start and not 0.20, which a repeated
    // addition would give.
    EXPECT_NEAR(meteor()->IgnoreResistance, resistance + 0.10f, 1e-5f) << "a step already applied is not added again";
    EXPECT_NEAR(meteor()->Cooldown, cooldown - 1, 1e-5f) << "the second step: a shorter cooldown";
}

// The arrival chain follows a pending deep link to its screen and forgets it; a link that names
// no screen of the game opens nothing.
TEST_F(MainLoopTest, TheWorldMapFollowsAPendingDeepLink) {
    ArriveAsReturningPlayer();
    auto& links = DeepLink::DeepLinkManager::Instance();
    struct Case {
        const char* link;
        bool followed;
    } cases[] = {{"chest_of_gems", true}, {"no/such/screen", false}};
    // Both links count as handled by the arrival chain, as `lastPopup` shows. They differ in what
    // remains: a followed link leaves an empty string, and an unknown one keeps its text. In
    // neither case does the optional itself lose its value.
    for (const Case& c : cases) {
        links.SetCurrTarget(std::string(c.link));
        Hub()->CheckAndShowRewardPopup();
        EXPECT_EQ(Hub()->lastPopup, "deep_link") << c.link;
        ASSERT_TRUE(links.CurrTarget().has_value());
        EXPECT_EQ(links.CurrTarget()->empty(), c.followed) << c.link;
        Settle();
    }
    // The link manager is a singleton, so the unknown link still held from the last case is
    // cleared away for later tests.
    links.SetCurrTarget(std::nullopt);
}

TEST_F(MainLoopTest, SettingsChangeSoundMusicAndLanguageAndAreSaved) {
    ArriveAsReturningPlayer();
    const std::string scene = WorldMapSettingScene::SCENE_NAME;
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSetting"));
    ASSERT_TRUE(mgr->IsSceneActive(scene));
    Setting& setting = BaseUser::Instance().SettingData();
    // Both must start switched on, otherwise one press would not lead to the 0 expected below.
    ASSERT_EQ(setting.sound, 1);
    ASSERT_EQ(setting.music, 1);
    ASSERT_TRUE(Press(scene, "Canvas/Panel/BtnSound"));
    ASSERT_TRUE(Press(scene, "Canvas/Panel/BtnMusic"));
    EXPECT_EQ(setting.sound, 0);
    EXPECT_EQ(setting.music, 0);
    EXPECT_TRUE(Widget(scene, "Canvas/Panel/BtnSound/OffGo")->activeSelf());
    EXPECT_TRUE(Widget(scene, "Canvas/Panel/BtnMusic/OffGo")->activeSelf());
    // Forces the save at once, so the stored text can be read back and compared with the state in
    // memory.
    AutoSaveData::CheckAndSaveData();
    const std::string stored = engine::ProtectedPrefs::GetString("setting");
    ASSERT_FALSE(stored.empty());
    auto json = nlohmann::json::parse(stored);
    // The default of -1 makes a missing key fail, where a default of 0 would pass as "off".
    EXPECT_EQ(json.value("s", -1), 0);
    EXPECT_EQ(json.value("m", -1), 0);
    // Sound back on: the mark follows.
    ASSERT_TRUE(Press(scene, "Canvas/Panel/BtnSound"));
    EXPECT_EQ(setting.sound, 1);
    EXPECT_FALSE(Widget(scene, "Canvas/Panel/BtnSound/OffGo")->activeSelf());

    ASSERT_TRUE(Press(scene, "Canvas/Panel/BtnLanguage"));
    auto* picker = Ctrl<Language::SelectLanguageScene>("SelectLanguageScene");
    ASSERT_TRUE(picker && mgr->IsSceneActive("SelectLanguageScene"));
    picker->SelectLanguage(8);
    Settle();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_local", -1), 8);
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {

TEST_F(MainLoopTest, LevelUpPopupStopsTimeWhileOpenAndLeadsOnThroughItsCallback) {
    ArriveAsReturningPlayer();
    // A speed other than 1 is needed here: with 1, restoring the earlier speed could not be told
    // apart from simply resetting it.
    engine::Time::SetTimeScale(2);  // a battle at double speed
    int closed = 0;
    std::vector<Data::HeroItem> heroes;
    // The heroes are copied into the list, so the popup's data does not point into the player's
    // record.
    heroes.push_back(*BaseUser::Instance().InfoData().GetHeroItem(0));
    heroes.push_back(*BaseUser::Instance().InfoData().GetHeroItem(2));
    mgr->PopUp("HeroLevelUpScene", HeroLevelUpData(heroes, [&] { ++closed; }));
    Settle();
    auto* popup = Ctrl<LevelUpScene>("HeroLevelUpScene");
    ASSERT_TRUE(popup && mgr->IsSceneActive("HeroLevelUpScene"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The cells count from zero: two heroes fill Hero0 and Hero1, and Hero2 stays hidden. The rune
    // panel is hidden too, as no runes were passed.
    EXPECT_TRUE(Widget("HeroLevelUpScene", "Canvas/Panel/Heroes/Hero1")->activeSelf());
    EXPECT_FALSE(Widget("HeroLevelUpScene", "Canvas/Panel/Heroes/Hero2")->activeSelf());
    EXPECT_FALSE(Widget("HeroLevelUpScene", "Canvas/Panel/Runes")->activeSelf());
    ASSERT_TRUE(Press("HeroLevelUpScene", "Canvas/Panel/BtnOk"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::Time::timeScale(), 2) << "the speed set before comes back";
    // The time scale is global, so it goes back to normal for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// The right button needs a purchase price, and the left one needs both prices: 4.99 with 300 shows
// the two, 4.99 with 0 only the right, and 0 with 300 neither.
TEST_F(MainLoopTest, BuyHeroPopupShowsTheWaysToPayTheRowHas) {
    ArriveAsReturningPlayer();
    struct Case {
        float purchasePrice, price;
        bool left, right;
    } cases[] = {{4.99f, 300, true, true}, {4.99f, 0, false, true}, {0, 300, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.purchasePrice) + " / " + std::to_string(c.price));
        auto row = std::make_shared<ShopUnlockHeroItemData>();
        row->purchase_price = c.purchasePrice;
        row->_price = c.price;
        row->itemBuyQuantity = int(c.price);
        BuyHeroPopupData d;
        // Declared inside the loop, so each case counts its own callbacks from zero.
        int left = 0;
        d.unlockData = row;
        d.message = "Hero";
        d.leftCallback = [&] { ++left; };
        mgr->PopUp("BuyHeroPopupScene", d);
        Settle();
        auto* popup = Ctrl<BuyHeroPopupScene>("BuyHeroPopupScene");
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->leftButton()->gameObject()->activeSelf(), c.left);
        EXPECT_EQ(popup->rightButton()->gameObject()->activeSelf(), c.right);
        if (c.left) {
            // Pressing the left button both runs the callback once and closes the popup, which is
            // why this branch has no closing call of its own.
            ASSERT_TRUE(Press("BuyHeroPopupScene", "Canvas/Panel/BtnLeft"));
            EXPECT_EQ(left, 1);
        } else {
            // With no left button to press, the popup is closed by hand, so the next case does not
            // open on top of it.
            mgr->CloseAllPopUp();
            Settle();
        }
        EXPECT_FALSE(mgr->IsSceneActive("BuyHeroPopupScene"));
    }
}

} // namespace
} // namespace metatest
