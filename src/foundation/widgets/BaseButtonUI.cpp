#include "foundation/widgets/BaseButtonUI.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/core/FoundationServices.h"

std::function<void(const std::string&, const std::string&, int)> BaseButtonUI::logButtonClick;

namespace {
// A punch of the scale; at its end the scale is set back to the one the widget was made with.
void Punch(engine::Object* o, engine::Vec2 rest, engine::Vec2 punch) {
    engine::Ref<engine::Object> ref(o);
    engine::Tweens::PunchScale(o, punch, 0.2f, 10, 1).OnComplete([ref, rest] {
        if (engine::Object* obj = ref.Get()) obj->SetLocalScale(rest);
    });
}
} // namespace

void BaseButtonUI::Awake() {
    localScale = gameObject()->localScale();
    if (auto* b = gameObject()->GetComponent<engine::ui::Button>()) Bind(b);
}

void BaseButtonUI::Bind(engine::ui::Button* b) {
    if (!b || btn.Get() == b) return;
    btn = b;
    if (b->gameObject() != gameObject()) localScale = b->gameObject()->localScale();
    // A button made by the widget helper already answers with a plain component: this one takes
    // its place and its actions, so that a click sounds, punches and guards once.
    for (BaseButtonUI* other : b->gameObject()->GetComponents<BaseButtonUI>()) {
        if (other == this || !other->helperMade_ || other->superseded_) continue;
        other->superseded_ = true;
        for (auto& c : other->clicks_) clicks_.push_back(std::move(c));
        other->clicks_.clear();
    }
    engine::Ref<BaseButtonUI> self(this);
    b->onClick().AddListener([self] {
        if (BaseButtonUI* s = self.Get()) s->HandleClick();
    });
}

BaseButtonUI* BaseButtonUI::Of(engine::Object* o) {
    if (!o) return nullptr;
    for (BaseButtonUI* b : o->GetComponents<BaseButtonUI>())
        if (!b->superseded_) return b;
    return nullptr;
}

void BaseButtonUI::HandleClick() {
    if (superseded_) return;
    clicksRan_ = false;
    OnClickBtn();
    // An override that does not run the base click still runs the added actions, unless the
    // button is switched off.
    if (!clicksRan_ && !isNotClick) RunClicks();
}

void BaseButtonUI::RunClicks() {
    clicksRan_ = true;
    // A click may close the screen and destroy this button: run over a copy, stop once it is gone.
    engine::Ref<BaseButtonUI> self(this);
    std::vector<std::function<void()>> calls = clicks_;
    for (auto& c : calls) {
        if (!self.Get()) return;
        c();
    }
}

void BaseButtonUI::OnClickBtn() {
    if (isNotClick) return;
    if (IsSound)
        if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(TypeSound);
    if (IsAnimation) PlayAnimationClick();
    if (BlockDoubleClickLoading* guard = BlockDoubleClickLoading::instance.Get()) guard->ShowLoading(0.1f);
    if (!buttonName.empty() && logButtonClick) logButtonClick(buttonCategory, buttonName, 0);
    engine::Ref<BaseButtonUI> self(this);
    RunClicks();
    if (self.Get() && onClickBtn.IsAlive()) onClickBtn();
}

void BaseButtonUI::PlayAnimationClick() {
    // A cell that answers a child's button punches that button.
    engine::ui::Button* b = btn.Get();
    Punch(b ? b->gameObject() : gameObject(), localScale, MIN_SCALE);
}

void ButtonExit::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    FoundationServices::Scenes().CloseFrontMost();
}

void BaseToggleUI::Awake() {
    typePlaySound = TypePlaySound::Exit;
    localScale = gameObject()->localScale();
    toggle = gameObject()->GetComponent<engine::ui::Toggle>();
    if (engine::ui::Toggle* t = toggle.Get()) {
        engine::Ref<BaseToggleUI> self(this);
        t->onValueChanged().AddListener([self](bool on) {
            if (BaseToggleUI* s = self.Get()) s->OnValueChanged(on);
        });
    }
}

void BaseToggleUI::OnValueChanged(bool isSelect) {
    if (!isSelect) return;
    if (IsSound && typePlaySound == TypePlaySound::Exit)
        if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(TypeSound);
    if (IsAnimation) Punch(gameObject(), localScale, MIN_SCALE);
}

void BaseToggleUI::Select() {
    if (toggle) OnValueChanged(true);
}

void ToggleButton::Start() {
    image = gameObject()->GetComponent<engine::ui::Image>();
    SetImage();
}

void ToggleButton::SetImage() {
    if (engine::ui::Image* i = image.Get()) i->SetSprite(isOn ? spriteOn : spriteOff);
}

void ToggleButton::OnClick() {
    isOn = !isOn;
    SetImage();
}
