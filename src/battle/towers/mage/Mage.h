#pragma once
// Mage: the figure standing on a mage tower (ShotFigure). It keeps its own sight and pace: the
// detection circle `myRange` (a child "range" with a Unit.range, centred on the tower, its radius
// the tower's attack range) reports the enemies entering and leaving; the first one whose feet are
// within the range (the circle meets bodies, which reach a little further) becomes the target, and while it has one it attacks every `attackSpeed` seconds of its tower (the tower's
// current pause, so the tower's upgrades and attack-speed buffs set its pace). An attack turns it
// towards the target (animator bools "left" and "down" by the angle to it) and plays its "attack"
// clip; the clip's release event (Attack) throws the tower's ball at the enemy the attack was
// begun at (tempTarget): the ball homes in and hits on arrival with the mage as the attacker.
// A stunned tower's mage begins no attack. Before each attack the tower may cast a skill in its
// place (the fire master's balls, the druid's hole), which then sets the next pause.
// Without a "range" child the mage is paced by its tower (a tagged log line says so).
// The top towers carry their own mage kinds: IcePriestessMage, VoodooMaster and DrStrange.
#include "battle/core/units/UnitRanges.h"
#include "battle/towers/common/ShotFigure.h"
#include "foundation/time/UpdateManager.h"

class Mage : public ShotFigure, public HasRangeUnit, public ModuleUpdateManager::IUpdatable {
public:
    enum class AI_STATE { NONE = 0, ATTACK = 1 };
    static constexpr const char* LEFT = "left";
    static constexpr const char* DOWN = "down";
    AI_STATE AIState = AI_STATE::NONE;
    // The pause since the last attack has passed.
    bool readyToAttack = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitFromTower(BaseTower* tower) override;
    void BeginAttack(BaseUnit* t) override;
    void UpdateManually() override;
    // The detection circle's radius follows the tower's attack range.
    void UpdateRanged(float range);
    void OnDetectEnemyInRange(BaseUnit* enemy) override;
    void OnEnemyGetOutRange(BaseUnit* enemy) override;
    // The first enemy of the sight that is alive, in the field and in reach, or none.
    BaseUnit* FindTarget() const;
    void ReadyToAttack() {
        readyToAttack = true;
        readyIn_ = 0;
    }
    // The pause between two attacks now: the tower's (it owns the stats), else the mage's own.
    float AttackPause() const;
    float OwnPause() const override { return AttackPause(); }
    Unit::range* MyRange() const { return myRange.Get(); }

    bool PacesItself() const override { return myRange.Get() != nullptr; }
    bool ReadyForShot() const override { return readyToAttack; }
    void DelayShot(float seconds) override;

    bool Left() const { return left_; }
    bool Down() const { return down_; }
    // The facing of a target at angle `a` degrees: {left, down}.
    static std::pair<bool, bool> Facing(float a);

protected:
    // Alive, an enemy in the field, its feet within the tower's range.
    bool Usable(const BaseUnit* u) const;

private:
    engine::Ref<Unit::range> myRange;
    float readyIn_ = 0;
    bool left_ = false, down_ = false;
};

class IcePriestessMage : public Mage {};
class VoodooMaster : public Mage {};
// The fire master's figure prefers bosses and casters: one entering its sight takes the place of
// an ordinary target at once (a second one does not replace the first); its temple casts the
// skills at the figure's target.
class DrStrange : public Mage {
public:
    void OnDetectEnemyInRange(BaseUnit* enemy) override;
    static bool Preferred(const BaseUnit* u);
};
