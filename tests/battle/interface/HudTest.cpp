// The battle HUD driven as a player drives it: taps through the engine's input, the battle
// camera and the HUD state machine; the ring menu, the start-wave buttons, the hero buttons, the
// item bag, pause and the result routing.
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/controls/WaveInfoManager.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/towers/BaseTower.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "engine/ui/EventSystem.h"
#include "foundation/events/EventManager.h"
#include "state/progress/Money.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using ACTION = TowerOption::ACTION;
using Gameplay::GameData;

// A test opens a battle through the fixture, acts on it by taps or by direct calls on the HUD's
// objects, and checks the HUD and GameData afterwards. The helpers look up the singletons on each
// call instead of keeping pointers, so they also hold in a test that closes one battle and opens
// another. They need an open battle, because they use the instances unchecked.
class HudTest : public InterfaceTest {
public:
    UIManager* Ui() { return UIManager::Instance(); }
    // `i` is the button's place in myButton and is not range-checked. The same buttons serve every
    // content of the ring: slot 0 builds on an empty spot but upgrades a tower that has reached
    // its branches.
    TowerButton* Btn(int i) { return TowerOption::Instance()->myButton[size_t(i)]; }
    // Gives the ids of the visible buttons in the order of myButton. The tests compare the result
    // with a whole vector, so a missing button, an extra one or another order fails alike.
    std::vector<int> ShownSlots() {
        std::vector<int> out;
        for (TowerButton* b : TowerOption::Instance()->myButton)
            if (b->Shown()) out.push_back(b->id);
        return out;
    }
    // Calls a wave with two taps on the first shown button: one opens it, the second confirms. A
    // failed ASSERT here returns from this helper only; the failure is recorded, but the calling
    // test runs on.
    void CallWave() {
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
        StartWaveButton* b = buttons->ShownButtons().front();
        TapWorld(b->gameObject()->position());
        ASSERT_TRUE(b->isPressed) << "the first tap opens the button";
        TapWorld(b->gameObject()->position());
    }
};

// No frame runs between a change of gold or lives and the check of its label, so the setters
// themselves must bring the text up to date. A HUD that refreshed its labels only once a frame
// would fail here.
TEST_F(HudTest, ReadOutsFollowGoldLivesAndWaves) {
    Open();
    GameData& d = GameData::Instance();
    EXPECT_EQ(Ui()->textGold->text(), std::to_string(d.Gold()));
    EXPECT_EQ(Ui()->textHealthStatus->text(), std::to_string(d.CurrentHealth()));
    EXPECT_EQ(Ui()->textWaveStatus->text(), "1/" + std::to_string(d.TotalWaveDisplay())) << "before the first wave";
    EXPECT_TRUE(Ui()->textWaveStatus->color() == UIManager::WAVE_WAITING_COLOR) << "the wave to come, dimmed";
    d.Gold(d.Gold() + 37);
    EXPECT_EQ(Ui()->textGold->text(), std::to_string(d.Gold()));
    d.CurrentHealth(d.CurrentHealth() - 2);
    EXPECT_EQ(Ui()->textHealthStatus->text(), std::to_string(d.CurrentHealth()));
    CallWave();
    EXPECT_EQ(d.CurrentWave(), 1);
    // The text is the same as before the call, since the read-out shows the coming wave as number
    // 1 while CurrentWave is still 0. Only the colour tells a waiting wave from one on the field.
    EXPECT_EQ(Ui()->textWaveStatus->text(), "1/" + std::to_string(d.TotalWaveDisplay()));
    EXPECT_TRUE(Ui()->textWaveStatus->color() == engine::Color::White()) << "the called wave is on the field";
    // The next wave can be called only while a start button is shown, and CallWave asserts that
    // there is one, so the battle runs until a button is back.
    ASSERT_TRUE(RunUntil([] { return StartButtonManager::Instance()->ShownButtons().size() > 0; }, 120));
    CallWave();
    EXPECT_EQ(Ui()->textWaveStatus->text(), "2/" + std::to_string(d.TotalWaveDisplay()));
}

