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
//   ElfWarrior      the elf sentinels' troop: each strike deals half a roll; bleeding strikes.
#include <functional>
#include <string>
#include <vector>

#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/Soldier.h"

class AvengeSkill;
class CritSkill;
class DetectRange;

// A soldier with a second, larger circle (the shooting circle, a DetectRange child named
// "shootRange"): it blocks ground enemies in melee like every soldier, and holding nobody it
// shoots at any enemy in the shooting circle from where it stands. The plain one's shot deals no
// damage of its own; its kinds fire their shots.
class RangedSoldier : public Soldier {
public:
    engine::Ref<DetectRange> _detectRanged;
    float _detectRangedCache = 0;
    // The enemy being shot at; the melee target stays `target`.
    engine::Ref<BaseUnit> rangeTarget;
    AttackType _attackType = AttackType::MELEE;

    void Awake() override;
    void OnDetectEnemyInRange(BaseUnit* unit) override;
    void OnEnemyGetOutRange(BaseUnit* unit) override;
    void OnDetectEnemyInRangedAttack(BaseUnit* unit);
    void OnDetectEnemyOutRangedAttack(BaseUnit* unit);
    void OnCancelCombat() override;
    void ActiveDetectRange(bool active) override;
    // The circles see enemies (true), or shrink to nothing and see none (false).
    virtual void SetActiveDetectRange(bool isActive);
    void DetectMeleeAttackEnemy(BaseEnemy* enemy);
    void DetectNewRangedAttackEnemy(BaseEnemy* enemy);
    // The point before the melee target where the soldier fights it.
    engine::Vec3 GetCombatPoint() const { return combatPoint; }
    // The attack clips' hit frames: the melee blow, and the shot's release.
    virtual void MeleeAttack();
    virtual void RangedAttack();

protected:
    void OnSoldierInit() override;
    void ExecuteNoneState(float dt) override;
    void ExecuteAttackState(float dt) override;
    virtual void NormalAttack();
    bool CheckDetecctNewRangedEnemy();
    void StartAttackMelee();
    void StartAttackRange();
    virtual void PlayAttackRangeSound() {}
    bool HasLiveMeleeTarget() const;
    bool HasLiveRangeTarget() const;
};

// The purple barrack's ranged soldier: its shots are arrows that fly RANGED_BULLET_FLY_DURATION
// to the target (the soldier's arrow, the soul's arrow in soul form). Own skill 0 is the avenge
// (an AvengeSkill component on its object), own skill 1 the crit (a CritSkill component); the
// tower's bought levels reach them through UpgradeSkill.
class DragoonSoldier : public RangedSoldier, public IUpdateAttackAnimationSpeed {
public:
    static constexpr float RANGED_BULLET_FLY_DURATION = 0.5f;
    static constexpr float ARROW_DELAY_PUSH = 2.0f;
    static constexpr float ATTACK_ANIMATION_DURATION = 0.4f;
    // Invoked by the attacks (twice each; the crit counts them) and on the rise as a soul.
    std::function<void()> onAttack, onResetSkill1;
    // Where arrows start, from the soldier, on the side it faces (template field "shootPoint").
    engine::Vec3 _shootPoint{0.25f, 0.45f, 0};
    int _bulletId = 72;
    std::vector<std::string> _rangedAttackSounds;
    int arrowsShot = 0;
    int crits = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    AvengeSkill* skill0();
    CritSkill* skill1();
    bool IsSoul() const;
    // The rise as a soul is under way (the AI waits for the change of form).
    bool Rising() const;
    bool CritReady() const { return ownSkills_[1].isReady; }
    int BulletId() const { return _bulletId; }
    engine::Vec3 GetShootPoint() const;
    // Re-times the attack animation to the present attack interval.
    void UpdateAttackAnimationSpeed() override;
    void ChangeAniamtor(const std::string& controller);
    void ClearEnemyDetect();
    bool CanAvenge() const;
    void StartAvengeSkill();
    void SetReadyToAttack(bool ready) { readyToAttack = ready; }
    // No bar in soul form: the soul stays at full health.
    void ShowHealthBar() override;
    void UpdateManually() override;
    void UpgradeSkill(int slot, int level) override;
    void MeleeAttack() override;
    void RangedAttack() override;
    // Animation events: one attack notification, and the soul's two melee hits.
    void CallbackAttackEvents();
    void AvengeAttackMelee1();
    void AvengeAttackMelee2();
    // The end of the soul time: the dragoon dies for good.
    void Death();
    void OnSell() override;
    const Skills& OwnSkill(int slot) const { return ownSkills_[slot & 1]; }

protected:
    friend class AvengeSkill;
    friend class CritSkill;
    // A killed dragoon with its avenge ready rises before its death is told: no OnGetKilled, so its
    // effects (buffs too) stay and nobody counts a death that is undone.
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;
    void OnSoldierInit() override;
    bool SkillAttack() override;
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;
    // The death's clip and one of the avenge data's death sounds.
    void SetDeathState();
    void PlayAttackRangeSound() override;
    virtual void InitSkill0();
    void InitSkill1();
    // The avenge (slot 0) and crit (slot 1) data and their levels on the tower; none by default.
    virtual AvengeSkillData* AvengeData() const;
    virtual CritSkilllData* CritData() const;
    // Own skill `slot` at `level`, once the data are known.
    void SetOwnSkill(int slot, int level);
    Skills ownSkills_[2];

private:
    void AvengeAttackMelee(const std::string& clip);
    void NotifyAttack(int times);
    void HandleOnFinish(BaseUnit* unit);
};

// A dragoon that a hero's skill raises already as a soul, for the hero skill's time: it has no
// tower, takes its stats from the purple barrack's record and its avenge and crit data from its
// own template (its avenge a ZerovorSoulSkill), and with the barracks' purple star 5 it stuns as
// the barracks' soldiers do.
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
    int SkillLevel(int slot) const { return slot >= 0 && slot < 2 ? ownSkills_[slot].level : -1; }
    const std::string& MyName() const override;
    bool CanGetSoul() const override { return false; }
    void UpdateOffice(BaseUnit* target) override;

protected:
    void InitSkill0() override;
    AvengeSkillData* AvengeData() const override { return avenge_.Get(); }
    CritSkilllData* CritData() const override { return crit_.Get(); }

private:
    engine::Ref<AvengeSkillData> avenge_;
    engine::Ref<CritSkilllData> crit_;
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

// The elf sentinels' troop: each strike deals half a roll; with the tower's bleed skill (its own
// skill 0, at the tower's skill 1 level) its skill strike is a full roll that leaves the target
// bleeding.
class ElfWarrior : public Soldier {
public:
    void Attack() override;
    // The bleed clip's hit frame.
    void BleedAttack();
    void UpgradeSkill(int slot, int level) override;
    void UpdateManually() override;
    int BleedLevel() const { return bleedLevel_; }
    int bleeds = 0;

protected:
    void OnSoldierInit() override;
    bool SkillAttack() override;

private:
    int bleedLevel_ = -1;
    float bleedCooldown_ = 0;
};
