/*
 * Drives the scene manager through opens, closes, resets and back-key presses, and judges it by
 * its screen and popup stacks, its busy flag and the hooks its controllers write to the journal.
 * Requests made while the manager is busy wait their turn, so a test issues them, lets Settle run
 * frames until the manager is idle, and then looks. A check made before Settle sees a transition
 * half done. The journal is shared and already holds the start-up hooks, so a test that compares
 * exact lists clears it just before the step in question.
 */
#include <SDL_keycode.h>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"

using engine::Object;

namespace {
// The callback writes to the same journal as the controller hooks, so the two can be compared in
// one order. The line is captured by copy, because the callback runs after this function has
// returned.
NxCallBackDelegate Note(const std::string& line) {
    return NxCallBackDelegate([line](NxController*) { Journal().push_back(line); });
}
int Count(const Hooks& h, const std::string& s) { return int(std::count(h.begin(), h.end(), s)); }
// Gives the place of the first match, counted from the last clearing of the journal, or -1 when
// the line was never written.
int IndexOf(const std::string& line) {
    auto& j = Journal();
    auto it = std::find(j.begin(), j.end(), line);
    return it == j.end() ? -1 : int(it - j.begin());
}
} // namespace

TEST_F(ScreensTest, StartUpLoadsTheOverlayThenOpensTheTitleScreen) {
    // Neither SetUp nor this test has run a frame: adding the manager is enough to open the title
    // screen when it is made outside a scene build.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_FALSE(mgr->IsBusy());
    // A bare OnSet means that the screen was opened with data that is not a string.
    EXPECT_EQ(Of("MainMenu"), (Hooks{"Awake", "OnEnable", "OnSet", "OnShow"}));
    Object* overlay = mgr->LoadingTop();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->name(), "LoadingSceneTop");
    EXPECT_EQ(overlay->parent(), mgr->gameObject());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(mgr->IsSceneInAnyStack("LoadingScene"));
    // The back key stays off until the first HideLoading, which has not been called yet.
    EXPECT_FALSE(mgr->CanKeyBack());
    // The overlay sits on level 9.
    auto* canvas = overlay->GetComponentInChildren<engine::ui::Canvas>(true);
    // The overlay is inactive, yet its canvas is found, because the argument true takes in
    // inactive objects.
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 91);
    ASSERT_NE(mgr->GetSolidCamera(), nullptr);
    EXPECT_EQ(mgr->GetSolidCamera()->gameObject()->tag(), "MainCamera");
}

TEST_F(ScreensTest, AddedScreenOpensAndClosesWithHooksInOrder) {
    Journal().clear();
    mgr->AddScreen("ScreenA", std::string("a"), Note("ScreenA:onActive"), Note("ScreenA:onDeactive"));
    // Loaded and shown at once, yet on the stack only when its show animation has ended.
    EXPECT_TRUE(mgr->IsBusy());
    EXPECT_TRUE(mgr->IsSceneActive("ScreenA"));
    EXPECT_FALSE(mgr->IsSceneInAnyStack("ScreenA"));
    Settle();
    // The caller's onActive falls between OnEnable and OnSet, so it must not count on the
    // controller having its data.
    EXPECT_EQ(Of("ScreenA"), (Hooks{"Awake", "OnEnable", "onActive", "OnSet=a", "OnShow"}));
    EXPECT_EQ(Of("MainMenu"), (Hooks{"OnDisable"})); // covered: deactivated, no OnHide
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu", "ScreenA"}));
    EXPECT_FALSE(mgr->IsBusy());

    Journal().clear();
    bool closed = false;
    // With false the close is animated, so the callback is looked at after Settle and not straight
    // after the call.
    mgr->Close(false, NoParamCallback([&] { closed = true; }));
    Settle();
    EXPECT_TRUE(closed);
    // The caller's onDeactive runs after OnHide but before OnDisable, while the scene is still
    // enabled.
    EXPECT_EQ(Of("ScreenA"), (Hooks{"OnHide", "onDeactive", "OnDisable"}));
    EXPECT_EQ(Of("MainMenu"), (Hooks{"OnEnable"})); // uncovered: no OnSet, no OnShow
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_TRUE(mgr->IsLoaded("ScreenA")); // cached
    EXPECT_FALSE(mgr->IsSceneActive("ScreenA"));

    // Reopened without callbacks: the one-shot callbacks of the first open are gone.
    Journal().clear();
    mgr->AddScreen("ScreenA", std::string("again"));
    Settle();
    // No Awake here: the cached scene is enabled again instead of being built a second time.
    EXPECT_EQ(Of("ScreenA"), (Hooks{"OnEnable", "OnSet=again", "OnShow"}));
}

