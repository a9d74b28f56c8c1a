#pragma once
// The button of a hero's skill beside his portrait. A press arms the skill: a skill without a
// target is cast at once where the hero stands; one with a target puts the HUD in its target
// state and the next tap on the battlefield is the target. The button shows the skill's
// cooldown (the skill is not ready) and locks while the hero is dead.
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/events/MulticastEvent.h"

class BaseHero;
namespace Unit {
class BaseSkillHero;
}
namespace engine::ui {
class Image;
}

class SkillButton : public engine::Component {
public:
    using SkillEvent = MulticastEvent<Unit::BaseSkillHero*>;
    static inline SkillEvent OnSelected;
    static inline MulticastEvent<SkillButton*> OnButtonPressed;

    engine::Ref<BaseHero> hero;
    bool isSelected = false;
    bool hasClick = false;
    engine::ui::Image* myImage = nullptr;
    engine::ui::Image* cooldownImage = nullptr;
    engine::ui::Image* selectedGo = nullptr;

    void Init(BaseHero* h);
    void OnPressed();
    // Whether a press can arm or cast now.
    bool IsAvailable() const;
    void Open();
    void Close();
    void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
    void EventManager_UIStateChanged();
    void SkillButton_OnButtonPressed(SkillButton* b);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Unit::BaseSkillHero* Current() const;
    void Unsubscribe();
};
