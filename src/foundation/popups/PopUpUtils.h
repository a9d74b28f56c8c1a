#pragma once
// The standard popups and the static helpers that open them. Each helper fills the popup's data
// record and asks the scene manager for the popup scene; the popup shows the texts and hands
// the player's answer back through the record's callback when it goes away.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/Callback.h"
#include "foundation/scenes/NxController.h"
#include "foundation/localize/ServerMessage.h"

// A reward item as the popups read it: its kind, id and quantity.
struct PopupRewardItem {
    int Id = 0;
    int Quantity = 0;
    int Type = 0;
};

struct NotifyRequirePopupData {
    std::string title;
    std::string content;
};

struct NotifyButtonPopupData {
    NotifyButtonPopupData(std::string title, std::string buttonName, std::string content, gw::Callback<bool> callback)
        : Title(std::move(title)), ButtonName(std::move(buttonName)), Content(std::move(content)), Callback(std::move(callback)) {}
    std::string Title;
    std::string ButtonName;
    std::string Content;
    gw::Callback<bool> Callback;
};

struct RequirePopupData {
    std::string details;
    std::string title;
    std::string btnOkName;
    std::string btnExitName;
    gw::Callback<bool> callback;
};

struct RequireBuyItemData {
    std::string require;
    gw::Callback<bool> callback;
    gw::Callback<bool> callbackShowAsk;
    // The items to show; each is handed to the item view (a BaseItem of the player state, or a
    // PopupRewardItem).
    std::vector<std::any> items;
    bool ShowExitBtn = false;
    bool QuestionShowAskToDay = false;
};

enum class RequireChoiceCallbackType { RewardVideo = 0, Gem = 1, Exit = 2, None = 3 };

struct RequireChoicePopupData {
    PopupRewardItem leftItem;
    PopupRewardItem rightItem;
    gw::Callback<RequireChoiceCallbackType> callback;
    std::string message;
};

class PopUpUtils {
public:
    using NoArg = NoParamCallback;
    using BoolCallback = gw::Callback<bool>;

    // Where server-message texts come from; the static-data hub installs its provider.
    static servermessage::IMessageProvider* messageProvider;

    static void ShowNotifyPopup(const std::string& value);
    static void ShowNotifyError();
    template <class T>
    static void ShowNotify(int code) {
        ShowNotifyPopup(Provider().template GetServerMessage<T>(code));
    }
    template <class T>
    static void ShowNotifyError(int code) {
        ShowNotifyPopup(Provider().template GetServerMessage<T>(code));
    }
    template <class T>
    static void ShowNotifyError(std::string_view errorResponse) {
        ShowNotifyPopup(Provider().template GetServerMessageFromeServerResponse<T>(errorResponse));
    }
    static void ShowNotifyRequirePopup(const std::string& title, const std::string& value, NoArg onActive = {},
                                       NoArg onDeactive = {});
    static void ShowNotifyRequireLargePopup(const std::string& title, const std::string& value, NoArg onActive = {},
                                            NoArg onDeactive = {});
    static void ShowNotifyButtonPopup(const std::string& value, const std::string& title, const std::string& btnName,
                                      BoolCallback callback, NoArg onActive = {}, NoArg onDeactive = {});
    static void ShowRequirePopup(const std::string& question, BoolCallback callback, const std::string& title = {},
                                 const std::string& btnExitName = {}, const std::string& btnOkName = {});
    static void ShowRequireLoginIOSPopup(const std::string& question, BoolCallback callback, const std::string& title = {},
                                         const std::string& btnExitName = {}, const std::string& btnOkName = {});
    static void ShowRequireBuyItemPopup(const std::string& question, std::vector<std::any> items, BoolCallback callback);
    static void ShowRequireBuyItemPopup(const std::string& question, std::any item, BoolCallback callback,
                                        BoolCallback callbackShowAskToDay);
    static void ShowRequireBuyItemPopup(const std::string& question, const PopupRewardItem& item, BoolCallback callback);
    static void ShowRequireChoicePopup(RequireChoicePopupData data);
    static void ShowGiftPopup(std::any data, NoArg active = {}, NoArg deactive = {});
    static void ShowGiftPopupHaveAds(std::any data, int ratio, NoArg active = {}, NoArg deactive = {});
    static void ShowSelectRunePopup(std::any data);

    // The default title, "popup/title_require".
    static std::string DefaultTitle();

private:
    static servermessage::IMessageProvider& Provider();
    static NxCallBackDelegate Wrap(const NoArg& cb);
};
