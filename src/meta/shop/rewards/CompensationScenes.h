#pragma once
// The one-time compensation gift that the remote settings may offer: the popup that grants and
// shows it (once per saved state, guarded by the compensation record) and the test of whether the
// gift applies to this player, build and platform.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;

class RewardCompensationPopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RewardCompensationPopupScene";
    static constexpr int CELLS = 4;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    engine::Ref<engine::ui::Text> descriptionLb;

    void Awake() override;
    void OnShow() override;
    void ClaimClick();

    // Online, switched on, logged in with the saved account, for this build's version and for
    // "all" platforms or this one.
    static bool CheckCanShowCompensationPopup();
    // The platform's name as the settings give it ("linux" on this build's platform).
    static std::string PlatformName();
    static void Register();
};
