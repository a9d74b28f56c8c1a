/*
 * Builds and runs the standard popups from code. They share one cycle: Awake creates the widgets,
 * OnSet fills them from the std::any and resets the answer, and a button press only records an
 * answer and asks the scene manager to close. The opener's callback runs later, when the popup is
 * disabled or hidden, so leaving without pressing an answer button still reports the default set
 * in OnSet. Since OnSet runs for each opening of the same widgets, it has to overwrite whatever
 * the previous opener left.
 */
#include "foundation/popups/StandardPopups.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "foundation/time/TimeManager.h"

using engine::Object;
using engine::Vec2;

namespace {
// Names no popup: the manager closes the one on top of its stack. Callers therefore rely on being
// topmost, and without a manager nothing happens.
void RequestClose() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close(false, {});
}

std::string OrDefault(const std::string& s, const char* key) { return s.empty() ? LocalizeUtils::GetText(key) : s; }
} // namespace

// ---------------------------------------------------------------- frame

Object* StandardPopupBase::BuildFrame(Vec2 size) {
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), size);
    // AddButton places its buttons under this panel, so BuildFrame has to run first in an Awake
    // that uses both.
    panel_ = panel;
    return panel;
}

engine::ui::Button* StandardPopupBase::AddButton(const std::string& name, const std::string& label, Vec2 position,
                                                 NoParamCallback onClick, UI_SOUND sound) {
    auto* b = ScreenWidgets::Button(panel_.Get(), name, label, {220, 70}, position);
    // The click action and the sound live on the BaseButtonUI added here, not on the plain button
    // that is returned.
    auto* ui = b->gameObject()->AddComponent<BaseButtonUI>();
    ui->TypeSound = sound;
    ui->SetData(std::move(onClick));
    return b;
}

// ---------------------------------------------------------------- short notice

void NotifyPopupScene::Awake() {
    NxController::Awake();
    Object* panel = BuildFrame({500, 100});
    // The panel's own image is the notice's background, which OnSet widens to fit the text.
    imgBg = panel->GetComponent<engine::ui::Image>();
    lbText = ScreenWidgets::Label(panel, "Text", "", {480, 90}, {0, 0}, 26);
}

void NotifyPopupScene::OnSet(const std::any& data) {
    SetCanProcessBackKey(true);
    if (engine::ui::Text* t = lbText.Get()) {
        t->gameObject()->SetActive(true);
        // Cleared first, so data that is not a string leaves an empty notice instead of the
        // previous message.
        t->SetText("");
        if (const std::string* s = std::any_cast<std::string>(&data)) {
            t->SetText(*s);
            if (engine::ui::Image* bg = imgBg.Get()) {
                // Must follow SetText, as the preferred width depends on the text. A text 600 wide
                // gives a background of 650 and a label of 630; one 300 wide stays at the minimum
                // of 500 and 480.
                float w = std::max(500.0f, t->preferredSize().x + 50.0f);
                bg->rectTransform()->SetSizeDelta({w, 100});
                t->rectTransform()->SetSizeDelta({w - 20, 90});
            }
        }
    }
    // Starts the countdown that closes the notice by itself, with a delay of 2.0.
    if (Invoke::InvokeCallbackUtils* inv = Invoke::InvokeCallbackUtils::Instance) inv->Invoke(this, &NotifyPopupScene::Hide, 2.0f);
    else Log::Error("[Popup] No delayed-call scheduler; the notice stays until it is closed");
}

