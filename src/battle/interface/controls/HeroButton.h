#pragma once
// A hero's portrait button on the battle HUD, with the hero's skill button beside it. The
// portrait shows the hero's icon, health, experience and level; pressing it (or tapping the
// hero on the field) selects the hero and the next tap on the battlefield sends him there. While
// the hero is dead the portrait greys and a mask drains over the revive time. The button reads
// the hero's state each frame.
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseHero;
class SkillButton;
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class HeroButton : public engine::Component, public UIGameplay {
public:
    engine::Ref<BaseHero> hero;
    engine::Object* mySkill = nullptr;  // the hero's skill button
    int id = -1;
    bool isSelected = false;
    bool isAvailable = true;
    engine::ui::Image* heroIcon = nullptr;
    engine::ui::Image* frame = nullptr;
    engine::ui::Image* healthBar = nullptr;
    engine::ui::Image* expBar = nullptr;
    engine::ui::Image* mask = nullptr;
    engine::ui::Text* levelText = nullptr;

    BaseHero* myHero() const { return hero.Get(); }
    // Binds the hero to the button.
    void myHero(BaseHero* h);
    void Show();
    // Hides the button and its skill button.
    void Hide();
    bool IsShown() const;
    SkillButton* Skill() const;

    void Init();
    void Open() override;
    void Close() override;
    UI_STATE GetUIType() const override { return UI_STATE::TARGET; }
    void OnPressed();
    void Hero_HeroSelected();
    void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
    void EventManager_UIStateChanged();
    // The revive seconds left while the hero is dead, else 0.
    float GetCooldownDeadRemain() const;
    float ExpFill() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool wasDead_ = false;
};
