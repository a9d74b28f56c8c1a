#pragma once
// StackBar: the stack bar over a unit. Its fill shows `_stack` / `_maxStack`; a stack added
// while stacking is allowed animates the fill over `_fillTime` seconds (scaled time). The image
// is the first one found on the bar's object or its children.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace ui {
class Image;
}
}

namespace Unit::UI {

class StackBar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _stackBarImage;
    engine::Color _normalColor = engine::Color::White();
    engine::Color _fullColor = engine::Color::White();
    float _fillTime = 0.2f;
    float _stack = 0;
    float _maxStack = 0;
    bool _isCanStack = false;

    // "normalColor" [r,g,b,a], "fullColor", "fillTime", "maxStack".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init();
    void SetStack(float stack);
    void UpdateStackUI();
    void IncrementStack(float offset);
    void SetFillAmount(float fill);
    bool IsFullStack() const;
    void SetCanStack(bool value) { _isCanStack = value; }
    void SetMaxStack(float value) { _maxStack = value; }
    float Fill() const;

private:
    float Share(float stack) const { return _maxStack > 0 ? stack / _maxStack : 0.0f; }
    void AnimateTo(float fill);
    engine::Tween fillTween_;
};

} // namespace Unit::UI