void NotifyPopupScene::OnHide() {
    StandardPopupBase::OnHide();
    // Drops a countdown still running when the notice is closed early; otherwise it could fire
    // into a later opening and cut that one short.
    if (Invoke::InvokeCallbackUtils* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke(this, &NotifyPopupScene::Hide);
}

void NotifyPopupScene::Hide() {
    Invoke::InvokeCallbackUtils* inv = Invoke::InvokeCallbackUtils::Instance;
    // Removes any pending call before a new one may be scheduled below, so the retries do not pile
    // up.
    if (inv) inv->CancelInvoke(this, &NotifyPopupScene::Hide);
    // Closing takes the topmost popup: while another popup stands over the notice, the notice
    // waits rather than closing that one (whose answer the player was about to give).
    NxSceneManager* m = NxSceneManager::Instance();
    // The retry needs the scheduler. Without one, or with an empty stack, the close is requested
    // directly.
    if (m && inv && !m->PopUpStack().empty() && m->PopUpStack().back() != SceneNameConstants::NOTIFY_POPUP) {
        // Looks again after 0.5 and repeats this until the notice is on top.
        inv->Invoke(this, &NotifyPopupScene::Hide, 0.5f);
        return;
    }
    RequestClose();
}

// ---------------------------------------------------------------- titled notice

void NotifyRequirePopupScene::Awake() {
    NxController::Awake();
    // Positions are derived from size_, so the same code serves different panel sizes. At a height
    // of 400 the title sits at y 150, the text is 200 high and the button sits at y -140.
    Object* panel = BuildFrame(size_);
    titleLb = ScreenWidgets::Label(panel, "Title", "", {size_.x - 40, 60}, {0, size_.y / 2 - 50}, 32);
    lbText = ScreenWidgets::Label(panel, "Text", "", {size_.x - 60, size_.y - 200}, {0, 10}, 26);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnok"), {220, 70},
                                        {0, -size_.y / 2 + 60});
    // The ButtonExit component takes the place of a click handler here; this popup has no answer
    // to record.
    close->gameObject()->AddComponent<ButtonExit>()->TypeSound = UI_SOUND::POPUP_CLOSE;
}

void NotifyRequirePopupScene::OnSet(const std::any& data) {
    if (const auto* d = std::any_cast<NotifyRequirePopupData>(&data)) {
        if (auto* t = titleLb.Get()) t->SetText(d->title.empty() ? PopUpUtils::DefaultTitle() : d->title);
        if (auto* t = lbText.Get()) t->SetText(d->content + "\n");
    } else {
        // Data of another type still gives a usable popup: the default title with an empty text.
        if (auto* t = titleLb.Get()) t->SetText(PopUpUtils::DefaultTitle());
        if (auto* t = lbText.Get()) t->SetText("");
    }
}

void NotifyRequirePopupScene::OnDisable() {
    // Clears the message as the popup goes away, so it does not linger in the label until the next
    // opening.
    if (auto* t = lbText.Get()) t->SetText("");
}

// ---------------------------------------------------------------- titled notice with a button

void NotifyButtonPopupScene::Awake() {
    NxController::Awake();
    Object* panel = BuildFrame({700, 380});
    titleLb = ScreenWidgets::Label(panel, "Title", "", {660, 60}, {0, 140}, 32);
    lbText = ScreenWidgets::Label(panel, "Text", "", {640, 180}, {0, 10}, 26);
    // The button starts without a label because its name arrives with the data; btnNameLb is kept
    // so that OnSet can write it.
    auto* b = AddButton("BtnOk", "", {0, -130}, NoParamCallback::Bind(this, &NotifyButtonPopupScene::OnClickBtn));
    btnNameLb = ScreenWidgets::LabelOf(b->gameObject());
}

void NotifyButtonPopupScene::OnSet(const std::any& data) {
    if (const auto* d = std::any_cast<NotifyButtonPopupData>(&data)) {
        if (auto* t = titleLb.Get()) t->SetText(d->Title.empty() ? PopUpUtils::DefaultTitle() : d->Title);
        if (auto* t = btnNameLb.Get()) t->SetText(d->ButtonName);
        // False is the answer for every way of closing that does not go through OnClickBtn.
        isOk = false;
        callback = d->Callback;
        if (auto* t = lbText.Get()) t->SetText(d->Content + "\n");
    } else {
        // Without data there is no answer to give: an earlier opener's callback is not reused.
        if (auto* t = titleLb.Get()) t->SetText(PopUpUtils::DefaultTitle());
        if (auto* t = lbText.Get()) t->SetText("");
        isOk = false;
        callback = {};
    }
}

void NotifyButtonPopupScene::OnClickBtn() {
    // The answer is only stored here. OnDisable delivers it, once the popup is going away.
    isOk = true;
    RequestClose();
}

void NotifyButtonPopupScene::OnDisable() {
    if (auto* t = lbText.Get()) t->SetText("");
    // Tested at the moment of delivery, because the object behind the callback may have
    // disappeared while the popup was open.
    if (callback.IsAlive()) callback(isOk);
}

