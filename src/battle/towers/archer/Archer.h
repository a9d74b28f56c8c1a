#pragma once
// Archer: one of the two archers standing on an archer tower (ShotFigure). The tower paces the
// shots and hands each to one archer in turn; the archer turns towards its target (flipped to
// face right, "down" when the target is not above it), rolls its line's passive shot from the
// tower's skill 0, and triggers the clip whose release event sends the arrow:
//   wood elf     "attack" → Attack (the normal arrow, or the purple bonus arrow)
//   high elf     "attack" with "dead" → DeadAttack (the armour-ignoring arrow) when skill 0 rolls
//   night elf    "attack" with "sleep" → SleepAttack (the sleeping arrow) when skill 0 rolls
//   hunter       "skill0" → HunterMoonAOEAttack (the explosive ball) when skill 0 rolls
// The high elf's "skill" clip (the volley) calls QuickAttack once per arrow.
#include "battle/towers/common/ShotFigure.h"

class Archer : public ShotFigure {
public:
    enum class ElfRace { WOOD_ELF = 0, HIGH_ELF = 1, NIGHT_ELF = 2, HUNTER_MOON = 3 };
    static constexpr const char* SKILL = "skill";
    static constexpr const char* SKILL0 = "skill0";

    ElfRace myRace = ElfRace::WOOD_ELF;
    // Local fire points while shooting downwards and upwards (template "a_d_point", "a_u_point").
    engine::Vec3 a_d_point{0.12f, 0.25f, 0};
    engine::Vec3 a_u_point{0.1f, 0.4f, 0};
    // Flight of the armour-ignoring arrow.
    float timeFly = 0.4f;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void BeginAttack(BaseUnit* t) override;
    // The high elf's volley: the clip that fires one arrow per loop, `perSecond` loops a second;
    // false when the archer has no volley clip.
    bool BeginVolley(BaseUnit* t, float perSecond);
    // The exploding arrow at `t`: the "skill0" clip, whose release is ExplodeAttack.
    void BeginExplodeAttack(BaseUnit* t);
    void StopVolley();
    bool Down() const { return down_; }

protected:
    // Takes `t` as the attack's target and turns towards it: flipped to face right, "down" when
    // the target is not above.
    void Face(BaseUnit* t);
    // Places the fire point for the coming release (downwards unless a normal upward shot).
    void AimFirePoint(bool upward);
    bool down_ = false;
};

// The Hunter of the Moon's archers: the explosive ball comes from the "skill0" clip, and the
// second archer's hits are scaled by the double-arrow skill (its tower applies it per shot).
class HunterMoonArcher : public Archer {
public:
    static constexpr float TIME_FLY = 0.8f;
    int ArcherIndex = 0;
    void SetArcherIndex(int i) { ArcherIndex = i; }
    void Awake() override;
};
