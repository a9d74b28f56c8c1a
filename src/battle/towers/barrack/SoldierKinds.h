#pragma once
// The soldier kinds besides the plain one.
//   RangedSoldier   blocks like a soldier and, holding nobody, shoots at any enemy in its
//                   shooting circle (flying ones too) without leaving its place.
//   DragoonSoldier  the purple barrack's ranged soldier: its shots are arrows that fly
//                   RANGED_BULLET_FLY_DURATION to the target (the soldier's arrow, the soul's
//                   arrow in soul form); with the tower's avenge skill (slot 0)
//                   a killed dragoon rises once as a soul (no damage taken, faster attacks) and
//                   dies for good when its soul time is over; with the crit skill (slot 1) every
//                   "no"-th attack is a heavy shot adding a share of the target's maximum health
//                   (not on bosses); a crit that kills makes the next attack a crit again.
//   DragoonSoul     a hero's summoned dragoon, a soul from the start for the skill's time.
//   SkeletonWarrior, SkeletonGiant  a hero's raised skeletons: they fight as soldiers and stay
//                   with their skill when they leave the field (not the troop pool).
//   ElfWarrior      the elf sentinels' troop: each strike deals half a roll.
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/Soldier.h"

class RangedSoldier : public Soldier {
public:
    RangedSoldier() { canShoot = true; }
};

class AvengeSkillData;
class CritSkilllData;

class DragoonSoldier : public RangedSoldier, public IUpdateAttackAnimationSpeed {
public:
    static constexpr float RANGED_BULLET_FLY_DURATION = 0.5f;
    static constexpr float ARROW_DELAY_PUSH = 2.0f;
    static constexpr float ATTACK_ANIMATION_DURATION = 0.4f;
    // Where arrows start, from the soldier, on the side it faces (template field "shootPoint").
    engine::Vec3 shootPoint{0.25f, 0.45f, 0};
    int arrowsShot = 0;

    void ReadFields(const nlohmann::json& fields) override;
    bool IsSoul() const { return soul_; }
    // The arrow of the present form.
    int BulletId() const;
    engine::Vec3 GetShootPoint() const;
    // Re-times the attack animation to the present attack interval.
    void UpdateAttackAnimationSpeed() override;
    // No bar in soul form: the soul stays at full health.
    void ShowHealthBar() override;
    // The rise as a soul is under way (the AI waits for the change of form).
    bool Rising() const { return transformClock_ > 0; }
    bool CritReady() const { return critReady_; }
    float SoulTimeLeft() const { return soul_ ? soulClock_ : 0; }
    int crits = 0;
    float bonusAttackSpeed = 0;

    void UpdateManually() override;
    void Attack() override;
    void RangedShot(BaseEnemy* enemy) override;
    bool CanAvenge() const;
    void InitDragoon();

protected:
    // A killed dragoon with its avenge ready rises before its death is told: no OnGetKilled, so its
    // effects (buffs too) stay and nobody counts a death that is undone.
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;
    void OnSoldierInit() override { InitDragoon(); }
    // The avenge (slot 0) and crit (slot 1) data and their levels: the tower's bought skills.
    virtual AvengeSkillData* AvengeSkill(int* level) const;
    virtual CritSkilllData* CritSkill(int* level) const;
    // The soul's time before extensions, and how long the change of form takes.
    virtual float SoulLifeTime(const AvengeSkillData* avenge, int level) const;
    virtual float RiseTime() const;
    // Revived at full health, debuffs gone, no damage taken; the soul time starts after the
    // change of form and is lengthened by the extension effects on the dragoon (each used up).
    void StartAvenge();
    bool avengeReady_ = true, critReady_ = true;

private:
    // A crit in place of this attack when one is due; true when it was cast.
    bool TryCrit(BaseUnit* target);
    void CountAttack();
    // An arrow at `enemy` from the pool; false when none can fly (the hit is then immediate).
    bool ShootArrow(BaseEnemy* enemy, float damage);
    void ChangeToSoul();
    void EndSoul();
    bool soul_ = false;
    int attackCount_ = 0;
    float transformClock_ = 0, soulClock_ = 0, pendingSoulTime_ = 0;
};

// A dragoon that a hero's skill raises already as a soul, for the hero skill's time: it has no
// tower, takes its stats from the purple barrack's record and its avenge and crit data from its
// own template, and with the barracks' purple star 5 it stuns as the barracks' soldiers do.
class DragoonSoul final : public DragoonSoldier {
public:
    static constexpr int SOUL_ID = 7;
    static constexpr int UPGRADE_PURPLE_LEVEL_5 = 5;
    static constexpr float SKILL_ANIMATION_TIME = 0.41666666f;
    float _attackRate = 0, _stunTime = 0, _bonusDamageFromStunPercent = 0;
    int _levelUpgrade = 0;
    float lifeTime = 0;  // set by the summoning skill before Init
    int purpleStuns = 0;

    void Awake() override;
    // Places the soul (no tower kept) and starts its rise at once.
    void Init(BarrackTower* office, engine::Vec3 firstPos, int variation, int levelUpgrade);
    using Soldier::Init;
    // Own skill `slot` (0 avenge, 1 crit) at `level`, below the skills' last level.
    void UpgradeSkill(int slot, int level);
    int SkillLevel(int slot) const { return slot >= 0 && slot < 2 ? levels_[slot] : -1; }
    const std::string& MyName() const override;
    bool CanGetSoul() const override { return false; }
    void UpdateOffice(BaseUnit* target) override;

protected:
    AvengeSkillData* AvengeSkill(int* level) const override;
    CritSkilllData* CritSkill(int* level) const override;
    float SoulLifeTime(const AvengeSkillData* avenge, int level) const override;
    float RiseTime() const override { return SKILL_ANIMATION_TIME; }

private:
    engine::Ref<AvengeSkillData> avenge_;
    engine::Ref<CritSkilllData> crit_;
    int levels_[2] = {-1, -1};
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
