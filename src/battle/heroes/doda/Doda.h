#pragma once
// Doda: a melee hero with a rage gauge. His kills fill it; when it is full his fourth skill
// powers him up for a while (faster attacks and steps, an extra flash on every hit he lands, and
// the stronger values of his other skills). The power-up and every stat it changed end with him:
// at the end of its time, at his death, and when he leaves the field.
#include <functional>
#include <string>
#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroDetectRange.h"

namespace Skill {
class DodaSkill3;
}
namespace engine::ui {
class Image;
}

class Doda : public BaseHero {
public:
    std::function<void(bool)> OnPowerUp;
    Unit::HeroDetectRange rangeSkill1;  // the roar's second circle; skill 1 sets its radius
    int attackEffectId = -1;            // the extra hit flash of the power-up
    Unit::HeroSound skillSound;         // the button skill's cast sound
    engine::Ref<engine::ui::Image> stackImg;  // the rage gauge over him: its fill shows the rage
    engine::Color colorNormal{1.0f, 0.55f, 0.1f, 1};  // while it fills
    engine::Color colorFull{1.0f, 0.15f, 0.1f, 1};    // full, or powered up
    float stack = 0;
    float maxStack = 0;
    bool isPowerUp = false;
    bool isCanIncreaseStack = false;

    // Besides the hero's: "attackEffect", "skillSound" {...}, "colorNormal", "colorFull" [r,g,b,a].
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Init() override;
    void HandleOnHeroDealDamageAttack() override;

    // The gauge's fill, 0 to 1.
    float Fill() const;
    bool IsFullStack() const { return Fill() >= 1; }
    bool IsWaitFullStack() const { return isPowerUp; }
    void SetStack(float value);
    // Adds rage while the gauge may fill; kills past a full gauge still count, the gauge shows full.
    void IncrementStack(float offset);
    void UpdateStackUI();
    // Only lowers the fill.
    void SetFillAmound(float value);
    void SetCanIncrement(bool value) { isCanIncreaseStack = value; }
    void SetMaxStack(float value) { maxStack = value; }
    void SetInceasePower();
    void SetRedurePower();
    void UpdateRearSkill(float range) { rangeSkill1.SetRange(range); }
    void DodaPlaySkillVoice() { soundModule.PlaySound(Unit::SoundType::VOICE_SKILL0); }
    void DodaPlaySkillSound();
};

// Registers Doda and his skills as template components.
void RegisterDodaComponents();
