#pragma once
// The button of a hero's skill beside his portrait. A press arms the skill: a skill without a
// target is cast at once where the hero stands; one with a target puts the HUD in its target
// state and the next tap on the battlefield is the target. The button owns the timing of when
// the skill may be used again: it drains its cooldown overlay, counts the charges of a skill
// that has more than one (a short cooldown between uses while charges remain, one charge back
// every full cooldown), locks while the hero is stunned or silenced, and follows the hero's
// death and revival. All timing runs on scaled game time, so pause and speed-up reach it.
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/core/Callback.h"
#include "foundation/events/MulticastEvent.h"

class BaseHero;
namespace engine::ui {
class Image;
class Text;
}

// The draining overlay of one skill button: fill 1 = the whole cooldown still to run, 0 = ready.
// At the end it flashes white at a larger size and fades out.
class SkillCooldown : public engine::Component {
public:
    static inline engine::Vec2 cooldownSize{52, 52};
    static inline engine::Vec2 cooldownFinishSize{65, 65};
    static constexpr float FINISH_FADE = 0.333f;

    engine::ui::Image* img = nullptr;
    // Test builds: the seconds left while counting down, the full time at the end; elsewhere
    // untouched.
    engine::ui::Text* cooldownLb = nullptr;

    // Drains the fill from `fill` to 0 over `time` seconds, black at `alpha`.
    void PlayCooldownAnimation(float time, float alpha, float fill);
    // The remaining seconds of a cooldown of `cooldown` seconds at the present fill.
    float GetCooldownCurrent(float cooldown) const;
    float Fill() const;
    bool Running() const { return running_; }

    void Update() override;

private:
    bool running_ = false;
    bool fading_ = false;
    float time_ = 0, elapsed_ = 0, from_ = 0, fadeElapsed_ = 0;
    void Finish();
};

class SkillButton : public engine::Component, public Unit::ISkillButtonUI {
public:
    using SkillEvent = MulticastEvent<Unit::BaseSkillHero*>;
    static inline SkillEvent OnSelected;
    static inline MulticastEvent<SkillButton*> OnButtonPressed;

    engine::Ref<BaseHero> hero;
    Unit::SkillButtonData data;
    bool isAvailable = true;
    bool isSelected = false;
    bool hasClick = false;
    bool isFastCooldown = false;
    float cooldown = 0;
    float stackCurrent = 1;
    double timeStackCurrent = 0;
    gw::Callback<> CooldownComplete;

    engine::ui::Image* myImage = nullptr;
    engine::ui::Image* selectedGo = nullptr;
    engine::ui::Image* lockGo = nullptr;
    engine::ui::Text* stackLb = nullptr;  // its parent object is shown only for skills with charges
    SkillCooldown* skillCooldown = nullptr;
    // Test builds: the current cooldown in seconds; empty elsewhere.
    engine::ui::Text* cooldownLb = nullptr;
    static constexpr const char* INACTIVE_MATERIAL = "gray";

    // Binds the button to the hero and the first record of his active skills.
    void Init(BaseHero* h);
    void Init(BaseHero* h, const Unit::SkillButtonData& d);
    void OnPressed();
    // Whether a press can arm or cast now.
    bool IsAvailable() const;
    void Open();
    void Close();
    void TryDeselect() override;
    void SetImage(const std::string& sprite) override;
    void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
    void EventManager_UIStateChanged();
    void SkillButton_OnButtonPressed(SkillButton* b);
    void Hero_OnHeroInit();
    bool LockShown() const;

    // The hero's calls.
    void SetCanSkill(bool canSkill) override;
    void CancelSkill() override { UpdateCancelSkill(); }
    void CompleteSkill() override { UpdateComplete(); }
    void UpdateDead(float time) override;
    void UpdateLock() override;
    void UpdateTimeCooldownRemain(float c, float fillAmount) override;

    // The time left in the charge refill period that started at `start`.
    static float GetCooldownRemain(double start, float cooldown);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool locked_ = false;
    Unit::BaseSkillHero* Current() const;
    void Unsubscribe();
    void SetCooldown(float c);
    void UpdateStackUI(float c);
    void PlayCooldownAnim(float c, bool isActive, float fill);
    void UpdateComplete();
    void UpdateCancelSkill();
    void CanUseAgain();
    void IEIncrementStack();
    void HandleAutoSelectSkill();
    void SetInactiveLook(bool inactive);
};