TEST_F(HudTest, TapsOpenTheRingOnASpotAndATapElsewhereClosesIt) {
    Open();
    auto spots = Spots();
    ASSERT_FALSE(spots.empty());
    int changes = 0;
    // The handler refers to the local `changes`, so it is taken off the event again before the
    // test ends. Only EXPECTs stand between Add and Remove, as a failed ASSERT would return and
    // skip the removal.
    EventManager::NoParamEvent::Handler count([&] { ++changes; });
    EventManager::UIStateChanged.Add(count);
    TapWorld(spots[0]->gameObject()->position());
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::SOFT);
    EXPECT_TRUE(TowerOption::Instance()->IsOpen());
    EXPECT_EQ(TowerOption::Instance()->tpc, spots[0]);
    EXPECT_EQ(ShownSlots(), (std::vector<int>{0, 1, 2, 3})) << "an empty spot offers the four basic towers";
    // A tap on open ground: the ring closes and the HUD is free again.
    TapWorld({0, -4.5f, 0});
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    EXPECT_FALSE(TowerOption::Instance()->IsOpen());
    // A lower bound on the notifications over the two taps, so further steps between the states do
    // not break the test.
    EXPECT_GE(changes, 3);
    EventManager::UIStateChanged.Remove(count);
    // A press that starts on a HUD control is not a tap on the battlefield.
    engine::Object* pause = Widget("HUD/BtnPause");
    ASSERT_TRUE(pause);
    // Four pixels in from the right and top edges of a 1280x720 window, as y grows upwards. With
    // no ring open, a tap there must leave the state free.
    TapScreen({1276, 716});
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    TapWorld(spots[0]->gameObject()->position());
    EXPECT_TRUE(TowerOption::Instance()->IsOpen());
    // The pause button given as an offset from the middle of the screen: (640 + 596, 360 + 318) =
    // (1236, 678). Moving the button in the layout means changing this point too.
    const engine::Vec2 pauseAt{1280.0f / 2 + 596, 720.0f / 2 + 318};
    // Makes sure the point really hits the HUD. If it missed, the next tap would be one on the
    // battlefield and the checks on the open ring would test something else.
    ASSERT_TRUE(engine::ui::EventSystem::IsPointerOverUI(pauseAt));
    TapScreen(pauseAt);
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::SOFT) << "a press on a HUD control leaves the ring open";
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneInAnyStack("PausePopupScene"); }, 2)) << "the click reached the button";
}

// A quick click whose press and release reach the game between two frames is still a tap on
// the spot, as it is on a HUD button.
TEST_F(HudTest, PressAndReleaseWithinOneFrameTapASpot) {
    Open();
    auto spots = Spots();
    ASSERT_FALSE(spots.empty());
    const engine::Vec2 at = CameraController::Instance()->WorldToScreenPoint(spots[0]->gameObject()->position());
    // All three events are queued before any frame runs, so the game meets the press and the
    // release in the same step. Code that only asked once a frame whether the button is held would
    // find it up both times and miss the click.
    engine::Input::SimulateMouseMove(at);
    engine::Input::SimulateMouseDown(at);
    engine::Input::SimulateMouseUp(at);
    rt->Step();
    rt->Step();
    EXPECT_TRUE(TowerOption::Instance()->IsOpen());
    EXPECT_EQ(TowerOption::Instance()->tpc, spots[0]);
    // The same quick click on a HUD control presses it and taps nothing behind it.
    const engine::Vec2 pauseAt{1280.0f / 2 + 596, 720.0f / 2 + 318};
    // The ring from the first half is still open, which lets this click check two things: it must
    // press the button, and it must not count as a tap elsewhere that closes the ring.
    engine::Input::SimulateMouseMove(pauseAt);
    engine::Input::SimulateMouseDown(pauseAt);
    engine::Input::SimulateMouseUp(pauseAt);
    rt->Step();
    rt->Step();
    EXPECT_TRUE(TowerOption::Instance()->IsOpen()) << "the ring stays open";
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneInAnyStack("PausePopupScene"); }, 2));
}

