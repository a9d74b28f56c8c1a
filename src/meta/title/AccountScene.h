#pragma once
// The account popup ("AccountScene"): register or log in to a named account on the game server
// with a name and a password, or sign out back to the device's guest account. It opens from the
// settings, and by itself when a feature needs a signed-in account that this device holds no
// proof for (it is then the local account's credential prompt: closing it declines).
//
// The password lives only in its masked field until it is sent; it is cleared after every try
// and never written to the log or the saved state.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "server/account/LocalAccountService.h"

class AccountScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "AccountScene";
    static constexpr int NAME_LIMIT = 24, SECRET_LIMIT = 64;

    // Installs this screen as the local account's credential prompt, and the yes/no question of
    // the login controller ("sign in to go on?") as the standard question popup.
    static void Install();
    // The text shown for a refused sign-in (by the reply's HTTP code; a lock names the minutes).
    static std::string RefusalText(int code, bool create, int retryAfterSeconds);

    engine::Ref<engine::ui::InputField> nameField, secretField;
    engine::Ref<engine::ui::Text> statusLb, messageLb;
    engine::Ref<engine::ui::Button> loginBtn, registerBtn, logoutBtn;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnDisable() override;
    void OnClickLogin() { Submit(false); }
    void OnClickRegister() { Submit(true); }
    void OnClickLogout();
    bool Busy() const { return busy_; }

private:
    void Submit(bool create);
    void Refresh();
    void ShowMessage(const std::string& text);
    // Answers a pending prompt as declined (the feature that asked goes no further).
    void DeclinePending();
    // The prompt's pending answer, when a feature opened this screen to sign in.
    std::function<void(LocalAccountService::Credentials)> answer_;
    bool busy_ = false;
};