// ---------------------------------------------------------------- question

void RequirePopupScene::Awake() {
    NxController::Awake();
    Object* panel = BuildFrame({700, 400});
    lbTitle = ScreenWidgets::Label(panel, "Title", "", {660, 60}, {0, 150}, 32);
    lbContent = ScreenWidgets::Label(panel, "Text", "", {640, 180}, {0, 20}, 26);
    // Both buttons lead to OnClickBtn and differ only in the value passed. Their labels stay empty
    // until OnSet.
    auto* no = AddButton("BtnNo", "", {-140, -140}, NoParamCallback([this] { OnClickBtn(false); }), UI_SOUND::BACK);
    auto* yes = AddButton("BtnYes", "", {140, -140}, NoParamCallback([this] { OnClickBtn(true); }), UI_SOUND::CONFIRM);
    lbBtnExit = ScreenWidgets::LabelOf(no->gameObject());
    lbBtnOk = ScreenWidgets::LabelOf(yes->gameObject());
}

void RequirePopupScene::OnSet(const std::any& d) {
    // Reset on each opening, so a "yes" from the last question cannot answer this one.
    isOk = false;
    if (const auto* r = std::any_cast<RequirePopupData>(&d)) {
        // A copy is kept because the std::any belongs to the caller, while the callback inside is
        // needed until OnDisable.
        data = *r;
        if (auto* t = lbContent.Get()) t->SetText(r->details);
        if (auto* t = lbTitle.Get()) t->SetText(r->title.empty() ? PopUpUtils::DefaultTitle() : r->title);
        // An empty name selects the localized default, so callers of ShowRequirePopup can leave
        // both names out.
        if (auto* t = lbBtnExit.Get()) t->SetText(OrDefault(r->btnExitName, "button/btnno"));
        if (auto* t = lbBtnOk.Get()) t->SetText(OrDefault(r->btnOkName, "button/btnyes"));
    } else {
        // With no record there is no callback either, and OnDisable reports nothing.
        data.reset();
    }
}

void RequirePopupScene::OnClickBtn(bool ok) {
    isOk = ok;
    RequestClose();
}

void RequirePopupScene::OnDisable() {
    // Covers the buttons and any other way out: without a press isOk is still false, which the
    // opener sees as "no".
    if (data && data->callback.IsAlive()) data->callback(isOk);
}

void RequireLoginIOSPopupScene::Awake() {
    // Has to come first, since the base version builds the panel that AddButton uses.
    RequirePopupScene::Awake();
    auto* close = AddButton("BtnClose", "X", {310, 160},
                            NoParamCallback::Bind(this, &RequireLoginIOSPopupScene::OnCloseButtonClick), UI_SOUND::POPUP_CLOSE);
    // AddButton makes each button 220 by 70; the "X" is cut down to a square afterwards.
    engine::ui::RectTransform::Of(close->gameObject())->SetSizeDelta({60, 60});
}

// Leaves isOk alone, so closing by the "X" without another press reports false, just like "BtnNo".
void RequireLoginIOSPopupScene::OnCloseButtonClick() { RequestClose(); }

// ---------------------------------------------------------------- purchase confirmation

std::function<Object*(Object*, int)> RequireBuyItemScene::giftPrefab = [](Object* layout, int index) {
    Object* v = ScreenWidgets::Panel(layout, "Item" + std::to_string(index), {120, 120}, {float(index) * 130 - 130, 0},
                                     {0.25f, 0.25f, 0.3f, 1});
    ScreenWidgets::Label(v, "Label", "", {120, 40}, {0, -40}, 22);
    return v;
};

// Replaceable as well; it receives the raw std::any of an item. The default understands a
// PopupRewardItem and a string, and blanks the label for other types so that a reused view does
// not show old text.
std::function<void(Object*, const std::any&)> RequireBuyItemScene::setItemView = [](Object* view, const std::any& item) {
    engine::ui::Text* t = ScreenWidgets::LabelOf(view);
    if (!t) return;
    if (const auto* r = std::any_cast<PopupRewardItem>(&item)) t->SetText("x" + std::to_string(r->Quantity));
    else if (const auto* s = std::any_cast<std::string>(&item)) t->SetText(*s);
    else t->SetText("");
};

