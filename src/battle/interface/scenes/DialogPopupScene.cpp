/*
 * Plays a short conversation one tap at a time and then hands over to a closing step that each
 * popup supplies. StartReading launches a routine that resets the two portrait slots, fetches the
 * lines through ReadLines and taps once to show the first. From there OnTap drives the reading: it
 * shows the line at counter, moves the slots between speaking and listening, and past the end
 * calls StartClosing. The handle steps_ holds first the reading routine and then the closing one,
 * so starting either stops the other. Button handlers hold weak references, so a late click finds
 * the popup gone.
 */
#include "battle/interface/scenes/DialogPopupScene.h"

#include <cstdlib>

#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAdapters.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

namespace {
// Cuts at each separator and keeps empty pieces: "a@@b" gives "a", "" and "b". An empty string
// gives one empty piece, so the result has at least one element.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the last character, so that the end of the string closes the final piece
    // just as a separator does.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}
// Reads a leading decimal number: "12x" gives 12, while "x" and "" give 0. strtol leaves end at
// the start of the text when it converted nothing, which is what the test looks for.
int Number(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end && end != s.c_str() ? int(v) : 0;
}
} // namespace

DialogComponent DialogComponent::ParseLine(const std::string& line) {
    DialogComponent c;
    auto f = Split(line, '_');
    // A line with too few fields keeps the defaults and still takes its turn in the dialog, so the
    // lines after it do not move up.
    if (f.size() < 3) return c;
    c.id = Number(f[0]);
    // Any number but 1 becomes 0, which keeps side a valid index into the two-element slot arrays.
    // "2_1_Hello" gives id 2, side 1 and text "Hello".
    c.side = Number(f[1]) == 1 ? 1 : 0;
    c.text = f[2];
    return c;
}

// An empty dialog still yields one component, because Split returns one empty piece for it; the
// reading then shows a single blank line before it closes.
std::vector<DialogComponent> DialogComponent::Parse(const std::string& dialog) {
    std::vector<DialogComponent> out;
    for (const std::string& line : Split(dialog, '@')) out.push_back(ParseLine(line));
    return out;
}

// ---- the reading

engine::Object* DialogSceneBase::BuildDialogUI() {
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    // Made first, the tap area is the lowest child and fills the 1280 by 720 canvas. Whatever is
    // laid over it must let touches through, or a tap there would not advance the dialog.
    auto* tap = ScreenWidgets::Button(canvas, "Tap", "", {1280, 720}, {0, 0}, {0, 0, 0, 0.35f});
    engine::Ref<DialogSceneBase> self(this);
    tap->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnTap();
    });
    engine::Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1100, 180}, {0, -240});
    // The text box is part of the page: a tap on it reads on, as a tap beside it does.
    for (auto* g : panel->GetComponentsInChildren<engine::ui::Graphic>(true)) g->SetRaycastTarget(false);
    // The array index is the slot and equals a line's side: 0 stands on the left at x -470, 1 on
    // the right at x 470.
    portraits[0] = ScreenWidgets::Image(canvas, "Portrait0", {260, 260}, {-470, -80}, {1, 1, 1, 1});
    portraits[1] = ScreenWidgets::Image(canvas, "Portrait1", {260, 260}, {470, -80}, {1, 1, 1, 1});
    for (auto* p : portraits) {
        p->SetPreserveAspect(true);
        p->SetRaycastTarget(false);
        p->gameObject()->SetActive(false);
    }
    dialogText = ScreenWidgets::Label(panel, "Text", "", {760, 160}, {0, 0}, 26);
    return canvas;
}

// Stands in for a slot animator: it records the trigger, then turns it into the portrait's
// visibility and tint. The record and the count are written before the null check, so they hold
// even without a picture.
void DialogSceneBase::Trigger(int slot, const char* name) {
    slotTrigger[slot] = name;
    const std::string n = name;
    if (n == "appear") ++appearCount[slot];
    engine::ui::Image* p = portraits[slot];
    if (!p) return;
    // The slot's look for each trigger: hidden before it appears and after it leaves, bright
    // while its speaker talks, dimmed while it listens.
    if (n == "init" || n == "disappear") {
        p->gameObject()->SetActive(false);
    } else {
        p->gameObject()->SetActive(true);
        p->SetColor(n == "listen" ? engine::Color{0.55f, 0.55f, 0.55f, 1} : engine::Color{1, 1, 1, 1});
    }
}

// Stops a reading or closing step still in progress before starting anew. Setting started_ is what
// lets OnTap react at all.
void DialogSceneBase::StartReading() {
    StopRoutine(steps_);
    started_ = true;
    steps_ = StartRoutine(IEReading(), engine::Segment::SlowUpdate);
}

