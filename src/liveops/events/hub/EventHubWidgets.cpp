/*
 * Supplies the shared parts of the event screens. StateButton builds a claim or buy button and
 * puts an EventStateButtonUI on it, which repaints the face each time its state is set.
 * EventTabbarButtonUI shows a tab's open state, badge and countdown, and IEventController lets a
 * tab's content load itself when its index is announced.
 */
#include "liveops/events/hub/EventHubWidgets.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

namespace EventHubText {
std::string Text(const std::string& key) { return LocalizeUtils::GetText(key); }
void SetClaimState(engine::ui::Button* b, bool canClaim) {
    if (!b) return;
    b->SetInteractable(canClaim);
    if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
        img->SetColor(canClaim ? engine::Color{0.25f, 0.6f, 0.25f, 1} : engine::Color{0.3f, 0.3f, 0.28f, 1});
    for (auto* t : b->gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        t->SetColor(canClaim ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1});
}
std::string Description(const std::string& description) {
    // A slash without any space marks a key: "quest/time_limited" is looked up, while "Win 3/5
    // fights" contains spaces and is shown as written.
    if (description.find('/') != std::string::npos && description.find(' ') == std::string::npos)
        return LocalizeUtils::GetText(description);
    return description;
}
} // namespace EventHubText

// ---- Claim and buy buttons ----

void EventStateButtonUI::SetData(bool interactable, bool isReceived, const std::string& canClickBtnName,
                                 const std::string& receivedBtnName, bool isShowOutlineWhenReceive) {
    StateReceiveButtonUI::SetData(interactable, isReceived, canClickBtnName, receivedBtnName, isShowOutlineWhenReceive);
    if (!interactable) return;
    // Painted after the base call, so the button's own colour is the one that stays while it can
    // be pressed.
    if (engine::ui::Button* b = btn.Get())
        if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>()) img->SetColor(face);
}

namespace EventButtons {
StateReceiveButtonUI* StateButton(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                                  std::function<void()> click, Look look) {
    engine::ui::Button* b = ScreenWidgets::Button(parent, name, "", size, position, look.color);
    auto* label = ScreenWidgets::LabelOf(b->gameObject());
    if (label && look.fontSize > 0) label->SetFontSize(look.fontSize);
    auto* state = b->gameObject()->AddComponent<EventStateButtonUI>();
    state->face = look.color;
    state->btn = b;
    state->nameLb = label;
    if (look.hideFaceWhenClaimed) state->img = b->gameObject()->GetComponent<engine::ui::Image>();
    // The qualified name is needed because the SetData declared in EventStateButtonUI hides the
    // base overload that takes a callback.
    if (click) state->BaseButtonUI::SetData(NoParamCallback(std::move(click)));
    return state;
}
} // namespace EventButtons

// ---- Tab button ----

void EventTabbarButtonUI::SetData(bool canReceive, bool isActive, int64_t timeRemain, bool isShowTime,
                                  const std::string& detailsFormat, const std::string& detailsDefault) {
    if (auto* t = tabGo.Get()) t->SetActive(isActive);
    UpdateBadge(canReceive);
    TimeRemainUI* time = timeRemainUI.Get();
    // The tab and badge are already set by now, so a button without a countdown still works.
    if (!time) return;
    time->SetActiveText(isShowTime);
    // The sign picks the display: 90 counts down, 0 shows a stopped zero, and -1 shows the fixed
    // text.
    if (timeRemain > 0) {
        time->SetTimeRemain(timeRemain, detailsFormat, "", TimeRemainFormatType::DDHHMMSS, "");
    } else if (timeRemain == 0) {
        time->StopUpdateTimeRemain();
        time->SetTimeRemain(0, TimeRemainFormatType::DDHHMMSS);
        // Stopped a second time so that nothing the call above may have started keeps running at
        // zero.
        time->StopUpdateTimeRemain();
    } else {
        // A countdown left running from an earlier call would write over the fixed text.
        time->StopUpdateTimeRemain();
        time->SetText(detailsDefault.empty() ? LocalizeUtils::GetText("quest/time_limited") : detailsDefault);
    }
}

bool EventTabbarButtonUI::IsActive() const {
    const Object* t = tabGo.Get();
    // Reads back the holder's own flag, so the answer is whatever SetData or SetActive set last.
    return t && t->activeSelf();
}
void EventTabbarButtonUI::SetActive(bool v) {
    if (auto* t = tabGo.Get()) t->SetActive(v);
}
void EventTabbarButtonUI::UpdateBadge(bool v) {
    if (auto* b = badgeGo.Get()) b->SetActive(v);
}

// ---- Content base ----

void IEventController::Awake() {
    // A subclass that overrides Awake has to call this one, or its content never hears that its
    // tab was chosen.
    OnMessage("OnTabbarChanged", [this](const std::any& a) {
        // The pointer form of any_cast gives null for another payload type, so such a message is
        // ignored instead of throwing.
        if (const int* i = std::any_cast<int>(&a)) OnTabbarChanged(*i);
    });
}

void IEventController::OnClickInfoBtn() {
    PopUpUtils::ShowNotifyRequireLargePopup(LocalizeUtils::GetText("popup/title_require"), GetDescriptionInfo());
}