// A battle starts close enough to read its units (a unit's 72-pixel frame drawn at least 60
// pixels tall); the wheel zooms both ways from there and stops at the two limits.
TEST_F(HudTest, BattleStartsReadableAndTheWheelZoomsBothWays) {
    BattleSetup s;
    // The layout tests leave this flag alone and find the camera at maxOrtho. Here the zoom the
    // battle itself starts with is under test.
    s.zoomedOut = false;
    Open(s);
    auto* cam = CameraController::Instance();
    ASSERT_TRUE(cam && cam->CanZoomCamera());
    const float start = cam->myCamera->orthographicSize();
    // The orthographic size is half the visible height in world units, so height / (2 * start) is
    // pixels per unit, and a 72-pixel frame counts as 0.72 units. At a height of 720 the check
    // asks for 518.4 / (2 * start) >= 60, that is a start size of at most 4.32.
    EXPECT_GE(0.72f * float(engine::Screen::height()) / (2 * start), 60.0f);
    const engine::Vec2 middle{640, 360};
    // Returns the camera's size after the scroll; a smaller size means a closer view. The calls
    // build on each other, as nothing resets the zoom between them.
    auto wheel = [&](float notches) {
        engine::Input::SimulateMouseMove(middle);
        engine::Input::SimulateScroll({0, notches});
        rt->RunFrames(2);
        return cam->myCamera->orthographicSize();
    };
    EXPECT_LT(wheel(1), start) << "away from the player: closer";
    // Two notches are needed: the camera is one notch closer than the start by now, so the first
    // takes that back and the second goes past it.
    EXPECT_GT(wheel(-2), start) << "towards the player: farther";
    // Far more notches than the range holds, so the size must stop exactly at the limit. The next
    // line crosses the whole range the other way.
    EXPECT_FLOAT_EQ(wheel(-1000), cam->maxOrtho);
    EXPECT_FLOAT_EQ(wheel(1000), cam->minOrtho);
}

TEST_F(HudTest, RingBuildsUpgradesAndSellsByPressThenConfirm) {
    Open();
    GameData& d = GameData::Instance();
    TowerPointController* spot = Spots()[1];
    TapWorld(spot->gameObject()->position());
    TowerButton* archer = Btn(0);
    ASSERT_FALSE(archer->isLock);
    // Gold and prices are read from the game rather than written as numbers, so the test survives
    // a change of the tower data.
    const int gold = d.Gold();
    archer->PressButton();
    EXPECT_TRUE(archer->isConfirm);
    EXPECT_EQ(d.Gold(), gold) << "the first press only previews";
    EXPECT_FALSE(spot->myTower);
    // Another button's press takes the waiting one back.
    Btn(1)->PressButton();
    EXPECT_FALSE(archer->isConfirm);
    // The press on the other button took the first one back, so the archer starts over: this press
    // previews again and the next one builds.
    archer->PressButton();
    archer->PressButton();
    ASSERT_TRUE(spot->myTower);
    EXPECT_EQ(spot->myTower->id, 0);
    // The price is taken once, although the button was pressed three times in all.
    EXPECT_EQ(d.Gold(), gold - archer->iCost);
    EXPECT_FALSE(spot->MarkerVisible());
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    // On the tower: one next level on slot 4, selling on slot 5.
    d.Gold(5000);
    // Building closed the ring, so the spot is tapped again; with a tower on it the ring now
    // offers other slots.
    TapWorld(spot->gameObject()->position());
    EXPECT_EQ(ShownSlots(), (std::vector<int>{4, 5}));
    BaseTower* before = spot->myTower;
    // Read before the presses, because a button's cost belongs to what the ring offers at the
    // moment and may differ after the upgrade.
    const int price = Btn(4)->iCost;
    Btn(4)->PressButton();
    Btn(4)->PressButton();
    ASSERT_TRUE(spot->myTower);
    // An upgrade puts a new tower object on the spot instead of changing the old one. A pointer
    // kept from before is good for comparing only and must not be followed. Levels count from 0,
    // so the first upgrade gives level 1.
    EXPECT_NE(spot->myTower, before);
    EXPECT_EQ(spot->myTower->level, 1);
    EXPECT_EQ(d.Gold(), 5000 - price);
    // Selling before the first wave pays the whole price back.
    TapWorld(spot->gameObject()->position());
    // The refund is asked for while the tower still stands, since after the sale the spot has
    // none.
    const int refund = spot->myTower->GetSellCostInit();
    EXPECT_EQ(Btn(5)->CostText(), std::to_string(refund));
    const int goldBefore = d.Gold();
    Btn(5)->PressButton();
    Btn(5)->PressButton();
    EXPECT_FALSE(spot->myTower);
    EXPECT_TRUE(spot->MarkerVisible());
    EXPECT_EQ(d.Gold(), goldBefore + refund);
}