TEST_F(ScreensTest, PopupsStackOverShieldsOnTheirLevels) {
    mgr->PopUp("PopB");
    mgr->PopUp("PopA");
    Settle();
    // Gives the shields' fade time to end before the alpha is compared with 0.8.
    Seconds(0.4);
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"PopB", "PopA"}));
    EXPECT_TRUE(mgr->IsSceneActive("MainMenu")); // popups never deactivate what lies below
    auto order = [&](const std::string& n) {
        return mgr->GetRoot(n)->GetComponentInChildren<engine::ui::Canvas>(true)->sortingOrder();
    };
    // A scene on level n sorts at n * 10 + 1: the base at 0 * 10 + 1 = 1, the first popup at 11,
    // the second at 21. The overlay's 91 on level 9 follows the same sum.
    EXPECT_EQ(order("MainMenu"), 1);
    EXPECT_EQ(order("PopB"), 11);
    EXPECT_EQ(order("PopA"), 21);
    ASSERT_TRUE(mgr->IsShieldActive(0));
    ASSERT_TRUE(mgr->IsShieldActive(1));
    // Shield i belongs to the popup on level i + 1 and sorts at (i + 1) * 10. That is one below
    // its own popup and above the level beneath: 10 lies between 1 and 11, 20 between 11 and 21.
    EXPECT_EQ(mgr->GetShield(0)->GetComponent<engine::ui::Canvas>()->sortingOrder(), 10);
    EXPECT_EQ(mgr->GetShield(1)->GetComponent<engine::ui::Canvas>()->sortingOrder(), 20);
    EXPECT_NEAR(mgr->ShieldImage(mgr->GetShield(1))->color().a, 0.8f, 1e-3);
    // The shield takes the touches, so they do not reach the screens under it.
    EXPECT_TRUE(mgr->ShieldImage(mgr->GetShield(1))->raycastTarget());

    mgr->Close();
    Frames(3);
    EXPECT_TRUE(mgr->IsShieldActive(1)); // fading while the popup closes
    Settle();
    EXPECT_FALSE(mgr->IsShieldActive(1));
    EXPECT_TRUE(mgr->IsShieldActive(0));
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"PopB"}));
    mgr->Close(true);
    EXPECT_FALSE(mgr->IsShieldActive(0)); // an immediate close turns the shield off at once
    EXPECT_TRUE(mgr->PopUpStack().empty());
}

TEST_F(ScreensTest, ShieldListsKeepTheShieldClearOrLetTouchesThrough) {
    // Both lists hold scene names and are filled before the popup opens. The first makes the
    // shield clear (alpha 0), the second stops it from taking touches; a name may stand in both.
    mgr->m_ListNoColorShield = {"PopA"};
    mgr->m_ListNoTargetRaycast = {"PopA"};
    mgr->PopUp("PopA");
    Settle();
    auto* img = mgr->ShieldImage(mgr->GetShield(0));
    EXPECT_FLOAT_EQ(img->color().a, 0.0f);
    EXPECT_FALSE(img->raycastTarget());
}

TEST_F(ScreensTest, WaitingOperationsRunOneAfterAnotherInOrder) {
    Journal().clear();
    mgr->PopUp("PopA");
    // The first popup is still opening, so this and the next two requests are queued. The close
    // must act on PopA, not on whatever is in front at the moment of the call.
    mgr->Close();
    mgr->AddScreen("ScreenB");
    mgr->PopUp("PopB");
    // Settle stops at the first idle moment, which may fall between two queued requests, so four
    // requests get up to four rounds.
    for (int i = 0; i < 4; ++i) Settle();
    EXPECT_LT(IndexOf("PopA:OnShow"), IndexOf("PopA:OnHide"));
    // OnDisable ends the close, so the next screen gets its data only after the popup is gone.
    EXPECT_LT(IndexOf("PopA:OnDisable"), IndexOf("ScreenB:OnSet"));
    EXPECT_LT(IndexOf("ScreenB:OnShow"), IndexOf("PopB:OnSet"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu", "ScreenB"}));
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"PopB"}));
    EXPECT_FALSE(mgr->IsBusy());
}

