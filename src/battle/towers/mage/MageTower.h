#pragma once
// The mage lines. MageTower: a shooter of magic bolts that home in on their target and hit on
// arrival (the record's magic damage type). Its top branches:
//   IcePriestessMageTower  its skills are components of their own (IcePriestessSkills.h):
//       skill 0, the aura (IcePriestessSKill0Data): once bought every bolt slows, and a pulse
//       every 0.9 s weakens the enemies in its circle and heals and speeds up the allies there;
//       skill 1, the charge (IcePriestessSKill1Data): every enemy entering its circle charges
//       the tower; a full charge bursts on every enemy in range and freezes it.
//   DruidTemple            throws two curving light balls a shot (the first without damage);
//       skill 0 (SummonDragonSkill): a dragon guarding the temple's flag, summoned again after
//       its death when the cool-down allows; skill 1 (SpaceHoleSkill): a pooled hole at the
//       second flag that sends ground enemies (not bosses) back along their lane.
//   FireMasterTemple       its figure (DrStrange) prefers bosses and casters and the skills go at
//       the figure's target: skill 0 BigFireBallSkill at walking
//       targets, skill 1 SilentSkill at bosses and casters not yet silenced.
#include <vector>

#include "battle/towers/BaseSkill.h"
#include "battle/towers/HasUnitTower.h"
#include "battle/towers/RallyModules.h"
#include "battle/towers/common/ShooterTower.h"
#include "battle/towers/mage/IcePriestessSkills.h"
#include "battle/towers/mage/MageSkills.h"

class Mage;
class MageDragon;
class SpaceHole;

class StackMarkEffect;

// Purple star 5 of the mages: every magic hit of the tower's own shots stacks a mark on its target;
// the full mark bursts into an area hit that slows what it meets. The values come from the purple
// record of the tower's own row.
class MageTower : public ShooterTower {
public:
    static constexpr int LEVEL_UPGRADE_PURPLE_5 = 5;
    int maxStack = 0;
    float damage = 0, region = 0, slowPercent = 0, slowTime = 0;
    int purpleBursts = 0;

    void InitTower(TowerPointController* point) override;
    // The range circle of the tower's mage follows the tower's range.
    void UpdateRanged(float range) override;
    // The tower's shooter, the figure standing on it.
    Mage* MyMage() const;
    void RegisterEventUpgradePurple();
    // Magic balls this tower has thrown.
    int ballsThrown = 0;

protected:
    // The bolt is a homing magic ball drawn as the line's shot: it always reaches a target that
    // lives on, and deals the tower's hit (magic, ranged) on arrival.
    bool LaunchShot(BaseEnemy* enemy, float damage, DamageType type) override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

private:
    bool purpleMark_ = false;
    void HandleOnDealDamageUpgradePurple(float damage, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    void HandleOnIncreaseStackUpgradePurple(StackMarkEffect* mark);
};

// The priestess's skills are the components IcePriestessSkill0 (the aura) and IcePriestessSkill1
// (the charge) on the tower's object; the tower sets them up, tells them of purchases and range
// changes, and hands each ball's hit on a living unit to the aura's slow.
class IcePriestessMageTower : public MageTower, public IcePriestessCaster {
public:
    static constexpr float DELAY_REPEAT_APPLY_EFFECT = IcePriestessSkill0::DELAY_REPEAT_APPLY_EFFECT;
    std::function<void(BaseUnit*)> onHitTarget;
    IcePriestessSkill0* Skill0() const { return skill0_.Get(); }
    IcePriestessSkill1* Skill1() const { return skill1_.Get(); }
    float Charge() const { return skill1_ ? skill1_->_accumulationDamage : 0; }
    float Power() const { return skill1_ ? skill1_->_power : 0; }
    void SubInitTower() override;
    void UpdateRanged(float range) override;
    BaseUnit* CasterUnit() override { return this; }
    void SetOnHitTarget(std::function<void(BaseUnit*)> onHit) override { onHitTarget = std::move(onHit); }

protected:
    void OnSkillLevel(int slot, int level) override;
    void CancelActions() override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

private:
    engine::Ref<IcePriestessSkill0> skill0_;
    engine::Ref<IcePriestessSkill1> skill1_;
};

class FireMasterTemple : public MageTower {
public:
    // The pool id of its normal shot, a fire ball (template "myFireBall").
    int myFireBall = 76;
    void ReadFields(const nlohmann::json& fields) override;
    bool CanTarget(const BaseEnemy* enemy) const override;

protected:
    bool CastSkills(BaseEnemy* enemy) override;
    // The fire ball flies the distance to the target at its speed and hits it on landing.
    bool LaunchShot(BaseEnemy* enemy, float damage, DamageType type) override;
};

class DruidTemple : public MageTower, public HasUnitTower {
public:
    static constexpr float SPACE_HOLE_RADIUS = 0.48f;
    static constexpr float TIME_GATE_ANIMATION_LENGTH = 0.6666667f;
    TowerRallyModule druidRallyModule;
    TowerRallyModule spaceHoleRally;
    std::string dragonTemplate = "Soldiers/mage_dragon";
    // The pool ids of its shots, two curving light balls a throw, and of its space hole.
    int myLightBall = 83;
    int mySpaceHole = 97;
    int holesOpened = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void SubInitTower() override;
    MageDragon* Dragon() const;
    // The player's flags: the dragon's and the space hole's.
    void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
    void HandleOnRallyCancel() override { Unlisten(); }
    bool HasSecondRally() const override { return true; }
    void HandleOnRally2Done(engine::Vec3 point, bool isSuccess) override;
    // The hole opened last, while it is out of the pool.
    SpaceHole* Hole() const;
    // Whether `enemy` will be within the hole in the time the gate takes to open.
    bool IsUnitInSideSpaceHoleFlag(BaseEnemy* enemy);
    // Called by the dragon when it falls.
    void OnDragonKilled();

protected:
    bool CastSkills(BaseEnemy* enemy) override;
    // Two light balls curving to either side, hitting together: the first carries no damage.
    bool LaunchShot(BaseEnemy* enemy, float damage, DamageType type) override;
    void OnSkillLevel(int slot, int level) override;
    void TowerFrame(float dt, BaseEnemy* enemy) override;
    void CancelActions() override;

private:
    // The gate opens: a pooled hole at the flag for the skill's duration.
    void SetSpaceHole();
    void StartSummonDragon();
    void SummonDragon();
    void DragonStats(int level, MageDragon* d) const;
    engine::Ref<MageDragon> dragon_;
    float summonCooldown_ = 0;
    float resummonClock_ = -1;
    float summonDelay_ = -1;
    float holeDelay_ = -1;
    engine::Ref<SpaceHole> hole_;
};
