/*
 * Drives the loading overlay, the standard popups, the jump to the shop and the routing of taps
 * through the ScreensTest fixture's scene manager. A popup test opens its scene, waits for the
 * manager to settle, presses a widget or sends the escape key, and waits again, because popups
 * differ in when they report an answer. Results come back through callbacks that fill local
 * vectors, so both the values and the number of calls are checked. The overlay keeps a count of
 * shows, and a loop over cases has to bring it back to zero before the next case starts.
 */
#include <SDL_keycode.h>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/scenes/LoadingScene.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/popups/StandardPopups.h"

using engine::Object;

namespace {
// The name is looked up directly below Canvas/Panel. False covers a missing scene, widget or
// Button as well as a refused press, so asserting the result also proves that the button is there.
bool Press(NxSceneManager* m, const std::string& scene, const std::string& button) {
    Object* root = m->GetRoot(scene);
    Object* o = root ? root->FindChild("Canvas/Panel/" + button) : nullptr;
    auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    return b && b->Press();
}
std::string TextOf(NxSceneManager* m, const std::string& scene, const std::string& path) {
    Object* root = m->GetRoot(scene);
    Object* o = root ? root->FindChild(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : "<none>";
}
} // namespace

// ---------------------------------------------------------------- loading overlay

TEST_F(ScreensTest, NestedLoadingNeedsAsManyHidesOrAForcedOne) {
    mgr->ShowLoading();
    mgr->ShowLoading();
    EXPECT_TRUE(mgr->IsShowLoading());
    mgr->HideLoading();
    EXPECT_TRUE(mgr->IsShowLoading());
    // Two shows and one hide leave a count of 1, and the overlay stays up until the count reaches
    // 0.
    EXPECT_EQ(mgr->LoadingCount(), 1);
    EXPECT_FALSE(mgr->CanKeyBack()); // still loading
    mgr->HideLoading();
    EXPECT_FALSE(mgr->IsShowLoading());
    EXPECT_TRUE(mgr->CanKeyBack());

    mgr->ShowLoading();
    mgr->ShowLoading();
    mgr->ShowLoading();
    // The forced hide takes the count from 3 straight to 0, where a plain one would leave 2.
    mgr->HideLoading(true);
    EXPECT_FALSE(mgr->IsShowLoading());
    EXPECT_EQ(mgr->LoadingCount(), 0);
    mgr->HideLoading(); // while hidden: only the back key
    // The count does not fall below zero. At -1 the next ShowLoading would only bring it back to
    // 0.
    EXPECT_EQ(mgr->LoadingCount(), 0);
}

TEST_F(ScreensTest, LoadingTimeOutHidesAndCallsBackUnlessTheLastHideCameFirst) {
    struct Case {
        const char* name;
        int extraShows;  // further ShowLoading without time-out
        int hides;       // HideLoading calls before the time-out
        bool callbackRuns;
        bool shownAfter;
    };
    // Mended: an earlier HideLoading (count still above 0) used to stop the time-out, leaving the
    // overlay up for good.
    std::vector<Case> cases = {
        {"time-out alone", 0, 0, true, false},
        {"the last hide stops it", 0, 1, false, false},
        {"an earlier hide does not", 1, 1, true, false},
        {"two shows, no hide", 1, 0, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        // Only this first show carries a time-out, of one second. The extra shows add to the count
        // and nothing else.
        mgr->ShowLoading(0, 1.0f, true, NoParamCallback([&] { ++calls; }));
        for (int i = 0; i < c.extraShows; ++i) mgr->ShowLoading();
        for (int i = 0; i < c.hides; ++i) mgr->HideLoading();
        // Long enough for the one-second time-out to have run if it was not cancelled.
        Seconds(1.3);
        EXPECT_EQ(calls, c.callbackRuns ? 1 : 0);
        EXPECT_EQ(mgr->IsShowLoading(), c.shownAfter);
        // The last case ends with a count of 1, so a forced hide is needed to leave nothing
        // behind.
        mgr->HideLoading(true);
    }
}

TEST_F(ScreensTest, TheTopShieldBlocksTouchesAndDimsOnlyForAPositiveAlpha) {
    mgr->ShowLoading(0);
    Seconds(0.5);
    ASSERT_NE(mgr->ShieldTop(), nullptr);
    auto* img = mgr->ShieldImage(mgr->ShieldTop());
    EXPECT_TRUE(mgr->ShieldTop()->activeSelf());
    // At alpha 0 the shield cannot be seen, yet it still has to catch touches.
    EXPECT_TRUE(img->raycastTarget());
    EXPECT_FLOAT_EQ(img->color().a, 0.0f);
    mgr->HideLoading();
    Seconds(0.5);
    mgr->ShowLoading(0.3f);
    Seconds(0.5);
    // The shield ends at 0.8 although 0.3 was asked for: the positive argument turns the dimming
    // on but is not the opacity that results. The wait before this lets the fade finish, and the
    // tolerance allows for its arithmetic.
    EXPECT_NEAR(img->color().a, 0.8f, 1e-3);
    // The image of the overlay follows the caller's choice.
    auto* overlay = mgr->LoadingTop()->GetComponentInChildren<LoadingScene>(true);
    EXPECT_TRUE(overlay->img->activeSelf());
    mgr->HideLoading();
    // The third argument decides whether the overlay's image shows. It is checked without running
    // a frame, so it has to take effect inside the call.
    mgr->ShowLoading(0, 0, false);
    EXPECT_FALSE(overlay->img->activeSelf());
    mgr->HideLoading();
}

// Mended: a ShowLoading during the top shield's 0.2 s fade-out lost the shield at the fade's end.
TEST_F(ScreensTest, ShowingTheOverlayDuringTheShieldFadeOutKeepsTheShield) {
    mgr->ShowLoading(0.5f);
    Seconds(0.5);
    mgr->HideLoading();
    // Two frames start the fade-out without finishing it, so the next show arrives in the middle
    // of it.
    Frames(2);
    mgr->ShowLoading(0.5f);
    // This wait lasts beyond the point where the interrupted fade-out would have ended, which is
    // when the shield could still be switched off.
    Seconds(0.5);
    EXPECT_TRUE(mgr->IsShowLoading());
    ASSERT_NE(mgr->ShieldTop(), nullptr);
    EXPECT_TRUE(mgr->ShieldTop()->activeSelf());
}

TEST_F(ScreensTest, TheFoundationServicesReachTheOverlayAndTheNotice) {
    FoundationServices::Loading().ShowLoading(0.5f, 0, true);
    // The service call shows up in the manager's own count, so code that knows only the service
    // shares one overlay with code that calls the manager.
    EXPECT_EQ(mgr->LoadingCount(), 1);
    FoundationServices::Loading().HideLoading(false);
    EXPECT_FALSE(mgr->IsShowLoading());
    FoundationServices::Notice().ShowNotice("No connection");
    Settle();
    EXPECT_EQ(mgr->PopUpStack(), (std::vector<std::string>{"NotifyPopupScene"}));
    EXPECT_EQ(TextOf(mgr, "NotifyPopupScene", "Canvas/Panel/Text"), "No connection");
}

// ---------------------------------------------------------------- standard popups

TEST_F(ScreensTest, AQuestionAnswersThroughItsCallbackWhenItGoesAway) {
    struct Case {
        const char* name;
        std::function<void(ScreensTest*)> answer;
        bool expected;
    };
    // The back key has to give the same answer as the No button, so leaving a question never
    // counts as consent.
    std::vector<Case> cases = {
        {"yes", [](ScreensTest* t) { EXPECT_TRUE(Press(t->mgr, "RequirePopupScene", "BtnYes")); }, true},
        {"no", [](ScreensTest* t) { EXPECT_TRUE(Press(t->mgr, "RequirePopupScene", "BtnNo")); }, false},
        {"back key", [](ScreensTest* t) {
             engine::Input::SimulateKeyDown(SDLK_ESCAPE);
             // The key stays down for one step so that a frame sees the press, and is released
             // afterwards so that it does not carry over.
             t->rt->Step();
             engine::Input::SimulateKeyUp(SDLK_ESCAPE);
         }, false},
    };
    mgr->HideLoading(); // the back key works from the first HideLoading on
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers;
        PopUpUtils::ShowRequirePopup("Buy it?", gw::Callback<bool>([&](bool ok) { answers.push_back(ok); }));
        Settle();
        EXPECT_EQ(TextOf(mgr, "RequirePopupScene", "Canvas/Panel/Text"), "Buy it?");
        // The caller passed only a message. The title and both button labels come from the
        // localised defaults.
        EXPECT_EQ(TextOf(mgr, "RequirePopupScene", "Canvas/Panel/Title"), LocalizeUtils::GetText("popup/title_require"));
        EXPECT_EQ(TextOf(mgr, "RequirePopupScene", "Canvas/Panel/BtnYes/Label"), LocalizeUtils::GetText("button/btnyes"));
        EXPECT_EQ(TextOf(mgr, "RequirePopupScene", "Canvas/Panel/BtnNo/Label"), LocalizeUtils::GetText("button/btnno"));
        Seconds(0.2);
        c.answer(this);
        EXPECT_TRUE(answers.empty()); // reported when it is deactivated, after its hide animation
        Settle();
        Seconds(0.2);
        // Comparing the whole vector proves a single report as well as its value. A popup that
        // answered on the press and again on deactivation would fail here.
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_TRUE(mgr->PopUpStack().empty());
    }
}

// Mended: a notice with a button opened without data called the previous opener's callback again.
TEST_F(ScreensTest, ANoticeOpenedWithoutDataDoesNotReuseTheLastCallback) {
    std::vector<bool> answers;
    PopUpUtils::ShowNotifyButtonPopup("Done", "", "Great", gw::Callback<bool>([&](bool ok) { answers.push_back(ok); }));
    Settle();
    EXPECT_EQ(TextOf(mgr, "NotifyButtonPopupScene", "Canvas/Panel/BtnOk/Label"), "Great");
    EXPECT_EQ(TextOf(mgr, "NotifyButtonPopupScene", "Canvas/Panel/Title"), LocalizeUtils::GetText("popup/title_require"));
    Seconds(0.2);
    EXPECT_TRUE(Press(mgr, "NotifyButtonPopupScene", "BtnOk"));
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Opened by name alone, with no data and so no callback. It is then closed without its button,
    // and the list of answers must still hold only the one from the first opening.
    mgr->PopUp("NotifyButtonPopupScene");
    Settle();
    mgr->Close();
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ScreensTest, ShortNoticesCloseThemselvesOneAfterAnother) {
    PopUpUtils::ShowNotifyPopup("first");
    PopUpUtils::ShowNotifyPopup("second");
    Settle();
    EXPECT_EQ(TextOf(mgr, "NotifyPopupScene", "Canvas/Panel/Text"), "first");
    // The waits bracket a notice's lifetime: the first is still up after 1.5 seconds and has given
    // way to the second after 3.
    Seconds(1.5);
    EXPECT_EQ(TextOf(mgr, "NotifyPopupScene", "Canvas/Panel/Text"), "first");
    Seconds(1.5);
    EXPECT_EQ(TextOf(mgr, "NotifyPopupScene", "Canvas/Panel/Text"), "second");
    // One entry means that the second notice waited for its turn and was not stacked on the first.
    EXPECT_EQ(mgr->PopUpStack().size(), 1u);
    Seconds(3);
    EXPECT_TRUE(mgr->PopUpStack().empty());
    EXPECT_FALSE(mgr->IsBusy());
}

// Mended: a notice's own timer closed the topmost popup, so a question opened over the notice
// ("No video is available", then the next OK) went away unanswered.
TEST_F(ScreensTest, ANoticesTimerNeverClosesTheQuestionOverIt) {
    PopUpUtils::ShowNotifyPopup("No video is available");
    Settle();
    std::vector<bool> answers;
    PopUpUtils::ShowRequirePopup("Buy it?", gw::Callback<bool>([&](bool ok) { answers.push_back(ok); }));
    Settle();
    ASSERT_EQ(mgr->PopUpStack().back(), "RequirePopupScene");
    // Three seconds is longer than a short notice stays up, so the notice's timer has run out
    // while the question lies over it.
    Seconds(3);
    ASSERT_FALSE(mgr->PopUpStack().empty());
    EXPECT_EQ(mgr->PopUpStack().back(), "RequirePopupScene") << "the question waits for its answer";
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Press(mgr, "RequirePopupScene", "BtnYes"));
    Settle();
    Seconds(0.2);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the OK is taken";
    // The notice was held back by the question. Once that is answered, it has to go without any
    // further input.
    Seconds(2);
    EXPECT_TRUE(mgr->PopUpStack().empty()) << "and the notice goes after it";
}

