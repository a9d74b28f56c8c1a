#pragma once
// A hero's portrait button on the battle HUD, with the hero's skill button beside it. The
// portrait shows the hero's icon, health, experience and level; pressing it (or tapping the
// hero on the field) selects the hero and the next tap on the battlefield sends him there.
// The hero tells the portrait what changed (Unit::IHeroButtonUI): health, level-up, death with
// the revive time (the portrait greys and a mask drains over that time; the time left read from
// the mask prices the buy-back) and revival, and a stun (a lock shown until he is free).
#include <string>

#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseHero;
class SkillButton;
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class HeroButton : public engine::Component, public UIGameplay, public Unit::IHeroButtonUI {
public:
    static constexpr const char* INACTIVE_MATERIAL = "gray";
    // The portrait's frame as painted, and lit bronze while the hero is the one selected.
    static constexpr engine::Color FRAME_COLOR{0.25f, 0.2f, 0.15f, 1};
    static constexpr engine::Color FRAME_SELECTED_COLOR{0.55f, 0.42f, 0.18f, 1};

    engine::Ref<BaseHero> hero;
    engine::Object* mySkill = nullptr;  // the hero's skill button
    int id = -1;
    bool isSelected = false;
    bool isAvailable = true;
    // The experience total of the next level, the total at which the current one began, and
    // their difference.
    float expUpLevel = 0, expCurrent = 0, expRequireUpLevel = 0;
    engine::ui::Image* heroIcon = nullptr;
    engine::ui::Image* frame = nullptr;
    engine::Object* selectedMark = nullptr;  // the skin's tick, shown while selected
    engine::ui::Image* healthBar = nullptr;
    engine::ui::Image* expBar = nullptr;
    engine::ui::Image* mask = nullptr;  // the revive countdown: 1 just died, 0 ready
    engine::ui::Image* lockGo = nullptr;  // shown while the hero is stunned
    engine::ui::Button* btn = nullptr;
    engine::ui::Text* levelText = nullptr;

    BaseHero* myHero() const { return hero.Get(); }
    // Binds the hero to the button.
    void myHero(BaseHero* h);
    void Show();
    // Hides the button and its skill button.
    void Hide();
    bool IsShown() const;
    SkillButton* Skill() const;

    // The hero's calls.
    void Init() override;
    void UpdateDead(float time) override;
    void UpdateExpUpLevel() override;
    void UpdateHealthUI(float healthAmount) override;
    void UpdateLock() override;

    void Open() override;
    void Close() override;
    UI_STATE GetUIType() const override { return UI_STATE::TARGET; }
    void OnPressed();
    void TryDeselect() override;
    void Hero_HeroSelected();
    void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
    void EventManager_UIStateChanged();
    // The revive seconds left while the hero is dead, else 0.
    float GetCooldownDeadRemain() const;
    float ExpFill() const;
    bool LockShown() const { return locked_; }

    void Update() override;
    void OnDestroy() override;

private:
    // The frame's look and the tick: normal or selected.
    void ShowFrameState(bool selected);
    void Unsubscribe();
    void HandleOnUpExp();
    void CanUseAgain();
    bool locked_ = false;
};
