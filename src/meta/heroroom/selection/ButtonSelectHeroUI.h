#pragma once
// A hero slot of the hero selection: the chosen hero's portrait and level with the slot's
// border. A slot is filled exactly when its own object is active; a tap on a filled slot empties
// it and frees its hero button.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class ButtonHeroUI;

class ButtonSelectHeroUI : public BaseButtonUI {
public:
    // Makes the slot under `parent` with its border `border` (a separate object, shown with the
    // slot) and returns it, empty.
    static ButtonSelectHeroUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                      engine::Object* border);

    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> lbLevel;
    engine::Ref<engine::Object> border;
    engine::Ref<ButtonHeroUI> btnHero;

    // Takes the hero of `btn`: its portrait and level, the slot and border shown, the button's
    // chosen mark on and the button linked to this slot.
    void Select(ButtonHeroUI* btn);
    // Frees the hero button, hides the slot and its border.
    void Deselect();
    void OnClickBtn() override;
    bool Filled() const;
    // The hero in the slot; -1 when it is empty.
    int HeroId() const;
};
