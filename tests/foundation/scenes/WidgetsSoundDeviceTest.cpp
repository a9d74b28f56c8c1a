/*
 * Exercises buttons, toggles, sound and the loading bar on the fixture's objects, and the device
 * helpers on a bare runtime. A press is judged by its traces: the index of the sound ring moves
 * on, the click guard blocks, and the button's scale leaves 1 and comes back. Waits are chosen to
 * fall just before or after a time limit, so a changed duration in the widgets can mean changing
 * them here. The click logger, the music setting and the device services are static, so the tests
 * that change them set them again before they end.
 */
#include "ScreensFixture.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/scenes/SceneNameConstants.h"

using engine::Object;

namespace {
// A button on a screen canvas of its own.
BaseButtonUI* MakeButton(const std::string& name, int& clicks) {
    // The canvas belongs to this button alone, so destroying the button's parent removes both. The
    // counter is held by reference and must outlive the button.
    Object* canvas = ScreenWidgets::Canvas(nullptr, "TestCanvas");
    auto* b = ScreenWidgets::Button(canvas, name, name, {200, 80}, {0, 0});
    auto* ui = b->gameObject()->AddComponent<BaseButtonUI>();
    ui->SetData(NoParamCallback([&clicks] { ++clicks; }));
    return ui;
}
} // namespace

// ---------------------------------------------------------------- click guard and buttons

// Mended: each press started its own timer, and the oldest one lifted the guard early.
TEST_F(ScreensTest, TheClickGuardIsOneTimerThatANewerPressMovesOut) {
    BlockDoubleClickLoading* guard = BlockDoubleClickLoading::instance.Get();
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(guard->IsBlocking());
    engine::Time::SetTimeScale(0); // real time: the pause does not hold it
    guard->ShowLoading(0.1f);
    EXPECT_TRUE(guard->IsBlocking());
    Seconds(0.05);
    // The first press at 0 would end at 0.10 s; this one at 0.05 s moves the end to 0.15 s. The
    // check at 0.12 s lies between the two, and the one at 0.22 s lies after both.
    guard->ShowLoading(0.1f);
    Seconds(0.07); // the first press's time is over
    EXPECT_TRUE(guard->IsBlocking());
    Seconds(0.1);
    EXPECT_FALSE(guard->IsBlocking());
    // Without a time given, the guard is up at once as well, and HideLoading lifts it without
    // waiting.
    guard->ShowLoading();
    EXPECT_TRUE(guard->IsBlocking());
    guard->HideLoading();
    EXPECT_FALSE(guard->IsBlocking());
}

TEST_F(ScreensTest, AButtonPressPlaysSoundPunchesGuardsLogsAndCalls) {
    struct Case {
        const char* name;
        bool canClick;
        std::string buttonName;
        int clicks;
        int logged;
        bool guarded;
    };
    std::vector<Case> cases = {
        {"a plain press", true, "", 1, 0, true},
        {"a named press is logged", true, "btn_play", 1, 1, true},
        {"a button that cannot be clicked does nothing", false, "btn_play", 0, 0, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0, logged = 0;
        // The logger is static and captures locals of this pass by reference, so it is set anew
        // for each row.
        BaseButtonUI::logButtonClick = [&](const std::string& cat, const std::string& n, int v) {
            EXPECT_EQ(cat, "menu");
            EXPECT_EQ(n, c.buttonName);
            EXPECT_EQ(v, 0);
            ++logged;
        };
        BaseButtonUI* b = MakeButton("Btn", clicks);
        b->buttonCategory = "menu";
        b->SetButtonName(c.buttonName);
        b->SetCanClick(c.canClick);
        // Each effect moves the ring on to another source, so a changed index means that a sound
        // was started.
        int ring = sound->multipleAudioSourceController.activeAudioSource;
        b->btn->Press();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(BlockDoubleClickLoading::instance->IsBlocking(), c.guarded);
        EXPECT_EQ(sound->multipleAudioSourceController.activeAudioSource != ring, c.canClick); // the click sound
        // Longer than both the punch and the guard, so the scale is back at 1 and the next row
        // starts unguarded.
        Seconds(0.3);
        EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 1.0f);
        // Removes the whole canvas, and the frame that follows lets the destruction take place
        // before the next row.
        Object::Destroy(b->gameObject()->parent());
        Frames(1);
    }
    // Its captured counters are gone after the loop, so the static logger must not stay set for
    // later tests.
    BaseButtonUI::logButtonClick = nullptr;
}

