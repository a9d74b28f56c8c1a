#pragma once
// What a hero tells its two buttons on the battle HUD. The hero button and the skill button
// implement these (a component on the button's object); a hero without buttons (a summon, a
// test without a HUD) simply has none, and every call is skipped.
#include <string>

namespace Unit {

class IHeroButtonUI {
public:
    virtual ~IHeroButtonUI() = default;
    // The hero was bound and loaded: portrait, level, experience.
    virtual void Init() {}
    // Death (seconds until revival) or revival (0): grey out and count down, or unlock.
    virtual void UpdateDead(float timeRevive) { (void)timeRevive; }
    // Level text and experience bar after a level-up.
    virtual void UpdateExpUpLevel() {}
    // Health as a share of the maximum, 0..1.
    virtual void UpdateHealthUI(float fraction) { (void)fraction; }
    // Stun and silence lock or unlock the button (the hero's flags tell which).
    virtual void UpdateLock() {}
    // The hero may no longer be commanded: a selection of him is let go.
    virtual void TryDeselect() {}
};

class ISkillButtonUI {
public:
    virtual ~ISkillButtonUI() = default;
    virtual void SetCanSkill(bool canSkill) { (void)canSkill; }
    // A pending cast was dropped by a new order: close the target selection.
    virtual void CancelSkill() {}
    // The cast started: spend a charge and start the visible cooldown.
    virtual void CompleteSkill() {}
    virtual void UpdateDead(float timeRevive) { (void)timeRevive; }
    virtual void UpdateLock() {}
    // A skill shortened its running cooldown: `remain` seconds left, shown as `fill` (0..1).
    virtual void UpdateTimeCooldownRemain(float remain, float fill) { (void)remain, (void)fill; }
    // A skill that changes with its charges shows another icon (a sprite path).
    virtual void SetImage(const std::string& sprite) { (void)sprite; }
    // The hero may no longer cast: an open target choice is closed.
    virtual void TryDeselect() {}
};

} // namespace Unit
