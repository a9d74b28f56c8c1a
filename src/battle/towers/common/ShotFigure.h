#pragma once
// ShotFigure: a unit standing on a shooting tower that takes the tower's shots. The tower keeps
// the target and paces the shots; at each shot it hands the target to one figure, which turns
// towards it and plays its attack clip. The clip's release event calls one of the figure's shot
// operations, which sends the shot (the tower's bullet rules) with the figure as the shooter:
// the hit lands when the bullet arrives, and passes through the tower's damage rules (its account
// upgrades, critical hits and skills), since the figure hands them on to its tower.
//
// A figure whose animator lacks the clip asked for releases at once (a tagged log line says so):
// a template without the animation still shoots rather than never.
#include <string>

#include "battle/towers/BaseTower.h"

class ShooterTower;

class ShotFigure : public BaseUnit {
public:
    // What a release sends: the line's normal shot, or one of the archers' skill arrows.
    enum class Shot { NORMAL, SLEEP, DEAD, QUICK, EXPLODE };

    // Where the shots leave, relative to the figure (template "firePoint").
    engine::Vec3 firePoint{0, 0.3f, 0};
    // Attacks begun and shots released, for the tower's look and for checks.
    int begun = 0;
    int releases = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    bool IsTowerUnit() const override { return true; }

    // The shooting tower the figure stands on (none on a tower of another kind).
    ShooterTower* Tower() const;
    // The tower the figure stands on, of any kind (the elf barracks carry an archer too).
    BaseTower* OwnerTower() const { return myTower.Get(); }
    // Takes the tower's numbers (damage, range, critical hits) for a new life of the tower.
    virtual void InitFromTower(BaseTower* tower);
    // Begins one shot at `t`: the figure turns towards it and plays its attack clip.
    virtual void BeginAttack(BaseUnit* t);
    // The enemy the attack under way was begun at.
    BaseUnit* TempTarget() const { return tempTarget.Get(); }
    void ClearTarget() { tempTarget.Reset(); }
    void Retarget(BaseUnit* t) { tempTarget = t; }
    bool Flipped() const { return flipped_; }
    void SetFlip(bool flip) override;
    engine::Vec3 FirePosition() const;
    // A figure that keeps its own sight and pace (the mage) begins its attacks itself; the
    // others are handed each shot by their tower.
    virtual bool PacesItself() const { return false; }
    // The pause between this figure's attacks now: its tower's pace unless it keeps its own. The
    // attack clips play faster when the pause is shorter than they are, so that every attack
    // reaches its release before the next one begins.
    virtual float OwnPause() const;
    // The speed the clips of `trigger` play at for the current pause (1 or more).
    float ClipSpeed(const std::string& trigger) const;
    // Whether its pause has passed (a figure paced by its tower: never asked).
    virtual bool ReadyForShot() const { return false; }
    // Its next attack waits `seconds` from now (a skill took the place of one).
    virtual void DelayShot(float seconds) { (void)seconds; }
    // The animator's parameter names of the clips.
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* IDLE = "idle";
    static constexpr const char* ATTACK_SPEED = "attack_speed";

    // Critical hits are the tower's (auras raise the tower's chance).
    void HandleOnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                        BaseUnit* target) override;
    float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* target) override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

protected:
    // Sets the trigger of a clip; without the clip, calls `release` at once.
    void Play(const std::string& trigger, Shot release);
    void SetAnimBool(const char* name, bool value);
    // The release event: the shot of `kind` at the enemy the attack was begun at.
    void Release(Shot kind);
    engine::Ref<BaseTower> myTower;
    engine::Ref<BaseUnit> tempTarget;
    bool flipped_ = false;
};

// A tower that carries figures: it sends the shot a figure's clip releases.
class FigureHost {
public:
    virtual ~FigureHost() = default;
    // The release event of figure `by`: the shot of `kind` at `at`, the enemy its attack was begun at.
    virtual void ReleaseFrom(ShotFigure* by, BaseUnit* at, ShotFigure::Shot kind) = 0;
    // The pause between the attacks of figure `by` now.
    virtual float FigurePause(const ShotFigure* by) const = 0;
};
