#pragma once
// Story dialogs: short conversations between two portraits, one on each side, shown line by
// line; the player taps to go on. A dialog text is lines separated by "@", each line
// "portrait_side_text" (a line of fewer fields shows portrait 0 on side 0 with no text; fields
// after the third are dropped). Map dialogs read the text of "tutorial/dialog_<map>_<dialog>";
// the side-map cut scene passes its lines ready made.
//
// Two popups share the reading: the map dialog of a tutorial script (DialogPopupScene), which
// closes itself after the last line, and the side-map cut scene (DialogEndGamePopupScene), which
// after its lines plays a long animated scene with its own music and a continue prompt, then
// ends through its data's OnDeactive. The timed steps run on the slow routine segment (real
// seconds), so a stopped battle clock does not hold them; a popup that closes or is destroyed
// stops its steps, and nothing of it runs afterwards.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/scenes/NxController.h"

namespace engine {
class Object;
class SkeletonAnimation;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

struct DialogComponent {
    int id = 0;    // the speaker's portrait
    int side = 0;  // 0 left, 1 right
    std::string text;
    static std::vector<DialogComponent> Parse(const std::string& dialog);
    static DialogComponent ParseLine(const std::string& line);
};

class DialogPopupData {
public:
    int mapID = 0, dialogID = 0;
    std::vector<std::string> characters;  // portrait pictures the lines index
    bool IsFromGamePlay = false;
    std::vector<std::string> Texts;  // ready lines (cut scene)
    std::function<void()> OnDeactive;
    void SetFromGamePlay(bool v) { IsFromGamePlay = v; }
    void SetTexts(std::vector<std::string> t) { Texts = std::move(t); }
};

// The line-by-line reading of both dialog popups.
class DialogSceneBase : public NxController {
public:
    static constexpr float TIME_FIRST_LINE = 0.5f;  // from the open to the first line
    static constexpr float TIME_CLOSE = 0.5f;       // from the last tap to the closing step

    DialogPopupData d;
    std::vector<std::string> characters;
    std::vector<DialogComponent> dialog;
    int counter = 0;
    bool isClosing = false;
    bool isSkip = false;
    int charID[2] = {-1, -1};
    bool isSaying[2] = {false, false};
    engine::ui::Image* portraits[2] = {nullptr, nullptr};
    engine::ui::Text* dialogText = nullptr;
    // The slot animators' last trigger ("init", "appear", "say", "listen", "disappear") and the
    // number of "appear"s since the reading began.
    std::string slotTrigger[2];
    int appearCount[2] = {0, 0};

    // The login and cloud restore of a returning player ("I played before"); installed by the
    // account layer at start-up (unset: the button does nothing).
    static inline std::function<void()> playedBefore;

    // The next line; after the last one the closing step starts (once).
    void OnTap();
    // Jumps over the remaining lines to the closing step.
    void OnSkip();
    bool Started() const { return started_; }
    void OnIPlayedBeforeButtonClick() {
        if (playedBefore) playedBefore();
    }

    void OnDisable() override;

protected:
    // The popup's canvas with the tap area, the two portraits and the text panel.
    engine::Object* BuildDialogUI();
    void StartReading();
    virtual std::vector<DialogComponent> ReadLines() const = 0;
    virtual void StartClosing() = 0;
    void Trigger(int slot, const char* name);
    engine::RoutineHandle steps_;

private:
    engine::Routine IEReading();
    bool started_ = false;
};

class DialogPopupScene : public DialogSceneBase {
public:
    static DialogPopupScene* Instance;  // the popup while it is enabled
    engine::Object* gamePlayGo = nullptr;  // shown only during the first tutorial
    bool isHidePopup = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSet(const std::any& data) override;
    void OnApplicationPause(bool paused) override;
    // During the first tutorial: asks, then marks the map's tutorial skipped and closes.
    void OnClickSkipButton();
    void Hide();

protected:
    std::vector<DialogComponent> ReadLines() const override;
    void StartClosing() override;

private:
    engine::Routine HidePopup(float time);
};

class DialogEndGamePopupScene : public DialogSceneBase {
public:
    static constexpr float TIME_ANIMATION = 27.8f;
    static constexpr float TIME_SHOW_CONTINUE = 2.0f;
    static constexpr float TIME_ANIMATON_FADE_CONTINUE = 3.0f;
    static constexpr const char* SKELETON = "cutscene_map39";

    std::vector<engine::SkeletonAnimation*> endGameAnimations;
    std::vector<engine::ui::Image*> animationViews;  // the pictures the animations draw into
    engine::Object* continueGo = nullptr;
    engine::ui::Text* continueText = nullptr;
    std::string backgroundSound = "music/dialog_map39";
    std::string cutSceneSound = "music/cutscene_map39";
    bool isAnimating = false;
    bool hidden = false;  // Hide ran

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // Skips the lines (no question); the animation still plays.
    void OnClickSkipButton();
    void OnClickContinue() { Hide(); }
    // The end: from a battle, the data's OnDeactive at once (it replaces the screen); otherwise
    // the popup closes and OnDeactive follows the close. Runs once.
    void Hide();

protected:
    std::vector<DialogComponent> ReadLines() const override;
    void StartClosing() override;

private:
    engine::Routine ShowAnimation(float time);
};
