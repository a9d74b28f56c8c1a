#pragma once
// The game's tappable elements: BaseButtonUI (click sound, punch animation, click guard and the
// analytics event around the toolkit's button), ButtonExit (a button that closes the front-most
// popup or added screen), BaseToggleUI (the same for toggles) and ToggleButton (a two-sprite
// on/off switch). They bind themselves to the toolkit widget on their object when created.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/core/Callback.h"
#include "foundation/core/SoundManager.h"
#include "foundation/widgets/UiForward.h"

class BaseButtonUI : public engine::Component {
public:
    static constexpr engine::Vec2 MIN_SCALE{0.1f, 0.1f};
    // The analytics event of a button click (category, name, value); the server layer installs it.
    static std::function<void(const std::string&, const std::string&, int)> logButtonClick;

    engine::Ref<engine::ui::Button> btn;
    UI_SOUND TypeSound = UI_SOUND::CLICK;
    bool IsSound = true;
    bool IsAnimation = true;
    std::string buttonCategory;
    std::string buttonName;
    engine::Vec2 localScale{1, 1};
    NoParamCallback onClickBtn;
    bool isNotClick = false;

    void Awake() override;

    virtual void OnClickBtn();
    virtual void PlayAnimationClick();
    virtual void ShowEffect(const std::any& /*data*/) {}

    void SetData(NoParamCallback onClick) { onClickBtn = std::move(onClick); }
    void SetCanClick(bool canClick) { isNotClick = !canClick; }
    void SetButtonName(const std::string& name) { buttonName = name; }
    void SetShowAnimation(bool on) { IsAnimation = on; }
};

class ButtonExit : public BaseButtonUI {
public:
    void OnClickBtn() override;
};

enum class TypePlaySound { Enter = 0, Exit = 1 };

class BaseToggleUI : public engine::Component {
public:
    static constexpr engine::Vec2 MIN_SCALE{0.1f, 0.1f};
    UI_SOUND TypeSound = UI_SOUND::CLICK;
    TypePlaySound typePlaySound = TypePlaySound::Exit;
    bool IsSound = true;
    bool IsAnimation = true;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Vec2 localScale{1, 1};

    void Awake() override;
    virtual void OnValueChanged(bool isSelect);
    virtual void Select();
};

class ToggleButton : public engine::Component {
public:
    std::string spriteOn, spriteOff;
    bool isOn = false;
    engine::Ref<engine::ui::Image> image;

    void Start() override;
    void SetImage();
    void OnClick();
};
