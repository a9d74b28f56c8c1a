#pragma once
// Story dialogs: short conversations between two portraits, one on each side, shown line by
// line; the player taps to go on. A dialog text is lines separated by "@", each line
// "portrait_side_text" (a line of fewer fields shows portrait 0 on side 0 with no text; fields
// after the third are dropped). Map dialogs read the text of "tutorial/dialog_<map>_<dialog>";
// the side-map cut scene passes its lines ready made.
#include <functional>
#include <string>
#include <vector>

#include "foundation/scenes/NxController.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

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
};

class DialogPopupScene : public NxController {
public:
    DialogPopupData d;
    std::vector<DialogComponent> dialog;
    int counter = 0;
    bool isClosing = false;
    int charID[2] = {-1, -1};
    bool isSaying[2] = {false, false};
    engine::ui::Image* portraits[2] = {nullptr, nullptr};
    engine::ui::Text* dialogText = nullptr;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    // The next line; after the last one the popup closes.
    void OnTap();
    void OnSkip();

private:
    bool started_ = false;
};