TEST_F(HudTest, RingOffersOnlyWhatTheMapAndUnlocksAllow) {
    Open();
    GameData& d = GameData::Instance();
    // The lock is added before the ring opens on the spot. The entry's first number, 2, matches
    // slot 2, while slot 0 stays open.
    d.listLock.push_back(Gameplay::TowerInfo(2, 0, 0));  // the map locks the mage tower
    TowerPointController* spot = Spots()[2];
    TapWorld(spot->gameObject()->position());
    EXPECT_TRUE(Btn(2)->isLock);
    EXPECT_EQ(Btn(2)->CostText(), "---");
    EXPECT_FALSE(Btn(0)->isLock);
    const int gold = d.Gold();
    // Pressed twice on purpose: a single press never builds, even on an open slot, so only the
    // second one shows that the lock holds.
    Btn(2)->PressButton();
    Btn(2)->PressButton();
    EXPECT_FALSE(spot->myTower) << "a locked tower cannot be built";
    EXPECT_EQ(d.Gold(), gold);
    // Too little gold: the option is greyed and a press does not build; gold arriving clears it.
    d.Gold(0);
    TapWorld({0, -4.5f, 0});
    TapWorld(spot->gameObject()->position());
    EXPECT_TRUE(Btn(0)->notEnough);
    Btn(0)->PressButton();
    Btn(0)->PressButton();
    EXPECT_FALSE(spot->myTower);
    // Exactly the price must be enough. The ring stays open and is not tapped again, so the button
    // has to react to the change of gold by itself.
    d.Gold(Btn(0)->iCost);
    EXPECT_FALSE(Btn(0)->notEnough);
    // A tower at the last level but one offers the three branches of the top: the purple
    // branch stays locked without the shop's unlock.
    d.Gold(100000);
    Btn(0)->PressButton();
    Btn(0)->PressButton();
    ASSERT_TRUE(spot->myTower);
    // Two confirmed upgrades on slot 4 take the new tower from level 0 to level 2, where the
    // single next level gives way to the branches.
    ConfirmOnRing(spot, 4, 2);
    ASSERT_EQ(spot->myTower->level, 2);
    TapWorld(spot->gameObject()->position());
    // Slot 5 still sells, and slot 4 is gone. Slots 0 and 1 now stand for branches, so what a
    // button does must be read from its action and branch, not from its slot number.
    EXPECT_EQ(ShownSlots(), (std::vector<int>{0, 1, 5, 6}));
    for (int slot : {0, 1, 6}) EXPECT_EQ(Btn(slot)->myAction, ACTION::UPGRADE) << slot;
    EXPECT_EQ(Btn(0)->branch, 0);
    EXPECT_EQ(Btn(1)->branch, 1);
    EXPECT_EQ(Btn(6)->branch, 2);
    EXPECT_FALSE(Btn(0)->isLock) << "branch 0 is open";
    EXPECT_FALSE(Btn(1)->isLock) << "branch 1 is open";
    EXPECT_TRUE(Btn(6)->isLock) << "the purple branch needs the shop's unlock";
}

TEST_F(HudTest, HeroIsSelectedByATapAndSentByTheNext) {
    Open({.heroes = {0}});
    HeroButton* button = Ui()->listBtnHero[0];
    BaseHero* hero = button->myHero();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(button->IsShown());
    EXPECT_FALSE(Ui()->listBtnHero[1]->IsShown()) << "unused portraits hide";
    TapWorld(hero->Position());
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
    EXPECT_TRUE(button->isSelected);
    // About 2.24 units away (2 across, 1 down), well beyond the 0.6 allowed at the end, so a hero
    // that stayed where it was fails the check.
    engine::Vec3 goal{hero->Position().x + 2.0f, hero->Position().y - 1.0f, 0};
    TapWorld(goal);
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
    EXPECT_FALSE(button->isSelected);
    rt->RunFrames(240);
    EXPECT_LT(engine::Vec2::Distance(hero->Position().xy(), goal.xy()), 0.6f) << "the hero walked to the tapped point";
    // The portrait button selects too; pressing it again lets go.
    button->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
    button->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::FREE);
}

