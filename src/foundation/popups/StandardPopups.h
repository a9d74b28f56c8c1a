#pragma once
// The controllers of the standard popups, built in code. Widget paths below each scene root:
// "Canvas/Panel/Title", "Canvas/Panel/Text", and the buttons "Canvas/Panel/BtnOk", "BtnYes",
// "BtnNo", "BtnClose", "BtnLeft", "BtnRight", "BtnAskToday".
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/core/SoundManager.h"
#include "foundation/widgets/UiForward.h"

class BaseButtonUI;

// Builds the common frame: canvas, panel with a scale pop, title and text.
class StandardPopupBase : public NxController {
protected:
    engine::Object* BuildFrame(engine::Vec2 size);
    engine::ui::Button* AddButton(const std::string& name, const std::string& label, engine::Vec2 position,
                                  NoParamCallback onClick, UI_SOUND sound = UI_SOUND::CLICK);
    engine::Ref<engine::Object> panel_;
};

class NotifyPopupScene : public StandardPopupBase {
public:
    engine::Ref<engine::ui::Text> lbText;
    engine::Ref<engine::ui::Image> imgBg;
    void Awake() override;
    void OnSet(const std::any& data) override;
    // A notice closed before its time (the back key, a test) drops its timed close, which would
    // otherwise close the screen under it.
    void OnHide() override;
    void Hide();
};

class NotifyRequirePopupScene : public StandardPopupBase {
public:
    engine::Ref<engine::ui::Text> lbText, titleLb;
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnDisable() override;

protected:
    engine::Vec2 size_{700, 380};
};

class NotifyRequireLargePopupScene : public NotifyRequirePopupScene {
public:
    NotifyRequireLargePopupScene() { size_ = {1000, 600}; }
};

class NotifyButtonPopupScene : public StandardPopupBase {
public:
    engine::Ref<engine::ui::Text> lbText, titleLb, btnNameLb;
    gw::Callback<bool> callback;
    bool isOk = false;
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnClickBtn();
    void OnDisable() override;
};

class RequirePopupScene : public StandardPopupBase {
public:
    engine::Ref<engine::ui::Text> lbBtnExit, lbBtnOk, lbTitle, lbContent;
    std::optional<RequirePopupData> data;
    bool isOk = false;
    void Awake() override;
    void OnSet(const std::any& d) override;
    void OnClickBtn(bool ok);
    void OnDisable() override;
};

class RequireLoginIOSPopupScene : public RequirePopupScene {
public:
    void Awake() override;
    void OnCloseButtonClick();
};

class RequireBuyItemScene : public StandardPopupBase {
public:
    // Makes one item view under the layout, and shows one item on a view. The shop installs
    // its reward-item view; the default writes the item's quantity and kind as text.
    static std::function<engine::Object*(engine::Object* layout, int index)> giftPrefab;
    static std::function<void(engine::Object* view, const std::any& item)> setItemView;

    engine::Ref<engine::ui::Text> RequireLb;
    std::vector<engine::Ref<engine::Object>> Items;
    engine::Ref<engine::Object> layout;
    engine::Ref<BaseButtonUI> showAskToDay;
    engine::Ref<engine::Object> tickAskTodayGo;
    std::optional<RequireBuyItemData> data;
    bool isOk = false;

    void Awake() override;
    void OnSet(const std::any& d) override;
    void OnClickBtn(bool ok);
    void OnClickBtnShowAskToday();
    void OnHide() override;
};

class RequireChoicePopupScene : public StandardPopupBase {
public:
    static std::function<void(engine::Object* view, const PopupRewardItem& item)> setItemView;

    engine::Ref<engine::ui::Text> ContentLb;
    engine::Ref<engine::Object> leftItem, rightItem;
    engine::Ref<engine::ui::Button> leftBtn, rightBtn;
    gw::Callback<RequireChoiceCallbackType> callback;
    RequireChoiceCallbackType callbackType = RequireChoiceCallbackType::None;

    void Awake() override;
    void OnSet(const std::any& d) override;
    void OnClickBtn(int index);
    void OnDisable() override;
};

// A connect button (not a popup): runs its callback once the server time is synced.
class RequireConnectUI : public engine::Component {
public:
    gw::Callback<bool> callback;
    void SetData(gw::Callback<bool> cb) { callback = std::move(cb); }
    void OnClickConnectBtn();
};
