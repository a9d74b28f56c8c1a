/*
 * Shows the account popup, where a player registers, signs in or logs out, and connects it to the
 * login services. Install registers the hooks; when a credential prompt is requested, the popup
 * opens with a callback that OnSet stores in answer_. Submit checks the input and starts the
 * request, and its result either goes to that callback or, if none is waiting, is saved directly.
 * Closing the popup declines a pending prompt, so the asker still gets a reply. While busy_ is
 * set, Submit and logout ignore further clicks.
 */
#include "meta/title/AccountScene.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "server/account/SocialManager.h"

using engine::Object;

namespace {
// What the credential prompt hands the screen.
struct PromptRequest {
    std::function<void(LocalAccountService::Credentials)> answer;
};

// Strips spaces and tabs from both ends only. A name made of nothing else becomes empty, which the
// early return handles before the subtraction could work on npos.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. A two-byte
// letter such as "é" therefore counts once, and the name limits apply to characters instead of
// bytes.
size_t CodePoints(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

engine::ui::InputField* Field(Object* parent, const std::string& name, const std::string& hint, engine::Vec2 at, int limit) {
    auto* back = ScreenWidgets::Image(parent, name, {520, 64}, at, {1, 1, 1, 0.95f});
    auto* text = ScreenWidgets::Label(back->gameObject(), "Text", "", {500, 56}, {0, 0}, 28);
    text->SetColor(engine::Color::Black());
    // Markup typed by the player stays plain text instead of being rendered as styling.
    text->SetSupportRichText(false);
    auto* placeholder = ScreenWidgets::Label(back->gameObject(), "Placeholder", hint, {500, 56}, {0, 0}, 26);
    placeholder->SetColor({0.45f, 0.45f, 0.45f, 1});
    auto* field = back->gameObject()->AddComponent<engine::ui::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(limit);
    return field;
}
} // namespace

// Sets up the two hooks through which login code reaches the player: a yes/no question and the
// credential prompt. It has to run before a login asks for either.
void AccountScene::Install() {
    AndroidLoginController::confirm = [](const std::string& text, std::function<void(bool)> answer) {
        PopUpUtils::ShowRequirePopup(text, [answer](bool yes) { answer(yes); });
    };
    LocalAccountService::Instance().SetCredentialPrompt([](std::function<void(LocalAccountService::Credentials)> answer) {
        NxSceneManager* m = NxSceneManager::Instance();
        // Without a scene manager no popup can open, so the prompt is answered as cancelled right
        // away and its caller isn't left waiting.
        if (!m) {
            LocalAccountService::Credentials declined;
            declined.cancelled = true;
            answer(declined);
            return;
        }
        m->PopUp(SCENE_NAME, PromptRequest{std::move(answer)});
    });
}

std::string AccountScene::RefusalText(int code, bool create, int retryAfterSeconds) {
    switch (code) {
    // Seconds are rounded up to whole minutes with a minimum of 1: 61 seconds show as 2, and 0
    // shows as 1.
    case 429: return LocalizeUtils::GetFormattedText("account/locked", std::max(1, (retryAfterSeconds + 59) / 60));
    case 403: return LocalizeUtils::GetText("account/wrong_name_or_password");
    case 409: return LocalizeUtils::GetText("account/name_taken");
    // A malformed request is explained as invalid input only when registering; a sign-in gets the
    // same text as a wrong name or password.
    case 400: return LocalizeUtils::GetText(create ? "account/invalid" : "account/wrong_name_or_password");
    default: return LocalizeUtils::GetText("account/no_connection");
    }
}

void AccountScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {760, 560});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("account/title"), {600, 60}, {0, 220}, 34);
    statusLb = ScreenWidgets::Label(panel, "StatusLb", "", {680, 40}, {0, 160}, 24);
    nameField = Field(panel, "NameField", LocalizeUtils::GetText("account/name_hint"), {0, 85}, NAME_LIMIT);
    auto* secret = Field(panel, "SecretField", LocalizeUtils::GetText("account/secret_hint"), {0, 5}, SECRET_LIMIT);
    secret->SetContentType(engine::ui::ContentType::Password);
    secretField = secret;
    messageLb = ScreenWidgets::Label(panel, "MessageLb", "", {680, 60}, {0, -70}, 22);
    loginBtn = ScreenWidgets::Button(panel, "BtnLogin", LocalizeUtils::GetText("account/login"), {220, 70}, {-120, -160},
                                     {0.2f, 0.65f, 0.3f, 1});
    ScreenWidgets::OnClick(loginBtn.Get(), this, &AccountScene::OnClickLogin);
    registerBtn = ScreenWidgets::Button(panel, "BtnRegister", LocalizeUtils::GetText("account/register"), {220, 70},
                                        {120, -160});
    ScreenWidgets::OnClick(registerBtn.Get(), this, &AccountScene::OnClickRegister);
    logoutBtn = ScreenWidgets::Button(panel, "BtnLogout", LocalizeUtils::GetText("account/logout"), {220, 60}, {0, -235},
                                      {0.55f, 0.25f, 0.2f, 1});
    ScreenWidgets::OnClick(logoutBtn.Get(), this, &AccountScene::OnClickLogout);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {345, 245})->gameObject()->AddComponent<ButtonExit>();
}

