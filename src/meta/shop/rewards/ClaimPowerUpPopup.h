#pragma once
// The in-screen panel that shows the power item a video has just won before a battle: its picture
// and a claim button that goes on. The panel grants nothing itself: the item was granted before
// it is shown.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"

namespace engine {
class Object;
}

class NxuGUIScaleAnimation;

class ClaimPowerUpPopup : public engine::Component {
public:
    engine::Ref<engine::ui::Image> iconItem;
    engine::Ref<NxuGUIScaleAnimation> animPopup;
    std::function<void()> claimCB;

    // The panel of a screen (its canvas's child "ClaimPowerUpPopup"), made on first use; hidden.
    static ClaimPowerUpPopup* Of(engine::Object* screenRoot);
    void ShowPopup(int itemId, std::function<void()> claimCB);
    void ClaimOnclick();
};