engine::Routine DialogSceneBase::IEReading() {
    // The wait of one frame lets the caller finish its own set-up after StartReading returns; both
    // popups still reset isSkip at that point.
    co_await engine::NextFrame{};
    dialog.clear();
    isClosing = false;
    counter = 0;
    for (int s = 0; s < 2; ++s) {
        // -1 marks a slot nobody has used yet; the closing tap sends no "disappear" to such a
        // slot.
        charID[s] = -1;
        isSaying[s] = false;
        appearCount[s] = 0;
        Trigger(s, "init");
    }
    dialog = ReadLines();
    co_await engine::WaitForSeconds(TIME_FIRST_LINE);
    OnTap();
}

// With the counter at the end, the OnTap that follows is the closing tap. Once closing has begun,
// isClosing makes it do nothing.
void DialogSceneBase::OnSkip() {
    counter = int(dialog.size());
    OnTap();
}

// Shows the line at counter and steps on, or ends the dialog. For "0_0_A", "0_0_B", "1_1_C",
// "0_0_D": A makes slot 0 appear, B changes the text alone, C makes slot 1 appear and slot 0
// listen, and D makes slot 0 say and slot 1 listen.
void DialogSceneBase::OnTap() {
    if (!started_) return;
    if (counter >= int(dialog.size())) {
        if (isClosing) return;
        for (int s = 0; s < 2; ++s)
            if (charID[s] != -1) Trigger(s, "disappear");
        if (dialogText) dialogText->SetText("");
        // Set before StartClosing, so taps during the closing wait cannot start that step again.
        isClosing = true;
        StartClosing();
        return;
    }
    const DialogComponent& line = dialog[size_t(counter)];
    const int s = line.side;
    if (charID[s] == line.id) {
        if (!isSaying[s]) {
            isSaying[s] = true;
            Trigger(s, "say");
        }
    } else {
        // An id outside the picture list leaves the slot's sprite as it was, but the speaker still
        // takes over the slot.
        if (portraits[s] && line.id >= 0 && line.id < int(characters.size()))
            portraits[s]->SetSprite(characters[size_t(line.id)]);
        charID[s] = line.id;
        isSaying[s] = true;
        Trigger(s, "appear");
    }
    const int other = (s + 1) % 2;
    // A slot that was not speaking gets no "listen", so an empty slot stays hidden.
    if (isSaying[other]) {
        isSaying[other] = false;
        Trigger(other, "listen");
    }
    if (dialogText) dialogText->SetText(line.text);
    counter += 1;
}

void DialogSceneBase::OnDisable() {
    // A closed popup (the back key, a screen replacing the stack) keeps no step running.
    StopRoutine(steps_);
    started_ = false;
}

// ---- the map dialog

DialogPopupScene* DialogPopupScene::Instance = nullptr;

void DialogPopupScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    engine::Object* canvas = BuildDialogUI();
    engine::Ref<DialogPopupScene> self(this);
    auto* skip = ScreenWidgets::Button(canvas, "BtnSkip", LocalizeUtils::GetText("button/btnskip"), {140, 56}, {560, 320});
    skip->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickSkipButton();
    });
    // The first tutorial's extras: the skip and the returning player's restore.
    gamePlayGo = ScreenWidgets::Panel(canvas, "FirstTutorial", {1, 1}, {0, 0}, {0, 0, 0, 0});
    gamePlayGo->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    // Under gamePlayGo the skip button shares one switch with the restore button, which OnSet
    // turns on or off.
    skip->gameObject()->SetParent(gamePlayGo, false);
    auto* before = ScreenWidgets::Button(gamePlayGo, "BtnPlayedBefore", LocalizeUtils::GetText("tutorial/played_before"),
                                         {220, 56}, {-520, 320});
    before->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnIPlayedBeforeButtonClick();
    });
}

void DialogPopupScene::OnEnable() { Instance = this; }

void DialogPopupScene::OnDisable() {
    DialogSceneBase::OnDisable();
    // Clears the pointer if it is still this popup's; one enabled later keeps its own entry.
    if (Instance == this) Instance = nullptr;
}

