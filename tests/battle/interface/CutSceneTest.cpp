// The story dialogs over a running battle. A map dialog: its first line comes by itself, its
// skip asks first and only during the first tutorial, it closes after its last line. The
// side-map cut scene: the first line half a second after the open,
// the two portrait slots through the eleven lines, the animated scene with its continue prompt,
// the skip, the return from the background after a skip, the end from a battle (its callback,
// once) and from elsewhere (the popup closes first), and the back key (closes, calls nothing).
#include <SDL2/SDL_keycode.h>

#include "battle/interface/scenes/DialogPopupScene.h"
#include "engine/ui/RectTransform.h"
#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "state/user/TutorialData.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

constexpr const char* kCutScene = "DialogEndGamePopupScene";

class CutSceneTest : public InterfaceTest {
public:
    int ended = 0;
    DialogEndGamePopupScene* scene = nullptr;

    // Opens the cut scene and waits until it is shown.
    void Show(bool fromGamePlay) {
        Open();
        GamePlayUtils::ShowCutScene([this] { ++ended; }, fromGamePlay);
        ASSERT_TRUE(RunUntil([&] {
            scene = dynamic_cast<DialogEndGamePopupScene*>(mgr->GetController(kCutScene));
            return scene && scene->Started();
        }, 5));
    }
    // Seconds until `done` holds.
    double Until(const std::function<bool()>& done, double limit) {
        double start = engine::Time::realtimeSinceStartup();
        RunUntil(done, limit);
        return engine::Time::realtimeSinceStartup() - start;
    }
    std::string Line(int i) const {
        return DialogComponent::ParseLine(LocalizeUtils::GetText("tutorial/dialog_39_" + std::to_string(i))).text;
    }
};

TEST_F(CutSceneTest, ElevenLinesThenTheAnimationThenTheContinuePromptThenTheBattlesCallbackOnce) {
    Show(true);
    ASSERT_EQ(scene->d.Texts.size(), 11u) << "the eleven localised lines of the side map";
    EXPECT_EQ(scene->counter, 0);
    // One step of the slow segment, then half a second (the segment resumes a few times a second).
    double first = Until([&] { return scene->counter == 1; }, 2);
    EXPECT_GE(first, DialogSceneBase::TIME_FIRST_LINE - 0.02) << "the first line comes by itself";
    EXPECT_LE(first, DialogSceneBase::TIME_FIRST_LINE + 2 * rt->routines().SlowInterval() + 0.05);
    EXPECT_EQ(scene->dialogText->text(), Line(0));
    EXPECT_EQ(scene->slotTrigger[0], "appear");

    // The next lines by taps on the popup: a new speaker appears, a returning one speaks again,
    // the other slot listens only when it was speaking.
    ASSERT_TRUE(Widget("DialogEndGamePopupScene") == nullptr) << "the popup is not part of the battle screen";
    scene->OnTap();  // 1_1
    EXPECT_EQ(scene->slotTrigger[1], "appear");
    EXPECT_EQ(scene->slotTrigger[0], "listen");
    scene->OnTap();  // 0_0 again
    EXPECT_EQ(scene->slotTrigger[0], "say");
    EXPECT_EQ(scene->appearCount[0], 1) << "the same speaker keeps his portrait";
    EXPECT_EQ(scene->slotTrigger[1], "listen");
    while (scene->counter < 8) scene->OnTap();  // through 1_0: a new speaker in slot 0
    EXPECT_EQ(scene->appearCount[0], 2);
    EXPECT_EQ(scene->charID[0], 1);
    EXPECT_EQ(scene->portraits[0]->sprite(), scene->characters[1]);
    while (scene->counter < 11) scene->OnTap();
    EXPECT_EQ(scene->dialogText->text(), Line(10));
    EXPECT_FALSE(scene->isAnimating);

    engine::Time::SetTimeScale(0);  // the battle behind was stopped by its result
    scene->OnTap();
    EXPECT_TRUE(scene->isClosing);
    EXPECT_EQ(scene->slotTrigger[0], "disappear");
    EXPECT_EQ(scene->slotTrigger[1], "disappear");
    EXPECT_EQ(scene->dialogText->text(), "");
    scene->OnTap();
    EXPECT_NEAR(Until([&] { return scene->isAnimating; }, 2), DialogSceneBase::TIME_CLOSE, 0.15);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the scene plays at normal speed";
    ASSERT_FALSE(scene->endGameAnimations.empty());
    auto* anim = scene->endGameAnimations[0];
    ASSERT_TRUE(anim->GetCurrent(0));
    EXPECT_EQ(anim->GetCurrent(0)->animationName(), "animation");
    EXPECT_FALSE(anim->GetCurrent(0)->loop);
    EXPECT_TRUE(scene->animationViews[0]->gameObject()->activeInHierarchy());
    EXPECT_NEAR(Until([&] { return scene->continueGo->activeSelf(); }, 40), DialogEndGamePopupScene::TIME_ANIMATION, 0.3);
    EXPECT_FLOAT_EQ(scene->continueText->alpha(), 1);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(Until([&] { return ended > 0; }, 10),
                DialogEndGamePopupScene::TIME_SHOW_CONTINUE + DialogEndGamePopupScene::TIME_ANIMATON_FADE_CONTINUE, 0.3)
        << "the prompt shows, fades, then the scene ends";
    EXPECT_TRUE(mgr->IsSceneInAnyStack(kCutScene)) << "from a battle the scene does not close itself";
    scene->OnClickContinue();
    rt->RunFrames(120);
    EXPECT_EQ(ended, 1) << "the end is told once";
}