TEST_F(ScreensTest, TwoQuickTapsBothPunchAndTheButtonEndsAtItsScale) {
    int clicks = 0;
    BaseButtonUI* b = MakeButton("Btn", clicks);
    b->OnClickBtn();
    Seconds(0.05);
    // The second tap comes 0.05 s after the first, while the guard is still up, so the guard is
    // lifted by hand to let it through.
    BlockDoubleClickLoading::instance->HideLoading();
    b->OnClickBtn();
    Seconds(0.05);
    EXPECT_NE(b->gameObject()->localScale().x, 1.0f);
    Seconds(0.4);
    EXPECT_EQ(clicks, 2);
    // The second punch starts while the first has the button off its scale. If it took that scale
    // as its resting one, the button would not end at 1.
    EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(b->gameObject()->localScale().y, 1.0f);
}

// Every button the widget helper makes answers as the game's buttons do; a button component of a
// kind of its own added afterwards (an exit, a cell) takes the plain one's place, so that a click
// sounds, punches and guards once and a switched-off button runs none of its actions.
TEST_F(ScreensTest, AHelperButtonAnswersOnceThroughTheComponentThatHasIt) {
    struct Case {
        const char* name;
        bool ownKind;   // a BaseButtonUI added after the helper made the button
        bool onChild;   // bound to the button from a parent cell
        bool canClick;
    };
    const Case cases[] = {
        {"a plain helper button", false, false, true},
        {"a button with a component of its own", true, false, true},
        {"a cell that answers its child's button", true, true, true},
        {"a switched-off button", true, false, false},
    };
    const int ringSize = int(sound->multipleAudioSourceController.audioSources.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* canvas = ScreenWidgets::Canvas(nullptr, "TestCanvas");
        Object* cell = ScreenWidgets::Panel(canvas, "Cell", {300, 200});
        auto* b = ScreenWidgets::Button(c.onChild ? cell : canvas, "Btn", "Btn", {200, 80}, {0, 0});
        int before = 0, own = 0;
        // Bound before a component of its own is added, while the action further down is bound
        // after it. Both must run once, whichever component answers the press.
        ScreenWidgets::OnClick(b, [&before] { ++before; });
        BaseButtonUI* ui = BaseButtonUI::Of(b->gameObject());
        ASSERT_NE(ui, nullptr);
        if (c.ownKind) {
            // In the cell row the component sits on the parent and does not find the button on its
            // own object, so Bind ties it to the child's button.
            BaseButtonUI* mine = c.onChild ? cell->AddComponent<BaseButtonUI>() : b->gameObject()->AddComponent<BaseButtonUI>();
            if (c.onChild) mine->Bind(b);
            mine->SetData(NoParamCallback([&own] { ++own; }));
            mine->SetCanClick(c.canClick);
            EXPECT_TRUE(ui->Superseded());
            if (!c.onChild) {
                // Checked only when both components share one object: Of must then give the added
                // one and not the one the helper made.
                EXPECT_EQ(BaseButtonUI::Of(b->gameObject()), mine);
            }
        }
        int after = 0;
        ScreenWidgets::OnClick(b, [&after] { ++after; });
        const int ring = sound->multipleAudioSourceController.activeAudioSource;
        b->Press();
        // Counts the sounds across the end of the ring: with 8 sources, going from 7 to 0 gives (0
        // - 7 + 8) % 8 = 1.
        const int sounds = (sound->multipleAudioSourceController.activeAudioSource - ring + ringSize) % ringSize;
        EXPECT_EQ(sounds, c.canClick ? 1 : 0) << "one click sound";
        EXPECT_EQ(before, c.canClick ? 1 : 0);
        EXPECT_EQ(after, c.canClick ? 1 : 0);
        EXPECT_EQ(own, c.ownKind && c.canClick ? 1 : 0);
        EXPECT_EQ(BlockDoubleClickLoading::instance->IsBlocking(), c.canClick);
        if (c.canClick) {
            // Two frames are enough for the punch to have begun and too few for it to have ended.
            Frames(2);
            EXPECT_NE(b->gameObject()->localScale().x, 1.0f) << "the pressed button punches";
        }
        Seconds(0.4);
        EXPECT_FLOAT_EQ(b->gameObject()->localScale().x, 1.0f);
        // In the cell row the component is on the cell, but it is the pressed button that punches;
        // the cell keeps its size.
        EXPECT_FLOAT_EQ(cell->localScale().x, 1.0f);
        Object::Destroy(canvas);
        Frames(1);
    }
}

