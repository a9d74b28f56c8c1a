#pragma once
// The gift-code popup ("GiftCodeScene"): one text input and a claim button. The code is checked
// here (4 to 32 characters, the version gate), the server decides whether it is valid, expired
// or already claimed, and the items of its reply are granted and shown.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

namespace engine::net {
struct HttpResponse;
}

class GiftCodeScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "GiftCodeScene";
    static constexpr int MIN_LENGTH = 4, MAX_LENGTH = 32;
    // The claim's sender (the game client's gift-code call; tests replace it).
    using ClaimSender = std::function<void(const std::string& code, std::function<void(const engine::net::HttpResponse*)>)>;
    static ClaimSender& Sender();
    // The version gate (the data service's; tests replace it).
    static std::function<void(std::function<void(bool)>)>& VersionGate();
    // What the settings popup is told when the claim granted something (it reloads the world map).
    static inline std::function<void()> onGranted;

    engine::Ref<engine::ui::InputField> inputField;

    void Awake() override;
    void OnClickBtn();
    static void CheckGiftCode(const std::string& code, std::function<void(bool)> answer);
    void OnClaimGiftCode(const engine::net::HttpResponse* response);
};
