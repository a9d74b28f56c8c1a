/*
 * Turns pointer, interactable and canvas group state into one tint, and builds buttons and toggles
 * on top of it. The handlers change the pressed and hovered flags and then call UpdateVisual,
 * which asks state() for the winning state and colours the graphics. A Toggle changes value
 * through Set, which tells its ToggleGroup; the group in turn calls Set(false) on the others.
 * Toggle and group refer to each other, so SetGroup and OnDestroy keep the group's list in step.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Caps every channel at 1, alpha included: with a multiplier of 2, an alpha of 0.5 becomes fully
// opaque.
Color Scale(Color c, float m) { return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)}; }
} // namespace

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
    // No repaint here; OnEnable recomputes the tint from the cleared flags.
    pressed_ = hovered_ = false;
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Otherwise a widget switched off in mid-press would come back looking pressed. hovered_
    // stays, as the pointer may still be over it.
    if (!on) pressed_ = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupStateOf(gameObject()).interactable; }

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic is no longer driven from here, so it is given back its untinted look first.
    if (Graphic* old = target_.Get()) old->SetTint(Color::White());
    target_ = g;
    UpdateVisual();
}

// The order is the priority: disabled hides a press, and a press hides a hover.
SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
    if (!gameObject()) return;
    SelectionState s = state();
    Color c = colors_.normalColor;
    switch (s) {
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
    default: break;
    }
    c = Scale(c, colors_.colorMultiplier);
    bool disabled = s == SelectionState::Disabled;
    // childrenTinted_ remembers that the children carry the disabled tint, so they are reset to
    // white once on leaving that state. In the other states they are left alone, and tints set
    // elsewhere survive.
    if (tintChildren_ && (disabled || childrenTinted_)) {
        Color childTint = disabled ? c : Color::White();
        for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
            if (g != target_.Get()) g->SetTint(childTint);
        childrenTinted_ = disabled;
    }
    if (Graphic* g = target_.Get()) g->SetTint(c);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not checked on release: a widget disabled by its group during a press
    // must still drop the flag.
    if (e.button != 0) return;
    pressed_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateVisual();
}

void Selectable::ReadFields(const nlohmann::json& f) {
    if (f.contains("interactable") && f["interactable"].is_boolean()) interactable_ = f["interactable"].get<bool>();
    if (f.contains("disabledColor")) ReadColor(f["disabledColor"], colors_.disabledColor);
    if (f.contains("pressedColor")) ReadColor(f["pressedColor"], colors_.pressedColor);
    if (f.contains("normalColor")) ReadColor(f["normalColor"], colors_.normalColor);
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    UpdateMark();
}

void Toggle::UpdateMark() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the present value does nothing, so listeners hear of real changes and the exchange
    // with the group comes to an end.
    if (on == isOn_) return;
    isOn_ = on;
    // isOn_ is already set when the group switches the others off, so their listeners see this
    // toggle on and run before its own. An inactive toggle leaves the group alone until OnEnable.
    if (ToggleGroup* grp = group_.Get(); grp && on && isActiveAndEnabled()) grp->NotifyToggleOn(this, notify);
    UpdateMark();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        // Joining while on makes this toggle the chosen one, and the others are switched off with
        // their listeners told.
        if (isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
}

bool Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    ToggleGroup* g = group_.Get();
    // Reports true because the press was accepted, though nothing changes and no listener runs.
    if (isOn_ && g && !g->allowSwitchOff()) return true; // the chosen one of a group stays on
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateMark();
    // Catches up with a value set while inactive or read from data, neither of which reached the
    // group. The others go off silently.
    if (ToggleGroup* g = group_.Get(); g && isOn_) g->NotifyToggleOn(this, false);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::ReadFields(const nlohmann::json& f) {
    Selectable::ReadFields(f);
    // Written directly, with no event; OnEnable later brings the mark and the group in line.
    if (f.contains("isOn") && f["isOn"].is_boolean()) isOn_ = f["isOn"].get<bool>();
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

// toggles() hands back a copy, so listeners may register or unregister toggles while the loop
// runs. Set(false) does not call back into the group.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

// Active means switched on here; whether the component is enabled plays no part.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

// Works even when allowSwitchOff_ is false, since that rule is applied in Press and
// EnsureValidState.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles()) t->Set(false, notify);
}

// Picks the first registered toggle when one must be on, then keeps the first that is on. With A
// off and B and C on, B stays and C is switched off.
void ToggleGroup::EnsureValidState() {
    auto all = toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) all.front()->SetIsOn(true);
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

} // namespace engine::ui