TEST_F(HudTest, ItemFiresAtTheTappedPointAndSpendsOne) {
    // The steps run in a fixed order: opening the bag gives NORMAL, picking an item gives TARGET,
    // and only the tap on the field uses it. The stock of 2 must then read 1.
    Open({.items = 2});
    auto* bag = InventoryButton::Instance();
    ASSERT_TRUE(bag);
    bag->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::NORMAL);
    EXPECT_TRUE(bag->isSelected);
    // Starts at a value that is no item's id here, so an event that never came cannot pass for
    // item 1.
    int used = -1;
    EventManager::EventQuest1::Handler onUse([&](int id, int) { used = id; });
    EventManager::UseItem.Add(onUse);
    ItemButton* freeze = bag->Button(1);
    ASSERT_TRUE(freeze);
    freeze->OnPressed();
    EXPECT_EQ(Ui()->myUIState(), UI_STATE::TARGET);
    TapWorld({0, 0, 0});
    EventManager::UseItem.Remove(onUse);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(freeze->Owned(), 1);
    EXPECT_FALSE(freeze->isAvailable) << "the item cools down";
    EXPECT_EQ(bag->NumberItem, 999);
}

TEST_F(HudTest, WavePreviewListsTheNextWavesEnemiesOfTheButtonsGates) {
    Open();
    auto* buttons = StartButtonManager::Instance();
    ASSERT_FALSE(buttons->ShownButtons().empty());
    StartWaveButton* b = buttons->ShownButtons().front();
    TapWorld(b->gameObject()->position());
    ASSERT_TRUE(Ui()->IsWaveInfoShown());
    auto expected = WaveInfoManager::GetEnemyQuanlities(b->Gates);
    // Without this, an empty preview would match an empty expectation and the comparison below
    // would prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Ui()->waveInfo->ShownRows(), expected);
    // The preview stands clear of the top bar.
    engine::Vec2 preview[4], bar[4];
    engine::ui::RectTransform::Of(Ui()->waveInfo->gameObject())->GetWorldCorners(preview);
    ASSERT_TRUE(Widget("HUD/TopBar"));
    engine::ui::RectTransform::Of(Widget("HUD/TopBar"))->GetWorldCorners(bar);
    // Corner 2 is a top corner of the preview and corner 0 a bottom corner of the bar. Half a
    // pixel is allowed for rounding.
    EXPECT_LE(preview[2].y, bar[0].y + 0.5f) << "the preview's top is below the top bar";
    // A tap elsewhere closes the button without calling the wave.
    TapWorld({0, -4.5f, 0});
    EXPECT_FALSE(b->isPressed);
    EXPECT_FALSE(Ui()->IsWaveInfoShown());
    EXPECT_EQ(GameData::Instance().CurrentWave(), 0);
}

// Needs no battle, as Placement works from the point and the screen size alone. Near a side the
// panel goes to 8% or 92% of the width, for example 0.92 * 1280 = 1177.6. Away from the sides it
// keeps x and moves a tenth of the height, 72 pixels, towards the middle: y 100 becomes 172 and
// 500 becomes 428.
TEST(WaveInfoPlacement, OpensAwayFromTheNearestEdge) {
    struct Case {
        engine::Vec2 at, pivot, point;
    } cases[] = {
        {{1250, 700}, {1, 1}, {0.92f * 1280, 0.9f * 720}},
        {{1250, 30}, {1, 0}, {0.92f * 1280, 0.1f * 720}},
        {{1250, 300}, {1, 0.5f}, {0.92f * 1280, 300}},
        {{600, 100}, {0.5f, 0}, {600, 172}},
        {{600, 500}, {0.5f, 1}, {600, 428}},
        {{20, 30}, {0, 0}, {0.08f * 1280, 0.1f * 720}},
    };
    for (const Case& c : cases) {
        engine::Vec2 pivot, point;
        WaveInfoManager::Placement(c.at, 1280, 720, pivot, point);
        EXPECT_NEAR(pivot.x, c.pivot.x, 1e-4f);
        EXPECT_NEAR(pivot.y, c.pivot.y, 1e-4f);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
    }
}

