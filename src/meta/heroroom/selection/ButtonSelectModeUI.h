#pragma once
// A difficulty button of the hero selection (normal, nightmare, challenge): the selected mark
// with its outline, the lock mark and the label, grey while locked. A locked button stays
// tappable so that it can say what it needs, except in a tournament, where none is.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class ButtonSelectModeUI : public BaseButtonUI {
public:
    static ButtonSelectModeUI* Create(engine::Object* parent, const std::string& name, const std::string& label,
                                      engine::Vec2 position);

    engine::Ref<engine::Object> selectGo, outlineGo, lockGo;
    engine::Ref<engine::ui::Text> lbText;

    // Selected mark and outline on or off; selecting also hides the lock mark.
    void Select(bool on);
    // Deselects; the lock mark and the grey label follow `locked`; the button stays tappable.
    void Lock(bool locked);
    // Lock, and the button tappable only when not locked.
    void TournamentLock(bool locked);
    bool IsLocked() const;
    bool IsSelected() const;
};