TEST_F(CutSceneTest, SkipJumpsOverTheLinesButStillPlaysTheAnimation) {
    Show(true);
    RunUntil([&] { return scene->counter == 1; }, 2);
    scene->OnClickSkipButton();
    EXPECT_TRUE(scene->isSkip);
    EXPECT_TRUE(scene->isClosing);
    scene->OnClickSkipButton();  // a second skip changes nothing
    RunUntil([&] { return scene->isAnimating; }, 2);
    EXPECT_TRUE(scene->isAnimating);
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(ended, 0) << "still playing";
    // Back from the background after a skip: the scene ends at once.
    scene->OnApplicationPause(true);
    EXPECT_EQ(ended, 0);
    scene->OnApplicationPause(false);
    EXPECT_EQ(ended, 1);
    RunUntil([] { return false; }, 25);
    EXPECT_EQ(ended, 1) << "the animation's own end does not tell it again";
}

TEST_F(CutSceneTest, OutsideABattleThePopupClosesBeforeItsCallback) {
    Show(false);
    RunUntil([&] { return scene->counter == 1; }, 2);
    scene->OnSkip();
    RunUntil([&] { return scene->isAnimating; }, 2);
    bool openAtEnd = true;
    scene->d.OnDeactive = [&] {
        ++ended;
        openAtEnd = mgr->IsSceneInAnyStack(kCutScene);
    };
    scene->OnClickContinue();
    ASSERT_TRUE(RunUntil([&] { return ended > 0; }, 5));
    EXPECT_FALSE(openAtEnd) << "the callback follows the close";
    scene = nullptr;
    RunUntil([] { return false; }, 35);
    EXPECT_EQ(ended, 1);
}

TEST_F(CutSceneTest, TheBackKeyClosesTheSceneAndNothingOfItRunsAfterwards) {
    Show(true);
    RunUntil([&] { return scene->counter == 1; }, 2);
    scene->OnSkip();
    engine::Input::SimulateKeyDown(SDLK_ESCAPE);
    rt->Step();
    engine::Input::SimulateKeyUp(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack(kCutScene); }, 5));
    RunUntil([] { return false; }, 40);
    EXPECT_EQ(ended, 0) << "a scene closed by the back key calls nothing";
}

class MapDialogTest : public InterfaceTest {
public:
    DialogPopupScene* dialog = nullptr;
    void ShowDialog() {
        DialogPopupData data;
        data.mapID = 0;
        data.characters = {"CutScene/map39_speaker_0", "CutScene/map39_speaker_1"};
        data.Texts = {"0_0_Hold the road", "1_1_They come"};
        mgr->PopUp("DialogPopupScene", data);
        ASSERT_TRUE(RunUntil([&] {
            dialog = dynamic_cast<DialogPopupScene*>(mgr->GetController("DialogPopupScene"));
            return dialog && dialog->counter == 1;
        }, 3)) << "the first line comes without a tap";
    }
    RequirePopupScene* Question() { return dynamic_cast<RequirePopupScene*>(mgr->GetController("RequirePopupScene")); }
};

TEST_F(MapDialogTest, LinesThenTheDialogClosesItself) {
    Open();
    ShowDialog();
    EXPECT_EQ(DialogPopupScene::Instance, dialog);
    EXPECT_EQ(dialog->dialogText->text(), "Hold the road");
    dialog->OnTap();
    EXPECT_EQ(dialog->dialogText->text(), "They come");
    EXPECT_EQ(dialog->portraits[1]->sprite(), "CutScene/map39_speaker_1");
    dialog->OnTap();
    EXPECT_TRUE(dialog->isHidePopup);
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("DialogPopupScene"); }, 3));
    EXPECT_EQ(DialogPopupScene::Instance, nullptr);
}

TEST_F(MapDialogTest, ATapOnTheTextBoxReadsOnAsATapBesideItDoes) {
    Open();
    ShowDialog();
    engine::Object* box = dialog->dialogText->gameObject()->parent();
    ASSERT_TRUE(box);
    const engine::LocalRect r = engine::ui::RectTransform::Of(box)->WorldBounds();
    TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(dialog->dialogText->text(), "They come") << "the tap on the text box read on";
    rt->RunFrames(10); // past the double-tap guard
    TapScreen({r.x + r.w / 2, r.y + r.h + 150});
    EXPECT_TRUE(dialog->isHidePopup) << "and a tap beside it too";
}

TEST_F(MapDialogTest, SkipAsksFirstDuringTheFirstTutorialAndMarksItSkipped) {
    Open();
    auto& tutorial = BaseUser::Instance().TutorialData();
    tutorial.skipMap0 = 0;
    ASSERT_FALSE(tutorial.IsCompletFirstTutorial());
    ShowDialog();
    EXPECT_TRUE(dialog->gamePlayGo->activeSelf()) << "the first tutorial's buttons show";
    dialog->OnClickSkipButton();
    ASSERT_TRUE(RunUntil([&] { return Question() != nullptr; }, 3)) << "the skip asks first";
    EXPECT_FALSE(tutorial.IsSkipMap0());
    Question()->OnClickBtn(true);
    EXPECT_TRUE(RunUntil([&] { return tutorial.IsSkipMap0(); }, 3)) << "map 0: the first tutorial is skipped";
    EXPECT_TRUE(dialog->isSkip);
    ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("DialogPopupScene"); }, 3));
}

TEST_F(MapDialogTest, AfterTheFirstTutorialTheSkipDoesNothing) {
    Open();
    ASSERT_TRUE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
    ShowDialog();
    EXPECT_FALSE(dialog->gamePlayGo->activeSelf());
    dialog->OnClickSkipButton();
    rt->RunFrames(30);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(dialog->isSkip);
    EXPECT_EQ(dialog->counter, 1);
}

} // namespace
} // namespace interfacetest
