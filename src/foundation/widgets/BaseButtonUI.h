#pragma once
// The game's tappable elements: BaseButtonUI (click sound, punch animation, click guard and the
// analytics event around the toolkit's button), ButtonExit (a button that closes the front-most
// popup or added screen), BaseToggleUI (the same for toggles) and ToggleButton (a two-sprite
// on/off switch). They bind themselves to the toolkit widget on their object when created.
#include <functional>
#include <string>
#include <vector>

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
    // A further action of a click, run in order after the guard and before `onClickBtn`
    // (ScreenWidgets::OnClick adds them).
    void AddClick(std::function<void()> call) { clicks_.push_back(std::move(call)); }

    // The button component that answers the clicks of `o`: a button made by ScreenWidgets
    // carries a plain one that gives way to the first one added after it.
    static BaseButtonUI* Of(engine::Object* o);
    // Answers the clicks of `button` (a child's, for a cell whose button is not on its own
    // object): the helper's plain component on that button gives way to this one.
    void Bind(engine::ui::Button* button);
    // Marks this one as the widget helper's own, which a later one on the same object replaces.
    void MarkHelperMade() { helperMade_ = true; }
    bool Superseded() const { return superseded_; }
    void SetCanClick(bool canClick) { isNotClick = !canClick; }
    void SetButtonName(const std::string& name) { buttonName = name; }
    void SetShowAnimation(bool on) { IsAnimation = on; }

protected:
    // Runs the actions added by AddClick (once per click).
    void RunClicks();

private:
    void HandleClick();
    std::vector<std::function<void()>> clicks_;
    bool helperMade_ = false;
    bool superseded_ = false;
    bool clicksRan_ = false;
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