void RequireBuyItemScene::Awake() {
    NxController::Awake();
    Object* panel = BuildFrame({760, 520});
    RequireLb = ScreenWidgets::Label(panel, "Text", "", {700, 120}, {0, 170}, 26);
    Object* lay = ScreenWidgets::Stretch(panel, "Layout");
    layout = lay;
    // Two views are made in advance; OnSet adds more when a purchase lists more items.
    for (int i = 0; i < 2; ++i) giftPrefab(lay, i);
    auto* ask = ScreenWidgets::Button(panel, "BtnAskToday", LocalizeUtils::GetText("popup/ask_today"), {320, 50}, {0, -130});
    auto* askUi = ask->gameObject()->AddComponent<BaseButtonUI>();
    showAskToDay = askUi;
    // An empty box, ticked while the question is off for today.
    for (const char* name : {"Box", "Tick"}) {
        auto* mark = ScreenWidgets::Image(ask->gameObject(), name, {34, 30}, {-140, 0}, {1, 1, 1, 1});
        mark->SetSprite(UiSkin::ToggleIcon(std::string(name) == "Tick"));
        mark->SetPreserveAspect(true);
        // Both images lie over the button and must let the press through to it.
        mark->SetRaycastTarget(false);
        // Assigned in both passes, so the last one, "Tick", is what remains. The order of the two
        // names therefore matters.
        tickAskTodayGo = mark->gameObject();
    }
    AddButton("BtnNo", LocalizeUtils::GetText("button/btnno"), {-140, -210}, NoParamCallback([this] { OnClickBtn(false); }),
              UI_SOUND::BACK);
    AddButton("BtnYes", LocalizeUtils::GetText("button/btnyes"), {140, -210}, NoParamCallback([this] { OnClickBtn(true); }),
              UI_SOUND::BUY);
}

void RequireBuyItemScene::OnSet(const std::any& d) {
    isOk = false;
    const auto* r = std::any_cast<RequireBuyItemData>(&d);
    if (!r) {
        data.reset();
        return;
    }
    data = *r;
    if (auto* t = RequireLb.Get()) t->SetText(r->require);
    Object* lay = layout.Get();
    if (lay && !r->items.empty()) {
        int views = 0;
        // Views already marked for destruction still appear among the children but must not be
        // counted or filled.
        for (Object* c : lay->children())
            if (!c->destroyPending()) ++views;
        // Builds only the missing views. With 2 present and 3 items, just index 2 is made; a
        // following purchase of 1 item reuses the first view and hides the other two.
        for (int i = views; i < int(r->items.size()); ++i) giftPrefab(lay, i);
        // Rebuilt from the layout on each opening, so Items follows the child order and contains
        // no destroyed view.
        Items.clear();
        for (Object* c : lay->children())
            if (!c->destroyPending()) Items.emplace_back(c);
        for (size_t i = 0; i < Items.size(); ++i) {
            Object* v = Items[i].Get();
            if (!v) continue;
            if (i < r->items.size()) {
                v->SetActive(true);
                setItemView(v, r->items[i]);
            } else {
                v->SetActive(false);
            }
        }
    }
    if (BaseButtonUI* ask = showAskToDay.Get()) {
        ask->SetData(NoParamCallback::Bind(this, &RequireBuyItemScene::OnClickBtnShowAskToday));
        // Shown only when the opener asked for it, which the single-item form with its second
        // callback does.
        ask->gameObject()->SetActive(r->QuestionShowAskToDay);
    }
    // Each opening starts unticked, whatever the player left last time.
    if (Object* tick = tickAskTodayGo.Get()) tick->SetActive(false);
}

void RequireBuyItemScene::OnClickBtn(bool ok) {
    isOk = ok;
    RequestClose();
}

void RequireBuyItemScene::OnClickBtnShowAskToday() {
    // The tick's visibility is itself the stored state; no separate flag has to be kept in step
    // with it.
    if (Object* tick = tickAskTodayGo.Get()) tick->SetActive(!tick->activeSelf());
}