TEST_F(ScreensTest, APurchaseConfirmationGrowsItsItemViewsAndAnswersWhenItsCloseBegins) {
    std::vector<bool> answers, askToday;
    PopUpUtils::ShowRequireBuyItemPopup("Buy three?",
                                        std::vector<std::any>{PopupRewardItem{1, 5, 0}, PopupRewardItem{2, 6, 0},
                                                              PopupRewardItem{3, 7, 0}},
                                        gw::Callback<bool>([&](bool ok) { answers.push_back(ok); }));
    Settle();
    Object* layout = mgr->GetRoot("RequireBuyItemScene")->FindChild("Canvas/Panel/Layout");
    ASSERT_EQ(layout->childCount(), 3u);
    // Item names count from 0, so Item2 is the third reward, {3, 7, 0}, and its label shows the
    // second field, 7, as "x7".
    EXPECT_EQ(TextOf(mgr, "RequireBuyItemScene", "Canvas/Panel/Layout/Item2/Label"), "x7");
    // The button for not asking again today appears only when the caller passes a callback for it,
    // as the second opening does.
    EXPECT_FALSE(mgr->GetRoot("RequireBuyItemScene")->FindChild("Canvas/Panel/BtnAskToday")->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(Press(mgr, "RequireBuyItemScene", "BtnYes"));
    // Checked without running a frame. This popup answers inside the press, while the plain
    // question waits until it is deactivated.
    EXPECT_EQ(answers, std::vector<bool>{true}); // at once, before the hide animation
    EXPECT_TRUE(mgr->IsSceneActive("RequireBuyItemScene"));
    Settle();

    PopUpUtils::ShowRequireBuyItemPopup("Buy one?", std::any(PopupRewardItem{1, 1, 0}),
                                        gw::Callback<bool>([&](bool ok) { answers.push_back(ok); }),
                                        gw::Callback<bool>([&](bool on) { askToday.push_back(on); }));
    Settle();
    // The layout pointer and its three views come from the first opening and are used again. One
    // reward leaves views 1 and 2 inactive instead of destroying them, so the layout grows to the
    // largest purchase shown.
    EXPECT_TRUE(layout->GetChild(0)->activeSelf());
    EXPECT_FALSE(layout->GetChild(1)->activeSelf());
    EXPECT_FALSE(layout->GetChild(2)->activeSelf());
    EXPECT_TRUE(Press(mgr, "RequireBuyItemScene", "BtnAskToday"));
    Seconds(0.2);
    EXPECT_TRUE(Press(mgr, "RequireBuyItemScene", "BtnNo"));
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // The choice not to be asked again is reported on its own, even though the purchase itself was
    // declined.
    EXPECT_EQ(askToday, std::vector<bool>{true});
}

TEST_F(ScreensTest, ATwoChoicePopupReportsItsChoiceOrNone) {
    mgr->HideLoading();
    std::vector<RequireChoiceCallbackType> results;
    RequireChoicePopupData d;
    // The second field is the amount. At 0 the left button is not interactable, and its Press
    // returns false without adding a result.
    d.leftItem = {1, 0, 0}; // nothing left to watch
    d.rightItem = {2, 30, 0};
    d.message = "Pick one";
    d.callback = gw::Callback<RequireChoiceCallbackType>([&](RequireChoiceCallbackType t) { results.push_back(t); });
    PopUpUtils::ShowRequireChoicePopup(d);
    Settle();
    auto* left = mgr->GetRoot("RequireChoicePopupScene")->FindChild("Canvas/Panel/BtnLeft")->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(left->interactable());
    EXPECT_FALSE(left->Press());
    Seconds(0.2);
    EXPECT_TRUE(Press(mgr, "RequireChoicePopupScene", "BtnRight"));
    Settle();
    PopUpUtils::ShowRequireChoicePopup(d);
    Settle();
    engine::Input::SimulateKeyDown(SDLK_ESCAPE);
    rt->Step();
    engine::Input::SimulateKeyUp(SDLK_ESCAPE);
    Settle();
    // The right button reports Gem. Leaving with the back key reports None, so the caller hears of
    // a popup that closed without a choice.
    EXPECT_EQ(results, (std::vector<RequireChoiceCallbackType>{RequireChoiceCallbackType::Gem, RequireChoiceCallbackType::None}));
}

TEST_F(ScreensTest, GoToShopSelectsATabOfTheOpenShopOrOpensIt) {
    std::vector<int> tabs;
    // This hook stands in for the shop's own tab switching and records the tab it is asked for.
    SceneUtils::selectShopTab = [&](Object*, int tab) { tabs.push_back(tab); };
    int closedShop = 0;
    SceneUtils::GoToShop(2, NoParamCallback([&] { ++closedShop; }));
    Settle();
    ASSERT_EQ(Stack().back(), "ShopScene");
    SceneUtils::GoToShop(-1);
    // Only the second call went through the hook. The first one, for tab 2, found no open shop and
    // opened it instead. A tab of -1 reaches the hook as 0.
    EXPECT_EQ(tabs, std::vector<int>{0});
    mgr->Close();
    Settle();
    EXPECT_EQ(closedShop, 1);
    // The hook refers to a local vector, so it has to be cleared before the test returns.
    SceneUtils::selectShopTab = nullptr;
}

// Pointer routing through the levels: a popup's button takes a tap; its shield covers the screen
// below, and the transition shield covers everything while a transition runs.
TEST_F(ScreensTest, TapsReachTheFrontPopupAndTheShieldsCoverWhatLiesBelow) {
    auto* es = boot->GetComponent<engine::ui::EventSystem>();
    Object* mainPanel = mgr->GetRoot("MainMenu")->FindChild("Canvas/Panel");
    // The main panel becomes a button so that it can take a tap. It then serves as the probe for
    // whether anything below a popup can be reached.
    mainPanel->AddComponent<engine::ui::Button>();
    Frames(1);
    // ClickObject tells whether the tap reached the object. This first success shows that the
    // later failures come from a shield and not from the panel.
    EXPECT_TRUE(es->ClickObject(mainPanel));
    bool answered = false;
    PopUpUtils::ShowRequirePopup("Sure?", gw::Callback<bool>([&](bool ok) { answered = ok; }));
    // Two frames bring the popup into being but leave its opening transition running. Settle would
    // carry the test past the moment it wants to check.
    Frames(2);
    Object* yes = mgr->GetRoot("RequirePopupScene")->FindChild("Canvas/Panel/BtnYes");
    EXPECT_FALSE(es->ClickObject(yes)); // still opening: the transition shield takes it
    Settle();
    Seconds(0.2);
    // The transition is over by now, so it is the popup's own shield that keeps the tap from the
    // main menu.
    EXPECT_FALSE(es->ClickObject(mainPanel));
    EXPECT_TRUE(es->ClickObject(yes));
    Settle();
    Seconds(0.2);
    EXPECT_TRUE(answered);
    // With the popup closed its shield must be gone as well, or the main menu would stay out of
    // reach.
    EXPECT_TRUE(es->ClickObject(mainPanel));
}
