/*
 * Builds the gift-code popup and carries a code from the input field to granted items. A press
 * runs the local checks first, then the sender, and the reply handler converts, grants and shows
 * the items. Both the version gate and the sender answer through callbacks, so the scene is held
 * by a weak-style handle that is tested again when the reply arrives.
 */
#include "meta/quests/features/GiftCodeScene.h"

#include <exception>

#include "data/gifts/SpecialItem.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/localize/ServerMessage.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "server/http/core/GameClient.h"
#include "server/http/endpoints/GiftCodeHttpClient.h"
#include "server/http/services/DataService.h"

using engine::Object;

namespace {
// Characters as the input counts them (UTF-16 units).
size_t Utf16Length(const std::string& s) {
    // Walks the UTF-8 lead bytes: one to three bytes make one unit, four bytes make a surrogate
    // pair and count as two. A one-byte letter, a three-byte sign and a four-byte emoji are 8
    // bytes but 1 + 1 + 2 = 4 units, which just meets MIN_LENGTH.
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}
} // namespace

// Returned by reference so that the stored function can be replaced. With no game client the
// default drops the request and `done` is never called.
GiftCodeScene::ClaimSender& GiftCodeScene::Sender() {
    static ClaimSender sender = [](const std::string& code, std::function<void(const engine::net::HttpResponse*)> done) {
        if (GameClient::Instance) GameClient::Instance->giftCodeClient().ClaimGiftCode(code, std::move(done), true);
    };
    return sender;
}

std::function<void(std::function<void(bool)>)>& GiftCodeScene::VersionGate() {
    static std::function<void(std::function<void(bool)>)> gate = [](std::function<void(bool)> answer) {
        DataService::Instance().CheckVerifyVersion(std::move(answer));
    };
    return gate;
}

void GiftCodeScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {720, 400});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/gift_code"), {600, 60}, {0, 140}, 34);
    auto* back = ScreenWidgets::Image(panel, "InputField", {560, 70}, {0, 30}, {1, 1, 1, 0.95f});
    auto* text = ScreenWidgets::Label(back->gameObject(), "Text", "", {540, 60}, {0, 0}, 30);
    text->SetColor(engine::Color::Black());
    text->SetSupportRichText(false);
    auto* hint = ScreenWidgets::Label(back->gameObject(), "Placeholder", LocalizeUtils::GetText("reward/gift_code_hint"),
                                      {540, 60}, {0, 0}, 26);
    hint->SetColor({0.45f, 0.45f, 0.45f, 1});
    auto* field = back->gameObject()->AddComponent<engine::ui::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    // Wider than MAX_LENGTH on purpose of the check below: a code of 33 to 64 characters can still
    // be typed or pasted and then gets the length message instead of being cut silently.
    field->SetCharacterLimit(64);
    inputField = field;
    auto* claim = ScreenWidgets::Button(panel, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {240, 70}, {0, -100},
                                        {0.2f, 0.65f, 0.3f, 1});
    ScreenWidgets::OnClick(claim, this, &GiftCodeScene::OnClickBtn);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {320, 160})->gameObject()->AddComponent<ButtonExit>();
}

void GiftCodeScene::OnClickBtn() {
    auto* field = inputField.Get();
    const std::string code = field ? field->text() : std::string();
    // Both callbacks may run after the popup has gone, so they carry this handle rather than
    // `this`; a reply that finds it empty is ignored.
    engine::Ref<GiftCodeScene> self(this);
    CheckGiftCode(code, [self, code](bool ok) {
        if (!ok) return;
        Sender()(code, [self](const engine::net::HttpResponse* r) {
            if (auto* s = self.Get()) s->OnClaimGiftCode(r);
        });
    });
}

// Calls `answer` with false at once for an empty code, with no message and without asking the
// gate. Otherwise the gate comes first, and the length is judged only once it has passed.
void GiftCodeScene::CheckGiftCode(const std::string& code, std::function<void(bool)> answer) {
    if (code.empty()) {
        answer(false);
        return;
    }
    // The code is captured by value because the gate may answer after the caller's string is gone.
    VersionGate()([code, answer](bool passed) {
        if (!passed) {
            answer(false);
            return;
        }
        const size_t n = Utf16Length(code);
        if (n >= MIN_LENGTH && n <= MAX_LENGTH) {
            answer(true);
            return;
        }
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("reward/gift_code_lenght_invalid"));
        answer(false);
    });
}

void GiftCodeScene::OnClaimGiftCode(const engine::net::HttpResponse* response) {
    // Without a response nothing is reported here and the typed code stays in the field.
    if (!response) return;
    if (response->statusCode == 200) {
        LocalData::GiftList granted;
        // An unreadable body is turned into an exception so that it ends in the same error popup
        // as a failure while converting or granting.
        try {
            auto reward = GiftCodeReward::Parse(response->body);
            if (!reward) throw std::runtime_error("gift-code reply cannot be read");
            // Runes keep their star and level, a special item is expanded into the gifts it stands
            // for, and the rest pass through as id, number and type.
            for (const GiftCodeItem& it : reward->item) {
                if (it.type == static_cast<int>(ItemType::Rune))
                    granted.push_back(LocalData::GiftItem::MakeRune(it.id, it.number, it.star, it.level));
                else if (it.type == static_cast<int>(ItemType::SpecialItem))
                    LocalData::Append(granted, SpecialItem::GetGifts(it.id, it.number, nullptr));
                else
                    granted.emplace_back(it.id, it.number, it.type);
            }
            // The switch kinds of a developer build are dropped here like anywhere else.
            RewardUtils::AddData(granted, true, "gift_code", "", false);
            if (!reward->item.empty() && onGranted) onGranted();
            // The gift popup opens from the close callback, after this one is dismissed. The list
            // is captured by value since this function has returned by then.
            if (auto* m = NxSceneManager::Instance())
                m->Close(false, NoParamCallback([granted] { PopUpUtils::ShowGiftPopup(granted); }));
        } catch (const std::exception& e) {
            Log::Exception(std::string("[GiftCode] ") + e.what());
            PopUpUtils::ShowNotifyError();
        }
    } else {
        PopUpUtils::ShowNotifyError<servermessage::GiftCodeServerMessageModel>(std::string_view(response->body));
    }
    // Reached after success, a server refusal or an unreadable reply alike, so the next try starts
    // with an empty field.
    if (auto* f = inputField.Get()) f->SetText("");
}
