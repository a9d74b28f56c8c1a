/*
 * Turns a call such as "ask this question" into a data record and a scene name, and passes both to
 * the scene manager through the local Open function. Each popup reads its record back by exact
 * type, so the type put into the std::any here must be the one that popup casts to. Optional
 * NoParamCallback arguments go through Wrap, which adapts them to the delegate type the manager
 * takes. Texts for server codes come from Provider(), which uses the installed provider or a
 * built-in fallback.
 */
#include "foundation/popups/PopUpUtils.h"

#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"

// A bare pointer that this class does not own: whoever installs a provider must keep it alive, or
// set this back to null, for as long as messages may be shown.
servermessage::IMessageProvider* PopUpUtils::messageProvider = nullptr;

namespace {
void Open(const std::string& scene, std::any data, NxCallBackDelegate onActive = {}, NxCallBackDelegate onDeactive = {},
          bool isWatchAds = false, int ratio = 1) {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) {
        // Without a manager the request is only logged. The popup's callbacks are dropped and the
        // caller gets no answer, so callers must not count on one.
        Log::Error("[Popup] No scene manager; " + scene + " is not shown");
        return;
    }
    m->PopUp(scene, std::move(data), std::move(onActive), std::move(onDeactive), isWatchAds, ratio);
}
} // namespace

servermessage::IMessageProvider& PopUpUtils::Provider() {
    static servermessage::LocalizeMessageProvider fallback;
    // The pointer is read on each call, so a provider installed later takes effect with the next
    // message.
    return messageProvider ? *messageProvider : fallback;
}

std::string PopUpUtils::DefaultTitle() { return LocalizeUtils::GetText("popup/title_require"); }

NxCallBackDelegate PopUpUtils::Wrap(const NoArg& cb) {
    // An unset callback becomes an empty delegate instead of a wrapper that does nothing.
    if (!cb) return {};
    return NxCallBackDelegate([cb](NxController*) {
        // The check runs when the delegate fires, not when it is made, because the callback's
        // target may have gone away while the popup was open.
        if (cb.IsAlive()) cb();
    });
}

// The std::any receives a std::string copy, which is the type the notice casts to.
void PopUpUtils::ShowNotifyPopup(const std::string& value) { Open(SceneNameConstants::NOTIFY_POPUP, value); }

void PopUpUtils::ShowNotifyError() { ShowNotifyPopup(LocalizeUtils::GetText("social/error")); }

void PopUpUtils::ShowNotifyRequirePopup(const std::string& title, const std::string& value, NoArg onActive, NoArg onDeactive) {
    Open(SceneNameConstants::NOTIFY_REQUIRE_POPUP, NotifyRequirePopupData{title, value}, Wrap(onActive), Wrap(onDeactive));
}

void PopUpUtils::ShowNotifyRequireLargePopup(const std::string& title, const std::string& value, NoArg onActive,
                                             NoArg onDeactive) {
    Open(SceneNameConstants::NotifyRequireLargePopupScene, NotifyRequirePopupData{title, value}, Wrap(onActive),
         Wrap(onDeactive));
}

void PopUpUtils::ShowNotifyButtonPopup(const std::string& value, const std::string& title, const std::string& btnName,
                                       BoolCallback callback, NoArg onActive, NoArg onDeactive) {
    // The argument order changes here: callers pass content, title, button name, while the
    // record's constructor takes title, button name, content. All three are strings, so a mix-up
    // would compile.
    Open(SceneNameConstants::NotifyButtonPopupScene, NotifyButtonPopupData(title, btnName, value, std::move(callback)),
         Wrap(onActive), Wrap(onDeactive));
}

void PopUpUtils::ShowRequirePopup(const std::string& question, BoolCallback callback, const std::string& title,
                                  const std::string& btnExitName, const std::string& btnOkName) {
    // The record lists the OK name before the exit name, the reverse of this function's
    // parameters. Empty titles and button names are passed on as they are; the popup replaces them
    // with default texts when it opens.
    Open(SceneNameConstants::REQUIRE_POPUP, RequirePopupData{question, title, btnOkName, btnExitName, std::move(callback)});
}

void PopUpUtils::ShowRequireLoginIOSPopup(const std::string& question, BoolCallback callback, const std::string& title,
                                          const std::string& btnExitName, const std::string& btnOkName) {
    Open(SceneNameConstants::REQUIRE_LOGIN_IOS_POPUP,
         RequirePopupData{question, title, btnOkName, btnExitName, std::move(callback)});
}

// This form leaves QuestionShowAskToDay false, so the popup hides its "ask today" button.
void PopUpUtils::ShowRequireBuyItemPopup(const std::string& question, std::vector<std::any> items, BoolCallback callback) {
    RequireBuyItemData d;
    d.require = question;
    d.callback = std::move(callback);
    d.items = std::move(items);
    Open(SceneNameConstants::REQUIRE_BUY_ITEM_POPUP, std::move(d));
}

void PopUpUtils::ShowRequireBuyItemPopup(const std::string& question, std::any item, BoolCallback callback,
                                         BoolCallback callbackShowAskToDay) {
    RequireBuyItemData d;
    d.require = question;
    d.callback = std::move(callback);
    d.callbackShowAsk = std::move(callbackShowAskToDay);
    d.items.push_back(std::move(item));
    // Makes the "ask today" button visible; the state of its tick is reported through
    // callbackShowAsk, separately from the yes or no answer.
    d.QuestionShowAskToDay = true;
    Open(SceneNameConstants::REQUIRE_BUY_ITEM_POPUP, std::move(d));
}

void PopUpUtils::ShowRequireBuyItemPopup(const std::string& question, const PopupRewardItem& item, BoolCallback callback) {
    // Wraps the item as a one-element list and reuses the list form. The std::any holds a
    // PopupRewardItem, which the default item view recognises and shows by quantity: 5 becomes
    // "x5".
    ShowRequireBuyItemPopup(question, std::vector<std::any>{PopupRewardItem{item.Id, item.Quantity, item.Type}},
                            std::move(callback));
}

void PopUpUtils::ShowRequireChoicePopup(RequireChoicePopupData data) {
    Open(SceneNameConstants::REQUIRE_CHOICE_POPUP, std::move(data));
}

void PopUpUtils::ShowGiftPopup(std::any data, NoArg active, NoArg deactive) {
    Open(SceneNameConstants::REWARD_GIFT_POPUP, std::move(data), Wrap(active), Wrap(deactive));
}

void PopUpUtils::ShowGiftPopupHaveAds(std::any data, int ratio, NoArg active, NoArg deactive) {
    // Opens the same scene as ShowGiftPopup; the difference is the watch-ads flag and the ratio,
    // which are false and 1 there.
    Open(SceneNameConstants::REWARD_GIFT_POPUP, std::move(data), Wrap(active), Wrap(deactive), true, ratio);
}

void PopUpUtils::ShowSelectRunePopup(std::any data) { Open(SceneNameConstants::SELECTED_RUNE_SCENE, std::move(data)); }