TEST_F(HudTest, PauseStopsTheClockAndResumeRestoresTheSpeed) {
    Open();
    // The speed is doubled before the pause, so that a resume which simply set the clock to 1
    // would fail.
    ASSERT_TRUE(Press("HUD/BtnSpeed"));
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_EQ(Ui()->SpeedPicture(), 1);
    ASSERT_TRUE(Press("HUD/BtnPause"));
    // Waits for the popup to be active and the scene manager to be idle, so that the button is not
    // pressed in the middle of a transition.
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("PausePopupScene") && !mgr->IsBusy(); }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine::Object* root = mgr->GetRoot("PausePopupScene");
    ASSERT_TRUE(root);
    auto* resume = root->FindChild("Canvas/Panel/BtnResume")->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(resume->Press());
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("PausePopupScene") && !mgr->IsBusy(); }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 2) << "the speed it had";
    EXPECT_TRUE(mgr->IsSceneActive("GamePlay"));
}

// The battle's own words: the speed button names its speed, the pause popup's quit asks about
// leaving the battle (not the game).
TEST_F(HudTest, SpeedButtonNamesItsSpeedAndQuitAsksAboutTheBattle) {
    Open();
    ASSERT_TRUE(Ui()->speedText);
    EXPECT_EQ(Ui()->speedText->text(), "x1");
    ASSERT_TRUE(Ui()->ImgSpeedUp2);
    EXPECT_FALSE(Ui()->ImgSpeedUp2->gameObject()->activeSelf()) << "one arrow at normal speed";
    ASSERT_TRUE(Press("HUD/BtnSpeed"));
    EXPECT_EQ(Ui()->speedText->text(), "x2");
    EXPECT_TRUE(Ui()->ImgSpeedUp2->gameObject()->activeSelf()) << "the fast-forward mark at double speed";
    ASSERT_TRUE(Press("HUD/BtnSpeed"));
    EXPECT_EQ(Ui()->speedText->text(), "x1");
    EXPECT_FALSE(Ui()->ImgSpeedUp2->gameObject()->activeSelf());
    ASSERT_TRUE(Press("HUD/BtnPause"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("PausePopupScene") && !mgr->IsBusy(); }, 5));
    engine::Object* root = mgr->GetRoot("PausePopupScene");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->FindChild("Canvas/Panel/BtnQuit")->GetComponent<engine::ui::Button>()->Press());
    // Quit does not leave at once: it opens a second popup, and the battle ends only on that one's
    // answer.
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); }, 5));
    auto* question = dynamic_cast<RequirePopupScene*>(mgr->GetController("RequirePopupScene"));
    ASSERT_TRUE(question && question->data);
    EXPECT_EQ(question->data->details, "Leave the battle?");
}

// The result of a battle offers what comes next: after a win Continue first, after a loss
// Retry first with the way back to the world map beside it.
TEST_F(HudTest, ALostBattleOffersRetryAndAWonOneContinue) {
    struct Case {
        bool victory;
        const char* centre;  // the button in the middle and its text
        const char* centreText;
        const char* side;
        const char* sideText;
    };
    // The two buttons trade places with the outcome, and both change their text: BtnReplay reads
    // "Replay" beside Continue after a win, but "Retry" in the middle after a loss.
    const Case cases[] = {{true, "BtnContinue", "Continue", "BtnReplay", "Replay"},
                          {false, "BtnReplay", "Retry", "BtnContinue", "World map"}};
    // Each case gets a battle of its own, because a battle keeps its first result and ignores a
    // second one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victory ? "won" : "lost");
        Open();
        GameController::Instance()->UpdateUI(c.victory);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }, 20));
        engine::Object* panel = mgr->GetRoot("RewardPopupScene")->FindChild("Canvas/Panel");
        ASSERT_TRUE(panel);
        engine::Object* centre = panel->FindChild(c.centre);
        engine::Object* side = panel->FindChild(c.side);
        ASSERT_TRUE(centre && side);
        EXPECT_EQ(ScreenWidgets::LabelOf(centre)->text(), c.centreText);
        EXPECT_EQ(ScreenWidgets::LabelOf(side)->text(), c.sideText);
        EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(centre)->anchoredPosition().x, 0);
        Close();
    }
}