void RequireBuyItemScene::OnHide() {
    if (!data) return;
    // The purchase answer goes out before the tick state, so an opener that uses both can count on
    // this order.
    if (data->callback.IsAlive()) data->callback(isOk);
    Object* tick = tickAskTodayGo.Get();
    // Reported whether the player bought or declined. The value is true when the tick is showing.
    if (data->callbackShowAsk.IsAlive()) data->callbackShowAsk(tick && tick->activeSelf());
}

// ---------------------------------------------------------------- two choices

std::function<void(Object*, const PopupRewardItem&)> RequireChoicePopupScene::setItemView = [](Object* view,
                                                                                             const PopupRewardItem& item) {
    if (engine::ui::Text* t = ScreenWidgets::LabelOf(view)) t->SetText("x" + std::to_string(item.Quantity));
};

void RequireChoicePopupScene::Awake() {
    NxController::Awake();
    Object* panel = BuildFrame({760, 480});
    ContentLb = ScreenWidgets::Label(panel, "Text", "", {700, 100}, {0, 160}, 26);
    for (int side = 0; side < 2; ++side) {
        Object* v = ScreenWidgets::Panel(panel, side == 0 ? "LeftItem" : "RightItem", {140, 140}, {side == 0 ? -170.0f : 170.0f, 20},
                                         {0.25f, 0.25f, 0.3f, 1});
        ScreenWidgets::Label(v, "Label", "", {140, 40}, {0, -50}, 22);
        (side == 0 ? leftItem : rightItem) = v;
    }
    // Each claim button stands under its item at the same x, and passes 0 for the left side or 1
    // for the right.
    leftBtn = AddButton("BtnLeft", LocalizeUtils::GetText("button/reward_video_claim"), {-170, -150},
                        NoParamCallback([this] { OnClickBtn(0); }));
    rightBtn = AddButton("BtnRight", LocalizeUtils::GetText("button/btnclaim"), {170, -150},
                         NoParamCallback([this] { OnClickBtn(1); }));
    // Does not pass through OnClickBtn, so closing this way leaves callbackType at None.
    ScreenWidgets::Button(panel, "BtnClose", "X", {60, 60}, {350, 210})->gameObject()->AddComponent<ButtonExit>();
}

void RequireChoicePopupScene::OnSet(const std::any& d) {
    // None means that no choice was made, and it is what the opener receives unless a claim button
    // is pressed.
    callbackType = RequireChoiceCallbackType::None;
    const auto* r = std::any_cast<RequireChoicePopupData>(&d);
    if (!r) {
        // Without data there is no one to answer: an earlier opener's callback is not reused.
        if (auto* t = ContentLb.Get()) t->SetText("");
        callback = {};
        return;
    }
    callback = r->callback;
    if (auto* t = ContentLb.Get()) t->SetText(r->message);
    if (Object* v = leftItem.Get()) setItemView(v, r->leftItem);
    if (Object* v = rightItem.Get()) setItemView(v, r->rightItem);
    // A side can be claimed only with a positive quantity: 3 switches its button on, 0 switches it
    // off.
    if (auto* b = leftBtn.Get()) SceneUtils::SetStateButton(b, r->leftItem.Quantity > 0);
    if (auto* b = rightBtn.Get()) SceneUtils::SetStateButton(b, r->rightItem.Quantity > 0);
}

void RequireChoicePopupScene::OnClickBtn(int index) {
    // Maps the side to the meaning the opener works with: 0 is the reward video, 1 is the gem
    // claim, and other values count as Exit.
    callbackType = index == 0 ? RequireChoiceCallbackType::RewardVideo
                   : index == 1 ? RequireChoiceCallbackType::Gem
                                : RequireChoiceCallbackType::Exit;
    RequestClose();
}

void RequireChoicePopupScene::OnDisable() {
    // Runs after the choice is recorded, because OnClickBtn only requests the close.
    if (callback.IsAlive()) callback(callbackType);
}

// ---------------------------------------------------------------- connect button

void RequireConnectUI::OnClickConnectBtn() {
    // The action holds a Ref and not this, so if the component is destroyed before the action
    // runs, it does nothing.
    engine::Ref<RequireConnectUI> self(this);
    // The callback depends on the time manager running the action, so a press alone does not
    // guarantee that it is called.
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        if (RequireConnectUI* s = self.Get())
            if (s->callback.IsAlive()) s->callback(true);
    });
}
