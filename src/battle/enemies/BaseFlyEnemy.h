#pragma once
// BaseFlyEnemy: a flying enemy; it behaves as any enemy and shows its shadow (the child object
// named "shadow") while it lives.
#include "battle/enemies/BaseEnemy.h"

class BaseFlyEnemy : public BaseEnemy {
public:
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    void ShowShadow(bool on);
};