void DialogPopupScene::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DialogPopupScene::OnSet(const std::any& data) {
    const auto* p = std::any_cast<DialogPopupData>(&data);
    if (!p) {
        Log::Error("[Dialog] The dialog popup needs a DialogPopupData");
        return;
    }
    d = *p;
    characters = d.characters;
    StartReading();
    isSkip = false;
    isHidePopup = false;
    if (gamePlayGo) gamePlayGo->SetActive(!BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
}

// Ready lines win over the localized text. Without them, map 3 and dialog 1 read the key
// "tutorial/dialog_3_1".
std::vector<DialogComponent> DialogPopupScene::ReadLines() const {
    if (!d.Texts.empty()) {
        std::vector<DialogComponent> out;
        for (const std::string& t : d.Texts) out.push_back(DialogComponent::ParseLine(t));
        return out;
    }
    return DialogComponent::Parse(
        LocalizeUtils::GetText("tutorial/dialog_" + std::to_string(d.mapID) + "_" + std::to_string(d.dialogID)));
}

void DialogPopupScene::StartClosing() {
    StopRoutine(steps_);
    steps_ = StartRoutine(HidePopup(TIME_CLOSE), engine::Segment::SlowUpdate);
}

engine::Routine DialogPopupScene::HidePopup(float time) {
    // Raised before the wait, so the skip button asks no question while the popup is already
    // closing.
    isHidePopup = true;
    co_await engine::WaitForSeconds(time);
    Hide();
}

void DialogPopupScene::Hide() {
    auto* scenes = NxSceneManager::Instance();
    if (!scenes) return;
    engine::Ref<DialogPopupScene> self(this);
    scenes->Close(false, [self] {
        // The dialog was not the top scene: close once more.
        if (auto* s = self.Get(); s && s->gameObject()->activeInHierarchy())
            if (auto* m = NxSceneManager::Instance()) m->Close(false, {});
    });
}

void DialogPopupScene::OnClickSkipButton() {
    if (!Started() || isHidePopup || BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) return;
    engine::Ref<DialogPopupScene> self(this);
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("tutorial/tutorial_skip_notify"),
                                 PopUpUtils::BoolCallback([self](bool yes) {
                                     auto* s = self.Get();
                                     if (!s || !yes) return;
                                     BaseUser::Instance().TutorialData().SetAndSaveSkipMap(s->d.mapID);
                                     s->OnSkip();
                                     s->isSkip = true;
                                 }));
}

// Acts on the return to the app: after a confirmed skip it records the skip and closes without
// waiting for the closing step.
void DialogPopupScene::OnApplicationPause(bool paused) {
    if (paused || !isSkip) return;
    BaseUser::Instance().TutorialData().SetAndSaveSkipMap(d.mapID);
    Hide();
}

// ---- the side-map cut scene

void DialogEndGamePopupScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    engine::Object* canvas = BuildDialogUI();
    engine::Ref<DialogEndGamePopupScene> self(this);
    // The animated scene behind the dialog: one skeletal view drawn into a full-screen picture.
    engine::ui::Image* view = ScreenWidgets::Image(canvas, "Animation", {1280, 720}, {0, 0}, {1, 1, 1, 1});
    view->SetRaycastTarget(false);
    view->gameObject()->SetSiblingIndex(1);  // above the tap area, below the portraits
    auto* anim = view->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->SetSkeletonData(SKELETON);
    // The two lists run in parallel: ShowAnimation and Update pair an animation with the picture
    // at the same index.
    endGameAnimations.push_back(anim);
    animationViews.push_back(view);
    // The speakers the lines index: the commander, the scout and the voice from the altar.
    characters = {"CutScene/map39_speaker_0", "CutScene/map39_speaker_1", "CutScene/map39_speaker_2"};
    auto* skip = ScreenWidgets::Button(canvas, "BtnSkip", LocalizeUtils::GetText("button/btnskip"), {140, 56}, {560, 320});
    skip->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickSkipButton();
    });
    // Made last and transparent, this button covers the whole canvas and takes the taps once
    // ShowAnimation switches it on.
    auto* cont = ScreenWidgets::Button(canvas, "BtnContinue", "", {1280, 720}, {0, 0}, {0, 0, 0, 0});
    cont->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickContinue();
    });
    continueGo = cont->gameObject();
    continueText = ScreenWidgets::Label(continueGo, "Text", LocalizeUtils::GetText("tutorial/tap_to_continue"), {600, 60},
                                        {0, -300}, 30);
    continueGo->SetActive(false);
}

// Keeps the data and re-arms Hide; the reading itself waits for OnShow.
void DialogEndGamePopupScene::OnSet(const std::any& data) {
    NxController::OnSet(data);
    const auto* p = std::any_cast<DialogPopupData>(&data);
    if (!p) {
        Log::Error("[Dialog] The cut scene needs a DialogPopupData");
        return;
    }
    d = *p;
    hidden = false;
}

void DialogEndGamePopupScene::OnShow() {
    NxController::OnShow();
    StartReading();
    isSkip = false;
    isAnimating = false;
    if (continueGo) continueGo->SetActive(false);
    for (auto* a : endGameAnimations)
        if (a) a->SetEnabled(false);
    for (auto* v : animationViews)
        if (v) v->gameObject()->SetActive(false);
    if (auto* sound = SoundManager::Instance()) sound->PlayMusicMap(backgroundSound);
}