// The guard is what a second tap meets: a real tap through the pointer within 0.1 s of the first
// does not reach the button, one after the guard has lifted does.
TEST_F(ScreensTest, ASecondTapWithinATenthOfASecondIsSwallowed) {
    Object* canvas = ScreenWidgets::Canvas(nullptr, "TestCanvas");
    auto* b = ScreenWidgets::Button(canvas, "Btn", "Btn", {200, 80}, {0, 0});
    int clicks = 0;
    ScreenWidgets::OnClick(b, [&clicks] { ++clicks; });
    Frames(1);
    auto* c = engine::ui::Canvas::Of(b->gameObject());
    ASSERT_NE(c, nullptr);
    // Simulated pointer input is in screen coordinates, so the button's centre is converted
    // through its canvas.
    const engine::Vec2 at = c->ToScreen(engine::ui::RectTransform::Of(b->gameObject())->WorldCenter());
    // Press and release fall on different frames, as with a real finger, so the event system sees
    // both.
    auto tap = [&] {
        engine::Input::SimulateMouseMove(at);
        engine::Input::SimulateMouseDown(at);
        Frames(1);
        engine::Input::SimulateMouseUp(at);
        Frames(1);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    tap(); // two frames later
    EXPECT_EQ(clicks, 1) << "the second tap within 0.1 s is swallowed";
    Seconds(0.15);
    tap();
    // Two and not three: the swallowed tap was dropped, not kept until the guard lifted.
    EXPECT_EQ(clicks, 2);
    Object::Destroy(canvas);
    Frames(1);
}

TEST_F(ScreensTest, AnExitButtonClosesTheFrontPopup) {
    mgr->PopUp("PopB");
    Settle();
    // The button goes on the popup's panel, so it belongs to the scene that it closes.
    Object* canvas = mgr->GetRoot("PopB")->FindChild("Canvas/Panel");
    auto* b = ScreenWidgets::Button(canvas, "BtnExit", "x", {60, 60}, {0, 0});
    // No click action is bound here, so the closing comes from ButtonExit itself.
    b->gameObject()->AddComponent<ButtonExit>();
    b->Press();
    Settle();
    EXPECT_TRUE(mgr->PopUpStack().empty());
}

TEST_F(ScreensTest, TogglesSoundAndPunchOnlyWhenTurnedOn) {
    Object* canvas = ScreenWidgets::Canvas(nullptr, "TestCanvas");
    Object* o = ScreenWidgets::Panel(canvas, "Toggle", {80, 80});
    auto* t = o->AddComponent<engine::ui::Toggle>();
    auto* ui = o->AddComponent<BaseToggleUI>();
    EXPECT_EQ(ui->typePlaySound, TypePlaySound::Exit);
    int ring = sound->multipleAudioSourceController.activeAudioSource;
    t->SetIsOn(true);
    EXPECT_NE(sound->multipleAudioSourceController.activeAudioSource, ring);
    // Read again, because the switch to on has moved the index.
    ring = sound->multipleAudioSourceController.activeAudioSource;
    t->SetIsOn(false);
    EXPECT_EQ(sound->multipleAudioSourceController.activeAudioSource, ring);

    auto* sw = o->AddComponent<ToggleButton>();
    sw->spriteOn = "ui/on";
    sw->spriteOff = "ui/off";
    // The toggle was left off above, so after one frame the image shows the off sprite, and the
    // click then turns it on.
    Frames(1);
    EXPECT_EQ(o->GetComponent<engine::ui::Image>()->sprite(), "ui/off");
    sw->OnClick();
    EXPECT_EQ(o->GetComponent<engine::ui::Image>()->sprite(), "ui/on");
}

// ---------------------------------------------------------------- sound

TEST_F(ScreensTest, TheEffectRingWrapsAndLoopsStopOnlyWhenTheyStillPlay) {
    auto& ring = sound->multipleAudioSourceController;
    int n = int(ring.audioSources.size());
    ASSERT_EQ(n, 8); // effectSources in the clip table
    ring.activeAudioSource = 0;
    // Nine plays on eight sources: the index runs from 0 up to 7, returns to 0 after the eighth
    // play and stands at 1 after the ninth, as 9 % 8 = 1.
    for (int i = 0; i < n + 1; ++i) sound->PlayTowerBuild();
    EXPECT_EQ(ring.activeAudioSource, 1);

    // Returns the index of the source it took; the caller keeps it and hands it back to stop the
    // loop.
    int walk = sound->PlayMinionWalk();
    EXPECT_TRUE(ring.Source(walk)->loop());
    EXPECT_TRUE(ring.Source(walk)->isPlaying());
    sound->StopMinionWalk(walk);
    EXPECT_FALSE(ring.Source(walk)->isPlaying());

    // A source that now plays a one-shot of another clip is left alone.
    ring.activeAudioSource = 3;
    sound->PlaySound("towers/build");
    // Index 3 stands for an old walk whose source has since been reused. Its clip is now another
    // one, so the stop must not cut it off.
    sound->StopMinionWalk(3);
    EXPECT_TRUE(ring.Source(3)->isPlaying());

    sound->SetCanPlaySound(false);
    // The whole ring is checked, as the next effect may come from whichever source is due.
    for (auto& s : ring.audioSources) EXPECT_TRUE(s->mute());
    EXPECT_TRUE(sound->Voice->mute());
    sound->SetCanPlaySound(true);
    for (auto& s : ring.audioSources) EXPECT_FALSE(s->mute());
}

TEST_F(ScreensTest, AVoiceArrivingWhileAnotherPlaysIsDropped) {
    sound->PlayVoiceSound("heroes/voice_a");
    sound->PlayVoiceSound("heroes/voice_b");
    EXPECT_EQ(sound->Voice->clip(), "heroes/voice_a");
    // Waits for the whole first clip and a little more, so that the voice source is free again.
    Seconds(double(engine::AudioClip::Load("heroes/voice_a")->length()) + 0.1);
    sound->PlayVoiceSound("heroes/voice_b");
    EXPECT_EQ(sound->Voice->clip(), "heroes/voice_b");
}

TEST_F(ScreensTest, MusicFollowsTheSwitchAndIsNotRestarted) {
    // With the setting at 0 the track is still chosen and played, only muted, so switching music
    // on later just has to lift the mute.
    SoundManager::musicSetting = [] { return 0; };
    sound->PlayMusicMap("music/map_1");
    EXPECT_EQ(sound->BGM->clip(), "music/map_1");
    EXPECT_TRUE(sound->BGM->isPlaying());
    EXPECT_TRUE(sound->BGM->mute());
    sound->SetCanPlayMusic(true);
    EXPECT_FALSE(sound->BGM->mute());
    // The setting is static and would otherwise stay off for the tests that follow.
    SoundManager::musicSetting = [] { return 1; };

    sound->PlayMusicMenu(0, false);
    Seconds(0.3);
    float before = sound->BGM->time();
    sound->PlayMusicMenu(0, false);
    // A restart would set the time back to near 0, well under the 0.3 s or so already played.
    EXPECT_GE(sound->BGM->time(), before);
    EXPECT_EQ(sound->BGM->clip(), sound->m_menu[0]);

    EventManager::OnFinishGame(true);
    EXPECT_TRUE(sound->BGM->mute());
    EXPECT_TRUE(sound->Environment->mute());
}

// ---------------------------------------------------------------- loading bar

class LoadingBarTest : public ScreensTest {
public:
    // Uses the fixture's hook, so that the bar is on the boot object before the manager starts.
    void BeforeManager() override {
        bar = boot->AddComponent<LoadingBar>();
    }
    LoadingBar* bar = nullptr;
};

TEST_F(LoadingBarTest, CompletesAfterItsTimeOutEvenWhenProgressIsNeverRaised) {
    Frames(1);
    EXPECT_FALSE(bar->IsShowLoading());
    int first = 0, second = 0;
    bar->ShowLoadingMainMenu(1.0f, 2.0f, NoParamCallback([&] { ++first; }));
    // A second handler joins the one given with the call and does not replace it; both run once.
    bar->RegisterEventLoadingComplete(NoParamCallback([&] { ++second; }));
    EXPECT_TRUE(bar->IsShowLoading());
    EXPECT_TRUE(mgr->IsShowLoading());
    // The bar ends one second after its time-out, at 2 + 1 = 3 s: still shown at 2.5 s, gone at
    // 3.5 s.
    Seconds(2.5);
    EXPECT_TRUE(bar->IsShowLoading());
    // The shown percentage may creep past the target, but the text never shows more than 100.
    int shown = std::stoi(bar->lbText->text());
    // std::stoi stops at the percent sign, so a text such as "87%" reads as 87.
    EXPECT_LE(shown, 100);
    Seconds(1.0);
    EXPECT_FALSE(bar->IsShowLoading());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The handlers were dropped with the completion.
    bar->ShowLoadingMainMenu(0.2f, 0.5f, {});
    // Past 0.5 + 1 = 1.5 s, so this second run has also completed and could have called an old
    // handler.
    Seconds(2.0);
    EXPECT_EQ(first, 1);
}

TEST_F(LoadingBarTest, RaisedProgressFillsTheBarAndTheTimeRemainMovesThePlan) {
    Frames(1);
    bar->ShowLoading(2.0f, 10.0f, true);
    // The plan is 2 s with nothing used, so 2 s remain. For 0.5 s to remain the clock jumps to 2 -
    // 0.5 = 1.5.
    bar->UpdateTimeRemain(0.5f); // shorter than the plan: the clock moves forward
    EXPECT_FLOAT_EQ(bar->timeCurrent, 1.5f);
    // At 1.5 the clock stays where it is, and for 5 s to remain the plan becomes 1.5 + 5 = 6.5.
    bar->UpdateTimeRemain(5.0f); // longer: the plan grows
    EXPECT_FLOAT_EQ(bar->time, 6.5f);
    bar->UpdateProgress(100);
    Seconds(12.0);
    EXPECT_FALSE(bar->IsShowLoading());
    EXPECT_EQ(bar->lbText->text(), "100%");
    EXPECT_FLOAT_EQ(bar->imgLoadingBar->gameObject()->localScale().x, 1.0f);
}

TEST_F(LoadingBarTest, TheBattleVariantWaitsForTheHeroBackgroundFade) {
    Frames(1);
    int done = 0;
    bar->ShowLoadingGamePlay(0.2f, 0.5f, NoParamCallback([&] { ++done; }));
    // rfind from position 0 matches only at the start, so this holds when the text begins with
    // "Tip".
    EXPECT_NE(bar->lbInfo->text().rfind("Tip", 0), std::string::npos);
    Seconds(1.55); // time-out 0.5 + 1 s: the fade starts
    EXPECT_EQ(done, 0);
    // The callback comes at the end of the fade, so it has run by 1.85 s but not yet at 1.55 s.
    Seconds(0.3);
    EXPECT_EQ(done, 1);
}

// ---------------------------------------------------------------- device helpers

TEST(DeviceHelpers, QualityLevelsScaleTheNativeResolution) {
    engine::Runtime rt;
    // The device services are static, so they are reset before use and again at the end.
    engine::platform::DeviceServices::Reset();
    DeviceUtils::isFirstSetup = false;
    engine::platform::DeviceServices::SetResolution(2400, 1080, true);
    DeviceUtils::SetUpQualityLevel(0);
    // Level 0 uses three quarters of the native size: 2400 * 0.75 = 1800 and 1080 * 0.75 = 810.
    EXPECT_EQ(engine::platform::DeviceServices::resolutionWidth(), 1800);
    EXPECT_EQ(engine::platform::DeviceServices::resolutionHeight(), 810);
    EXPECT_EQ(engine::platform::DeviceServices::qualityLevel(), 0);
    DeviceUtils::SetUpQualityLevel(2);
    // The full size returns after the smaller one, so the scale is taken from the native
    // resolution and not from the current 1800 x 810.
    EXPECT_EQ(engine::platform::DeviceServices::resolutionWidth(), 2400);
    EXPECT_EQ(engine::platform::DeviceServices::resolutionHeight(), 1080);
    // The game's level and the engine's are not the same number: level 2 sets the engine's level
    // 1.
    EXPECT_EQ(engine::platform::DeviceServices::qualityLevel(), 1);
    DeviceUtils::SetUpQualityLevel(7); // unknown: nothing changes
    EXPECT_EQ(engine::platform::DeviceServices::qualityLevel(), 1);

    // The limit for a low-end device lies somewhere between these two sizes.
    engine::platform::DeviceServices::SetGraphicsMemoryMB(512);
    EXPECT_TRUE(DeviceUtils::IsLowEndDevice());
    engine::platform::DeviceServices::SetGraphicsMemoryMB(2048);
    EXPECT_FALSE(DeviceUtils::IsLowEndDevice());
    DeviceUtils::SetUpBatterySave(true);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    DeviceUtils::SetUpBatterySave(false);
    EXPECT_EQ(engine::Time::targetFrameRate(), 50);
    DeviceUtils::AutoSetupDevice();
    EXPECT_FALSE(engine::platform::DeviceServices::screenSleepAllowed());
    EXPECT_FALSE(engine::platform::DeviceServices::vSync());
    engine::platform::DeviceServices::Reset();
}

TEST(DeviceHelpers, TheDesktopToastIsOnScreenTextAndNoPhoneAppIsInstalled) {
    engine::Runtime rt;
    Object* o = Object::Create("Native");
    auto* native = o->AddComponent<NativeHelper>();
    EXPECT_EQ(NativeHelper::Instance(), native);
    // The desktop build reports itself as Android, so code that branches on the platform takes
    // that path here.
    EXPECT_EQ(DeviceUtils::GetDevicePlatform(), DeviceUtils::Platform::Android);
    EXPECT_FALSE(native->CheckFacebookIsPresent());
    EXPECT_TRUE(iOSHelper().CheckFacebookIsPresent());
    native->ShowToast("Saved", false);
    EXPECT_EQ(engine::platform::Toast::Current(), "Saved");
    rt.RunFor(1.5);
    EXPECT_EQ(engine::platform::Toast::Current(), "Saved");
    // Brings the total to 2.2 s: a short toast outlives 1.5 s and is gone by then, while the long
    // one below still stands at 3 s.
    rt.RunFor(0.7);
    EXPECT_EQ(engine::platform::Toast::Current(), "");
    native->ShowToast("Long one", true);
    rt.RunFor(3.0);
    EXPECT_EQ(engine::platform::Toast::Current(), "Long one");

    const auto& codes = CountryConstants::LanguageCountryCodes();
    EXPECT_EQ(codes.size(), 17u);
    // The values are country codes, not languages, so a key and its value can differ.
    EXPECT_EQ(codes.at("es"), "ar");
    EXPECT_EQ(codes.at("zhtw"), "tw");
}

TEST(SceneNames, TheConstantsAreTheSceneNames) {
    // EXPECT_STREQ compares the characters; comparing the pointers could fail for equal names.
    EXPECT_STREQ(SceneNameConstants::MAIN_MENU, "MainMenu");
    EXPECT_STREQ(SceneNameConstants::VALENTINES_EVENT_SCENE, "Valentines");
    // Two constants name one scene, so a change to either must be made to both.
    EXPECT_STREQ(SceneNameConstants::REWARD_PREMIUM_SCENE, SceneNameConstants::RewardPremiumVersion);
    EXPECT_STREQ(SceneNameConstants::RATING_SCENE, "RateGameScene");
}

// The game's first scene: made inside a scene build, the manager starts loading on its start hook.
TEST(RootScene, TheFirstSceneOpensTheOverlayThenTheTitleScreen) {
    // Drops scenes registered by the fixture, so that MainMenu is the game's own and not the
    // journal-writing one.
    NxApplication::Clear();
    engine::RuntimeOptions o;
    o.assetsDir = GW_ASSETS_DIR;
    engine::Runtime rt(o);
    rt.RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
    ASSERT_NE(rt.LoadScene(RootSceneBuilder::SCENE_NAME), nullptr);
    NxSceneManager* m = NxSceneManager::Instance();
    ASSERT_NE(m, nullptr);
    // The manager is made during the scene build here, so nothing opens until frames run its start
    // hook.
    rt.RunFrames(3);
    EXPECT_NE(m->LoadingTop(), nullptr);
    EXPECT_EQ(m->CurrentScreenStack(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_TRUE(m->IsSceneActive("MainMenu"));
    EXPECT_NE(m->GetController("MainMenu"), nullptr);
    // The test adds no component itself, so these three come from the scene's builder.
    EXPECT_NE(LoadingBar::Instance(), nullptr);
    EXPECT_NE(NativeHelper::Instance(), nullptr);
    EXPECT_NE(Invoke::InvokeCallbackUtils::Instance, nullptr);
}