TEST_F(HudTest, BackKeyPausesTheBattleAndIsIgnoredOnceItEnded) {
    Open();
    engine::Input::SimulateKeyDown(SDLK_ESCAPE);
    // The frame between key down and key up lets the game see the press before the release
    // arrives.
    rt->Step();
    engine::Input::SimulateKeyUp(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("PausePopupScene") && !mgr->IsBusy(); }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The back key on the popup closes it, and the battle goes on.
    engine::Input::SimulateKeyDown(SDLK_ESCAPE);
    rt->Step();
    engine::Input::SimulateKeyUp(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("PausePopupScene") && !mgr->IsBusy(); }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    GameController::Instance()->UpdateUI(false);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }, 20));
    // Called on the battle scene directly, since a key press would go to the popup in front, as it
    // did with the pause popup above.
    GamePlayScene::Instance()->OnBackKeyPressed();
    // Gives a wrongly opened popup a few frames to turn up; checked at once, its absence would say
    // little.
    rt->RunFrames(5);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("PausePopupScene")) << "no pause once the battle has ended";
}

// On the first tutorial map the back key asks by the quit popup, once however often it is pressed;
// its yes ends the battle as won.
TEST_F(HudTest, TheFirstTutorialsBackKeyAsksByItsQuitPopup) {
    Open();
    // Set after Open, so the back key must look at the tutorial's progress when it is pressed, not
    // when the battle was loaded.
    BaseUser::Instance().TutorialData().skipMap0 = 0;
    ASSERT_FALSE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
    auto back = [&] {
        engine::Input::SimulateKeyDown(SDLK_ESCAPE);
        rt->Step();
        engine::Input::SimulateKeyUp(SDLK_ESCAPE);
    };
    back();
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequireQuitPopupScene") && !mgr->IsBusy(); }, 5));
    EXPECT_FALSE(mgr->IsSceneInAnyStack("PausePopupScene")) << "the tutorial asks instead of pausing";
    GamePlayScene::Instance()->OnBackKeyPressed();
    rt->RunFrames(5);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("RequirePopupScene")) << "one question at a time";
    // The quit popup has a scene name of its own but shares the controller class of the general
    // question popup, so the cast is to RequirePopupScene.
    auto* popup = dynamic_cast<RequirePopupScene*>(mgr->GetController("RequireQuitPopupScene"));
    ASSERT_TRUE(popup);
    popup->OnClickBtn(true);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }, 20));
    ASSERT_TRUE(GameController::Instance()->resultData);
    EXPECT_TRUE(GameController::Instance()->resultData->isVictory) << "leaving the first tutorial counts as won";
}

TEST_F(HudTest, ResultIsWrittenOnceAndContinueReturnsToTheWorldMap) {
    Open();
    auto& user = BaseUser::Instance();
    // The amounts before the result. The checks compare the growth with them, so a reward written
    // twice would show: 3 stars would add 6.
    const float gems = user.MoneyData().Gem();
    const int stars = user.MoneyData().Star();
    GameController* gc = GameController::Instance();
    gc->UpdateUI(true);
    gc->UpdateUI(true);  // a second end of the battle changes nothing
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }, 20));
    // A later call with the other outcome must not turn the win into a loss, even with the result
    // already on screen.
    gc->UpdateUI(false);
    ASSERT_TRUE(gc->resultData);
    const RewardGamePlayData& r = *gc->resultData;
    EXPECT_TRUE(r.isVictory);
    EXPECT_EQ(user.InfoData().Maps[0].Star, r.numberStar);
    EXPECT_EQ(user.MoneyData().Star(), stars + r.numberStar);
    EXPECT_FLOAT_EQ(user.MoneyData().Gem(), gems + float(r.gem));
    engine::Object* root = mgr->GetRoot("RewardPopupScene");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->FindChild("Canvas/Panel/BtnContinue")->GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }, 20));
    EXPECT_EQ(user.InfoData().Maps[0].Star, r.numberStar);
    EXPECT_FLOAT_EQ(user.MoneyData().Gem(), gems + float(r.gem)) << "leaving the result writes nothing more";
}

} // namespace
} // namespace interfacetest