std::vector<DialogComponent> DialogEndGamePopupScene::ReadLines() const {
    std::vector<DialogComponent> out;
    for (const std::string& t : d.Texts) out.push_back(DialogComponent::ParseLine(t));
    return out;
}

void DialogEndGamePopupScene::OnClickSkipButton() {
    if (!Started() || isSkip) return;
    BaseUser::Instance().TutorialData().SetAndSaveSkipMap(d.mapID);
    OnSkip();
    isSkip = true;
}

void DialogEndGamePopupScene::StartClosing() {
    StopRoutine(steps_);
    steps_ = StartRoutine(ShowAnimation(TIME_CLOSE), engine::Segment::SlowUpdate);
}

// Runs the cut scene after the last line: 0.5 s of closing wait, 27.8 s of animation, 2 s of
// prompt and a 3 s fade, so it ends by itself after about 33.3 s unless a tap on the prompt comes
// first.
engine::Routine DialogEndGamePopupScene::ShowAnimation(float time) {
    co_await engine::WaitForSeconds(time);
    engine::Time::SetTimeScale(1);
    if (auto* sound = SoundManager::Instance()) sound->PlayMusicMap(cutSceneSound);
    isAnimating = true;
    for (size_t i = 0; i < endGameAnimations.size(); ++i) {
        engine::SkeletonAnimation* a = endGameAnimations[i];
        if (!a) continue;
        if (i < animationViews.size() && animationViews[i]) animationViews[i]->gameObject()->SetActive(true);
        a->SetEnabled(true);
        a->SetSkin("default");
        a->ClearTracks();
        if (!a->SetAnimation(0, "animation", false)) Log::Exception("[Dialog] The cut scene has no animation \"animation\"");
    }
    co_await engine::WaitForSeconds(TIME_ANIMATION);
    if (continueText) continueText->SetAlpha(1);
    if (continueGo) continueGo->SetActive(true);
    co_await engine::WaitForSeconds(TIME_SHOW_CONTINUE);
    engine::Ref<DialogEndGamePopupScene> self(this);
    engine::TweenFor::Fade(continueText, 0, TIME_ANIMATON_FADE_CONTINUE).SetUpdate(true).OnComplete([self] {
        if (auto* s = self.Get()) s->Hide();
    });
}

// Copies an animation's current sprite to its picture when the two differ, and skips an empty one
// so the picture keeps its last image.
void DialogEndGamePopupScene::Update() {
    // The skeletal views draw into their pictures.
    for (size_t i = 0; i < endGameAnimations.size() && i < animationViews.size(); ++i)
        if (endGameAnimations[i] && animationViews[i] && !endGameAnimations[i]->currentSprite().empty() &&
            animationViews[i]->sprite() != endGameAnimations[i]->currentSprite())
            animationViews[i]->SetSprite(endGameAnimations[i]->currentSprite());
}

void DialogEndGamePopupScene::Hide() {
    if (hidden) return;
    hidden = true;
    StopRoutine(steps_);
    // The fade's completion calls Hide, so it is stopped here along with the routine.
    if (continueText) engine::Tweens::Kill(static_cast<const engine::Tracked*>(continueText));
    // Copied out of the popup's data, so the callback given to Close does not depend on this
    // object still existing.
    auto done = d.OnDeactive;
    if (d.IsFromGamePlay) {
        if (done) done();
        return;
    }
    if (auto* scenes = NxSceneManager::Instance())
        scenes->Close(false, [done] {
            if (done) done();
        });
}

void DialogEndGamePopupScene::OnDisable() {
    DialogSceneBase::OnDisable();
    isAnimating = false;
    if (continueText) engine::Tweens::Kill(static_cast<const engine::Tracked*>(continueText));
}

// Coming back to the app after a skip ends the cut scene at once, even in the middle of the
// animation.
void DialogEndGamePopupScene::OnApplicationPause(bool paused) {
    if (!paused && isSkip) Hide();
}

// Collects the lines "tutorial/dialog_39_0" up to one below NUMBER_DIALOG_MAP_39 and opens the cut
// scene with them. Without a scene manager nothing opens and onDeactive is not called.
void GamePlayUtils::ShowCutScene(std::function<void()> onDeactive, bool fromGamePlay) {
    DialogPopupData data;
    for (int i = 0; i < Constants::NUMBER_DIALOG_MAP_39; ++i)
        data.Texts.push_back(LocalizeUtils::GetText("tutorial/dialog_39_" + std::to_string(i)));
    data.SetFromGamePlay(fromGamePlay);
    data.OnDeactive = std::move(onDeactive);
    if (auto* s = NxSceneManager::Instance()) s->PopUp("DialogEndGamePopupScene", data);
}