TEST_F(ScreensTest, APopupAskedForWhileOpenWaitsForItsCloseThenReopens) {
    mgr->PopUp("PopA", std::string("one"));
    Settle();
    Journal().clear();
    // The request is neither dropped nor given to the open popup: it waits, with its data, until
    // the popup has closed.
    mgr->PopUp("PopA", std::string("two"));
    // About half a second, going by the fixture's 300 frames to 5 s: time enough for a wrong
    // reopening to show in the journal.
    Frames(30);
    EXPECT_TRUE(Of("PopA").empty());
    mgr->Close();
    for (int i = 0; i < 3; ++i) Settle();
    // One object lives through both openings: it is disabled and enabled again with no new Awake,
    // and gets the data of the waiting request.
    EXPECT_EQ(Of("PopA"), (Hooks{"OnHide", "OnDisable", "OnEnable", "OnSet=two", "OnShow"}));
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"PopA"}));
    EXPECT_FALSE(mgr->IsBusy());
}

TEST_F(ScreensTest, RefusalsLetTheNextOperationGoOn) {
    struct Case {
        const char* name;
        std::function<void(NxSceneManager*)> act;
    };
    // Each row makes a request that the manager may have to turn down or hold back. What counts is
    // not its result but that the queue moves on afterwards.
    std::vector<Case> cases = {
        {"a screen added twice", [](NxSceneManager* m) { m->AddScreen("ScreenA"); m->AddScreen("ScreenA"); }},
        {"an added screen opened as a base", [](NxSceneManager* m) { m->AddScreen("ScreenA"); m->Screen("ScreenA"); }},
        {"the current base reopened", [](NxSceneManager* m) { m->Screen("MainMenu"); }},
        {"a popup asked for again at once", [](NxSceneManager* m) { m->PopUp("PopB"); m->Close(); m->PopUp("PopB"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(mgr);
        for (int i = 0; i < 4; ++i) Settle();
        EXPECT_FALSE(mgr->IsBusy());
        // ScreenB is the probe: it can reach the top only if the request before it let go of the
        // busy flag.
        mgr->AddScreen("ScreenB");
        Settle();
        EXPECT_EQ(Stack().back(), "ScreenB");
        // The rows share one manager, so each must end with the bare title screen. BackToScreen
        // removes added screens and CloseAllPopUp removes popups, such as one left by the last
        // row.
        mgr->BackToScreen();
        mgr->CloseAllPopUp();
        Settle();
        EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
    }
}

TEST_F(ScreensTest, CloseWithOnlyTheBaseRunsItsCallbackAndChangesNothing) {
    int calls = 0;
    mgr->Close(false, NoParamCallback([&] { ++calls; }));
    Settle();
    // Nothing could be closed, but the callback still runs, so a caller that waits for it can go
    // on.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
    mgr->DestroyCurrentStack();
    mgr->Close(false, NoParamCallback([&] { ++calls; }));
    Settle();
    EXPECT_EQ(calls, 1); // an empty stack gets no callback
    EXPECT_FALSE(mgr->IsBusy());
}

TEST_F(ScreensTest, OpeningTheCurrentBaseClosesWhatIsAddedOnIt) {
    mgr->AddScreen("ScreenA");
    Settle();
    mgr->AddScreen("ScreenB");
    Settle();
    mgr->PopUp("PopA");
    Settle();
    // On the stack are MainMenu, ScreenA and ScreenB, with PopA in front. Asking for the base
    // closes all that lies over it, in one request.
    mgr->Screen("MainMenu");
    for (int i = 0; i < 3; ++i) Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_TRUE(mgr->PopUpStack().empty());
    // The journal was not cleared in this test, so the single Awake is the one from start-up.
    EXPECT_EQ(Count(Of("MainMenu"), "Awake"), 1); // not reloaded
    EXPECT_TRUE(mgr->IsSceneActive("MainMenu"));
    EXPECT_FALSE(mgr->IsBusy());
}

TEST_F(ScreensTest, GoHomeDropsCachedScenesResetsTimeAndKeepsThePreviousStack) {
    // Opened and closed only to leave a cached scene that is on no stack, the kind that GoHome
    // drops.
    mgr->PopUp("PopB");
    Settle();
    mgr->Close();
    Settle();
    ASSERT_TRUE(mgr->IsLoaded("PopB")); // cached
    mgr->AddScreen("ScreenA");
    Settle();
    // Stops game time, so that the scale of 1 checked below can only come from GoHome.
    engine::Time::SetTimeScale(0);
    mgr->GoHome();
    for (int i = 0; i < 3; ++i) Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"WorldMap"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(mgr->IsLoaded("PopB"));
    EXPECT_TRUE(mgr->IsLoaded("ScreenA")); // the top of the previous stack is closed, kept
    EXPECT_FALSE(mgr->IsSceneActive("ScreenA"));
    EXPECT_FALSE(mgr->IsBusy());

    // Going home again from home changes nothing.
    Journal().clear();
    mgr->GoHome();
    Settle();
    EXPECT_TRUE(Journal().empty());

    // The title screen's stack still has ScreenA on top: it is shown again, without new data.
    mgr->Screen("MainMenu", std::string("ignored"));
    for (int i = 0; i < 3; ++i) Settle();
    // A base screen keeps its own stack while another base is shown. Coming back restores it
    // whole, so ScreenA and not MainMenu ends on top.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu", "ScreenA"}));
    EXPECT_EQ(Of("ScreenA"), (Hooks{"OnEnable", "OnShow"}));
    EXPECT_TRUE(mgr->IsSceneActive("ScreenA"));
}

TEST_F(ScreensTest, ResetReopensTheBaseWithNewData) {
    mgr->AddScreen("ScreenA");
    Settle();
    Journal().clear();
    mgr->Reset(std::string("fresh"));
    for (int i = 0; i < 3; ++i) Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_FALSE(mgr->IsLoaded("ScreenA"));
    // The Awake shows that the base was built anew. The old one leaves no OnDisable here, as it
    // was disabled when ScreenA covered it, before the journal was cleared.
    EXPECT_EQ(Of("MainMenu"), (Hooks{"Awake", "OnEnable", "OnSet=fresh", "OnShow"}));
}

TEST_F(ScreensTest, AControllerThatSkipsTheBaseCreationHookIsNeverCached) {
    mgr->PopUp("NoCache");
    Settle();
    mgr->Close();
    Settle();
    EXPECT_FALSE(mgr->IsLoaded("NoCache"));
    mgr->PopUp("NoCache");
    Settle();
    // Two openings give two Awakes; a cached scene would have given one.
    EXPECT_EQ(Count(Of("NoCache"), "Awake"), 2);
}

TEST_F(ScreensTest, TransitionsRunOnRealTimeWhilePaused) {
    engine::Time::SetTimeScale(0);
    mgr->AddScreen("ScreenA");
    // Five frames are too few for the slide to end, so the screen is not on the stack yet.
    Frames(5);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("ScreenA"));
    Seconds(0.4);
    EXPECT_TRUE(mgr->IsSceneInAnyStack("ScreenA"));
    EXPECT_FALSE(mgr->IsBusy());
    auto* rect = Widget("ScreenA", "Canvas/Panel")->GetComponent<engine::ui::RectTransform>();
    // The panel has slid all the way to its resting place, although game time stood still.
    EXPECT_NEAR(rect->anchoredPosition().x, 0.0f, 1e-3);
}

TEST_F(ScreensTest, ANameWithoutAScreenOpensAPlaceholderThatCloses) {
    mgr->AddScreen("ShopScene");
    Settle();
    ASSERT_EQ(Stack().back(), "ShopScene");
    auto* text = Widget("ShopScene", "Canvas/Panel/Text")->GetComponent<engine::ui::Text>();
    // Compared with the looked-up text rather than a literal, so the check holds in whatever
    // language is set.
    EXPECT_EQ(text->text(), LocalizeUtils::GetText("common/screen_not_built"));
    EXPECT_EQ(Widget("ShopScene", "Canvas/Panel/Title")->GetComponent<engine::ui::Text>()->text(), "ShopScene");
    ASSERT_TRUE(Widget("ShopScene", "Canvas/Panel/BtnClose")->GetComponent<engine::ui::Button>()->Press());
    Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));

    // A placeholder base screen leaves for the world map.
    mgr->Screen("TournamentScene");
    Settle();
    ASSERT_EQ(Stack(), (std::vector<std::string>{"TournamentScene"}));
    Widget("TournamentScene", "Canvas/Panel/BtnClose")->GetComponent<engine::ui::Button>()->Press();
    Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"WorldMap"}));
}

