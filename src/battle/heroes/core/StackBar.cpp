/*
 * Keeps a stack count and shows its share of the maximum as an image's fill, set at once by Init
 * and SetStack or moved over time by IncrementStack and SetFillAmount. Both ways kill the running
 * tween first, so an older one can't overwrite the new fill.
 */
#include "battle/heroes/core/StackBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Unit::UI {

namespace {
engine::Color ReadColor(const nlohmann::json& j, engine::Color fallback) {
    // Three numbers are enough, with alpha then 1; one entry that is not a number rejects the
    // whole colour.
    if (!j.is_array() || j.size() < 3) return fallback;
    for (auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}
} // namespace

void StackBar::ReadFields(const nlohmann::json& f) {
    if (auto it = f.find("normalColor"); it != f.end()) _normalColor = ReadColor(*it, _normalColor);
    if (auto it = f.find("fullColor"); it != f.end()) _fullColor = ReadColor(*it, _fullColor);
    if (auto it = f.find("fillTime"); it != f.end() && it->is_number()) _fillTime = std::max(0.0f, it->get<float>());
    if (auto it = f.find("maxStack"); it != f.end() && it->is_number()) _maxStack = it->get<float>();
}

void StackBar::Awake() {
    if (!_stackBarImage) _stackBarImage = gameObject()->GetComponentInChildren<engine::ui::Image>(true);
}

void StackBar::OnEnable() { Init(); }

void StackBar::OnDestroy() { fillTween_.Kill(); }

void StackBar::Init() {
    _stack = std::max(_stack, 0.0f);
    UpdateStackUI();
}

void StackBar::SetStack(float stack) {
    // Unlike IncrementStack, this works even while stacking is not allowed.
    _stack = std::max(stack, 0.0f);
    UpdateStackUI();
}

void StackBar::UpdateStackUI() {
    fillTween_.Kill();
    if (auto* img = _stackBarImage.Get()) {
        img->SetFillAmount(Share(_stack));
        img->SetColor(_normalColor);
    }
}

void StackBar::IncrementStack(float offset) {
    if (!_isCanStack) return;
    _stack += offset;
    // With a maximum of 10, going from 4 to 6 moves the fill towards 0.6.
    AnimateTo(Share(_stack));
}

void StackBar::SetFillAmount(float fill) { AnimateTo(fill); }

void StackBar::AnimateTo(float fill) {
    fillTween_.Kill();
    auto* img = _stackBarImage.Get();
    if (!img) return;
    if (_fillTime <= 0) {
        img->SetFillAmount(fill);
        return;
    }
    // The tween holds a handle, not the raw pointer, so if the image goes away midway the getter
    // gives 0 and the setter does nothing.
    engine::Ref<engine::ui::Image> ref(img);
    fillTween_ = engine::Tweens::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                                    [ref](float v) {
                                        if (ref) ref->SetFillAmount(v);
                                    },
                                    fill, _fillTime);
}

// Judges the shown fill, not the count: a stack that has just reached 10 of 10 isn't full until
// the tween brings the fill to 1.
bool StackBar::IsFullStack() const { return Fill() >= 1.0f; }

float StackBar::Fill() const {
    auto* img = _stackBarImage.Get();
    return img ? img->fillAmount() : Share(_stack);
}

} // namespace Unit::UI
