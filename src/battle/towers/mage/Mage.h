#pragma once
// Mage: the figure standing on a mage tower (ShotFigure). At each shot of its tower it turns
// towards the target (animator bools "left" and "down" by the angle to it), plays its "attack"
// clip, and the clip's release event (Attack) throws the tower's ball at the enemy the attack was
// begun at (tempTarget): the ball homes in and hits on arrival with the mage as the attacker.
// The top towers carry their own mage kinds: IcePriestessMage, VoodooMaster and DrStrange.
#include "battle/towers/common/ShotFigure.h"

class Mage : public ShotFigure {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* DOWN = "down";
    void BeginAttack(BaseUnit* t) override;
    bool Left() const { return left_; }
    bool Down() const { return down_; }
    // The facing of a target at angle `a` degrees: {left, down}.
    static std::pair<bool, bool> Facing(float a);

private:
    bool left_ = false, down_ = false;
};

class IcePriestessMage : public Mage {};
class VoodooMaster : public Mage {};
class DrStrange : public Mage {};