// Mended: a scene without a controller, or one whose preload has not reported, left the manager
// busy for ever.
TEST_F(ScreensTest, NeitherASceneWithoutControllerNorAPendingPreloadKeepsTheManagerBusy) {
    mgr->PopUp("NoController");
    Settle();
    EXPECT_FALSE(mgr->IsBusy());
    mgr->Close();
    Settle();
    EXPECT_FALSE(mgr->IsBusy());
    EXPECT_TRUE(mgr->PopUpStack().empty());
    EXPECT_FALSE(mgr->IsSceneActive("NoController"));

    // With loading made asynchronous, the preload is still pending when the popup is asked for.
    mgr->m_IsLoadAsync = true;
    mgr->PreLoadScene("PopB");
    mgr->PopUp("PopB", std::string("p"));
    Settle();
    EXPECT_FALSE(mgr->IsBusy());
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"PopB"}));
    // The first three hooks belong to the preload, which builds the scene and switches it off; the
    // last three belong to the opening. A single Awake shows that the popup took the preloaded
    // scene and did not load another.
    EXPECT_EQ(Of("PopB"), (Hooks{"Awake", "OnEnable", "OnDisable", "OnEnable", "OnSet=p", "OnShow"}));
}

// Mended: the closes that an open runs on its way (here the popups of the previous stack) let
// the flag go early, so a queued popup opened before the new base had loaded.
TEST_F(ScreensTest, ClosesOnTheWayOfAnOpenDoNotReleaseTheBusyFlag) {
    mgr->m_IsLoadAsync = true;
    mgr->m_ClearOnLoad = true;
    mgr->PopUp("PopA");
    Settle();
    Journal().clear();
    mgr->Screen("WorldMap");
    // Queued behind the screen change, which closes PopA on its way to loading the new base.
    mgr->PopUp("PopB");
    for (int i = 0; i < 4; ++i) Settle();
    // IndexOf gives -1 for a missing line, and -1 would pass the comparison below, so the line is
    // first shown to exist.
    ASSERT_GE(IndexOf("WorldMap:OnShow"), 0);
    EXPECT_LT(IndexOf("WorldMap:OnShow"), IndexOf("PopB:OnSet"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"WorldMap"}));
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"PopB"}));
    // PopA and PopB both use shield 0, so the closing of PopA must not have switched off the one
    // PopB now needs.
    EXPECT_TRUE(mgr->IsShieldActive(0));
}

