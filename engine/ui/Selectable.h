#pragma once
// Interactive widgets: the Selectable base (interactable switch and colour transition: normal,
// highlighted, pressed and disabled tints on its target graphic, and the disabled tint on every
// graphic below it), Button (click and programmatic click), Toggle and ToggleGroup.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable and not switched off by a canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; UpdateVisual(); }
    // Whether the disabled tint reaches every graphic below (on by default).
    bool tintChildren() const { return tintChildren_; }
    void SetTintChildren(bool t) { tintChildren_ = t; UpdateVisual(); }
    SelectionState state() const;
    void UpdateVisual();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(const nlohmann::json& f) override;

protected:
    bool pressed_ = false;
    bool hovered_ = false;

private:
    bool interactable_ = true;
    bool tintChildren_ = true;
    bool childrenTinted_ = false;
    Ref<Graphic> target_;
    ColorBlock colors_;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return onClick_; }
    // A click from code: runs the listeners when the button is active and interactable.
    // Returns whether it ran them.
    bool Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    UIEvent<> onClick_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The mark shown while on.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }
    // A click from code, as a tap would do it.
    bool Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;
    void ReadFields(const nlohmann::json& f) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateMark();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    UIEvent<bool> onValueChanged_;
};

// At most one toggle of the group is on; with allowSwitchOff off, the one that is on cannot be
// turned off by a tap.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool a) { allowSwitchOff_ = a; }
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace engine::ui
