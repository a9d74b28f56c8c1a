#pragma once
// A hero button of the hero selection: the hero's portrait in its chosen skin (grey while the
// hero is locked), its level and the chosen mark. A tap on an unlocked hero puts it into a slot,
// or takes it out of the slot that holds it; a tap on a locked hero asks whether to go to the
// hero screen to unlock it.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class ButtonSelectHeroUI;

class ButtonHeroUI : public BaseButtonUI {
public:
    using Callback = std::function<void(ButtonHeroUI*)>;

    // Makes the button's widgets under `parent` and returns the button.
    static ButtonHeroUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);

    int id = -1;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> lbLevel;
    engine::Ref<engine::Object> checkGo;
    Callback callback;
    engine::Ref<ButtonSelectHeroUI> btnSelected;

    // Shows the player's hero `heroId`: portrait, level, the chosen mark off.
    void SetData(int heroId);
    void OnClickBtn() override;
    // The unlocked hero's tap without its sound: into a slot, or out of its slot.
    void ToggleSelectHeroButton();
    // Only the callback (into a slot).
    void SelectHeroButton();
    // The question whether to leave for the hero screen of this hero.
    void GoToHeroScene();
    bool IsChosen() const;
};