TEST_F(ScreensTest, BackKeyClosesAsksOrIsSilenced) {
    // The key is held for one step and then released, so that the next call is a new key-down and
    // not a key still held.
    auto pressBack = [&] {
        engine::Input::SimulateKeyDown(SDLK_ESCAPE);
        rt->Step();
        engine::Input::SimulateKeyUp(SDLK_ESCAPE);
        Settle();
    };
    mgr->PopUp("PopA");
    Settle();
    pressBack();
    EXPECT_EQ(mgr->PopUpStack().size(), 1u); // nothing before the first HideLoading

    mgr->HideLoading();
    Ctrl("PopA")->SetDisableBackKey(true);
    pressBack();
    EXPECT_EQ(mgr->PopUpStack().size(), 1u);

    Ctrl("PopA")->SetDisableBackKey(false);
    // With the hook allowed, the key goes to OnBackKeyPressed instead of closing the popup, and
    // the controller decides what happens.
    Ctrl("PopA")->AllowBackKeyHook(true);
    Journal().clear();
    pressBack();
    EXPECT_EQ(Of("PopA"), (Hooks{"Back"}));
    EXPECT_EQ(mgr->PopUpStack().size(), 1u);

    Ctrl("PopA")->AllowBackKeyHook(false);
    mgr->ShowLoading();
    pressBack();
    EXPECT_EQ(mgr->PopUpStack().size(), 1u); // ignored while loading
    mgr->HideLoading();
    pressBack();
    EXPECT_TRUE(mgr->PopUpStack().empty());

    mgr->m_ListNotOnKeyBack = {"ScreenA"};
    mgr->AddScreen("ScreenA");
    Settle();
    pressBack();
    EXPECT_EQ(Stack().back(), "ScreenA");
    // The same key on the same screen now closes it, so it was the list that held it back before.
    mgr->m_ListNotOnKeyBack.clear();
    pressBack();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(ScreensTest, TheBattleSceneReplacesTheLoadedSceneAndTurnsTheCamerasOff) {
    // Leaves a cached popup behind, to show below that opening the battle unloads it.
    mgr->PopUp("PopB");
    Settle();
    mgr->Close();
    Settle();
    mgr->Screen("GamePlay");
    for (int i = 0; i < 3; ++i) Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePlay"}));
    EXPECT_FALSE(mgr->GetSolidCamera()->gameObject()->activeSelf());
    EXPECT_FALSE(mgr->IsLoaded("PopB"));
    // While the battle is on a stack, popups load in addition to it.
    mgr->m_IsAllAdditive = false;
    // m_IsAllAdditive is off, so it is the battle on the stack, not a general setting, that keeps
    // GamePlay loaded under the popup.
    mgr->PopUp("PopA");
    Settle();
    EXPECT_TRUE(mgr->IsSceneActive("GamePlay"));
    EXPECT_TRUE(mgr->IsSceneActive("PopA"));
}