void AccountScene::OnSet(const std::any& data) {
    // A prompt left unanswered by an earlier opening is declined now.
    DeclinePending();
    // The pointer form of any_cast gives null for other data, so an opening without a prompt
    // leaves answer_ empty.
    if (const auto* request = std::any_cast<PromptRequest>(&data)) answer_ = request->answer;
    busy_ = false;
    if (auto* f = secretField.Get()) f->SetTextWithoutNotify("");
    ShowMessage("");
    Refresh();
}

void AccountScene::OnDisable() {
    NxController::OnDisable();
    if (auto* f = secretField.Get()) f->SetTextWithoutNotify("");
    // Closed without signing in.
    DeclinePending();
}

// Replies to the waiting prompt with a cancellation, at most once. The callback is taken out of
// answer_ before it is called, so if the call leads back here through a close or a new opening,
// there is nothing left to answer. The explicit reset is needed because a moved-from std::function
// has an unspecified state.
void AccountScene::DeclinePending() {
    if (!answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    LocalAccountService::Credentials declined;
    declined.cancelled = true;
    answer(declined);
}

void AccountScene::Refresh() {
    LocalAccountService& account = LocalAccountService::Instance();
    const bool signedIn = account.IsAuthenticated();
    if (auto* t = statusLb.Get())
        t->SetText(signedIn ? LocalizeUtils::GetFormattedText("account/signed_in_as", account.UserName())
                            : LocalizeUtils::GetText("account/guest"));
    // Logout is offered only to a signed-in player, whereas login and register stay visible and
    // are merely disabled during a request.
    if (auto* b = logoutBtn.Get()) b->gameObject()->SetActive(signedIn);
    for (auto* b : {loginBtn.Get(), registerBtn.Get()})
        if (b) b->SetInteractable(!busy_);
}

void AccountScene::ShowMessage(const std::string& text) {
    if (auto* t = messageLb.Get()) t->SetText(text);
}

void AccountScene::Submit(bool create) {
    if (busy_) return;
    auto* nf = nameField.Get();
    auto* sf = secretField.Get();
    LocalAccountService::Credentials c;
    // Only the name is trimmed; the password is taken exactly as typed, since blanks may belong to
    // it.
    c.name = Trim(nf ? nf->text() : std::string());
    c.secret = sf ? sf->text() : std::string();
    c.create = create;
    // The length is checked after trimming, so three letters with blanks around them pass and two
    // don't.
    if (CodePoints(c.name) < 3 || CodePoints(c.name) > size_t(NAME_LIMIT)) return ShowMessage(LocalizeUtils::GetText("account/name_invalid"));
    if (c.secret.size() < 8) return ShowMessage(LocalizeUtils::GetText("account/secret_short"));
    // The field lets go of the password at once; only the request carries it.
    if (sf) sf->SetTextWithoutNotify("");
    // Set before the request starts, so a reply that arrives immediately clears it again instead
    // of being overwritten.
    busy_ = true;
    ShowMessage(LocalizeUtils::GetText("account/signing_in"));
    Refresh();
    // The reply may come after the popup is gone, so the callback holds a handle and checks it
    // before touching the screen.
    engine::Ref<AccountScene> self(this);
    LocalAccountService::Instance().SignInWith(c, [self, create](bool ok, int code) {
        AccountScene* s = self.Get();
        if (!ok) {
            if (s) {
                // After a refusal answer_ is kept, so the player can try again and still satisfy
                // the same prompt.
                s->busy_ = false;
                s->ShowMessage(RefusalText(code, create, LocalAccountService::Instance().LastRetryAfterSeconds()));
                s->Refresh();
            }
            return;
        }
        Log::Info(create ? "[Login] Registered a named account" : "[Login] Signed in to a named account");
        auto answer = s ? std::move(s->answer_) : nullptr;
        // Emptied before the popup closes, or OnDisable would report a cancellation after a
        // successful sign-in.
        if (s) s->answer_ = nullptr;
        if (answer) {
            // The provider that asked takes the account into the account record.
            LocalAccountService::Credentials done;
            done.signedIn = true;
            answer(done);
        } else if (SocialManager::Instance) {
            SocialManager::Instance->Logins().SaveData();
        }
        if (!s) return;
        s->busy_ = false;
        s->ShowMessage(LocalizeUtils::GetText("account/signed_in"));
        s->Refresh();
        // The card closes; what happened stays on the screen until the player reads it.
        const std::string name = LocalAccountService::Instance().UserName();
        const std::string confirm = LocalizeUtils::GetFormattedText(create ? "account/registered" : "account/signed_in_as", name);
        // The text is built beforehand and captured by value, because the notice is shown from the
        // close callback and must not depend on this screen.
        if (auto* m = NxSceneManager::Instance()) m->Close(false, [confirm] { PopUpUtils::ShowNotifyPopup(confirm); });
    });
}

void AccountScene::OnClickLogout() {
    // Shares busy_ with Submit, so a logout can't start during a sign-in, nor a sign-in during a
    // logout.
    if (busy_ || !SocialManager::Instance) return;
    busy_ = true;
    engine::Ref<AccountScene> self(this);
    SocialManager::Instance->Logout([self](bool) {
        if (auto* s = self.Get()) {
            s->busy_ = false;
            s->ShowMessage(LocalizeUtils::GetText("account/signed_out"));
            s->Refresh();
        }
    });
}
