#pragma once
// The soldier kinds besides the plain one.
//   RangedSoldier   blocks like a soldier and, holding nobody, shoots at any enemy in its
//                   shooting circle (flying ones too) without leaving its place.
//   DragoonSoldier  the purple barrack's ranged soldier: with the tower's avenge skill (slot 0)
//                   a killed dragoon rises once as a soul (no damage taken, faster attacks) and
//                   dies for good when its soul time is over; with the crit skill (slot 1) every
//                   "no"-th attack is a heavy shot adding a share of the target's maximum health
//                   (not on bosses); a crit that kills makes the next attack a crit again.
//   SkeletonWarrior, SkeletonGiant  a hero's raised skeletons: they fight as soldiers and stay
//                   with their skill when they leave the field (not the troop pool).
//   ElfWarrior      the elf sentinels' troop: each strike deals half a roll.
#include "battle/towers/barrack/Soldier.h"

class RangedSoldier : public Soldier {
public:
    RangedSoldier() { canShoot = true; }
};

class DragoonSoldier : public RangedSoldier {
public:
    bool IsSoul() const { return soul_; }
    bool CritReady() const { return critReady_; }
    int crits = 0;
    float bonusAttackSpeed = 0;

    void UpdateManually() override;
    void Attack() override;
    void RangedShot(BaseEnemy* enemy) override;
    bool CanAvenge() const;
    void InitDragoon();

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    void OnSoldierInit() override { InitDragoon(); }

private:
    // A crit in place of this attack when one is due; true when it was cast.
    bool TryCrit(BaseUnit* target);
    void CountAttack();
    void EndSoul();
    bool soul_ = false, avengeReady_ = true, critReady_ = true;
    int attackCount_ = 0;
    float transformClock_ = 0, soulClock_ = 0;
};

class SkeletonWarrior : public Soldier {
public:
    const std::string& MyName() const override;
    std::string GetUnitTagKey() const override { return "tower/skeleton_tag_" + std::to_string(id); }

protected:
    void ReturnToPool() override;
    virtual const char* NameKey() const { return "tower/skeleton_warrior_name"; }
};

class SkeletonGiant : public SkeletonWarrior {
protected:
    const char* NameKey() const override { return "tower/skeleton_giant_name"; }
};

class ElfWarrior : public Soldier {
public:
    void Attack() override;
};
